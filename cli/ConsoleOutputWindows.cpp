#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cli/ConsoleOutput.h"
#include "cli/ConsoleStreams.h"
#include "mesh/text/Cp932.h"
#include "mesh/text/WideText.h"

namespace section3d {

namespace {

// The first failure counts: a later one is mostly its consequence. A failure that left no
// error of the system's behind is told as the device's.
void Lose(StreamState& state, DWORD error) {
  if (!state.Lost) state.Lost = error != 0 ? error : ERROR_WRITE_FAULT;
}

// What the C library's write met, as the system numbers it: its errno is of its own numbering.
DWORD LastLibraryError() {
  return static_cast<DWORD>(_doserrno);
}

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
  if (utf8.empty()) return;
  StreamState& state = StateOf(stream);
  state.Written = true;
  if (const HANDLE console = Console(stream)) {
    // Past the C library's buffer, which only a file or a pipe fills.
    const std::u16string text = Utf16FromUtf8(utf8);
    std::u16string_view rest = text;
    while (!rest.empty()) {
      DWORD written = 0;
      const auto step = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
      if (::WriteConsoleW(console, rest.data(), step, &written, nullptr) == 0 || written == 0) {
        Lose(state, ::GetLastError());
        return;
      }
      rest.remove_prefix(written);
    }
    return;
  }
  // A file or a pipe gets the ANSI code page's bytes, as every console program of Windows writes
  // them: what `type` shows and what a batch file or another program reads.
  const std::string cp932 = Utf8ToCp932Replacing(utf8);
  _doserrno = 0;
  if (std::fwrite(cp932.data(), 1, cp932.size(), FileOf(stream)) != cp932.size()) {
    Lose(state, LastLibraryError());
  }
}

std::optional<SystemError> FinishConsoleOutput(OutputStream stream) {
  StreamState& state = StateOf(stream);
  if (!state.Written) return std::nullopt;
  std::FILE* file = FileOf(stream);
  _doserrno = 0;
  if (std::fflush(file) != 0 || std::ferror(file) != 0) Lose(state, LastLibraryError());
  if (stream == OutputStream::Output) {
    _doserrno = 0;
    if (std::fclose(file) != 0) Lose(state, LastLibraryError());
  }
  return state.Lost;
}

}  // namespace section3d
