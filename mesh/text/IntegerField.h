// The "%*d" field of the solver file's columns, made inline: its element lines hold nine of them
// a line, a million lines at a time, and a call for each field costs as much as its digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace section3d {

// "%*d" for any value and width: blanks in front up to width characters, a longer text not cut.
char* WriteIntegerText(char* out, std::int32_t value, int width);

namespace integer_field {

// "00", "01" .. "99": two digits a step halve the divisions of a number.
inline constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline constexpr std::int32_t SmallPowersOfTen[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The few blanks before a number in its field, fewer than ten: stores of fixed size that may
// overlap, as a call to fill them costs more than the blanks themselves.
inline void FillBlanks(char* out, std::size_t count) {
  constexpr char Blanks[] = "        ";
  if (count >= 8) {
    std::memcpy(out, Blanks, 8);
    std::memcpy(out + count - 8, Blanks, 8);
  } else if (count >= 4) {
    std::memcpy(out, Blanks, 4);
    std::memcpy(out + count - 4, Blanks, 4);
  } else if (count >= 2) {
    std::memcpy(out, Blanks, 2);
    std::memcpy(out + count - 2, Blanks, 2);
  } else if (count == 1) {
    *out = ' ';
  }
}

}  // namespace integer_field

// "%*d" written at out, which must have room for width or 11 characters, whichever is more;
// returns the end of what was written.
inline char* WriteInteger(char* out, std::int32_t value, int width) {
  using namespace integer_field;
  // The usual field, a value whose digits fill at most the width: written from the field's
  // right end, with no text of its own to copy.
  if (value >= 0 && width >= 1 && width <= 9 && value < SmallPowersOfTen[width]) {
    char* end = out + width;
    char* at = end;
    auto rest = static_cast<std::uint32_t>(value);
    for (; rest >= 100; rest /= 100) {
      at -= 2;
      std::memcpy(at, &DigitPairs[rest % 100 * 2], 2);
    }
    if (rest >= 10) {
      at -= 2;
      std::memcpy(at, &DigitPairs[rest * 2], 2);
    } else {
      *--at = static_cast<char>('0' + rest);
    }
    FillBlanks(out, static_cast<std::size_t>(at - out));
    return end;
  }
  return WriteIntegerText(out, value, width);
}

}  // namespace section3d
