// The mesh's capacity as the user sets it: its text, and what a section too big to read needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace section3d {

// The text of a capacity: digits alone, from 1 to 9999999. Nothing for any other text.
std::optional<std::int32_t> CapacityFromText(std::string_view text);

// What is told after the range error of a read whose lines outrun a store of capacity nodes and
// element rows: how many node and element lines the file has, what the store holds, and the
// capacity that holds layerCount layers of the section (its read alone where the layers are not
// known), named as the user sets it (setting: "--capacity", or the page's 容量), whose largest
// value is largest. Nothing when the file's lines fit or it cannot be read again.
std::optional<std::string> ReadCapacityLine(std::string_view fileName, std::int32_t capacity,
                                            std::optional<std::int32_t> layerCount,
                                            std::string_view setting, std::int32_t largest);

}  // namespace section3d
