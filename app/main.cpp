// section3d [FILE]: the window that copies a section into layers.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <string>

#include "Main/ApplicationStart.h"
#include "Main/CommandLine.h"
#include "Main/FirstFrame.h"
#include "Main/SystemLanguage.h"
#include "Main/TForm1.h"
#include "mesh/texts/Translation.h"

namespace {

int Print(const std::string& text, std::FILE* stream, int status) {
  std::fputs(text.c_str(), stream);
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The help, the usage errors and the no-display line in the user's language; Qt takes the
  // rest of the locale when it starts.
  section3d::StartTranslation();
  const section3d::CommandLine commandLine =
      section3d::ParseWindowCommandLine({argv, static_cast<std::size_t>(argc)});
  switch (commandLine.What) {
    case section3d::CommandLine::Action::Help:
      return Print(section3d::HelpText(), stdout, 0);
    case section3d::CommandLine::Action::Version:
      return Print(section3d::VersionText(SECTION3D_VERSION), stdout, 0);
    case section3d::CommandLine::Action::UsageError:
      return Print(section3d::UsageErrorText(commandLine), stderr, 2);
    case section3d::CommandLine::Action::Run:
      break;
  }

  // Qt sees no argument: its own options are no part of this program's command line.
  int qtArgc = 1;
  const auto application = section3d::StartApplicationOrExit(qtArgc, argv);
  // The application title "断面データを立体的にコピーする" titles the error box
  // (Messages::ApplicationTitle); it is not made the display name, which Qt would append to
  // every window title.
  QApplication::setApplicationName(QStringLiteral("section3d"));
  QApplication::setApplicationVersion(QStringLiteral(SECTION3D_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("section3d"));
  section3d::TranslateQtTexts(*application);

  section3d::TForm1 Form1;
  section3d::ReportFirstFrameIfAsked(Form1);
  Form1.show();
  if (!commandLine.File.empty()) {
    // Read and drawn once the window is up, so that a box for a faulty file stands over it.
    const QString file = QFile::decodeName(commandLine.File.c_str());
    QTimer::singleShot(0, &Form1, [&Form1, file] { Form1.OpenFromCommandLine(file); });
  }
  return QApplication::exec();
}
