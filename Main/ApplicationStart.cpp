#include "Main/ApplicationStart.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mesh/texts/Translation.h"

namespace section3d {

namespace {

// A message that Qt logged while it started, kept until it is clear whether it started.
struct HeldMessage {
  QtMsgType Type;
  QByteArray File, Function, Category;
  int Line;
  QString Text;
};

QList<HeldMessage>& Held() {
  static QList<HeldMessage> held;
  return held;
}

QtMessageHandler& Previous() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

std::string DisplayNamed() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) {
    return Format(Translate("QT_QPA_PLATFORM is \"{value}\""), {{"value", platform.toStdString()}});
  }
  const QByteArray x11 = qgetenv("DISPLAY");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  if (x11.isEmpty() && wayland.isEmpty()) {
    return Translate("neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  if (!x11.isEmpty()) {
    return Format(Translate("DISPLAY is \"{value}\""), {{"value", x11.toStdString()}});
  }
  return Format(Translate("WAYLAND_DISPLAY is \"{value}\""), {{"value", wayland.toStdString()}});
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt cannot go on without its platform: the warnings held so far only explain the same.
    const std::string line =
        "section3d: " +
        Format(Translate(
                   // TRANSLATORS: {reason} is one of the texts that name the display asked for.
                   "cannot open a display ({reason})"),
               {{"reason", DisplayNamed()}}) +
        '\n';
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
  }
  Held().append({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

std::unique_ptr<QApplication> StartApplicationOrExit(int& argc, char** argv) {
  Previous() = qInstallMessageHandler(HoldWhileStarting);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(Previous());
  for (const HeldMessage& message : Held()) {
    const QMessageLogContext context(message.File.constData(), message.Line,
                                     message.Function.constData(), message.Category.constData());
    if (Previous() != nullptr) {
      Previous()(message.Type, context, message.Text);
    } else {
      qt_message_output(message.Type, context, message.Text);
    }
  }
  Held().clear();
  return application;
}

}  // namespace section3d
