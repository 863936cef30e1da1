// The ten columns of a coordinate written with as many digits as they hold.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "mesh/text/CoordinateText.h"

namespace section3d {
namespace {

std::string Precise(double value) {
  char text[16];
  return {text, WritePrecise(text, value)};
}

TEST(PreciseText, KeepsTheMostDigitsThatTenColumnsHold) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {0.0, "       0.0"},
      {-0.0, "       0.0"},
      {1.0, "       1.0"},
      {-1.0, "      -1.0"},
      {1.5, "       1.5"},
      {1234.567, "  1234.567"},
      {35012.345, " 35012.345"},
      {-35012.345, " -35012.35"},  // a tie of the decimal text, below it as a double
      {-1234.567, " -1234.567"},
      {12345678.0, " 12345678."},  // no room after the point; it still has one
      {99999999.4, " 99999999."},
      {99999999.5, "    1.0E+8"},  // eight digits carry to nine, beyond plain decimal
      {123456789.0, " 1.2346E+8"},
      {-123456789.0, " -1.235E+8"},
      {0.5, "       0.5"},
      {0.1, "       0.1"},
      {0.0012345678, " 0.0012346"},
      {0.00012345678, " 1.2346E-4"},
      {-0.00012345678, " -1.235E-4"},
      {1e-300, "  1.0E-300"},
      {-2.2250738585072014e-308, " -2.2E-308"},
      {4.9406564584124654e-324, " 4.94E-324"},
      {1.7976931348623157e308, "  1.8E+308"},
      {100000.0, "  100000.0"},
      {9.99999999, "      10.0"},  // rounding carries into the next power of ten
      {0.099999999999, "       0.1"},
      // Seven digits carry to 1, where eight would fall back below it and need ten columns.
      {0.999999990999, "       1.0"},
      {-0.99999990999, "      -1.0"},
      {0.0999999990999, "       0.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Precise(c.Value), c.Text) << c.Value;
  }
}

// Every text is ten columns with a blank in front and a point, and reads back within half a unit
// of its last digit; plain decimal keeps eight digits (seven with a sign) where it can.
TEST(PreciseText, EveryTextFitsAndReadsBackWithinItsDigits) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 12);
  // Random values, and values just below a power of ten, where rounding carries into the next.
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i)
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (int power = -12; power <= 12; ++power) {
    for (double below : {1e-10, 4e-9, 9e-9, 1e-8, 4e-8, 9e-8, 5e-7, 5e-6}) {
      for (double sign : {1.0, -1.0}) values.push_back(sign * std::pow(10.0, power) * (1 - below));
    }
  }
  for (const double value : values) {
    const std::string text = Precise(value);
    ASSERT_EQ(text.size(), 10u) << value;
    ASSERT_EQ(text.front(), ' ') << value;
    ASSERT_NE(text.find('.'), std::string::npos) << value;
    const std::size_t start = text.find_first_not_of(' ');
    double read = 0;
    ASSERT_EQ(std::from_chars(text.data() + start, text.data() + text.size(), read).ec, std::errc())
        << text;
    EXPECT_EQ(read, PreciseValue(value)) << text;
    // The digits kept: those between the sign and the exponent, less the leading zeros.
    const std::size_t mark = text.find('E');
    std::string digits;
    for (std::size_t at = start; at < std::min(mark, text.size()); ++at) {
      if (text[at] >= '0' && text[at] <= '9' && !(digits.empty() && text[at] == '0')) {
        digits += text[at];
      }
    }
    const double scale = std::pow(10.0, std::floor(std::log10(std::fabs(read))));
    const double unit = scale / std::pow(10.0, static_cast<double>(digits.size()) - 1);
    EXPECT_LE(std::fabs(read - value), unit / 2 * (1 + 1e-9)) << value << " " << text;
    if (std::fabs(value) >= 0.001 && std::fabs(value) < 9999999) {
      EXPECT_EQ(mark, std::string::npos) << text;
    }
  }
}

TEST(PreciseText, WrittenCoordinateFollowsTheDigitsAskedFor) {
  char text[16];
  EXPECT_EQ(std::string(text, WriteCoordinate(text, 1234.567, CoordinateDigits::Three)),
            " 1.23E+003");
  EXPECT_EQ(std::string(text, WriteCoordinate(text, 1234.567, CoordinateDigits::Precise)),
            "  1234.567");
  EXPECT_EQ(WrittenCoordinate(1234.567, CoordinateDigits::Three), 1230.0);
  EXPECT_EQ(WrittenCoordinate(35012.3456, CoordinateDigits::Precise), 35012.346);
  EXPECT_EQ(WrittenCoordinate(std::numeric_limits<double>::max(), CoordinateDigits::Precise),
            std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace section3d
