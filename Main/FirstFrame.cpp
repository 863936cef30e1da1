#include "Main/FirstFrame.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace section3d {

namespace {

class FirstFrameReporter : public QObject {
 public:
  explicit FirstFrameReporter(QWidget& window) : QObject(&window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      // The window's paint event comes first; its children paint and the frame is flushed to
      // the display in the same pass, before a queued call runs.
      QMetaObject::invokeMethod(this, &FirstFrameReporter::Report, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[32];
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    char* end = std::to_chars(text, text + sizeof text - 1, nanoseconds).ptr;
    *end++ = '\n';
    std::fwrite(text, 1, static_cast<std::size_t>(end - text), stdout);
    std::fflush(stdout);
    // Tearing the application down is no part of the start.
    std::_Exit(0);
  }

  bool reported_ = false;
};

}  // namespace

void ReportFirstFrameIfAsked(QWidget& window) {
  if (std::getenv("SECTION3D_REPORT_FIRST_FRAME") == nullptr) return;
  window.installEventFilter(new FirstFrameReporter(window));
}

}  // namespace section3d
