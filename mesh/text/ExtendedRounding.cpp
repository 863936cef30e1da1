#include "mesh/text/ExtendedRounding.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#include "mesh/text/BigNatural.h"

namespace section3d {

namespace {

using Wide = unsigned __int128;

// Significand × 2^BinaryExponent, the significand's top bit set.
struct Extended {
  std::uint64_t Significand;
  std::int64_t BinaryExponent;
};

// The extended format's values lie below 2^16384; a text's leading power of ten beyond this is
// beyond them all.
constexpr std::int64_t LargestExtendedPower = 4932;
constexpr std::int64_t ExtendedTopPower = 16384;
// Below 10^-326 a value rounds to an extended value below half the smallest double: zero.
constexpr std::int64_t SmallestDoublePower = -326;

// Beyond this many significant digits the rest only tells whether the value lies above those
// kept: no boundary of the rounding has more. The values halfway between two extended values,
// m × 2^k with m odd and below 2^65, have fewer than 4934 significant digits below 2^16385
// where k >= 0, and fewer than 830 where k < 0 and m × 2^k lies above 10^-326.
constexpr std::size_t DecidingDigits = 5000;

// The fast route: up to 19 digits are a 64-bit integer, and 5^27 is below 2^63, so the
// product or the quotient by a power of ten up to 10^27 is formed exactly in 128 bits.
constexpr std::size_t MostFastDigits = 19;
constexpr std::int64_t MostFastPower = 27;
// 5^k with floor((2^128 - 1) / 5^k): a division by the power is a multiplication by the
// reciprocal, corrected by at most two steps, as a division instruction is slow or missing.
struct PowerOfFive {
  std::uint64_t Value;
  Wide Reciprocal;
};
constexpr std::array<PowerOfFive, MostFastPower + 1> PowersOfFive = [] {
  std::array<PowerOfFive, MostFastPower + 1> powers{};
  std::uint64_t power = 1;
  for (PowerOfFive& entry : powers) {
    entry = {power, ~Wide{0} / power};
    power *= 5;
  }
  return powers;
}();

// floor(a × b / 2^128).
Wide MultiplyHigh(Wide a, Wide b) {
  const auto a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
  const auto b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
  const Wide low = Wide{a0} * b0, cross1 = Wide{a0} * b1, cross2 = Wide{a1} * b0;
  const Wide middle =
      (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
  return Wide{a1} * b1 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

// numerator / 5^k, whose quotient is below 2^64, and its remainder.
std::uint64_t DivideByPowerOfFive(Wide numerator, const PowerOfFive& power,
                                  std::uint64_t& remainder) {
  // The estimate errs below by less than two.
  auto quotient = static_cast<std::uint64_t>(MultiplyHigh(numerator, power.Reciprocal));
  Wide rest = numerator - Wide{quotient} * power.Value;
  for (int step = 0; step < 2; ++step) {
    const bool under = rest >= power.Value;
    quotient += under;
    rest -= under ? power.Value : 0;
  }
  remainder = static_cast<std::uint64_t>(rest);
  return quotient;
}

// Which way a value rounds is as good as random, and a mispredicted branch costs more than the
// arithmetic: the rounding below is written without branches.
template <typename Number>
int Against(Number a, Number b) {
  return static_cast<int>(a > b) - static_cast<int>(a < b);
}

// Rounds to nearest, ties to even, by how what is dropped compares with half of the last bit
// kept. The result may carry into a further bit.
Wide RoundToEven(Wide kept, int droppedAgainstHalf) {
  const bool up = (droppedAgainstHalf > 0) | ((droppedAgainstHalf == 0) & ((kept & 1) != 0));
  return kept + up;
}

// value / 2^dropped rounded to nearest, ties to even; value below 2^127, dropped at least 1.
Wide ShiftRoundingToEven(Wide value, int dropped) {
  return (value + ((Wide{1} << (dropped - 1)) - 1) + ((value >> dropped) & 1)) >> dropped;
}

int BitLength(Wide value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? 128 - std::countl_zero(high)
                   : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

Extended ToSignificand(Wide kept, std::int64_t binaryExponent) {
  if (kept >> 64 != 0) return {std::uint64_t{1} << 63, binaryExponent + 1};
  return {static_cast<std::uint64_t>(kept), binaryExponent};
}

Extended RoundFewDigits(std::uint64_t digits, std::int64_t exponent) {
  // digits × 10^exponent = digits × 5^exponent × 2^exponent.
  if (exponent >= 0) {
    const Wide product = Wide{digits} * PowersOfFive[static_cast<std::size_t>(exponent)].Value;
    const int length = BitLength(product);
    if (length <= 64) {
      return {static_cast<std::uint64_t>(product) << (64 - length), exponent - (64 - length)};
    }
    return ToSignificand(ShiftRoundingToEven(product, length - 64), exponent + length - 64);
  }
  const PowerOfFive& power = PowersOfFive[static_cast<std::size_t>(-exponent)];
  // Shifted so that the quotient has 64 bits: at least 2^63 and below 2^64 divisors.
  int shift = std::countl_zero(digits) - std::countl_zero(power.Value) + 64;
  Wide numerator = Wide{digits} << shift;
  const bool over = static_cast<std::uint64_t>(numerator >> 64) >= power.Value;
  numerator >>= static_cast<int>(over);  // the shift left it even
  shift -= static_cast<int>(over);
  std::uint64_t rest = 0;
  const std::uint64_t quotient = DivideByPowerOfFive(numerator, power, rest);
  return ToSignificand(RoundToEven(quotient, Against(2 * rest, power.Value)), exponent - shift);
}

// Exactly, for any digits whose value lies between 10^-327 and 10^4933; a digit 1 after the
// last stands for any nonzero digits beyond those given.
Extended RoundManyDigits(std::string_view digits, bool anyBeyond, std::int64_t exponent) {
  BigNatural numerator = BigNatural::FromDigits(digits);
  if (anyBeyond) {
    numerator.MultiplyAdd(10, 1);
    --exponent;
  }
  // value = numerator × 2^exponent / denominator.
  BigNatural denominator(1);
  if (exponent >= 0) {
    numerator.MultiplyByPowerOfFive(exponent);
  } else {
    denominator.MultiplyByPowerOfFive(-exponent);
  }
  // Scaled by 2^shift so that the quotient has 64 bits, as above.
  std::int64_t shift = 64 - (numerator.BitLength() - denominator.BitLength());
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  BigNatural limit = denominator;
  limit.ShiftLeft(64);
  if (numerator.Compare(limit) >= 0) {
    denominator.ShiftLeft(1);
    --shift;
  }
  const std::uint64_t quotient = numerator.DivideSmallQuotient(denominator);
  numerator.ShiftLeft(1);  // twice the remainder, against the denominator
  return ToSignificand(RoundToEven(quotient, numerator.Compare(denominator)), exponent - shift);
}

// std::bit_cast, which the WebAssembly builds' C++ library lacks.
double DoubleOfBits(std::uint64_t bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The second rounding, to the double's 53 bits or to its multiples of 2^-1074 below 2^-1022.
double ToDouble(Extended value) {
  const std::int64_t top = value.BinaryExponent + 63;
  if (top >= 1024) return std::numeric_limits<double>::infinity();
  if (top >= -1022) {
    // The rounded significand, 2^52 to 2^53, added to the exponent's field one below: its
    // leading bit raises the field to the right one, and a carry to 2^53 raises it once more,
    // up to the field of infinity, whose fraction is then 0.
    const auto rounded = static_cast<std::uint64_t>(ShiftRoundingToEven(value.Significand, 11));
    return DoubleOfBits((static_cast<std::uint64_t>(top + 1022) << 52) + rounded);
  }
  // A subnormal's bits are its multiple of 2^-1074; a carry to 2^52 is the smallest normal.
  const std::int64_t dropped = -1074 - value.BinaryExponent;
  if (dropped > 64) return 0.0;
  return DoubleOfBits(static_cast<std::uint64_t>(
      ShiftRoundingToEven(value.Significand, static_cast<int>(dropped))));
}

}  // namespace

bool RoundDecimalTwice(std::string_view digits, std::int64_t exponent, double& magnitude) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == '0') {
    digits.remove_suffix(1);
    ++exponent;
  }
  magnitude = 0.0;
  if (digits.empty()) return true;
  const std::int64_t leadingPower = exponent + static_cast<std::int64_t>(digits.size()) - 1;
  if (leadingPower > LargestExtendedPower) return false;
  if (leadingPower < SmallestDoublePower) return true;

  if (digits.size() <= MostFastDigits && exponent >= -MostFastPower && exponent <= MostFastPower) {
    std::uint64_t value = 0;
    for (char digit : digits) value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    magnitude = ToDouble(RoundFewDigits(value, exponent));
    return true;
  }
  // The last digit is not 0, so digits cut off here always leave a nonzero one beyond.
  const bool cut = digits.size() > DecidingDigits;
  if (cut) {
    exponent += static_cast<std::int64_t>(digits.size() - DecidingDigits);
    digits = digits.substr(0, DecidingDigits);
  }
  const Extended extended = RoundManyDigits(digits, cut, exponent);
  if (extended.BinaryExponent + 63 >= ExtendedTopPower) return false;
  magnitude = ToDouble(extended);
  return true;
}

bool RoundDecimalTwice(std::uint64_t digits, std::int64_t exponent, double& magnitude) {
  magnitude = 0.0;
  if (digits == 0) return true;
  if (exponent >= -MostFastPower && exponent <= MostFastPower) {
    magnitude = ToDouble(RoundFewDigits(digits, exponent));
    return true;
  }
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, digits).ptr;
  return RoundDecimalTwice(std::string_view(text, static_cast<std::size_t>(end - text)), exponent,
                           magnitude);
}

}  // namespace section3d
