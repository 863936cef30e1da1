// The floating-point <charconv> that the WebAssembly builds get from mesh/compat, built here
// under its own namespace and compared with the standard library's, whose bytes the native
// builds write.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace compat {
std::to_chars_result to_chars(char* first, char* last, double value);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format,
                              int precision);
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format);
}  // namespace compat

namespace {

void ExpectSameTexts(double value) {
  char ours[400];
  char theirs[400];
  std::string expected(theirs, std::to_chars(theirs, theirs + 400, value).ptr);
  ASSERT_EQ(std::string(ours, compat::to_chars(ours, ours + 400, value).ptr), expected);
  expected.assign(
      theirs, std::to_chars(theirs, theirs + 400, value, std::chars_format::scientific, 17).ptr);
  ASSERT_EQ(
      std::string(ours,
                  compat::to_chars(ours, ours + 400, value, std::chars_format::scientific, 17).ptr),
      expected);
}

TEST(FloatingCharconv, WritesWhatTheStandardLibraryWrites) {
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 30000; ++i) {
    std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value)) continue;
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(value));
  }
  // Around powers of ten, where the shortest digits and the choice of form change, and whole
  // numbers beyond 2^53, which are written with all their digits.
  for (int k = -30; k < 309; ++k) {
    double power = std::pow(10.0, k);
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)}) {
      ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(value));
    }
  }
  for (int i = 0; i < 5000; ++i) {
    ASSERT_NO_FATAL_FAILURE(
        ExpectSameTexts(std::floor(std::ldexp(static_cast<double>(random() >> 11), i % 80))));
  }
  for (double value : {0.0, -0.0, 5e-324, 1.7976931348623157e308, 1e23, 0.1, 123456.0}) {
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(value));
  }
}

// Digits and exponents as the core hands them on: "DIGITSeEXPONENT".
TEST(FloatingCharconv, ReadsWhatTheStandardLibraryReads) {
  std::mt19937_64 random(20261217);
  for (int i = 0; i < 10000; ++i) {
    std::string text;
    for (std::uint64_t n = 1 + random() % 30; n > 0; --n) text += char('0' + random() % 10);
    if (text[0] == '0') text[0] = '1';
    auto exponent = static_cast<int>(random() % 700) - 350;
    if (i % 4 == 0) exponent = static_cast<int>(random() % 9900) - 4950;
    text += 'e' + std::to_string(exponent);
    const char* end = text.data() + text.size();

    double value = 0, ourValue = 0;
    auto theirs = std::from_chars(text.data(), end, value);
    auto ours = compat::from_chars(text.data(), end, ourValue, std::chars_format::general);
    ASSERT_EQ(ours.ec, theirs.ec) << text;
    if (theirs.ec == std::errc()) {
      ASSERT_EQ(ourValue, value) << text;
    }
  }
}

}  // namespace
