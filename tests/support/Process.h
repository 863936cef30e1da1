// Running a program of ours as a separate process, as a user or a script would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace section3d::tests {

struct ProcessResult {
  int ExitStatus = -1;  // -1 when the process did not exit normally
  std::string Output;
  std::string Errors;
};

// Runs program with arguments in folder, standard input empty, and waits for it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder);

// What a process is denied, so that a program of ours meets the faults of a real system.
struct ProcessLimits {
  // Root writes into read-only files and folders. When the tests run as root, the process runs
  // as the unprivileged user nobody instead (uid and gid 65534, no further groups), and folder
  // with everything in it is handed to that user first, its modes unchanged, so that the
  // permissions count as they would for a user who owns the files. Otherwise it runs as the
  // tests do.
  bool Unprivileged = false;
  // The largest file the process may write, in bytes: a write beyond it puts in what fits and
  // then fails, as on a disk that fills up.
  std::optional<std::uint64_t> FileSizeLimit = std::nullopt;

  // Where the standard output or the standard error goes instead of the file that the result
  // reads back: /dev/full, which takes nothing, or a pipe whose reader has gone, with SIGPIPE
  // ignored, as a shell that traps it runs "program | head -c0".
  enum class Stream { Captured, Full, PipeWithoutReader };
  Stream Output = Stream::Captured;
  Stream Errors = Stream::Captured;
};

// RunProcess under limits. A limit that cannot be put in place shows in the Errors, with exit
// status 127.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder, const ProcessLimits& limits);

}  // namespace section3d::tests
