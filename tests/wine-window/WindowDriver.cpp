// Drives section3d.exe as a user would, for the tests under Wine: it starts the window, types
// into its boxes, clicks its buttons, answers its dialogs and boxes and reads what they show.
//
//   window-driver STEP...      each step one or more arguments, run in order:
//     start PROGRAM [FILE]     starts the window program (with FILE) and waits for its window
//     picture OUT.bmp          saves what Image1 shows as a 24-bit bitmap
//     screen OUT.bmp           saves the whole screen so
//     set ID TEXT              puts TEXT into the edit box with that control id
//     click ID                 clicks the speed button with that control id
//     dblclick ID              double-clicks the control with that id
//     box                      waits for a message box, prints "box<TAB>title<TAB>icon<TAB>text"
//                              (the text's line ends as \n), and closes it with OK
//     choose NAME              waits for a file dialog, prints
//                              "dialog<TAB>open|save<TAB>type list<TAB>name proposed", types
//                              NAME and confirms it
//     cancel                   the same, and cancels it
//     quiet                    fails if a dialog or box opens within a second
//     close                    closes the window and waits for the program to end
// It prints in UTF-8 and ends with status 1 at the first step that fails.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Main/win32/Wide.h"
#include "mesh/platform/Platform.h"

namespace {

using section3d::win32::Narrow;
using section3d::win32::Wide;

PROCESS_INFORMATION program{};
HWND form = nullptr;

[[noreturn]] void Fail(const std::string& text) {
  std::printf("window-driver: %s\n", text.c_str());
  std::fflush(stdout);
  if (program.hProcess != nullptr) ::TerminateProcess(program.hProcess, 3);
  std::exit(1);
}

// One line of fields apart by tabs. Made by appends, which GCC 12's -Wrestrict does not misread.
void Print(std::initializer_list<std::string_view> fields) {
  std::string line;
  for (std::string_view field : fields) {
    if (!line.empty()) line += '\t';
    line += field;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

template <typename Found>
bool WaitFor(Found found, int milliseconds = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (found()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

// Asked of the control itself: an edit box of another process keeps its text to itself.
std::string TextOf(HWND window) {
  const auto length = static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return Narrow(text);
}

// Where a control lies in the window's client area: left, top, right and bottom. A label sizes
// itself to its text in the face that the window found, which only its own process can see.
void PrintPlace(HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  Print({"place", std::to_string(place.left), std::to_string(place.top),
         std::to_string(place.right), std::to_string(place.bottom)});
}

// The program's visible dialog or box: the system's dialog class, owned by its thread.
HWND OpenDialog() {
  struct Search {
    DWORD Thread;
    HWND Found;
  } search{program.dwThreadId, nullptr};
  ::EnumThreadWindows(
      search.Thread,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (::IsWindowVisible(window) && ClassOf(window) == L"#32770") {
          s->Found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND Control(int id) {
  HWND control = ::GetDlgItem(form, id);
  if (control == nullptr) {
    // Image1 lies inside the scroll box.
    control = ::GetDlgItem(::GetDlgItem(form, 300), id);
  }
  if (control == nullptr) Fail("no control " + std::to_string(id));
  return control;
}

HWND WaitForDialog(const char* what) {
  HWND dialog = nullptr;
  if (!WaitFor([&] { return (dialog = OpenDialog()) != nullptr; })) Fail(std::string("no ") + what);
  // Until its controls are made and it takes input.
  ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return dialog;
}

void WaitUntilClosed(HWND dialog) {
  if (!WaitFor([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }))
    Fail("the dialog stays open");
}

// The icon's pixels drawn on the given colour.
std::vector<COLORREF> PixelsOf(HICON icon, COLORREF ground) {
  const HDC screen = ::GetDC(nullptr);
  const HDC dc = ::CreateCompatibleDC(screen);
  const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 32);
  const HGDIOBJ previous = ::SelectObject(dc, bitmap);
  const RECT all{0, 0, 32, 32};
  const HBRUSH brush = ::CreateSolidBrush(ground);
  ::FillRect(dc, &all, brush);
  ::DeleteObject(brush);
  ::DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) pixels.push_back(::GetPixel(dc, x, y));
  }
  ::SelectObject(dc, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return pixels;
}

// The 32 x 32 pixels that a control shows on the screen at its top left.
std::vector<COLORREF> PixelsOnScreen(HWND control) {
  POINT origin{0, 0};
  ::ClientToScreen(control, &origin);
  const HDC screen = ::GetDC(nullptr);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) pixels.push_back(::GetPixel(screen, origin.x + x, origin.y + y));
  }
  ::ReleaseDC(nullptr, screen);
  return pixels;
}

// Which of the system's icons the box shows: compared on the screen, as the handle of a
// system icon differs between processes.
std::string IconOf(HWND box) {
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) != L"Static" || ::SendMessageW(child, STM_GETICON, 0, 0) == 0) continue;
    const std::vector<COLORREF> shown = PixelsOnScreen(child);
    const struct {
      const wchar_t* Icon;
      const char* Name;
    } kinds[] = {{IDI_INFORMATION, "information"},
                 {IDI_ERROR, "stop"},
                 {IDI_WARNING, "warning"},
                 {IDI_QUESTION, "question"}};
    for (const auto& kind : kinds) {
      if (PixelsOf(::LoadIconW(nullptr, kind.Icon), shown.front()) == shown) return kind.Name;
    }
    return "other";
  }
  return "none";
}

void Box() {
  const HWND box = WaitForDialog("message box");
  // The message's text is the box's static control of id 0xFFFF.
  std::string buttons;
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) != L"Button") continue;
    if (!buttons.empty()) buttons += ',';
    buttons += TextOf(child);
  }
  // A text of several lines stays on the printed line: its line ends as "\n".
  std::string text;
  for (const char c : TextOf(::GetDlgItem(box, 0xFFFF))) {
    if (c == '\n') {
      text += "\\n";
    } else {
      text += c;
    }
  }
  Print({"box", TextOf(box), IconOf(box), buttons, text});
  ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  WaitUntilClosed(box);
}

// The file dialogs' controls, as the system's templates number them.
constexpr int TypeList = 0x470;  // cmb1
constexpr int NameBox = 0x47C;   // cmb13
constexpr int NameEdit = 0x480;  // edt1, in older templates

void FileDialog(const std::string* name) {
  const HWND dialog = WaitForDialog("file dialog");
  HWND types = ::GetDlgItem(dialog, TypeList);
  std::string list;
  const int count = static_cast<int>(::SendMessageW(types, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(::SendMessageW(types, CB_GETLBTEXTLEN, i, 0)) + 1,
                      L'\0');
    ::SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    item.resize(item.size() - 1);
    if (i > 0) list += '|';
    list += Narrow(item);
  }
  HWND nameBox = ::GetDlgItem(dialog, NameBox);
  if (nameBox == nullptr) nameBox = ::GetDlgItem(dialog, NameEdit);
  if (nameBox == nullptr) Fail("the file dialog has no name box");
  const HWND ok = ::GetDlgItem(dialog, IDOK);
  const std::string kind = TextOf(dialog);
  Print({"dialog", kind, list, TextOf(nameBox), TextOf(ok)});
  if (name == nullptr) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  } else {
    ::SendMessageW(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(*name).c_str()));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  }
  WaitUntilClosed(dialog);
}

// image: a window's client area, or nullptr for the whole screen. Read from the screen: a window
// of another process keeps its own drawing surface to itself.
void SavePicture(HWND image, const std::string& fileName) {
  POINT origin{0, 0};
  int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  if (image != nullptr) {
    RECT area;
    ::GetClientRect(image, &area);
    ::ClientToScreen(image, &origin);
    width = area.right;
    height = area.bottom;
  }
  const HDC screen = ::GetDC(nullptr);
  const HDC copy = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = ::SelectObject(copy, bitmap);
  ::BitBlt(copy, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  ::GdiFlush();
  const int stride = (width * 3 + 3) / 4 * 4;
  const DWORD size = static_cast<DWORD>(stride * height);
  BITMAPFILEHEADER header{
      0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
      sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  const HANDLE file =
      ::CreateFileW(Wide(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, &header, sizeof header, &written, nullptr);
  ::WriteFile(file, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
  ::WriteFile(file, bits, size, &written, nullptr);
  ::CloseHandle(file);
  ::SelectObject(copy, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(copy);
  ::ReleaseDC(nullptr, screen);
}

// Until the window has done what was posted to it: a message sent now would overtake what is
// posted, so the driver first gives it time.
void Settle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_BLOCK, 20000, nullptr);
}

std::wstring Quoted(const std::string& argument) {
  return L"\"" + Wide(argument) + L"\"";
}

void Start(const std::string& exe, const std::string* file) {
  std::wstring line = Quoted(exe);
  if (file != nullptr) line += L" " + Quoted(*file);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &program)) {
    Fail("cannot start " + exe);
  }
  ::WaitForInputIdle(program.hProcess, 20000);
  if (!WaitFor([] {
        form = ::FindWindowW(L"TForm1", nullptr);
        return form != nullptr && ::IsWindowVisible(form);
      })) {
    Fail("no window");
  }
  Settle();
}

void PostClick(HWND control, UINT down, UINT up) {
  RECT area;
  ::GetClientRect(control, &area);
  const LPARAM middle = MAKELPARAM(area.right / 2, area.bottom / 2);
  ::PostMessageW(control, down, MK_LBUTTON, middle);
  ::PostMessageW(control, up, 0, middle);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> steps = section3d::ProgramArguments(argc, argv);
  std::size_t at = 0;
  const auto next = [&]() -> const std::string& {
    if (at >= steps.size()) Fail("a step lacks its argument");
    return steps[at++];
  };
  while (at < steps.size()) {
    const std::string step = next();
    if (step == "start") {
      const std::string exe = next();
      const bool withFile =
          at < steps.size() && steps[at].find('.') != std::string::npos && steps[at] != "picture";
      if (withFile) {
        const std::string file = next();
        Start(exe, &file);
      } else {
        Start(exe, nullptr);
      }
    } else if (step == "picture") {
      Settle();
      SavePicture(Control(301), next());
    } else if (step == "screen") {
      SavePicture(nullptr, next());
    } else if (step == "set") {
      const HWND edit = Control(std::stoi(next()));
      ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(next()).c_str()));
    } else if (step == "place") {
      Settle();
      PrintPlace(Control(std::stoi(next())));
    } else if (step == "text") {
      Settle();
      Print({"text", TextOf(Control(std::stoi(next())))});
    } else if (step == "click") {
      PostClick(Control(std::stoi(next())), WM_LBUTTONDOWN, WM_LBUTTONUP);
    } else if (step == "dblclick") {
      const HWND control = Control(std::stoi(next()));
      PostClick(control, WM_LBUTTONDOWN, WM_LBUTTONUP);
      PostClick(control, WM_LBUTTONDBLCLK, WM_LBUTTONUP);
    } else if (step == "box") {
      Box();
    } else if (step == "choose") {
      const std::string name = next();
      FileDialog(&name);
    } else if (step == "cancel") {
      FileDialog(nullptr);
    } else if (step == "quiet") {
      if (WaitFor([] { return OpenDialog() != nullptr; }, 1000)) Fail("a dialog or box opened");
      Settle();
    } else if (step == "close") {
      ::PostMessageW(form, WM_CLOSE, 0, 0);
      if (::WaitForSingleObject(program.hProcess, 20000) != WAIT_OBJECT_0) Fail("still running");
      program = {};
    } else {
      Fail("unknown step " + step);
    }
  }
  return 0;
}
