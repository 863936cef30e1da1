#include "mesh/text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "mesh/text/ExtendedRounding.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"

namespace section3d {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Reads digits of the given base from pos to the end of the text, which they must fill.
// Fails once the value exceeds limit.
bool ReadWholeNumber(std::string_view text, std::size_t pos, int base, std::uint64_t limit,
                     std::uint64_t& value) {
  if (pos >= text.size()) return false;
  value = 0;
  for (; pos < text.size(); ++pos) {
    int digit = base == 16 ? HexDigitValue(text[pos]) : (IsDigit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) return false;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) return false;
  }
  return true;
}

// The decimal digits and exponent of a real-number text, before any rounding.
struct DecimalText {
  bool Negative = false;
  std::string_view Whole;     // the digits before the separator
  std::string_view Fraction;  // the digits after it
  std::int64_t Exponent = 0;  // value = Whole.Fraction × 10^Exponent
  // The digits read as one integer, which it is while they are at most MostWordDigits.
  std::uint64_t Digits = 0;
};

// Digits that a 64-bit integer always holds.
constexpr std::size_t MostWordDigits = 19;

// Digits from pos on, added to the integer of those before them.
std::string_view ReadDigits(std::string_view text, std::size_t& pos, std::uint64_t& digits) {
  const std::size_t start = pos;
  for (; pos < text.size(); ++pos) {
    const auto digit = static_cast<unsigned char>(text[pos] - '0');
    if (digit > 9) break;
    digits = digits * 10 + digit;  // wraps past 19 digits, where it is not used
  }
  return text.substr(start, pos - start);
}

bool ReadDecimalText(std::string_view text, DecimalText& decimal) {
  std::size_t pos = SkipBlanks(text, 0);
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    decimal.Negative = text[pos] == '-';
    ++pos;
  }
  decimal.Whole = ReadDigits(text, pos, decimal.Digits);
  bool separator = false;
  if (pos < text.size() && text[pos] == '.') {
    separator = true;
    ++pos;
    decimal.Fraction = ReadDigits(text, pos, decimal.Digits);
  }
  if (decimal.Whole.empty() && decimal.Fraction.empty() && !separator) return false;

  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negativeExponent = text[pos] == '-';
      ++pos;
    }
    // Digits are taken only while the exponent so far is below 500; a longer one leaves a
    // digit over, and the text fails below.
    std::int64_t exponent = 0;
    for (; pos < text.size() && IsDigit(text[pos]) && exponent < 500; ++pos) {
      exponent = exponent * 10 + (text[pos] - '0');
    }
    decimal.Exponent = negativeExponent ? -exponent : exponent;
  }
  return SkipBlanks(text, pos) == text.size();
}

// The magnitude as the rule forms and stores it; false beyond the extended range.
bool RoundDecimalText(const DecimalText& decimal, double& magnitude) {
  const std::int64_t exponent =
      decimal.Exponent - static_cast<std::int64_t>(decimal.Fraction.size());
  if (decimal.Whole.size() + decimal.Fraction.size() <= MostWordDigits) {
    return RoundDecimalTwice(decimal.Digits, exponent, magnitude);
  }
  std::string digits;
  digits.reserve(decimal.Whole.size() + decimal.Fraction.size());
  digits.append(decimal.Whole).append(decimal.Fraction);
  return RoundDecimalTwice(digits, exponent, magnitude);
}

// Three significant digits 100..999 and the decimal exponent of the first.
struct ThreeDigits {
  int Digits;
  int Exponent;
};

// The rule itself: 18 significant digits, to nearest with ties to even, then three digits by
// the fourth alone.
ThreeDigits RoundExactly(double magnitude) {
  char rounded[32];  // "d.ddddddddddddddddde±x"
  auto end =
      std::to_chars(rounded, rounded + sizeof rounded, magnitude, std::chars_format::scientific, 17)
          .ptr;
  ThreeDigits three{(rounded[0] - '0') * 100 + (rounded[2] - '0') * 10 + (rounded[3] - '0'), 0};
  const char* exponentText = rounded + 20;  // after "d.", 17 digits and 'e'
  std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), end, three.Exponent);
  if (rounded[4] >= '5') ++three.Digits;
  if (three.Digits == 1000) three = {100, three.Exponent + 1};
  return three;
}

// Powers of ten 10^-300..10^300, each the double nearest to it.
constexpr int LargestQuickPower = 300;
const std::array<double, 2 * LargestQuickPower + 1>& PowersOfTen() {
  static const auto powers = [] {
    std::array<double, 2 * LargestQuickPower + 1> table{};
    for (int k = -LargestQuickPower; k <= LargestQuickPower; ++k) {
      std::string text = "1e" + std::to_string(k);
      std::from_chars(text.data(), text.data() + text.size(),
                      table[static_cast<std::size_t>(k + LargestQuickPower)]);
    }
    return table;
  }();
  return powers;
}

// 10^0..10^22: every one an exact double.
constexpr int MostExactPower = 22;
constexpr std::array<double, MostExactPower + 1> ExactPowersOfTenAsDoubles = [] {
  std::array<double, MostExactPower + 1> powers{};
  double power = 1.0;
  for (double& entry : powers) {
    entry = power;
    power *= 10.0;
  }
  return powers;
}();

// A value whose three digits lie within the quick route's margin of a half (ddd.5, as 11.25 is
// at 112.5): rounding to eighteen digits first carries it up from ddd.4999999999999995 on. One
// fused multiply-add with a power of ten that a double holds exactly tells on which side of
// ddd.5 it lies, and by how much, with a single rounding; false where that cannot decide.
bool RoundNearHalf(double magnitude, int exponent, double whole, ThreeDigits& three) {
  const int scale = 2 - exponent;  // magnitude × 10^scale is ddd.5 or near it
  if (scale < -MostExactPower || scale > MostExactPower) return false;
  const double power = ExactPowersOfTenAsDoubles[static_cast<std::size_t>(std::abs(scale))];
  const double half = whole + 0.5;
  // The distance from ddd.5, and the eighteenth digit's half unit, in the same units.
  double distance = 0.0;
  double lastHalfUnit = 5e-16;
  if (scale >= 0) {
    distance = std::fma(magnitude, power, -half);
  } else {
    distance = std::fma(-half, power, magnitude);
    lastHalfUnit *= power;
  }
  if (std::fabs(distance + lastHalfUnit) <= lastHalfUnit * 1e-6) return false;
  three = {static_cast<int>(whole) + (distance + lastHalfUnit > 0.0 ? 1 : 0), exponent};
  if (three.Digits == 1000) three = {100, exponent + 1};
  return true;
}

// The same result in plain double arithmetic, for all but the values whose scaled fraction lies
// near one half: there the eighteenth digit may decide, and only the exact rule can tell.
// Scaling errs by less than 1e-12 on values below 1000, far inside the margin kept here.
bool RoundQuickly(double magnitude, ThreeDigits& three) {
  if (!(magnitude >= 1e-280 && magnitude <= 1e280)) return false;
  // As frexp gives it, read from the bits: every value here is a normal double.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binaryExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  // floor(log10(2^(b-1))): the decimal exponent or one below it.
  int exponent = ((binaryExponent - 1) * 78913) >> 18;
  auto scaled = [&](int decimalExponent) {
    return magnitude *
           PowersOfTen()[static_cast<std::size_t>(2 - decimalExponent + LargestQuickPower)];
  };
  double hundreds = scaled(exponent);
  if (hundreds >= 1000.0) hundreds = scaled(++exponent);
  // The floor, by truncation: hundreds is positive and near 100..999 here.
  double whole = static_cast<double>(static_cast<int>(hundreds));
  double fraction = hundreds - whole;
  if (std::fabs(fraction - 0.5) < 1e-9) return RoundNearHalf(magnitude, exponent, whole, three);
  // Near a whole number either reading of the floor gives the same three digits (99.999… of a
  // power of ten rounds up to 100); 1000 carries into the exponent.
  three = {static_cast<int>(whole) + (fraction > 0.5 ? 1 : 0), exponent};
  if (three.Digits == 1000) three = {100, exponent + 1};
  return true;
}

ThreeDigits RoundToThreeDigits(double magnitude) {
  ThreeDigits rounded{};
  if (!RoundQuickly(magnitude, rounded)) rounded = RoundExactly(magnitude);
  return rounded;
}

}  // namespace

std::int32_t ParseIntegerText(std::string_view text) {
  std::int32_t value = 0;
  if (!ReadIntegerText(text, value)) throw Failure(Messages::NotAnInteger(text));
  return value;
}

bool ReadIntegerText(std::string_view text, std::int32_t& value) {
  std::size_t pos = SkipBlanks(text, 0);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int base = 10;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
  std::uint64_t magnitude = 0;
  if (!ReadWholeNumber(text, pos, base, limit, magnitude)) return false;
  // A hexadecimal value is a 32-bit pattern: 2^31 and above stand for negative numbers, and a
  // minus sign negates the pattern with the same wrap.
  std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
  if (negative) pattern = 0u - pattern;
  value = static_cast<std::int32_t>(pattern);
  return true;
}

double ParseRealText(std::string_view text) {
  DecimalText decimal;
  double magnitude = 0.0;
  if (!ReadDecimalText(text, decimal) || !RoundDecimalText(decimal, magnitude)) {
    throw Failure(Messages::NotARealNumber(text));
  }
  if (std::isinf(magnitude)) throw Failure(std::string(Messages::RealOverflow));
  return decimal.Negative ? -magnitude : magnitude;
}

void AppendPlainInteger(std::string& out, std::int64_t value) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

std::string PlainIntegerText(std::int64_t value) {
  std::string text;
  AppendPlainInteger(text, value);
  return text;
}

void AppendShortestReal(std::string& out, double value) {
  char digits[32];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

char* WriteIntegerText(char* out, std::int32_t value, int width) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  auto length = static_cast<int>(end - digits);
  if (length < width) {
    std::memset(out, ' ', static_cast<std::size_t>(width - length));
    out += width - length;
  }
  std::memcpy(out, digits, static_cast<std::size_t>(length));
  return out + length;
}

void AppendInteger(std::string& out, std::int32_t value, int width) {
  if (width > 11) out.append(static_cast<std::size_t>(width - 11), ' ');
  char text[16];
  out.append(text, WriteInteger(text, value, std::min(width, 11)));
}

char* WriteScientific(char* text, double value) {
  if (value == 0.0) {
    constexpr std::string_view Zero = " 0.00E+000";
    return std::copy(Zero.begin(), Zero.end(), text);
  }
  const double magnitude = std::fabs(value);
  ThreeDigits rounded{};
  if (!RoundQuickly(magnitude, rounded)) rounded = RoundExactly(magnitude);

  text[0] = value < 0.0 ? '-' : ' ';
  text[1] = static_cast<char>('0' + rounded.Digits / 100);
  text[2] = '.';
  text[3] = static_cast<char>('0' + rounded.Digits / 10 % 10);
  text[4] = static_cast<char>('0' + rounded.Digits % 10);
  text[5] = 'E';
  text[6] = rounded.Exponent < 0 ? '-' : '+';
  int exponent = std::abs(rounded.Exponent);
  text[7] = static_cast<char>('0' + exponent / 100);
  text[8] = static_cast<char>('0' + exponent / 10 % 10);
  text[9] = static_cast<char>('0' + exponent % 10);
  return text + 10;
}

double ScientificValue(double value) {
  if (value == 0.0) return 0.0;
  const ThreeDigits rounded = RoundToThreeDigits(std::fabs(value));
  const int scale = rounded.Exponent - 2;  // the value is Digits × 10^scale
  double written = 0.0;
  if (scale >= -MostExactPower && scale <= MostExactPower) {
    // Both factors are exact doubles: one operation rounds the decimal correctly, as reading
    // its text does.
    const double power = ExactPowersOfTenAsDoubles[static_cast<std::size_t>(std::abs(scale))];
    written = scale >= 0 ? rounded.Digits * power : rounded.Digits / power;
  } else {
    char text[10];
    const char* end = WriteScientific(text, std::fabs(value));
    // from_chars takes no leading blank; beyond the doubles it leaves the value as it was.
    if (std::from_chars(text + 1, end, written).ec == std::errc::result_out_of_range) {
      written = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
  }
  return value < 0 ? -written : written;
}

}  // namespace section3d
