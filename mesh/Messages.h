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

// The converter's reports of the solids that a file holds wrongly, in English like the rest of
// its command-line texts: "FILE: FAULT in N solids, HANDLING: 3 (0), 8 (21) and 4 more".
inline constexpr std::string_view CornersOutsideNodes = "corners outside nodes 1 to ";
inline constexpr std::string_view CornersOutsideLayers =
    "corners outside the nodes of their layers";
inline constexpr std::string_view RepeatedCorners = "repeated corners";
inline constexpr std::string_view InWord = " in ";
inline constexpr std::string_view OneSolid = " solid";
inline constexpr std::string_view ManySolids = " solids";
inline constexpr std::string_view LeftOut = "left out";
inline constexpr std::string_view WrittenAsItIs = "written as they stand";
inline constexpr std::string_view WrittenDegenerate = "written as degenerate cells";
inline constexpr std::string_view AndWord = " and ";
inline constexpr std::string_view More = " more";
inline constexpr std::string_view EverySolidFlat = ": every solid is flat at a pitch of 0 (";

// What the converter adds after a range error of the extrusion: what the layers need and what
// fits. "46 layers need 2021 nodes and 1504 element rows (1472 solids and the rows of the layer
// after them); the mesh holds 2000 of each; this section fits at most 45 layers"
std::string CapacityExplanation(std::int32_t layers, std::int64_t nodes, std::int64_t rows,
                                std::int64_t solids, std::int32_t capacity,
                                std::int32_t mostLayers);

// The page's capacity box: a text that is not a capacity, and a conversion beyond what the page
// can hold, which the converter can do.
std::string NotACapacity(std::string_view text);
std::string BeyondPageLimit(std::int32_t limit);

// The list of layer heights.
inline constexpr std::string_view EmptyHeights = "層厚の並びが空です";
inline constexpr std::string_view EmptyHeightItem = "項目が空です";
inline constexpr std::string_view LayerCountBelowOne = "層の数は 1 以上でなければなりません";
inline constexpr std::string_view HeightOfZero = "層厚が 0 です";
inline constexpr std::string_view HeightsOfBothSigns = "層厚に正と負が混ざっています";

std::string NotAnInteger(std::string_view text);
std::string NotARealNumber(std::string_view text);
std::string ListIndexOutOfBounds(std::int32_t index);
std::string CannotOpen(std::string_view fullPath, std::string_view systemText);
std::string CannotCreate(std::string_view fullPath, std::string_view systemText);
std::string WouldOverwriteInput(std::string_view fullPath);
// "層厚の項目 'item': problem"
std::string InHeightItem(std::string_view item, std::string_view problem);

// The default error box's rule: a full stop after every text that does not already end in
// a single-byte character from 0x01 to 0x2E.
std::string WithFullStop(std::string_view message);

}  // namespace section3d::Messages
