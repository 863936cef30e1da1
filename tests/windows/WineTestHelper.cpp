// What the Wine tests need of Windows that no program of section3d does: another program that
// holds a file open, and a console to read back.
//
//   wine-test-helper hold read|write FILE -- PROGRAM ARGUMENT...
//       opens FILE as another program would (read: for reading, others may read; write: for
//       writing, others may read), runs the program while it holds it, and exits with the
//       program's status
//   wine-test-helper console TEXTFILE -- PROGRAM ARGUMENT...
//       runs the program in a console of its own and writes to TEXTFILE, in UTF-8, the text
//       that the console shows when it ends; exits with the program's status
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mesh/platform/Platform.h"
#include "mesh/text/WideText.h"

namespace {

using namespace section3d;

std::wstring Wide(const std::string& utf8) {
  const std::u16string utf16 = Utf16FromUtf8(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

// One argument of a command line as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, L'\\');
  return out + L"\"";
}

int Run(const std::vector<std::string>& command, DWORD flags, PROCESS_INFORMATION& process) {
  std::wstring line;
  for (const std::string& argument : command)
    line += (line.empty() ? L"" : L" ") + Quoted(Wide(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                       &startup, &process) == 0) {
    std::fprintf(stderr, "wine-test-helper: cannot start the program (%lu)\n", ::GetLastError());
    return 125;
  }
  return 0;
}

int Wait(PROCESS_INFORMATION& process) {
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

int Hold(const std::string& mode, const std::string& file,
         const std::vector<std::string>& command) {
  const bool write = mode == "write";
  const HANDLE held =
      ::CreateFileW(Wide(file).c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "wine-test-helper: cannot hold the file (%lu)\n", ::GetLastError());
    return 125;
  }
  PROCESS_INFORMATION process{};
  int status = Run(command, 0, process);
  if (status == 0) status = Wait(process);
  ::CloseHandle(held);
  return status;
}

int Console(const std::string& textFile, const std::vector<std::string>& command) {
  // The program gets a console of its own, which this one then reads.
  ::FreeConsole();
  if (::AllocConsole() == 0) {
    std::fprintf(stderr, "wine-test-helper: no console (%lu)\n", ::GetLastError());
    return 125;
  }
  PROCESS_INFORMATION process{};
  if (int failed = Run(command, 0, process); failed != 0) return failed;
  const int status = Wait(process);
  const HANDLE screen =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ::GetConsoleScreenBufferInfo(screen, &info);
  std::string text;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::vector<wchar_t> line(static_cast<std::size_t>(info.dwSize.X));
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), {0, row},
                                  &read);
    std::wstring_view shown(line.data(), read);
    while (!shown.empty() && shown.back() == L' ') shown.remove_suffix(1);
    text += Utf8FromUtf16(std::u16string(shown.begin(), shown.end())) + "\n";
  }
  // Standard output now is the console itself.
  const HANDLE file = ::CreateFileW(Wide(textFile).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::size_t separator = 0;
  while (separator < arguments.size() && arguments[separator] != "--") ++separator;
  if (separator + 1 >= arguments.size()) {
    std::fputs(
        "usage: wine-test-helper hold read|write FILE -- PROGRAM...\n"
        "       wine-test-helper console TEXTFILE -- PROGRAM...\n",
        stderr);
    return 125;
  }
  const std::vector<std::string> command(arguments.begin() + separator + 1, arguments.end());
  if (arguments[0] == "hold" && separator == 3) return Hold(arguments[1], arguments[2], command);
  if (arguments[0] == "console" && separator == 2) return Console(arguments[1], command);
  return 125;
}
