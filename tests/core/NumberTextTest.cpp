#include "mesh/text/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>

#include "fuzz/Oracles.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;

struct IntegerCase {
  const char* Text;
  std::int32_t Value;
};

TEST(IntegerText, ReadsDecimalAndHexadecimalForms) {
  const IntegerCase cases[] = {
      {"0", 0},
      {"42", 42},
      {"   42", 42},
      {"+7", 7},
      {"-3", -3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"$A", 10},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x10", 16},
      {"X10", 16},
      {"-$A", -10},
      {"+$a", 10},
      {"$0000000000FF", 255},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", std::numeric_limits<std::int32_t>::min()},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"-$80000000", std::numeric_limits<std::int32_t>::min()},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(ParseIntegerText(c.Text), c.Value) << c.Text;
  }
}

TEST(IntegerText, RefusesEverythingElseWithTheWholeText) {
  const char* const texts[] = {"",           " ",           "2 ",         "3.0",
                               "2147483648", "-2147483649", "$100000000", "0x",
                               "$",          "+",           "- 1",        "\t1",
                               "1e3",        "0x-1",        "$G",         "--1",
                               "0x 1",       "1,5",         "１",         "99999999999999999999"};
  for (const char* text : texts) {
    EXPECT_EQ(FailureText([&] { ParseIntegerText(text); }),
              std::string("'") + text + "' は整数ではありません")
        << text;
  }
}

struct RealCase {
  const char* Text;
  double Value;
};

TEST(RealText, ReadsDecimalFormsWithExponents) {
  const RealCase cases[] = {
      {"1e3", 1000.0},
      {"1E", 1.0},
      {"1E+", 1.0},
      {"+.5", 0.5},
      {".", 0.0},
      {"-.", 0.0},
      {"5.", 5.0},
      {"2.5", 2.5},
      {"   -1.25   ", -1.25},
      {"1e+2", 100.0},
      {"1e-2", 0.01},
      {"0.1", 0.1},
      {"12.5e-1", 1.25},
      {"1e0000000000000001", 10.0},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0.000000000000000000000000000000000001", 1e-36},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"3e-324", std::numeric_limits<double>::denorm_min()},
      {"1e-400", 0.0},
      {"1e-4999", 0.0},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(ParseRealText(c.Text), c.Value) << c.Text;
  }
}

TEST(RealText, RefusesMalformedTextsAndValuesBeyondExtendedRange) {
  const char* const texts[] = {"",        " ",      "e5",       "+",    "1,5",   "1.5x",
                               "1..2",    "--1",    "\t1",      "1 2",  "0x10",  "1e5000",
                               "1e-5000", "1e4933", "1.2e4932", "１.0", "1.0\t", "$1"};
  for (const char* text : texts) {
    EXPECT_EQ(FailureText([&] { ParseRealText(text); }),
              std::string("'") + text + "' は浮動小数点数ではありません")
        << text;
  }
}

TEST(RealText, ValueBeyondTheDoubleRangeOverflowsAtTheStore) {
  for (const char* text : {"1e309", "-1e309", "1e499", "1.1e4932", "1.7976931348623159e308"}) {
    EXPECT_EQ(FailureText([&] { ParseRealText(text); }), Messages::RealOverflow) << text;
  }
}

struct ScientificCase {
  double Value;
  const char* Text;
};

std::string Scientific(double value) {
  char text[10];
  return std::string(text, WriteScientific(text, value));
}

TEST(ScientificText, RoundsToThreeDigitsAfterEighteen) {
  const ScientificCase cases[] = {
      {0.0, " 0.00E+000"},
      {-0.0, " 0.00E+000"},
      {1.0, " 1.00E+000"},
      {-1.0, "-1.00E+000"},
      {0.5, " 5.00E-001"},
      {1234.5, " 1.23E+003"},
      {0.00012345, " 1.23E-004"},
      {1.0E10, " 1.00E+010"},
      {1.125, " 1.13E+000"},  // a tie goes away from zero
      {-1.125, "-1.13E+000"},
      {99.95, " 1.00E+002"},  // slightly above 99.95: carries into the exponent
      {1.005, " 1.00E+000"},  // slightly below 1.005
      {9.9999, " 1.00E+001"},
      {-9.9999, "-1.00E+001"},
      {12.5, " 1.25E+001"},
      {-3.25, "-3.25E+000"},
      // Just below d.dd5, but within the eighteenth digit: the first step rounds them up to
      // the tie, which the second step then rounds away from zero.
      {1.215e-30, " 1.22E-030"},
      {1.245e+24, " 1.25E+024"},
      {-1.245e+24, "-1.25E+024"},
      {std::numeric_limits<double>::denorm_min(), " 4.94E-324"},
      {std::numeric_limits<double>::min(), " 2.23E-308"},
      {std::numeric_limits<double>::max(), " 1.80E+308"},
      {-std::numeric_limits<double>::max(), "-1.80E+308"},
      {1e100, " 1.00E+100"},
  };
  for (const ScientificCase& c : cases) {
    EXPECT_EQ(Scientific(c.Value), c.Text) << c.Value;
  }
}

// What a reader of the text gets: the digits written, beyond the doubles where they overflow.
TEST(ScientificText, ValueIsWhatTheDigitsSay) {
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    double Value;
    double Written;
  } cases[] = {
      {1234.5, 1230.0},
      {45.25, 45.3},
      {-1.125, -1.13},
      {99.95, 100.0},
      {-0.0, 0.0},
      {0.1, 0.1},
      {std::numeric_limits<double>::denorm_min(), 4.94e-324},
      {std::numeric_limits<double>::max(), infinity},
      {-std::numeric_limits<double>::max(), -infinity},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScientificValue(c.Value), c.Written) << c.Value;
  }
  // What reading the text back gives, over the whole range of the doubles.
  std::mt19937_64 random(2412);
  for (int i = 0; i < 200'000; ++i) {
    // Half of them any double, half of them of a coordinate's few digits at any scale.
    const double value = i % 2 == 0 ? std::bit_cast<double>(random())
                                    : static_cast<double>(random() % 2'000'001) / 1000.0 *
                                          std::pow(10.0, static_cast<int>(random() % 61) - 30);
    if (!std::isfinite(value)) continue;
    const std::string text = Scientific(value);
    double read = 0.0;
    const char* start = text.data() + (text[0] == ' ' ? 1 : 0);
    if (std::from_chars(start, text.data() + text.size(), read).ec != std::errc()) continue;
    ASSERT_EQ(ScientificValue(value), read) << text;
  }
}

TEST(ScientificText, AgreesWithTheRuleOnManyValues) {
  std::mt19937_64 random(1215);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<int> decimals(-99999, 99999);
  std::uniform_int_distribution<int> scales(-12, 12);
  for (int i = 0; i < 200000; ++i) {
    double value = std::bit_cast<double>(bits(random));
    if (!std::isfinite(value)) continue;
    EXPECT_EQ(Scientific(value), fuzzing::ScientificByTheRule(value)) << value;
    // Decimals as sections hold them, ties of the fourth digit among them.
    double decimal = decimals(random) * std::pow(10.0, scales(random));
    ASSERT_EQ(Scientific(decimal), fuzzing::ScientificByTheRule(decimal)) << decimal;
  }
}

// Around the ties of the fourth digit (ddd.5 at every scale) the eighteenth digit decides: the
// double nearest to a tie may lie just below it, yet within the first rounding's reach.
TEST(ScientificText, AgreesWithTheRuleAroundTies) {
  std::mt19937_64 random(3107);
  std::uniform_int_distribution<int> hundreds(100, 999);
  std::uniform_int_distribution<int> scales(-40, 40);
  std::uniform_int_distribution<int> steps(-3, 3);
  for (int i = 0; i < 100000; ++i) {
    const double tie = (hundreds(random) + 0.5) * std::pow(10.0, scales(random));
    double value = tie;
    for (int step = steps(random); step != 0; step += step < 0 ? 1 : -1) {
      value = std::nextafter(value, step < 0 ? 0.0 : HUGE_VAL);
    }
    ASSERT_EQ(Scientific(value), fuzzing::ScientificByTheRule(value)) << value;
    ASSERT_EQ(Scientific(-value), fuzzing::ScientificByTheRule(-value)) << value;
  }
}

TEST(IntegerText, FixedWidthPadsButNeverCuts) {
  struct Case {
    std::int32_t Value;
    int Width;
    const char* Text;
  };
  const Case cases[] = {
      {0, 7, "      0"},
      {-42, 7, "    -42"},
      {12345678, 7, "12345678"},
      {8, 3, "  8"},
      {-5, 3, " -5"},
      {1234, 3, "1234"},
      {std::numeric_limits<std::int32_t>::min(), 7, "-2147483648"},
      // Where the digits just fill the width, or just do not, and widths beyond the usual.
      {9999999, 7, "9999999"},
      {10000000, 7, "10000000"},
      {99, 1, "99"},
      {7, 1, "7"},
      {5, 0, "5"},
      {999999999, 9, "999999999"},
      {1000000000, 9, "1000000000"},
      {std::numeric_limits<std::int32_t>::max(), 10, "2147483647"},
      {123, 12, "         123"},
      {-1, 12, "          -1"},
  };
  for (const Case& c : cases) {
    std::string text = "|";
    AppendInteger(text, c.Value, c.Width);
    EXPECT_EQ(text, std::string("|") + c.Text);
  }
}

// The window's toolkit sets the C locale from the environment; a user whose locale writes a
// decimal comma must still get points.
TEST(NumberTexts, IgnoreTheCLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locale de_DE.UTF-8 missing";
  EXPECT_EQ(Scientific(1.0), " 1.00E+000");
  EXPECT_EQ(Scientific(-3.25), "-3.25E+000");
  EXPECT_EQ(ParseRealText("1.5"), 1.5);
  EXPECT_EQ(ParseRealText("1.234567890123456789012e-100"), 1.234567890123456789012e-100);
  EXPECT_NE(FailureText([] { ParseRealText("1,5"); }), "");
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace section3d
