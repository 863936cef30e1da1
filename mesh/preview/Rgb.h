// A colour of the window or of the preview, eight bits a channel.
#pragma once

#include <cstdint>

namespace section3d {

struct Rgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;

  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace section3d
