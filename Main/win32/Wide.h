// The window's texts are UTF-8 like the core's; Win32's W functions take UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "mesh/text/WideText.h"

namespace section3d::win32 {

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string text = Utf16FromUtf8(utf8);
  return std::wstring(text.begin(), text.end());
}

inline std::string Narrow(std::wstring_view wide) {
  return Utf8FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace section3d::win32
