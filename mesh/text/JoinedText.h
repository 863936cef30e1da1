// One text from its pieces, as every module of texts builds a message around a value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace section3d {

inline std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace section3d
