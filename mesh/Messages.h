// Every message text that section3d shows, in one place (UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace section3d::Messages {

inline constexpr std::string_view RangeError = "範囲チェックエラー";
inline constexpr std::string_view IntegerOverflow = "整数のオーバーフロー";
inline constexpr std::string_view RealDivisionByZero = "0 による浮動小数点数除算";
inline constexpr std::string_view InvalidRealOperation = "不正な浮動小数点数演算命令";
inline constexpr std::string_view RealOverflow = "浮動小数点数のオーバーフロー";
inline constexpr std::string_view StreamWriteError = "ストリームへの書き込みエラー";

inline constexpr std::string_view UnreadableX = "Ｘ座標が読めません";
inline constexpr std::string_view UnreadableY = "Ｙ座標が読めません";
inline constexpr std::string_view UnreadableCorner = "囲みが読めません";

inline constexpr std::string_view InformationTitle = "情報";
inline constexpr std::string_view ApplicationTitle = "断面データを立体的にコピーする";
inline constexpr std::string_view WindowCaption = "断面のデータを立体的にコピーする";

// The converter's reports of solids that are not proper cells, in English like the rest of its
// command-line texts: "solid 7" + fault + " (corners)" + "; " + what the file holds for it.
inline constexpr std::string_view SolidWord = "solid ";
inline constexpr std::string_view CornersOutsideNodes = " has corners outside nodes 1 to ";
inline constexpr std::string_view CornersOutsideLayers =
    " has corners outside the nodes of its layers";
inline constexpr std::string_view RepeatedCorners = " has repeated corners";
inline constexpr std::string_view WrittenTo = "written to ";
inline constexpr std::string_view AsAnEmptyCell = " as an empty cell";
inline constexpr std::string_view AsItIs = " as it is";
inline constexpr std::string_view AsADegenerate = " as a degenerate ";
inline constexpr std::string_view LeftOutOf = "left out of ";

std::string NotAnInteger(std::string_view text);
std::string NotARealNumber(std::string_view text);
std::string ListIndexOutOfBounds(std::int32_t index);
std::string CannotOpen(std::string_view fullPath, std::string_view systemText);
std::string CannotCreate(std::string_view fullPath, std::string_view systemText);

// The default error box's rule: a full stop after every text that does not already end in
// a single-byte character from 0x01 to 0x2E.
std::string WithFullStop(std::string_view message);

}  // namespace section3d::Messages
