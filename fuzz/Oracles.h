// The number rules spelt out a second way, as plainly as they are stated, to hold the
// program's own fast implementations against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace section3d::fuzzing {

// The integer-text rule, or nothing for a text that is no integer. Hexadecimal patterns wrap
// as 32-bit values do, also when a minus sign negates them.
std::optional<std::int32_t> IntegerByTheRule(std::string_view text);

// The value of a real-number text that the program accepted, as the C library reads it in
// extended precision, stored as a 64-bit real (infinite beyond that range).
double RealByTheCLibrary(std::string_view acceptedText);

// "%10.3e" from the C library's exact 18-digit text of the value.
std::string ScientificByTheRule(double value);

}  // namespace section3d::fuzzing
