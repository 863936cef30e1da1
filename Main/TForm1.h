// Form1 in Qt: the program's one window on Linux. It creates the controls and answers the
// window's behaviour (Main/WindowBehaviour.h) with its texts, dialogs, boxes and picture.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Main/FileDialog.h"
#include "Main/WindowBehaviour.h"
#include "Main/WindowSkin.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace section3d {

class DoubleClickEdit;
class ImageWidget;

class TForm1 : public QWidget, private WindowSkin {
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
  std::int32_t LayerCount() const { return behaviour_.LayerCount(); }
  double Pitch() const { return behaviour_.Pitch(); }

  // The steps of the actions; each raises a Failure that ends the action calling it.
  void ReadPlaneData() { behaviour_.ReadPlaneData(); }
  void DrawSection() { behaviour_.DrawSection(); }

  // A file named at the start: read and drawn as if chosen in the open dialog, which then
  // starts from it.
  void OpenFromCommandLine(const QString& fileName);

 private slots:
  void EditFileNameDblClick();
  void SpeedButton1Click();
  void SpeedButton2Click();

 private:
  void CreateControls();
  std::optional<std::string> Choose(FileDialog*& dialog, FileDialog::Purpose purpose,
                                    const char* name, const FileDialogRequest& request);

  // The skin's answers to the behaviour.
  std::string FileNameText() const override;
  void SetFileNameText(std::string_view text) override;
  std::string LayerText() const override;
  std::string PitchText() const override;
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override;
  void ShowInformationBox(std::string_view message) override;
  void ShowErrorBox(std::string_view message) override;
  std::unique_ptr<SectionCanvas> PreviewCanvas() override;

  WindowBehaviour behaviour_;
};

}  // namespace section3d
