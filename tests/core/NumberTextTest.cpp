#include "mesh/text/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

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
  const char* const texts[] = {"",        " ",      "e5",       "+",
                               "1,5",     "1.5x",   "1..2",     "--1",
                               "\t1",     "1 2",    "0x10",     "1e5000",
                               "1e-5000", "1e4933", "1.2e4932", "１.0",
                               "1.0\t",   "$1",     "1E5000",   "1.18973149535723176508e4932"};
  for (const char* text : texts) {
    EXPECT_EQ(FailureText([&] { ParseRealText(text); }),
              std::string("'") + text + "' は浮動小数点数ではありません")
        << text;
  }
}

TEST(RealText, ValueBeyondTheDoubleRangeOverflowsAtTheStore) {
  // The last ones lie below the first value that overflows, but within half of an extended
  // step of it: the extended value is that one.
  for (const char* text :
       {"1e309", "-1e309", "1E400", "-1e400", "1e499", "1E499", "1E500", "1.1e4932", "1e4932",
        "1.18973149535723176502e4932", "1.7976931348623159e308", "1.7976931348623158079e308",
        "1.79769313486231580793e308"}) {
    EXPECT_EQ(FailureText([&] { ParseRealText(text); }), Messages::RealOverflow) << text;
  }
}

// The value is rounded twice: to the extended format's 64 bits, then to a double. Long texts,
// halfway cases of either rounding, and the ends of the 27 powers of ten that the fast route
// takes, of the doubles and of the extended format.
TEST(RealText, RoundsToTheExtendedValueThenToTheDouble) {
  const RealCase cases[] = {
      // The double below 1.125 plus half its step: a tie of the second rounding, to even.
      {"1.12499999999999988897769753748334595763683319091796875", 1.125},
      // Just above halfway between 1 and the next double, but within half an extended step
      // of it: the extended value is the tie, and the double is 1, not the next one.
      {"1.000000000000000111035854989671722847788259969092905521392822265625", 1.0},
      {"1.000000000000000111022302462515654042363166809082031250000000000000000001", 1.0},
      {"1.000000000000000111022302462515654042363166809082031249", 1.0},
      // Halfway between two extended values above that tie: to even, the tie itself; above it,
      // the extended value past the tie, whose double is the next one.
      {"1.0000000000000001110765125711399292640635394491255283355712890625", 1.0},
      {"1.00000000000000011107651257113992926406353944912552833557128906250001",
       0x1.0000000000001p0},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"1e27", 1e27},
      {"1e28", 1e28},
      {"1e-27", 1e-27},
      {"1e-28", 1e-28},
      {"9999999999999999999e27", 0x1.c06a5ec5433c6p152},
      {"9999999999999999999e-27", 0x1.5798ee2308c3ap-27},
      {"12345678901234567890e-28", 0x1.535afdf5ae86ep-30},
      {"1234567890123456789012345678901234567890", 0x1.d064903ae06ep129},
      {"100000000000000000000000.000000000000000000000000", 1e23},
      {"1.797693134862315807e308", std::numeric_limits<double>::max()},
      {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      // Around half the smallest subnormal: below it, and within half an extended step above
      // it (a tie, to even), zero; further above, the smallest subnormal.
      {"2.4703282292062327e-324", 0.0},
      {"2.4703282292062327209e-324", 0.0},
      {"2.4703282292062327212e-324", std::numeric_limits<double>::denorm_min()},
      {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
      {"-1e-400", -0.0},
      {"1e-4932", 0.0},
      {"-3.6e-4951", -0.0},
      {"-0.000", -0.0},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseRealText(c.Text)),
              std::bit_cast<std::uint64_t>(c.Value))
        << c.Text;
  }
}

// Beyond the digits that can decide the extended value, the rest only tells whether any of them
// is not 0; reading them takes as long as reading them, however many there are.
TEST(RealText, DigitsFarBeyondThoseThatDecideStillCount) {
  // Halfway between two extended values, the lower of them even, whose double is 1 either way
  // but the upper's is the next double.
  const std::string tie = "1.0000000000000001110765125711399292640635394491255283355712890625";
  const std::string zeros(1'000'000, '0');
  EXPECT_EQ(ParseRealText(tie + zeros), 1.0);
  EXPECT_EQ(ParseRealText(tie + zeros + "1"), 0x1.0000000000001p0);
  EXPECT_EQ(ParseRealText(tie + zeros + "1e+0  "), 0x1.0000000000001p0);
  EXPECT_EQ(ParseRealText(std::string("0.") + std::string(1'000'000, '9')), 1.0);
  EXPECT_EQ(ParseRealText(std::string("-") + zeros + "12.5" + zeros), -12.5);
  EXPECT_EQ(ParseRealText(std::string("0.") + zeros + "1e499"), 0.0);
  const std::string beyond = std::string("1") + zeros + "e4000";
  EXPECT_EQ(FailureText([&] { ParseRealText(beyond); }),
            std::string("'") + beyond + "' は浮動小数点数ではありません");
}

// The C library of these machines forms the extended value exactly, as the rule does.
TEST(RealText, AgreesWithTheCLibrarysExtendedReading) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "no x87 long double";
  std::mt19937_64 random(3493);
  auto digits = [&](std::uint64_t count) {
    std::string text;
    for (; count > 0; --count) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  for (int i = 0; i < 40'000; ++i) {
    std::string text;
    if (i % 2 == 0) {
      // Any digits with a separator, at any scale.
      text = random() % 2 == 0 ? "-" : "";
      // At least one digit: a lone separator is 0 to the rule and no number to the C library.
      const std::string whole = digits(random() % 24);
      text.append(whole).append(".").append(digits(random() % 24 + (whole.empty() ? 1 : 0)));
      const int scale = i % 3 == 0 ? 700 : 60;
      text.append("e").append(std::to_string(static_cast<int>(random() % (2 * scale)) - scale));
    } else {
      // Near halfway between two doubles, an extended value: its digits cut anywhere, or whole.
      const double below = std::bit_cast<double>(random() >> 1);
      if (!std::isfinite(below) || below == std::numeric_limits<double>::max()) continue;
      const long double tie =
          (static_cast<long double>(below) + std::nextafter(below, INFINITY)) / 2;
      char written[1200];
      std::snprintf(written, sizeof written, "%.*Le", static_cast<int>(random() % 40) + 15, tie);
      text = written;
      if (random() % 4 == 0) {
        std::snprintf(written, sizeof written, "%.1100Le", tie);
        text = written;
      }
    }
    const double expected = fuzzing::RealByTheCLibrary(text);
    if (std::isinf(expected)) {
      EXPECT_EQ(FailureText([&] { ParseRealText(text); }), Messages::RealOverflow) << text;
    } else {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseRealText(text)),
                std::bit_cast<std::uint64_t>(expected))
          << text;
    }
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

// A field is made in a word of eight digits: every value of up to five digits at every width, the
// ends of each number of digits and a spread of the rest, against the digits and their blanks,
// and nothing touched past the field.
TEST(IntegerText, EveryFieldAsTheDigitsAndTheirBlanks) {
  std::vector<std::int32_t> values;
  for (std::int32_t value = 0; value < 100000; ++value) values.push_back(value);
  for (std::int32_t value = 100000; value < 100000000; value += 997) values.push_back(value);
  for (std::int32_t power = 1; power <= 100000000; power *= 10) {
    for (std::int32_t near : {power - 1, power, power + 1}) values.push_back(near);
  }
  for (std::int32_t value : values) {
    char digits[16];
    const auto length = static_cast<int>(std::to_chars(digits, digits + 16, value).ptr - digits);
    for (int width = 1; width <= 9; ++width) {
      char field[24];
      std::memset(field, '#', sizeof field);
      char* end = WriteInteger(field, value, width);
      const int blanks = std::max(width - length, 0);
      const std::string expected = std::string(static_cast<std::size_t>(blanks), ' ') +
                                   std::string(digits, static_cast<std::size_t>(length));
      ASSERT_EQ(std::string(static_cast<char*>(field), end), expected) << value << " in " << width;
      ASSERT_EQ(field[end - field], '#') << value << " in " << width;
    }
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
