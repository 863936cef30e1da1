// The number texts of section3d: the integer and real-number reading rules of the plane-data file
// and the edit boxes, the fixed-width "%7d", "%3d" and "%10.3e" texts of the writers, and the
// plain texts of messages, the preview and the mesh formats.
// Nothing here depends on the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mesh/text/IntegerField.h"

namespace section3d {

// Decimal or hexadecimal ("$", "x", "X", "0x", "0X") 32-bit integer after leading blanks.
// Raises "'text' は整数ではありません" for anything else.
std::int32_t ParseIntegerText(std::string_view text);

// The same rule without a failure: false for a text that is no integer, value then untouched.
bool ReadIntegerText(std::string_view text, std::int32_t& value);

// Decimal real number with optional exponent, leading and trailing blanks, formed in 80-bit
// extended precision and stored as a 64-bit real. Raises "'text' は浮動小数点数ではありません",
// or the real-overflow failure for a value beyond the 64-bit range.
double ParseRealText(std::string_view text);

// A plain decimal integer: "-" before a negative value, no blanks, no leading zeros.
void AppendPlainInteger(std::string& out, std::int64_t value);
std::string PlainIntegerText(std::int64_t value);

// The shortest text that reads back as the same double, as the mesh formats want it.
void AppendShortestReal(std::string& out, double value);

// "%*d": blanks in front up to width characters; a longer text is not cut.
void AppendInteger(std::string& out, std::int32_t value, int width);

// "%*d" as above is WriteInteger (IntegerField.h). "%10.3e": three significant digits (the
// magnitude rounded to 18 digits, then by the fourth digit alone, ties away from zero), an
// exponent of at least three digits, ten characters for every finite value. Both are written at
// out, which must have room for them, and return the end of what was written: a writer that
// makes a line in place of its own appends it once, not once a field.
char* WriteScientific(char* out, double value);

// The value that the "%10.3e" text of value stands for: what a reader of that text gets.
double ScientificValue(double value);

}  // namespace section3d
