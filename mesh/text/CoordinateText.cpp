#include "mesh/text/CoordinateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

#include "mesh/text/NumberText.h"

namespace section3d {

namespace {

constexpr int FieldWidth = 10;
// Every field keeps a blank in front, so that a reader that splits at blanks (a list-directed
// read) sees each number, also a negative one.
constexpr int TextWidth = FieldWidth - 1;

int DecimalLength(int value) {
  int length = 1;
  for (value = std::abs(value); value >= 10; value /= 10) ++length;
  return length;
}

// The significant digits that each form keeps in the nine columns at a decimal exponent: plain
// decimal ("-0.00123", "12345678.") and an exponent ("-1.23E-300", at least two digits).
int PlainDigits(int exponent, bool negative) {
  const int room = TextWidth - (negative ? 1 : 0) - 1;  // less the sign and the point
  if (exponent >= 0) return exponent + 1 <= room ? room : 0;
  return room - 1 + exponent + 1;  // "0." and the zeros after the point come first
}

int ExponentDigits(int exponent, bool negative) {
  return TextWidth - (negative ? 1 : 0) - 1 - 2 - DecimalLength(exponent);  // point, "E", sign
}

// The value's significant digits, rounded to count of them, and its decimal exponent.
struct RoundedDigits {
  char Digits[24] = {};
  int Count = 0;
  int Exponent = 0;
};

RoundedDigits RoundTo(double magnitude, int count) {
  char text[40];
  const char* end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1)
          .ptr;
  RoundedDigits rounded;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') rounded.Digits[rounded.Count++] = *p;
  }
  // "e+05", "e-300": from_chars takes no "+"
  ++p;
  const bool negative = *p == '-';
  std::from_chars(p + 1, end, rounded.Exponent);
  if (negative) rounded.Exponent = -rounded.Exponent;
  return rounded;
}

// The digits after the point without their trailing zeros, one kept.
std::string_view Fraction(std::string_view digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  return digits;
}

char* Put(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

// The text of the nine columns, without the blanks in front.
char* PreciseText(char* out, double value) {
  if (value == 0.0) return Put(out, "0.0");
  const bool negative = value < 0.0;
  const double magnitude = std::fabs(value);
  // Whether plain decimal keeps at least as many digits as an exponent at this exponent, and how
  // many the form chosen keeps.
  const auto formAt = [negative](int exponent, bool& plain) {
    const int plainDigits = PlainDigits(exponent, negative);
    const int exponentDigits = ExponentDigits(exponent, negative);
    plain = plainDigits > 0 && plainDigits >= exponentDigits;
    return plain ? plainDigits : exponentDigits;
  };
  const int exponent = RoundTo(magnitude, 17).Exponent;
  bool plain = false;
  RoundedDigits rounded = RoundTo(magnitude, formAt(exponent, plain));
  if (rounded.Exponent != exponent) {
    // Rounding carried into the next power of ten, whose form may hold more digits. Rounded to
    // those the value may fall back below the power (0.999999991 keeps 7 digits as 1.000000 but
    // is 0.99999999 at 8, which needs ten columns): then the carried value, a one and zeros,
    // is the correctly rounded one that fits.
    bool nextPlain = false;
    const RoundedDigits next = RoundTo(magnitude, formAt(rounded.Exponent, nextPlain));
    if (next.Exponent == rounded.Exponent) {
      rounded = next;
      plain = nextPlain;
    } else {
      formAt(rounded.Exponent, plain);
    }
  }
  const std::string_view digits(rounded.Digits, static_cast<std::size_t>(rounded.Count));
  if (negative) *out++ = '-';
  if (!plain) {
    *out++ = digits.front();
    *out++ = '.';
    out = Put(out, Fraction(digits.size() > 1 ? digits.substr(1) : "0"));
    *out++ = 'E';
    *out++ = rounded.Exponent < 0 ? '-' : '+';
    return std::to_chars(out, out + 4, std::abs(rounded.Exponent)).ptr;
  }
  if (rounded.Exponent < 0) {
    out = Put(out, "0.");
    out = std::fill_n(out, -rounded.Exponent - 1, '0');
    return Put(out, Fraction(digits));
  }
  const auto whole = static_cast<std::size_t>(rounded.Exponent + 1);
  out = Put(out, digits.substr(0, std::min(whole, digits.size())));
  out = std::fill_n(out, whole > digits.size() ? whole - digits.size() : 0, '0');
  *out++ = '.';
  // Eight digits before the point leave no room after it: "12345678." reads as well.
  return whole < digits.size() ? Put(out, Fraction(digits.substr(whole))) : out;
}

}  // namespace

char* WritePrecise(char* out, double value) {
  char text[FieldWidth];
  const char* end = PreciseText(text, value);
  out = std::fill_n(out, FieldWidth - (end - text), ' ');
  return std::copy(static_cast<const char*>(text), end, out);
}

double PreciseValue(double value) {
  char text[FieldWidth];
  const char* end = PreciseText(text, value);
  double written = 0.0;
  // Beyond the doubles from_chars leaves the value as it was: the largest rounds up past them.
  if (std::from_chars(text, end, written).ec == std::errc::result_out_of_range) {
    written = std::fabs(value) > 1 ? std::numeric_limits<double>::infinity() : 0.0;
    if (value < 0) written = -written;
  }
  return written;
}

char* WriteCoordinate(char* out, double value, CoordinateDigits digits) {
  return digits == CoordinateDigits::Precise ? WritePrecise(out, value)
                                             : WriteScientific(out, value);
}

double WrittenCoordinate(double value, CoordinateDigits digits) {
  return digits == CoordinateDigits::Precise ? PreciseValue(value) : ScientificValue(value);
}

}  // namespace section3d
