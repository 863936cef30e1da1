#include "fuzz/Oracles.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>

namespace section3d::fuzzing {

namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> IntegerByTheRule(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  bool minus = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    minus = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  for (std::string_view mark : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(mark)) {
      base = 16;
      text.remove_prefix(mark.size());
      break;
    }
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  if (base == 10) {
    if (value > (minus ? 2147483648LL : 2147483647LL)) return std::nullopt;
    return static_cast<std::int32_t>(minus ? -value : value);
  }
  std::int64_t pattern = value >= 0x80000000LL ? value - 0x100000000LL : value;
  if (minus) pattern = -pattern;
  if (pattern > 2147483647LL) pattern -= 0x100000000LL;  // -(-2^31) wraps to -2^31
  return static_cast<std::int32_t>(pattern);
}

double RealByTheCLibrary(std::string_view acceptedText) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  std::string text(acceptedText);
  // A lone separator, with or without a sign, is 0 to the program and no number to the C
  // library; both read everything else of an accepted text alike.
  return static_cast<double>(::strtold_l(text.c_str(), nullptr, c));
}

std::string ScientificByTheRule(double value) {
  if (value == 0.0) return " 0.00E+000";
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.17e", std::fabs(value));  // "d.ddddddddddddddddde±x"
  int three = (digits[0] - '0') * 100 + (digits[2] - '0') * 10 + (digits[3] - '0');
  int exponent = std::atoi(digits + 20);
  if (digits[4] >= '5') ++three;
  if (three == 1000) {
    three = 100;
    ++exponent;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%c%d.%02dE%c%03d", value < 0 ? '-' : ' ', three / 100,
                three % 100, exponent < 0 ? '-' : '+', std::abs(exponent));
  return text;
}

}  // namespace section3d::fuzzing
