#include "Main/win32/TForm1.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "Main/win32/GothicFont.h"
#include "Main/win32/Resources.h"
#include "Main/win32/SpeedButton.h"
#include "Main/win32/SystemDialogs.h"
#include "Main/win32/Wide.h"
#include "mesh/texts/Messages.h"
#include "mesh/window/WindowDescription.h"

namespace section3d::win32 {

namespace {

constexpr wchar_t FormClass[] = L"TForm1";
constexpr wchar_t ScrollBoxClass[] = L"Section3dScrollBox";
constexpr wchar_t ImageClass[] = L"Section3dImage";
// Sent to the window once it is shown, to open the file named at the start.
constexpr UINT OpenAtStartMessage = WM_APP + 1;

using WindowDescription::ButtonPicture;
using WindowDescription::ControlKind;

// The ids by which the window tells its controls' messages apart, and a test program finds them.
constexpr struct {
  std::string_view Name;
  ControlId Id;
} ControlIds[] = {
    {"EditFileName", IdEditFileName},
    {"EditInc", IdEditInc},
    {"EditPitch", IdEditPitch},
    {"SpeedButton1", IdSpeedButton1},
    {"SpeedButton2", IdSpeedButton2},
    {"ScrollBox1", IdScrollBox1},
    {"Image1", IdImage1},
    {"Label1", IdLabel1},
    {"Label2", IdLabel2},
    {"Label3", IdLabel3},
    {"Label4", IdLabel4},
    {"Label5", IdLabel5},
};

int IdOf(std::string_view name) {
  for (const auto& entry : ControlIds) {
    if (entry.Name == name) return entry.Id;
  }
  throw std::logic_error("a control without an id");
}

HMENU AsMenu(int id) {
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

RECT Place(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

std::string TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
  const int length = ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

void RegisterClasses(HINSTANCE instance, WNDPROC form, WNDPROC image, HICON icon, HICON small) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.hInstance = instance;
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);

  type.lpfnWndProc = form;
  type.hIcon = icon;
  type.hIconSm = small;
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = FormClass;
  ::RegisterClassExW(&type);

  type.hIcon = type.hIconSm = nullptr;
  type.lpfnWndProc = ::DefWindowProcW;
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNHIGHLIGHT + 1);
  type.lpszClassName = ScrollBoxClass;
  ::RegisterClassExW(&type);

  type.lpfnWndProc = image;
  type.hbrBackground = nullptr;
  type.lpszClassName = ImageClass;
  ::RegisterClassExW(&type);
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance), behaviour_(*this) {
  bigIcon_ = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(SECTION3D_WINDOW_ICON),
                                             IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  smallIcon_ = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(SECTION3D_WINDOW_ICON),
                                               IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  RegisterClasses(instance, Procedure, ImageProcedure, bigIcon_, smallIcon_);
  convertPicture_ = static_cast<HBITMAP>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(SECTION3D_CONVERT_PICTURE), IMAGE_BITMAP, 0, 0, 0));
  plotPicture_ = static_cast<HBITMAP>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(SECTION3D_PLOT_PICTURE), IMAGE_BITMAP, 0, 0, 0));

  // A resizable frame whose title bar carries the system menu and the close box alone, placed
  // where designed.
  const WindowDescription::Form& form = WindowDescription::Window;
  const std::wstring caption = Wide(form.Caption);
  window_ = ::CreateWindowExW(
      0, FormClass, caption.c_str(),
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, form.Left,
      form.Top, form.OuterWidth, form.OuterHeight, nullptr, nullptr, instance, this);
  CreateControls();
}

TForm1::~TForm1() {
  if (window_ != nullptr && ::IsWindow(window_)) ::DestroyWindow(window_);
  for (const auto& [pixels, font] : fonts_) ::DeleteObject(font);
  for (HGDIOBJ object :
       {static_cast<HGDIOBJ>(convertPicture_), static_cast<HGDIOBJ>(plotPicture_)}) {
    if (object != nullptr) ::DeleteObject(object);
  }
  if (bigIcon_ != nullptr) ::DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) ::DestroyIcon(smallIcon_);
}

HFONT TForm1::FontOf(std::int32_t pixelHeight) {
  for (const auto& [pixels, font] : fonts_) {
    if (pixels == pixelHeight) return font;
  }
  fonts_.emplace_back(pixelHeight, CreateGothicFont(pixelHeight, DEFAULT_QUALITY));
  return fonts_.back().second;
}

HWND TForm1::NewLabel(int id, RECT place, const std::wstring& text, HFONT font) {
  const HWND label = ::CreateWindowExW(
      0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
      place.left, place.top, place.right - place.left, place.bottom - place.top, window_,
      AsMenu(id), instance_, nullptr);
  ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A label sizes itself to its text, whatever the face that stands in for the designed one.
  const HDC dc = ::GetDC(label);
  const HGDIOBJ previous = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, previous);
  ::ReleaseDC(label, dc);
  ::SetWindowPos(label, nullptr, 0, 0, size.cx, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return label;
}

HWND TForm1::NewEdit(int id, RECT place, const std::wstring& text, HFONT font) {
  const HWND edit = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
      place.left, place.top, place.right - place.left, place.bottom - place.top, window_,
      AsMenu(id), instance_, nullptr);
  ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const LONG_PTR original =
      ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProcedure));
  ::SetWindowLongPtrW(edit, GWLP_USERDATA, original);
  return edit;
}

void TForm1::CreateControls() {
  // In the order of the window description, the later above the earlier.
  for (const WindowDescription::Control& control : WindowDescription::Controls) {
    const WindowDescription::Rectangle& at = control.Place;
    const RECT place = Place(at.Left, at.Top, at.Width, at.Height);
    const int id = IdOf(control.Name);
    const std::wstring text = Wide(control.Text);
    const HFONT font =
        FontOf(control.FontPixels != 0 ? control.FontPixels : WindowDescription::Window.FontPixels);
    HWND made = nullptr;
    switch (control.Kind) {
      case ControlKind::Label:
        made = NewLabel(id, place, text, font);
        break;
      case ControlKind::EditBox:
        made = NewEdit(id, place, text, font);
        break;
      case ControlKind::SpeedButton:
        made = CreateSpeedButton(
            window_, id, place, text.c_str(),
            control.Picture == ButtonPicture::Convert ? convertPicture_ : plotPicture_, font);
        break;
      case ControlKind::ScrollBox:
        // A sunken border two pixels wide around a client area that Image1 fills.
        made = ::CreateWindowExW(WS_EX_CLIENTEDGE, ScrollBoxClass, L"",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, at.Left, at.Top, at.Width,
                                 at.Height, window_, AsMenu(id), instance_, nullptr);
        break;
      case ControlKind::Image:
        made =
            ::CreateWindowExW(0, ImageClass, L"", WS_CHILD | WS_VISIBLE, at.Left, at.Top, at.Width,
                              at.Height, Control(control.Parent), AsMenu(id), instance_, this);
        break;
    }
    controls_.push_back(made);
  }
  EditFileName = Control("EditFileName");
  Label1 = Control("Label1");
  EditInc = Control("EditInc");
  Label2 = Control("Label2");
  SpeedButton1 = Control("SpeedButton1");
  EditPitch = Control("EditPitch");
  Label3 = Control("Label3");
  Label4 = Control("Label4");
  Label5 = Control("Label5");
  ScrollBox1 = Control("ScrollBox1");
  Image1 = Control("Image1");
  SpeedButton2 = Control("SpeedButton2");
  for (HWND control = ::GetWindow(window_, GW_CHILD); control != nullptr;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    ::SetPropW(control, L"TForm1", this);
  }
}

HWND TForm1::Control(std::string_view name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (WindowDescription::Controls[i].Name == name) return controls_[i];
  }
  throw std::logic_error("the window has no control of that name");
}

std::size_t TForm1::IndexOf(HWND control) const {
  if (control == nullptr) return controls_.size();
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  return static_cast<std::size_t>(found - controls_.begin());
}

void TForm1::Run(std::string_view handler) {
  if (handler == "EditFileNameDblClick") {
    behaviour_.EditFileNameDblClick();
  } else if (handler == "SpeedButton1Click") {
    behaviour_.SpeedButton1Click();
  } else if (handler == "SpeedButton2Click") {
    behaviour_.SpeedButton2Click();
  }
}

void TForm1::OpenWhenShown(std::string fileName) {
  openAtStart_ = std::move(fileName);
  ::PostMessageW(window_, OpenAtStartMessage, 0, 0);
}

LRESULT CALLBACK TForm1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* form = static_cast<TForm1*>(create->lpCreateParams);
    form->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return form->Handle(message, wParam, lParam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const std::size_t index = IndexOf(::GetDlgItem(window_, LOWORD(wParam)));
      if (HIWORD(wParam) == BN_CLICKED && index < controls_.size() &&
          WindowDescription::Controls[index].Kind == ControlKind::SpeedButton) {
        Run(WindowDescription::Controls[index].Handler);
        return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      const std::size_t index = IndexOf(reinterpret_cast<HWND>(lParam));
      const std::optional<Rgb> own =
          index < controls_.size() ? WindowDescription::Controls[index].TextColour : std::nullopt;
      ::SetTextColor(dc,
                     own ? RGB(own->Red, own->Green, own->Blue) : ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case OpenAtStartMessage:
      behaviour_.OpenFromCommandLine(openAtStart_);
      return 0;
    case WM_ACTIVATE:
      // The keyboard goes back to the box that had it, or to the first box.
      if (LOWORD(wParam) != WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus == nullptr || !::IsChild(window_, focus)) ::SetFocus(EditFileName);
        return 0;
      }
      break;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(edit, GWLP_USERDATA));
  auto* form = static_cast<TForm1*>(::GetPropW(edit, L"TForm1"));
  if (form != nullptr) {
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
      form->FocusNextEdit(edit, ::GetKeyState(VK_SHIFT) < 0);
      return 0;
    }
    if (message == WM_CHAR && wParam == L'\t') return 0;
    const std::size_t index = form->IndexOf(edit);
    if (message == WM_LBUTTONDBLCLK && index < form->controls_.size() &&
        !WindowDescription::Controls[index].Handler.empty()) {
      const LRESULT result = ::CallWindowProcW(original, edit, message, wParam, lParam);
      // The box lets the mouse go before the dialog takes it.
      ::ReleaseCapture();
      form->Run(WindowDescription::Controls[index].Handler);
      return result;
    }
  }
  return ::CallWindowProcW(original, edit, message, wParam, lParam);
}

void TForm1::FocusNextEdit(HWND from, bool backwards) {
  std::vector<HWND> order;
  for (std::size_t stop : WindowDescription::TabStops()) order.push_back(controls_[stop]);
  const std::size_t count = order.size();
  std::size_t index = 0;
  while (index < count && order[index] != from) ++index;
  const std::size_t next = backwards ? (index + count - 1) % count : (index + 1) % count;
  ::SetFocus(order[next]);
  ::SendMessageW(order[next], EM_SETSEL, 0, -1);
}

LRESULT CALLBACK TForm1::ImageProcedure(HWND image, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(image, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(image, GWLP_USERDATA));
  if (message == WM_PAINT && form != nullptr) {
    form->PaintImage();
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return ::DefWindowProcW(image, message, wParam, lParam);
}

void TForm1::PaintImage() {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(Image1, &paint);
  if (picture_.Exists()) {
    ::BitBlt(dc, 0, 0, picture_.Width(), picture_.Height(), picture_.Surface(), 0, 0, SRCCOPY);
  } else {
    // No picture before the first preview: the scroll box's colour shows through.
    ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  }
  ::EndPaint(Image1, &paint);
}

std::string TForm1::FileNameText() const {
  return TextOf(EditFileName);
}

void TForm1::SetFileNameText(std::string_view text) {
  ::SetWindowTextW(EditFileName, Wide(text).c_str());
}

std::string TForm1::LayerText() const {
  return TextOf(EditInc);
}

std::string TForm1::PitchText() const {
  return TextOf(EditPitch);
}

std::optional<std::string> TForm1::ChooseFileToOpen(const FileDialogRequest& request) {
  return ChooseFile(window_, DialogPurpose::Open, request);
}

std::optional<std::string> TForm1::ChooseFileToSave(const FileDialogRequest& request) {
  return ChooseFile(window_, DialogPurpose::Save, request);
}

void TForm1::ShowInformationBox(std::string_view message) {
  ShowMessage(window_, Messages::InformationTitle, message, MB_ICONINFORMATION);
}

void TForm1::ShowErrorBox(std::string_view message) {
  ShowMessage(window_, Messages::ApplicationTitle, message, MB_ICONSTOP);
}

std::unique_ptr<SectionCanvas> TForm1::PreviewCanvas() {
  return std::make_unique<BitmapCanvas>(Image1, picture_);
}

}  // namespace section3d::win32
