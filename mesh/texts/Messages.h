// The texts that the program has always shown, byte for byte (UTF-8): the system's error texts,
// the reader's, the boxes' titles, the window's caption and the failures of opening, creating and
// converting. What section3d adds has homes of its own: mesh/texts/ReportTexts.h (the reports of
// what a file holds wrongly), mesh/texts/RefusalTexts.h (what the core refuses beyond these) and
// web/PageTexts.h (the page's own).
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
// What the open dialogs offer first, and the save dialog of the plot data.
inline constexpr std::string_view PlaneDataFilter = "平面データ(*.dtr)";
inline constexpr std::string_view PlaneDataPattern = "*.dtr";
inline constexpr std::string_view PlotDataFilter = "プロットデータ(*.PLT)";
inline constexpr std::string_view PlotDataPattern = "*.PLT";

std::string NotAnInteger(std::string_view text);
std::string NotARealNumber(std::string_view text);
std::string ListIndexOutOfBounds(std::int32_t index);
std::string CannotOpen(std::string_view fullPath, std::string_view systemText);
std::string CannotCreate(std::string_view fullPath, std::string_view systemText);

// The default error box's rule: a full stop after every text that does not already end in
// a single-byte character from 0x01 to 0x2E.
std::string WithFullStop(std::string_view message);

}  // namespace section3d::Messages
