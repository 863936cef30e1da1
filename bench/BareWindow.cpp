// The floor of a window's start: a bare QLabel window of section3d's size, with nothing of its
// own to load, reporting its first frame as section3d does.
#include <QApplication>
#include <QLabel>

#include "Main/FirstFrame.h"
#include "mesh/window/WindowDescription.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel window;
  const auto& form = section3d::WindowDescription::Window;
  window.resize(form.ClientWidth, form.ClientHeight);
  window.move(form.Left, form.Top);
  section3d::ReportFirstFrameIfAsked(window);
  window.show();
  return QApplication::exec();
}
