// The converter's texts on its standard output and error. Written to a file or a pipe they are
// the system's own text with LF line ends: UTF-8 on Linux, CP932 on Windows, as its console
// programs write them (a character that CP932 lacks as "?"); a Windows console is handed
// characters, which it shows whatever its code page.
#pragma once

#include <optional>
#include <string_view>

#include "mesh/platform/Platform.h"

namespace section3d {

enum class OutputStream { Output, Error };

// Before the first text: on Windows the C library would otherwise turn every LF into CR LF.
void StartConsoleOutput();

void Print(OutputStream stream, std::string_view utf8);

// After the last text of the stream: sends on what waits in its buffer and, for the standard
// output, closes it, as only closing reports what some file systems hold back. Gives the
// system's error that lost part of the stream's texts on the way (a full disk, a pipe whose
// reader has gone), from the first write that failed; nothing when every text reached it, or
// when the stream was never written to. The standard error stays open for whatever the runtime
// still writes at the exit.
std::optional<SystemError> FinishConsoleOutput(OutputStream stream);

}  // namespace section3d
