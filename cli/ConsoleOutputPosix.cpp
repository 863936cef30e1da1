/*
 * Writes texts through the C library's streams, where Print only records a failure in the stream's
 * shared state and FinishConsoleOutput, called last, flushes and returns the first one recorded.
 */
#include <cerrno>
#include <cstdio>

#include "cli/ConsoleOutput.h"
#include "cli/ConsoleStreams.h"

namespace section3d {

namespace {

// The first failure counts: a later one is mostly its consequence.
void Lose(StreamState& state) {
  if (!state.Lost) state.Lost = static_cast<SystemError>(errno != 0 ? errno : EIO);
}

}  // namespace

void StartConsoleOutput() {}

void Print(OutputStream stream, std::string_view utf8) {
  if (utf8.empty()) return;
  StreamState& state = StateOf(stream);
  state.Written = true;
  if (std::fwrite(utf8.data(), 1, utf8.size(), FileOf(stream)) != utf8.size()) Lose(state);
}

std::optional<SystemError> FinishConsoleOutput(OutputStream stream) {
  StreamState& state = StateOf(stream);
  if (!state.Written) return std::nullopt;
  std::FILE* file = FileOf(stream);
  // An error mark set by an earlier write can show here though the flush succeeds; with errno
  // cleared that is told as EIO, not as some unrelated leftover.
  errno = 0;
  if (std::fflush(file) != 0 || std::ferror(file) != 0) Lose(state);
  if (stream == OutputStream::Output && std::fclose(file) != 0) Lose(state);
  return state.Lost;
}

}  // namespace section3d
