#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "cli/ConsoleOutput.h"
#include "mesh/text/WideText.h"

namespace section3d {

namespace {

// The console behind a stream, or none when the stream goes to a file or a pipe.
HANDLE Console(OutputStream stream) {
  const HANDLE handle =
      ::GetStdHandle(stream == OutputStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode) == 0)
    return nullptr;
  return handle;
}

}  // namespace

void StartConsoleOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void Print(OutputStream stream, std::string_view utf8) {
  if (const HANDLE console = Console(stream)) {
    // Past the C library's buffer, which only a file or a pipe fills.
    const std::u16string text = Utf16FromUtf8(utf8);
    std::u16string_view rest = text;
    while (!rest.empty()) {
      DWORD written = 0;
      const auto step = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
      if (::WriteConsoleW(console, rest.data(), step, &written, nullptr) == 0 || written == 0)
        return;
      rest.remove_prefix(written);
    }
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stream == OutputStream::Output ? stdout : stderr);
}

}  // namespace section3d
