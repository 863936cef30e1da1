// Form1: the program's one window. It holds the three texts that the user sets, runs the three
// actions on them and shows what the core reports, in the two boxes and in the section preview.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "Main/FileDialog.h"
#include "mesh/LayerExtrusion.h"
#include "mesh/MeshStore.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace section3d {

class DoubleClickEdit;
class ImageWidget;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The controls, owned by the window.
  DoubleClickEdit* EditFileName = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* EditInc = nullptr;
  QLabel* Label2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  FileDialog* OpenDialog1 = nullptr;  // built at its first use, as is SaveDialog1
  QLineEdit* EditPitch = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  ImageWidget* Image1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  FileDialog* SaveDialog1 = nullptr;

  // The settings of the last conversion, taken from EditInc and EditPitch.
  std::int32_t LayerCount() const { return settings_.LayerCount; }
  double Pitch() const { return settings_.Pitch; }

  // The steps of the actions; each raises a Failure that ends the action calling it.
  // Reads the file that EditFileName names, showing every unreadable number in the information box.
  void ReadPlaneData();
  // Extrudes the section by the texts of EditInc and EditPitch and writes the solver input file.
  void ExtrudeAndWrite();
  // Draws the section as read on Image1.
  void DrawSection();

  // A file named at the start: read and drawn as if chosen in the open dialog, which then
  // starts from it.
  void OpenFromCommandLine(const QString& fileName);

 private slots:
  void EditFileNameDblClick();
  void SpeedButton1Click();
  void SpeedButton2Click();

 private:
  void CreateControls();
  FileDialog& Dialog(FileDialog*& dialog, FileDialog::Purpose purpose, const char* name);
  // The steps after the open dialog: the box shows the chosen name, the file is read and drawn.
  void OpenChosenFile(const QString& fileName);

  QString openedAtStart_;
  // The folder of the plane-data file read last, where the plot data belongs beside the solver
  // input file; empty before any read.
  QString sectionFolder_;
  std::unique_ptr<MeshStore> store_;
  ExtrusionSettings settings_;
};

}  // namespace section3d
