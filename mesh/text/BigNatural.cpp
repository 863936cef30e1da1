/*
 * Keeps a natural number as 32-bit limbs with zero as the empty vector, and builds, scales and
 * divides it exactly. Digits enter through MultiplyAdd, powers of five and two scale the number,
 * and DivideSmallQuotient then replaces it by the remainder. Compare and BitLength trust the top
 * limb to be nonzero, so each operation that could leave zeros there trims them or avoids making
 * them.
 */
#include "mesh/text/BigNatural.h"

#include <algorithm>
#include <bit>

namespace section3d {

namespace {

using Wide = unsigned __int128;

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
    // The last chunk may be shorter, so the factor follows its length: "12345678901" gives
    // 123456789, then that × 100 + 1. Leading zeros leave the number empty.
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
  // At most twelve fives remain, and 5^12 = 244140625 fits a limb. A power of 30 takes two passes
  // of 5^13 and one of 5^4 = 625.
  for (; power > 0; --power) rest *= 5;
  MultiplyAdd(rest, 0);
}

void BigNatural::ShiftLeft(std::int64_t bits) {
  // Zero must leave here, or the insertion below would give it zero limbs.
  if (IsZero() || bits <= 0) return;
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = static_cast<int>(bits % 32);
  // With part 0 the shift by 32 - part would be as wide as the limb, which is undefined.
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

// The divisor must not be zero.
std::uint64_t BigNatural::DivideSmallQuotient(const BigNatural& divisor) {
  const std::int64_t from = divisor.BitLength() - 64;
  if (from <= 0) {
    // A divisor of one word: this is below 2^128, and one division of words is exact.
    const Wide dividend = BitsFrom(0);
    const auto word = static_cast<std::uint64_t>(divisor.BitsFrom(0));
    const auto quotient = static_cast<std::uint64_t>(dividend / word);
    *this = BigNatural();
    // Stopping once rest is 0 leaves no zero limb on top.
    for (Wide rest = dividend - Wide{quotient} * word; rest != 0; rest >>= 32) {
      Limbs.push_back(static_cast<std::uint32_t>(rest));
    }
    return quotient;
  }
  // The divisor lies between top × 2^from and (top + 1) × 2^from, top its leading 64 bits: the
  // quotient by (top + 1) × 2^from is at most the true one, and below it by at most three.
  const Wide top = divisor.BitsFrom(from);
  auto quotient = static_cast<std::uint64_t>(BitsFrom(from) / (top + 1));
  // The estimate is never too large, so this cannot go below zero; the loop then makes up what it
  // lacks.
  Subtract(divisor.Times(quotient));
  while (Compare(divisor) >= 0) {
    Subtract(divisor);
    ++quotient;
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

// The addend enters as the first carry, so an empty number becomes the addend. The factor must not
// be zero, since nothing here trims.
void BigNatural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : Limbs) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) Limbs.push_back(static_cast<std::uint32_t>(carry));
}

// Needs this >= smaller: a borrow out of the top limb would be lost.
void BigNatural::Subtract(const BigNatural& smaller) {
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < Limbs.size(); ++i) {
    // Summed in 64 bits, as a limb of 2^32 - 1 plus a borrow is 2^32.
    const std::uint64_t taken =
        std::uint64_t{i < smaller.Limbs.size() ? smaller.Limbs[i] : 0u} + borrow;
    borrow = Limbs[i] < taken ? 1 : 0;
    Limbs[i] = static_cast<std::uint32_t>(Limbs[i] - taken);
  }
  Trim();
}

BigNatural BigNatural::Times(std::uint64_t factor) const {
  BigNatural product;
  product.Limbs.reserve(Limbs.size() + 2);
  Wide carry = 0;
  for (std::uint32_t limb : Limbs) {
    carry += Wide{limb} * factor;
    product.Limbs.push_back(static_cast<std::uint32_t>(carry));
    carry >>= 32;
  }
  for (; carry != 0; carry >>= 32) product.Limbs.push_back(static_cast<std::uint32_t>(carry));
  // A factor of 0 has left only zero limbs.
  product.Trim();
  return product;
}

Wide BigNatural::BitsFrom(std::int64_t from) const {
  const auto first = static_cast<std::size_t>(from / 32);
  const int part = static_cast<int>(from % 32);
  Wide bits = 0;
  for (std::size_t i = 4; i-- > 0;) bits = (bits << 32) | LimbAt(first + i);
  bits >>= part;
  // A fifth limb fills the bits that the shift emptied: from = 70 starts at limb 2 with part 6, so
  // limb 6 gives the top six bits. With part 0 the shift by 128 would be undefined.
  if (part != 0) bits |= Wide{LimbAt(first + 4)} << (128 - part);
  return bits;
}

std::uint32_t BigNatural::LimbAt(std::size_t index) const {
  return index < Limbs.size() ? Limbs[index] : 0;
}

void BigNatural::Trim() {
  while (!Limbs.empty() && Limbs.back() == 0) Limbs.pop_back();
}

}  // namespace section3d
