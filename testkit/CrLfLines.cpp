#include "testkit/CrLfLines.h"

#include "testkit/Failures.h"

namespace section3d::testkit {

std::vector<std::string_view> CrLfLines(std::string_view bytes, std::string_view file) {
  std::vector<std::string_view> lines;
  lines.reserve(bytes.size() / 32 + 1);  // most saved lines are 32 characters or longer
  while (!bytes.empty()) {
    std::size_t end = bytes.find("\r\n");
    Require(end != std::string_view::npos, std::string(file) + ": the last line ends in CR LF");
    std::string_view line = bytes.substr(0, end);
    Require(line.find_first_of("\r\n") == std::string_view::npos,
            std::string(file) + ": no CR or LF inside a line");
    lines.push_back(line);
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace section3d::testkit
