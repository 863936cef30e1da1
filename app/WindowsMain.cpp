// section3d.exe [FILE]: the window that copies a section into layers, on Windows.
#include <windows.h>

#include <string>
#include <vector>

#include "Main/CommandLine.h"
#include "Main/win32/TForm1.h"
#include "Main/win32/Wide.h"
#include "mesh/platform/Platform.h"
#include "mesh/texts/Messages.h"
#include "mesh/texts/Translation.h"

namespace {

// A window program has no console of its own: its help goes where its output was sent, else to
// the console it was started from, else into a box.
int Print(const std::string& text, bool error, int status) {
  const HANDLE output = ::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  const std::wstring wide = section3d::win32::Wide(text);
  DWORD mode = 0, written = 0;
  if (output != nullptr && output != INVALID_HANDLE_VALUE &&
      ::GetFileType(output) != FILE_TYPE_UNKNOWN) {
    if (::GetConsoleMode(output, &mode)) {
      ::WriteConsoleW(output, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
      ::WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    return status;
  }
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      ::WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
      ::CloseHandle(console);
      return status;
    }
  }
  ::MessageBoxW(nullptr, wide.c_str(), L"section3d",
                MB_OK | (error ? MB_ICONSTOP : MB_ICONINFORMATION));
  return status;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  section3d::StartTranslation();
  // The arguments as the user typed them, in UTF-16, not in the ANSI code page.
  const std::vector<std::string> arguments = section3d::ProgramArguments(0, nullptr);
  std::vector<const char*> pointers{"section3d"};
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  const section3d::CommandLine commandLine = section3d::ParseWindowCommandLine(pointers);
  switch (commandLine.What) {
    case section3d::CommandLine::Action::Help:
      return Print(section3d::HelpText(), false, 0);
    case section3d::CommandLine::Action::Version:
      return Print(section3d::VersionText(SECTION3D_VERSION), false, 0);
    case section3d::CommandLine::Action::UsageError:
      return Print(section3d::UsageErrorText(commandLine), true, 2);
    case section3d::CommandLine::Action::Run:
      break;
  }

  section3d::win32::TForm1 Form1(instance);
  ::ShowWindow(Form1.Handle(), show);
  ::UpdateWindow(Form1.Handle());
  if (!commandLine.File.empty()) Form1.OpenWhenShown(commandLine.File);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
