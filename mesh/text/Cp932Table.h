// The code that Windows' code page 932 writes for each character it holds.
#pragma once

#include <cstdint>

namespace section3d {

struct Cp932Encoding {
  char32_t Character;
  std::uint16_t Code;  // one byte below 0x100, else lead byte and trail byte
};

// Sorted by character, one entry each: where CP932 has several codes for a character, the one
// that Windows writes (the lowest, an IBM extension under lead byte 0xED or 0xEE only when no
// other code has the character). Built in, so that no start of the program sorts a table.
inline constexpr int Cp932CodeCount = 9406;
extern const Cp932Encoding Cp932Codes[Cp932CodeCount];

}  // namespace section3d
