#include "fuzz/CheckSupport.h"

#include <algorithm>

namespace section3d::fuzzing {

void RequireFailureAmong(const std::optional<std::string>& failure,
                         std::initializer_list<std::string_view> allowed, std::string_view step) {
  if (!failure || std::find(allowed.begin(), allowed.end(), *failure) != allowed.end()) return;
  throw PropertyViolation(std::string(step) + " failed with an unexpected text: " + *failure);
}

std::vector<std::string_view> TextLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (pair ? 2 : 1));
  }
  return lines;
}

SizedInput TakeCapacity(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != '\0') return {MeshStore::DefaultCapacity, bytes};
  return {1 + static_cast<unsigned char>(bytes[1]) % 64, bytes.substr(2)};
}

}  // namespace section3d::fuzzing
