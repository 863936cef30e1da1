// UTF-8 inside the program, UTF-16 at the edge of Windows. A Windows name may hold a lone
// surrogate, which UTF-8 cannot: it is carried in the three bytes that UTF-8 would give it
// (WTF-8), so that every name the system hands out reaches the same file when it is handed back.
#pragma once

#include <string>
#include <string_view>

namespace section3d {

// The UTF-16 form of a UTF-8 text; a byte that begins no character becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8);

// The UTF-8 form of a UTF-16 text, lone surrogates kept as above.
std::string Utf8FromUtf16(std::u16string_view utf16);

}  // namespace section3d
