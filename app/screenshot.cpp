// section3d-screenshot FILE.dtr PICTURE.png: the window with a section read and drawn, as after
// a double click that chose FILE.dtr, saved as a picture. Run it with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <cstdio>

#include "Main/DoubleClickEdit.h"
#include "Main/TForm1.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fputs("usage: section3d-screenshot FILE.dtr PICTURE.png\n", stderr);
    return 2;
  }
  section3d::TForm1 Form1;
  Form1.EditFileName->setText(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
  try {
    Form1.ReadPlaneData();
    Form1.DrawSection();
  } catch (const section3d::Failure& failure) {
    std::fprintf(stderr, "section3d-screenshot: %s\n",
                 section3d::Messages::WithFullStop(failure.Message()).c_str());
    return 1;
  }
  Form1.show();
  QApplication::processEvents();
  if (!Form1.grab().toImage().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "section3d-screenshot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
