// section3d: the window that copies a section into layers.
#include <QApplication>

#include "Main/FirstFrame.h"
#include "Main/TForm1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The application title "断面データを立体的にコピーする" titles the error box
  // (Messages::ApplicationTitle); it is not made the display name, which Qt would append to
  // every window title.
  QApplication::setApplicationName(QStringLiteral("section3d"));
  QApplication::setApplicationVersion(QStringLiteral(SECTION3D_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("section3d"));

  section3d::TForm1 Form1;
  section3d::ReportFirstFrameIfAsked(Form1);
  Form1.show();
  return QApplication::exec();
}
