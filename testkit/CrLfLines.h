// The lines of a file that the program saved, where every line ends in CR LF.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace section3d::testkit {

// The lines without their line ends. Requires that every line, the last one included, ends in
// CR LF and that no other CR or LF stands in the bytes; file names them in the finding.
std::vector<std::string_view> CrLfLines(std::string_view bytes, std::string_view file);

// The lines point into the bytes, so the bytes must outlive them: not a temporary string.
template <typename Bytes>
requires std::is_same_v<Bytes, std::string> std::vector<std::string_view> CrLfLines(
    Bytes&& temporary, std::string_view file)
= delete;

}  // namespace section3d::testkit
