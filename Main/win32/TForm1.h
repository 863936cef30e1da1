// Form1 on the Win32 API: the program's one window on Windows. It creates the controls and
// answers the window's behaviour (Main/WindowBehaviour.h) with its texts, the system's dialogs
// and boxes, and a GDI picture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Main/WindowBehaviour.h"
#include "Main/WindowSkin.h"
#include "Main/win32/BitmapCanvas.h"

namespace section3d::win32 {

// The controls' ids, by which a test program finds them too.
enum ControlId : int {
  IdEditFileName = 100,
  IdEditInc = 101,
  IdEditPitch = 102,
  IdSpeedButton1 = 201,
  IdSpeedButton2 = 202,
  IdScrollBox1 = 300,
  IdImage1 = 301,
  IdLabel1 = 401,
  IdLabel2 = 402,
  IdLabel3 = 403,
  IdLabel4 = 404,
  IdLabel5 = 405,
};

class TForm1 : private WindowSkin {
 public:
  // Creates the window and its controls, hidden.
  explicit TForm1(HINSTANCE instance);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }
  // Once the window is up, the file is read and drawn as if chosen in the open dialog, so that
  // a box for a faulty file stands over the window.
  void OpenWhenShown(std::string fileName);

  HWND EditFileName = nullptr;
  HWND Label1 = nullptr;
  HWND EditInc = nullptr;
  HWND Label2 = nullptr;
  HWND SpeedButton1 = nullptr;
  HWND EditPitch = nullptr;
  HWND Label3 = nullptr;
  HWND Label4 = nullptr;
  HWND Label5 = nullptr;
  HWND ScrollBox1 = nullptr;
  HWND Image1 = nullptr;
  HWND SpeedButton2 = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ImageProcedure(HWND image, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  HWND NewLabel(int id, RECT place, const std::wstring& text, HFONT font);
  HWND NewEdit(int id, RECT place, const std::wstring& text, HFONT font);
  // The window's face at that character height, made at its first use.
  HFONT FontOf(std::int32_t pixelHeight);
  // The control's handle, by its name or its place in the window description.
  HWND Control(std::string_view name) const;
  // The place in the window description of a control, or of none (the table's size).
  std::size_t IndexOf(HWND control) const;
  // Runs the handler of that name.
  void Run(std::string_view handler);
  void PaintImage();
  // Tab and Shift+Tab go round the boxes in the tab order of the window description.
  void FocusNextEdit(HWND from, bool backwards);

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

  HINSTANCE instance_;
  HWND window_ = nullptr;
  std::vector<std::pair<std::int32_t, HFONT>> fonts_;
  // Every control's handle, in the order of the window description.
  std::vector<HWND> controls_;
  HBITMAP convertPicture_ = nullptr;
  HBITMAP plotPicture_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  Picture picture_;
  std::string openAtStart_;
  WindowBehaviour behaviour_;
};

}  // namespace section3d::win32
