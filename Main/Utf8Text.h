// The core's texts are UTF-8; Qt's are QStrings.
#pragma once

#include <QString>
#include <string_view>

namespace section3d {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace section3d
