// The floating-point conversions of <charconv> for emscripten's C++ library, built on the C
// library's exactly rounding printf and strtod (the C locale is the only one here).
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// The end of the decimal number text at the start of [first, last): sign, digits with at most
// one point, then an optional exponent. Null when there is none.
const char* NumberEnd(const char* first, const char* last) {
  const char* pos = first;
  if (pos < last && *pos == '-') ++pos;
  bool anyDigit = false;
  auto digits = [&] {
    for (; pos < last && *pos >= '0' && *pos <= '9'; ++pos) anyDigit = true;
  };
  digits();
  if (pos < last && *pos == '.') {
    ++pos;
    digits();
  }
  if (!anyDigit) return nullptr;
  if (pos < last && (*pos == 'e' || *pos == 'E')) {
    const char* at = pos + 1;
    if (at < last && (*at == '+' || *at == '-')) ++at;
    if (at < last && *at >= '0' && *at <= '9') {
      while (at < last && *at >= '0' && *at <= '9') ++at;
      pos = at;
    }
  }
  return pos;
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
  const char* end = NumberEnd(first, last);
  if (end == nullptr) return {first, errc::invalid_argument};
  std::string text(first, end);
  errno = 0;
  double read = std::strtod(text.c_str(), nullptr);
  // strtod reports a subnormal result as a range error too; from_chars keeps it.
  if (errno == ERANGE && (read == 0.0 || std::isinf(read))) {
    return {end, errc::result_out_of_range};
  }
  value = read;
  return {end, errc()};
}

}  // namespace SECTION3D_CHARCONV_NAMESPACE
