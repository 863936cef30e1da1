// The floating-point conversions of <charconv> for emscripten's C++ library, built on the C
// library's exactly rounding printf and strtod (the C locale is the only one here) and, for the
// extended rounding, on exact integer arithmetic.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The decimal number text at the start of [first, last): sign, digits with at most one point,
// then an optional exponent. Empty digits when there is none.
struct DecimalNumber {
  bool Negative = false;
  std::string Digits;  // significant digits, leading zeros dropped
  long long Exponent = 0;
  const char* End = nullptr;
};

DecimalNumber ReadDecimal(const char* first, const char* last) {
  DecimalNumber number;
  const char* pos = first;
  if (pos < last && *pos == '-') {
    number.Negative = true;
    ++pos;
  }
  bool anyDigit = false;
  auto digits = [&](bool fraction) {
    for (; pos < last && *pos >= '0' && *pos <= '9'; ++pos) {
      anyDigit = true;
      if (fraction) --number.Exponent;
      if (number.Digits.empty() && *pos == '0') continue;
      number.Digits += *pos;
    }
  };
  digits(false);
  if (pos < last && *pos == '.') {
    ++pos;
    digits(true);
  }
  if (!anyDigit) return {};
  number.End = pos;
  if (pos < last && (*pos == 'e' || *pos == 'E')) {
    const char* at = pos + 1;
    bool negative = false;
    if (at < last && (*at == '+' || *at == '-')) negative = *at++ == '-';
    if (at < last && *at >= '0' && *at <= '9') {
      long long exponent = 0;
      for (; at < last && *at >= '0' && *at <= '9'; ++at) {
        if (exponent < 1000000000) exponent = exponent * 10 + (*at - '0');
      }
      number.Exponent += negative ? -exponent : exponent;
      number.End = at;
    }
  }
  return number;
}

// Unsigned integers of any size, least significant 32 bits first.
using Big = std::vector<std::uint32_t>;

void MultiplyAdd(Big& big, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : big) {
    std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) big.push_back(static_cast<std::uint32_t>(carry));
}

long long BitLength(const Big& big) {
  for (std::size_t i = big.size(); i-- > 0;) {
    if (big[i] != 0) return static_cast<long long>(i) * 32 + 32 - __builtin_clz(big[i]);
  }
  return 0;
}

Big ShiftedLeft(const Big& big, long long bits) {
  Big shifted(static_cast<std::size_t>(bits / 32), 0);
  int rest = static_cast<int>(bits % 32);
  std::uint32_t carry = 0;
  for (std::uint32_t limb : big) {
    shifted.push_back(rest == 0 ? limb : (limb << rest) | carry);
    carry = rest == 0 ? 0 : limb >> (32 - rest);
  }
  if (carry != 0) shifted.push_back(carry);
  return shifted;
}

void ShiftRightByOne(Big& big) {
  for (std::size_t i = 0; i < big.size(); ++i) {
    big[i] = (big[i] >> 1) | (i + 1 < big.size() ? big[i + 1] << 31 : 0);
  }
}

int Compare(const Big& a, const Big& b) {
  std::size_t size = std::max(a.size(), b.size());
  for (std::size_t i = size; i-- > 0;) {
    std::uint32_t x = i < a.size() ? a[i] : 0;
    std::uint32_t y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

void Subtract(Big& a, const Big& b) {  // a >= b
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t difference = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
    borrow = difference < 0 ? 1 : 0;
    a[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
}

bool IsZero(const Big& big) {
  for (std::uint32_t limb : big) {
    if (limb != 0) return false;
  }
  return true;
}

// digits × 10^exponent to the nearest value with a 64-bit significand, ties to even, as
// significand × 2^binaryExponent.
void RoundToExtended(const DecimalNumber& number, std::uint64_t& significand,
                     long long& binaryExponent) {
  Big numerator{0};
  for (char digit : number.Digits)
    MultiplyAdd(numerator, 10, static_cast<std::uint32_t>(digit - '0'));
  Big denominator{1};
  for (long long i = 0; i < std::llabs(number.Exponent); ++i) {
    MultiplyAdd(number.Exponent > 0 ? numerator : denominator, 10, 0);
  }
  // A quotient of 66 or 67 bits: 64 to keep, and below them the rounding bits.
  long long shift = 66 - (BitLength(numerator) - BitLength(denominator));
  if (shift >= 0) {
    numerator = ShiftedLeft(numerator, shift);
  } else {
    denominator = ShiftedLeft(denominator, -shift);
  }
  unsigned __int128 quotient = 0;
  Big part = ShiftedLeft(denominator, 67);
  for (int bit = 67; bit >= 0; --bit) {
    if (Compare(numerator, part) >= 0) {
      Subtract(numerator, part);
      quotient |= static_cast<unsigned __int128>(1) << bit;
    }
    ShiftRightByOne(part);
  }
  bool sticky = !IsZero(numerator);
  int extra = 0;
  while ((quotient >> (64 + extra)) != 0) ++extra;
  unsigned __int128 dropped = quotient & ((static_cast<unsigned __int128>(1) << extra) - 1);
  unsigned __int128 half = static_cast<unsigned __int128>(1) << (extra - 1);
  unsigned __int128 kept = quotient >> extra;
  if (dropped > half || (dropped == half && (sticky || (kept & 1) != 0))) ++kept;
  if ((kept >> 64) != 0) {
    kept >>= 1;
    ++extra;
  }
  significand = static_cast<std::uint64_t>(kept);
  binaryExponent = extra - shift;
}

void AppendExponent(std::string& text, int exponent) {
  text += 'e';
  text += exponent < 0 ? '-' : '+';
  if (std::abs(exponent) < 10) text += '0';
  text += std::to_string(std::abs(exponent));
}

std::to_chars_result Copy(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size())
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

// std in the WebAssembly builds; the native test builds it under a name of its own to compare
// it with the standard library's.
#ifndef SECTION3D_CHARCONV_NAMESPACE
#define SECTION3D_CHARCONV_NAMESPACE std
#endif

namespace SECTION3D_CHARCONV_NAMESPACE {

using std::chars_format;
using std::errc;
using std::from_chars_result;
using std::to_chars_result;

to_chars_result to_chars(char* first, char* last, double value) {
  std::string text = std::signbit(value) ? "-" : "";
  double magnitude = std::fabs(value);
  if (std::isnan(value)) return Copy(first, last, text + "nan");
  if (std::isinf(value)) return Copy(first, last, text + "inf");
  if (magnitude == 0.0) return Copy(first, last, text + "0");
  char printed[320];  // the digits of the largest double, written out whole
  for (int precision = 0; precision <= 16; ++precision) {
    std::snprintf(printed, sizeof printed, "%.*e", precision, magnitude);
    if (std::strtod(printed, nullptr) == magnitude) break;
  }
  std::string digits;
  const char* pos = printed;
  for (; *pos != 'e'; ++pos) {
    if (*pos != '.') digits += *pos;
  }
  int exponent = std::atoi(pos + 1);
  int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += '.' + digits.substr(1);
  AppendExponent(scientific, exponent);

  std::string fixed;
  if (exponent >= count - 1) {
    // A whole number is written with all its digits, exactly as the double holds it, not the
    // shortest digits padded with zeros: so does the standard library on the native builds.
    std::snprintf(printed, sizeof printed, "%.0f", magnitude);
    fixed = printed;
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return Copy(first, last, text + (fixed.size() <= scientific.size() ? fixed : scientific));
}

to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision) {
  if (format != chars_format::scientific) return {last, errc::invalid_argument};
  char printed[400];
  std::snprintf(printed, sizeof printed, "%.*e", precision, value);
  return Copy(first, last, printed);
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  DecimalNumber number = ReadDecimal(first, last);
  if (number.End == nullptr) return {first, errc::invalid_argument};
  std::string text(first, number.End);
  errno = 0;
  double read = std::strtod(text.c_str(), nullptr);
  // strtod reports a subnormal result as a range error too; from_chars keeps it.
  if (errno == ERANGE && (read == 0.0 || std::isinf(read))) {
    return {number.End, errc::result_out_of_range};
  }
  value = read;
  return {number.End, errc()};
}

from_chars_result from_chars(const char* first, const char* last, long double& value,
                             chars_format) {
  DecimalNumber number = ReadDecimal(first, last);
  if (number.End == nullptr) return {first, errc::invalid_argument};
  if (number.Digits.empty()) {
    value = number.Negative ? -0.0L : 0.0L;
    return {number.End, errc()};
  }
  // Far outside the extended range on either side, whatever the digits: no need to count.
  long long leading = number.Exponent + static_cast<long long>(number.Digits.size());
  if (leading > 5000 || leading < -5000) return {number.End, errc::result_out_of_range};
  std::uint64_t significand = 0;
  long long binaryExponent = 0;
  RoundToExtended(number, significand, binaryExponent);
  // The extended format's normal range: 2^-16382 up to below 2^16384.
  long long top = binaryExponent + 63;
  if (top >= 16384 || top < -16382) return {number.End, errc::result_out_of_range};
  long double magnitude =
      std::ldexp(static_cast<long double>(significand), static_cast<int>(binaryExponent));
  value = number.Negative ? -magnitude : magnitude;
  return {number.End, errc()};
}

}  // namespace SECTION3D_CHARCONV_NAMESPACE
