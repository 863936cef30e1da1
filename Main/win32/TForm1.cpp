#include "Main/win32/TForm1.h"

#include <cwchar>
#include <iterator>

#include "Main/win32/Resources.h"
#include "Main/win32/SpeedButton.h"
#include "Main/win32/SystemDialogs.h"
#include "Main/win32/Wide.h"
#include "mesh/texts/Messages.h"

namespace section3d::win32 {

namespace {

constexpr wchar_t FormClass[] = L"TForm1";
constexpr wchar_t ScrollBoxClass[] = L"Section3dScrollBox";
constexpr wchar_t ImageClass[] = L"Section3dImage";
// Sent to the window once it is shown, to open the file named at the start.
constexpr UINT OpenAtStartMessage = WM_APP + 1;

// The window's outer rectangle on the screen, placed where designed.
constexpr RECT FormPlace{192, 107, 192 + 646, 107 + 460};

HFONT GothicFont(int pixelHeight) {
  return ::CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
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
  windowFont_ = GothicFont(12);
  font12_ = GothicFont(12);
  font15_ = GothicFont(15);
  font16_ = GothicFont(16);
  convertPicture_ = static_cast<HBITMAP>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(SECTION3D_CONVERT_PICTURE), IMAGE_BITMAP, 0, 0, 0));
  plotPicture_ = static_cast<HBITMAP>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(SECTION3D_PLOT_PICTURE), IMAGE_BITMAP, 0, 0, 0));

  // A resizable frame whose title bar carries the system menu and the close box alone.
  const std::wstring caption = Wide(Messages::WindowCaption);
  window_ =
      ::CreateWindowExW(0, FormClass, caption.c_str(),
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                        FormPlace.left, FormPlace.top, FormPlace.right - FormPlace.left,
                        FormPlace.bottom - FormPlace.top, nullptr, nullptr, instance, this);
  CreateControls();
}

TForm1::~TForm1() {
  if (window_ != nullptr && ::IsWindow(window_)) ::DestroyWindow(window_);
  for (HGDIOBJ object :
       {static_cast<HGDIOBJ>(windowFont_), static_cast<HGDIOBJ>(font12_),
        static_cast<HGDIOBJ>(font15_), static_cast<HGDIOBJ>(font16_),
        static_cast<HGDIOBJ>(convertPicture_), static_cast<HGDIOBJ>(plotPicture_)}) {
    if (object != nullptr) ::DeleteObject(object);
  }
  if (bigIcon_ != nullptr) ::DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) ::DestroyIcon(smallIcon_);
}

HWND TForm1::NewLabel(int id, RECT place, const wchar_t* text, HFONT font) {
  const HWND label = ::CreateWindowExW(
      0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, place.left,
      place.top, place.right - place.left, place.bottom - place.top, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A label sizes itself to its text, whatever the face that stands in for the designed one.
  const HDC dc = ::GetDC(label);
  const HGDIOBJ previous = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, previous);
  ::ReleaseDC(label, dc);
  ::SetWindowPos(label, nullptr, 0, 0, size.cx, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return label;
}

HWND TForm1::NewEdit(int id, RECT place, const wchar_t* text) {
  const HWND edit = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
      place.left, place.top, place.right - place.left, place.bottom - place.top, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font15_), FALSE);
  const LONG_PTR original =
      ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProcedure));
  ::SetWindowLongPtrW(edit, GWLP_USERDATA, original);
  return edit;
}

void TForm1::CreateControls() {
  // In the order of the window description, the later above the earlier.
  Label1 = NewLabel(IdLabel1, Place(4, 10, 70, 16), L"ファイル名", font16_);
  Label2 = NewLabel(IdLabel2, Place(313, 11, 45, 15), L"列の数", font15_);
  SpeedButton1 = CreateSpeedButton(window_, IdSpeedButton1, Place(499, 7, 60, 31), L"変換",
                                   convertPicture_, windowFont_);
  Label3 = NewLabel(IdLabel3, Place(397, 13, 37, 15), L"ピッチ", font15_);
  Label4 = NewLabel(IdLabel4, Place(172, 34, 149, 12), L"ファイル選択はダブルクリック", font12_);
  Label5 = NewLabel(IdLabel5, Place(482, 10, 12, 16), L"m", font16_);
  SpeedButton2 = CreateSpeedButton(window_, IdSpeedButton2, Place(563, 7, 62, 31), L"図化用",
                                   plotPicture_, windowFont_);
  EditFileName = NewEdit(IdEditFileName, Place(82, 7, 226, 23), L"");
  EditInc = NewEdit(IdEditInc, Place(361, 7, 31, 23), L"1");
  EditPitch = NewEdit(IdEditPitch, Place(436, 8, 39, 23), L"1.0");
  // A sunken border two pixels wide around a client area that Image1 fills.
  ScrollBox1 = ::CreateWindowExW(WS_EX_CLIENTEDGE, ScrollBoxClass, L"",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, -1, 50, 638, 381, window_,
                                 reinterpret_cast<HMENU>(IdScrollBox1), instance_, nullptr);
  Image1 = ::CreateWindowExW(0, ImageClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 634, 377, ScrollBox1,
                             reinterpret_cast<HMENU>(IdImage1), instance_, this);
  for (HWND control = ::GetWindow(window_, GW_CHILD); control != nullptr;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    ::SetPropW(control, L"TForm1", this);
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
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IdSpeedButton1) {
        behaviour_.SpeedButton1Click();
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IdSpeedButton2) {
        behaviour_.SpeedButton2Click();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      const bool blue = reinterpret_cast<HWND>(lParam) == Label4;
      ::SetTextColor(dc, blue ? RGB(0, 0, 255) : ::GetSysColor(COLOR_WINDOWTEXT));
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
    if (message == WM_LBUTTONDBLCLK && edit == form->EditFileName) {
      const LRESULT result = ::CallWindowProcW(original, edit, message, wParam, lParam);
      // The box lets the mouse go before the dialog takes it.
      ::ReleaseCapture();
      form->behaviour_.EditFileNameDblClick();
      return result;
    }
  }
  return ::CallWindowProcW(original, edit, message, wParam, lParam);
}

void TForm1::FocusNextEdit(HWND from, bool backwards) {
  const HWND order[] = {EditFileName, EditInc, EditPitch};
  const std::size_t count = std::size(order);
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
