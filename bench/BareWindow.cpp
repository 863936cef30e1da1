// The floor of a window's start: a bare QLabel window of section3d's size, with nothing of its
// own to load, reporting its first frame as section3d does.
#include <QApplication>
#include <QLabel>

#include "Main/FirstFrame.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel window;
  window.resize(638, 433);
  window.move(192, 107);
  section3d::ReportFirstFrameIfAsked(window);
  window.show();
  return QApplication::exec();
}
