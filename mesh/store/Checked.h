// Checked integer and real arithmetic: every table index, count addition and floating-point
// fault raises the failure whose text the user knows from the original program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace section3d {

// The failures of the checks below, kept out of line: the checks themselves run for every table
// access of a million-solid conversion and are inlined where they are made.
[[noreturn]] void RaiseRangeError();
[[noreturn]] void RaiseIntegerOverflow();

// Returns index when first <= index <= last; otherwise raises the range error.
inline std::int32_t CheckedIndex(std::int32_t index, std::int32_t first, std::int32_t last) {
  if (index < first || index > last) [[unlikely]]
    RaiseRangeError();
  return index;
}

// 32-bit signed addition and subtraction that raise the overflow error instead of wrapping.
inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
    RaiseIntegerOverflow();
  return sum;
}

inline std::int32_t CheckedSubtract(std::int32_t a, std::int32_t b) {
  std::int32_t difference;
  if (__builtin_sub_overflow(a, b, &difference)) [[unlikely]]
    RaiseIntegerOverflow();
  return difference;
}

// Real arithmetic with the x87 faults turned into failures: an infinite result of finite
// operands is an overflow, x / 0 a division by zero, 0 / 0 an invalid operation.
double RealSum(double a, double b);
double RealDifference(double a, double b);
double RealProduct(double a, double b);
double RealQuotient(double a, double b);

// floor(value) as a 32-bit integer; a value beyond that range is an invalid operation.
std::int32_t FloorToInteger(double value);

// index as a position in a list of count entries (lines of a file, fields of a line), or the
// list-index error.
std::size_t CheckedListIndex(std::int32_t index, std::size_t count);

}  // namespace section3d
