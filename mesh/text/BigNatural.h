// Natural numbers of any size, with the few operations that round a long decimal text exactly.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace section3d {

class BigNatural {
 public:
  explicit BigNatural(std::uint32_t value = 0);

  // The number that the decimal digits write, most significant first.
  static BigNatural FromDigits(std::string_view digits);

  // this × factor + addend.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
  void MultiplyByPowerOfFive(std::int64_t power);
  void ShiftLeft(std::int64_t bits);
  std::int64_t BitLength() const;
  bool IsZero() const;

  // Divides this by divisor, leaving the remainder here; the quotient must be below 2^64.
  std::uint64_t DivideSmallQuotient(const BigNatural& divisor);

  // -1, 0 or 1 as this is below, equal to or above other.
  int Compare(const BigNatural& other) const;

 private:
  void Subtract(const BigNatural& smaller);
  BigNatural Times(std::uint64_t factor) const;
  // floor(this / 2^from), which must be below 2^128.
  unsigned __int128 BitsFrom(std::int64_t from) const;
  std::uint32_t LimbAt(std::size_t index) const;
  void Trim();

  std::vector<std::uint32_t> Limbs;  // least significant first, no zero limb on top
};

}  // namespace section3d
