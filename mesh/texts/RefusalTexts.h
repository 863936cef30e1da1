// What the core refuses that the program did not know: a list of layer heights it cannot use, and
// an output that would overwrite the file it was made from. Japanese in every language, as the
// described failures beside them in the boxes that show them and on the converter's standard
// error; the catalogue translates by the user's language, so they stay out of it.
#pragma once

#include <string>
#include <string_view>

namespace section3d::RefusalTexts {

// The list of layer heights.
inline constexpr std::string_view EmptyHeights = "層厚の並びが空です";
inline constexpr std::string_view EmptyHeightItem = "項目が空です";
inline constexpr std::string_view LayerCountBelowOne = "層の数は 1 以上でなければなりません";
inline constexpr std::string_view HeightOfZero = "層厚が 0 です";
inline constexpr std::string_view HeightsOfBothSigns = "層厚に正と負が混ざっています";

// "層厚の項目 'item': problem"
std::string InHeightItem(std::string_view item, std::string_view problem);

std::string WouldOverwriteInput(std::string_view fullPath);

}  // namespace section3d::RefusalTexts
