// What each double-byte CP932 code reads as, row by row, as Windows' code page 932 defines it.
#pragma once

namespace section3d {

struct Cp932Row {
  unsigned char Lead;
  // UTF-8, one character for each second byte 0x40..0xFC except 0x7F; U+FFFD where the code
  // is unassigned.
  const char* Characters;
};

// Every lead byte with assigned codes except the user-defined rows 0xF0..0xF9, which map
// onto the private-use area in order and need no table.
inline constexpr int Cp932RowCount = 50;
extern const Cp932Row Cp932Rows[Cp932RowCount];

}  // namespace section3d
