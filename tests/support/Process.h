// Running a program of ours as a separate process, as a user or a script would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace section3d::testing {

struct ProcessResult {
  int ExitStatus = -1;  // -1 when the process did not exit normally
  std::string Output;
  std::string Errors;
};

// Runs program with arguments in folder, standard input empty, and waits for it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder);

}  // namespace section3d::testing
