// The converter of this build, run as a process in a test's temporary folder (also under a locale
// of the environment, with the build's catalogue), and the square that most of its tests convert.
#pragma once

#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d::tests {

inline constexpr const char* Square =
    "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";

inline ProcessResult Convert(const TemporaryFolder& folder,
                             const std::vector<std::string>& arguments) {
  return RunProcess(SECTION3D_CONVERT, arguments, folder.Path());
}

inline ProcessResult Convert(const TemporaryFolder& folder,
                             const std::vector<std::string>& arguments,
                             const ProcessLimits& limits) {
  return RunProcess(SECTION3D_CONVERT, arguments, folder.Path(), limits);
}

// The converter as a user's shell runs it under the locale, with the catalogue of the build.
inline ProcessResult ConvertUnder(const std::string& locale, const TemporaryFolder& folder,
                                  std::vector<std::string> arguments,
                                  const ProcessLimits& limits = {}) {
  arguments.insert(arguments.begin(),
                   {"LC_ALL=" + locale, "LANGUAGE=",
                    "SECTION3D_LOCALEDIR=" SECTION3D_BUILD_LOCALEDIR, SECTION3D_CONVERT});
  return RunProcess("/usr/bin/env", arguments, folder.Path(), limits);
}

}  // namespace section3d::tests
