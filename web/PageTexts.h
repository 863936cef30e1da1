// The page's own refusals, which neither the window nor the converter has: its capacity box and
// its limits, and 図化用 or an export before a conversion; and the names of its boxes that the
// core's lines give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace section3d::PageTexts {

// The page's capacity box: a text that is not a capacity, and a conversion beyond what the page
// can hold, which the converter can do.
std::string NotACapacity(std::string_view text);
std::string BeyondPageLimit(std::int32_t limit);
// The page's 図化用 and exports work on the last conversion of the file on screen alone.
inline constexpr std::string_view ConvertFirst =
    "図化用のデータと書き出すメッシュは、表示中のファイルを変換して作ります。先に［変換］を押してく"
    "ださい";
// The check box that the line after the solids bent by three digits names as the way out, as the
// converter names its --precise; the page's label says the same words.
inline constexpr std::string_view PreciseBox = "［座標を精密に書く］";

}  // namespace section3d::PageTexts
