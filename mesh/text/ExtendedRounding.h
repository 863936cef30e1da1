// A decimal number rounded as an x87 machine stores it: to the extended format's 64-bit
// significand, then to a double; in integer arithmetic, so every platform gets the same bits.
#pragma once

#include <cstdint>
#include <string_view>

namespace section3d {

// digits × 10^exponent, where digits are decimal digits of any count (none for zero), rounded
// to nearest with ties to even, first to 64 significant bits, then to a double (its subnormals
// included). False when the first rounding goes beyond the extended format's largest value;
// infinity when only the second goes beyond the largest double. Time grows with the digits
// only as reading them does.
bool RoundDecimalTwice(std::string_view digits, std::int64_t exponent, double& magnitude);

// The same for digits that a 64-bit integer holds, as most texts' do: digits × 10^exponent.
bool RoundDecimalTwice(std::uint64_t digits, std::int64_t exponent, double& magnitude);

}  // namespace section3d
