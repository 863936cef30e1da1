#include "mesh/text/BigNatural.h"

#include <algorithm>
#include <bit>

namespace section3d {

namespace {

constexpr std::uint32_t PowersOfTen[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};
// 5^13, the largest power of five in a limb.
constexpr std::uint32_t LargestLimbPowerOfFive = 1220703125;
constexpr std::int64_t LargestLimbFivePower = 13;

}  // namespace

BigNatural::BigNatural(std::uint32_t value) {
  if (value != 0) Limbs.push_back(value);
}

BigNatural BigNatural::FromDigits(std::string_view digits) {
  BigNatural number;
  number.Limbs.reserve(digits.size() / 9 + 1);
  // Nine digits a step: each step is one pass over the limbs.
  std::size_t pos = 0;
  while (pos < digits.size()) {
    const std::size_t count = std::min<std::size_t>(9, digits.size() - pos);
    std::uint32_t chunk = 0;
    for (std::size_t i = 0; i < count; ++i) chunk = chunk * 10 + (digits[pos + i] - '0');
    number.MultiplyAdd(PowersOfTen[count], chunk);
    pos += count;
  }
  return number;
}

void BigNatural::MultiplyByPowerOfFive(std::int64_t power) {
  for (; power >= LargestLimbFivePower; power -= LargestLimbFivePower) {
    MultiplyAdd(LargestLimbPowerOfFive, 0);
  }
  std::uint32_t rest = 1;
  for (; power > 0; --power) rest *= 5;
  MultiplyAdd(rest, 0);
}

void BigNatural::ShiftLeft(std::int64_t bits) {
  if (IsZero() || bits <= 0) return;
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = static_cast<int>(bits % 32);
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : Limbs) {
      const std::uint32_t next = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) Limbs.push_back(carry);
  }
  Limbs.insert(Limbs.begin(), whole, 0);
}

std::int64_t BigNatural::BitLength() const {
  if (Limbs.empty()) return 0;
  return static_cast<std::int64_t>(Limbs.size()) * 32 - std::countl_zero(Limbs.back());
}

bool BigNatural::IsZero() const {
  return Limbs.empty();
}

std::uint64_t BigNatural::DivideSmallQuotient(const BigNatural& divisor) {
  // Long division a bit at a time: at most 64 steps, each a pass over the limbs.
  std::uint64_t quotient = 0;
  const std::int64_t top = std::min<std::int64_t>(BitLength() - divisor.BitLength(), 63);
  if (top < 0) return 0;
  BigNatural part = divisor;
  part.ShiftLeft(top);
  for (std::int64_t bit = top; bit >= 0; --bit) {
    if (Compare(part) >= 0) {
      Subtract(part);
      quotient |= std::uint64_t{1} << bit;
    }
    // Halve the part for the next bit.
    for (std::size_t i = 0; i < part.Limbs.size(); ++i) {
      const std::uint32_t above = i + 1 < part.Limbs.size() ? part.Limbs[i + 1] : 0;
      part.Limbs[i] = (part.Limbs[i] >> 1) | (above << 31);
    }
    part.Trim();
  }
  return quotient;
}

int BigNatural::Compare(const BigNatural& other) const {
  if (Limbs.size() != other.Limbs.size()) return Limbs.size() < other.Limbs.size() ? -1 : 1;
  for (std::size_t i = Limbs.size(); i-- > 0;) {
    if (Limbs[i] != other.Limbs[i]) return Limbs[i] < other.Limbs[i] ? -1 : 1;
  }
  return 0;
}

void BigNatural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : Limbs) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) Limbs.push_back(static_cast<std::uint32_t>(carry));
}

void BigNatural::Subtract(const BigNatural& smaller) {
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < Limbs.size(); ++i) {
    const std::uint64_t taken =
        std::uint64_t{i < smaller.Limbs.size() ? smaller.Limbs[i] : 0u} + borrow;
    borrow = Limbs[i] < taken ? 1 : 0;
    Limbs[i] = static_cast<std::uint32_t>(Limbs[i] - taken);
  }
  Trim();
}

void BigNatural::Trim() {
  while (!Limbs.empty() && Limbs.back() == 0) Limbs.pop_back();
}

}  // namespace section3d
