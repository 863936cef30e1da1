/*
 * Does real arithmetic first and judges the result afterwards, so that a fault leaves as a thrown
 * Failure and no infinity or NaN is returned.
 */
#include "mesh/store/Checked.h"

#include <cmath>

#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"

namespace section3d {

namespace {

[[noreturn]] void Raise(std::string_view message) {
  throw Failure(std::string(message));
}

double Finite(double result) {
  // Only the result is seen here: an infinite or NaN operand that carries through raises too.
  if (std::isinf(result)) Raise(Messages::RealOverflow);
  if (std::isnan(result)) Raise(Messages::InvalidRealOperation);
  return result;
}

}  // namespace

void RaiseRangeError() {
  Raise(Messages::RangeError);
}

void RaiseIntegerOverflow() {
  Raise(Messages::IntegerOverflow);
}

double RealSum(double a, double b) {
  return Finite(a + b);
}

double RealDifference(double a, double b) {
  return Finite(a - b);
}

double RealProduct(double a, double b) {
  return Finite(a * b);
}

double RealQuotient(double a, double b) {
  // Tested before dividing, as 1 / 0 gives infinity, which Finite would report as an overflow.
  if (b == 0.0) Raise(a == 0.0 ? Messages::InvalidRealOperation : Messages::RealDivisionByZero);
  return Finite(a / b);
}

std::int32_t FloorToInteger(double value) {
  double floored = std::floor(value);
  // Negated so that NaN, which fails both comparisons, is refused before the cast, undefined for
  // it.
  if (!(floored >= -2147483648.0 && floored <= 2147483647.0)) {
    Raise(Messages::InvalidRealOperation);
  }
  return static_cast<std::int32_t>(floored);
}

std::size_t CheckedListIndex(std::int32_t index, std::size_t count) {
  // Positions count from 0: with 3 entries, index 3 is refused.
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    throw Failure(Messages::ListIndexOutOfBounds(index));
  }
  return static_cast<std::size_t>(index);
}

}  // namespace section3d
