// The window Form1 as it was designed: its place, size and caption, its font, and each control
// with its kind, place, size, text and font, in the order of creation. The Qt and Win32 skins
// build the window from this table, the converter starts from the edit boxes' initial texts, the
// preview draws on the picture's size, and the page has it from the core. Everything is in
// pixels at 96 pixels per inch; texts are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "mesh/preview/Rgb.h"
#include "mesh/texts/Messages.h"

namespace section3d::WindowDescription {

enum class ControlKind { Label, EditBox, SpeedButton, ScrollBox, Image };

// Which of the program's two pictures a speed button shows left of its caption.
enum class ButtonPicture { None, Convert, Plot };

struct Rectangle {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

struct Control {
  std::string_view Name;
  ControlKind Kind = ControlKind::Label;
  // The control that holds it; empty for the window's client area, where Place is measured.
  std::string_view Parent;
  Rectangle Place;
  // A label's or a button's caption, an edit box's text at the start.
  std::string_view Text;
  // The character height of the control's own font; 0 for the window's.
  std::int32_t FontPixels = 0;
  // A text colour of the control's own; otherwise the system's window-text colour.
  std::optional<Rgb> TextColour;
  // Its place among the controls that Tab visits; -1 for none.
  std::int32_t TabOrder = -1;
  ButtonPicture Picture = ButtonPicture::None;
  // The window's handler that the control's click (a button) or double click (an edit box) runs.
  std::string_view Handler;
};

struct Form {
  std::string_view Name;
  std::string_view Caption;
  // Where the frame's top-left corner stands on the screen: placed as designed, not centred.
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  // With the frame of the system it was designed on: a border of 4 pixels and a title bar.
  std::int32_t OuterWidth = 0;
  std::int32_t OuterHeight = 0;
  // Inside that frame, for a skin whose frame belongs to a window manager.
  std::int32_t ClientWidth = 0;
  std::int32_t ClientHeight = 0;
  // The font of every control that has none of its own.
  std::int32_t FontPixels = 0;
};

inline constexpr Form Window{
    "Form1", Messages::WindowCaption, 192, 107, 646, 460, 638, 433, 12,
};

// Every font of the window is this face, regular, in the Shift-JIS character set.
inline constexpr std::string_view FontFamily = "ＭＳ Ｐゴシック";
// Faces drawn to the same advance widths, for a system without it: its English name, and the
// IPA face that Debian has. The sizes of the labels still fit their texts in either.
inline constexpr std::array<std::string_view, 2> FontStandIns = {"MS PGothic", "IPAPGothic"};

inline constexpr Rgb Blue{0, 0, 255};

constexpr Control Label(std::string_view name, Rectangle place, std::string_view caption,
                        std::int32_t fontPixels, std::optional<Rgb> colour = std::nullopt) {
  Control label;
  label.Name = name;
  label.Kind = ControlKind::Label;
  label.Place = place;
  label.Text = caption;
  label.FontPixels = fontPixels;
  label.TextColour = colour;
  return label;
}

// In the window's font, and out of the tab order: a speed button never takes the focus.
constexpr Control SpeedButton(std::string_view name, Rectangle place, std::string_view caption,
                              ButtonPicture picture, std::string_view onClick) {
  Control button;
  button.Name = name;
  button.Kind = ControlKind::SpeedButton;
  button.Place = place;
  button.Text = caption;
  button.Picture = picture;
  button.Handler = onClick;
  return button;
}

constexpr Control EditBox(std::string_view name, Rectangle place, std::string_view text,
                          std::int32_t tabOrder, std::string_view onDoubleClick = "") {
  Control edit;
  edit.Name = name;
  edit.Kind = ControlKind::EditBox;
  edit.Place = place;
  edit.Text = text;
  edit.FontPixels = 15;
  edit.TabOrder = tabOrder;
  edit.Handler = onDoubleClick;
  return edit;
}

// Any other control, in the window's font and out of the tab order.
constexpr Control Plain(std::string_view name, ControlKind kind, Rectangle place,
                        std::string_view parent = "") {
  Control control;
  control.Name = name;
  control.Kind = kind;
  control.Parent = parent;
  control.Place = place;
  return control;
}

// Later controls lie above earlier ones.
inline constexpr std::array<Control, 12> Controls = {
    Label("Label1", {4, 10, 70, 16}, "ファイル名", 16),
    Label("Label2", {313, 11, 45, 15}, "列の数", 15),
    SpeedButton("SpeedButton1", {499, 7, 60, 31}, "変換", ButtonPicture::Convert,
                "SpeedButton1Click"),
    Label("Label3", {397, 13, 37, 15}, "ピッチ", 15),
    Label("Label4", {172, 34, 149, 12}, "ファイル選択はダブルクリック", 12, Blue),
    Label("Label5", {482, 10, 12, 16}, "m", 16),
    SpeedButton("SpeedButton2", {563, 7, 62, 31}, "図化用", ButtonPicture::Plot,
                "SpeedButton2Click"),
    EditBox("EditFileName", {82, 7, 226, 23}, "", 0, "EditFileNameDblClick"),
    EditBox("EditInc", {361, 7, 31, 23}, "1", 1),
    EditBox("EditPitch", {436, 8, 39, 23}, "1.0", 2),
    // A sunken border two pixels wide around a client area that Image1 fills.
    Plain("ScrollBox1", ControlKind::ScrollBox, {-1, 50, 638, 381}),
    Plain("Image1", ControlKind::Image, {0, 0, 634, 377}, "ScrollBox1"),
};

// The control of that name; a name that the table lacks is a fault of the caller.
constexpr const Control& ControlNamed(std::string_view name) {
  for (const Control& control : Controls) {
    if (control.Name == name) return control;
  }
  throw std::out_of_range("no control of that name");
}

// The places in Controls of the controls that Tab visits, in the order it visits them.
inline std::vector<std::size_t> TabStops() {
  std::vector<std::size_t> stops;
  for (std::size_t i = 0; i < Controls.size(); ++i) {
    const std::int32_t order = Controls[i].TabOrder;
    if (order < 0) continue;
    const auto at = static_cast<std::size_t>(order);
    if (stops.size() <= at) stops.resize(at + 1);
    stops[at] = i;
  }
  return stops;
}

// The picture of Image1, on which the preview draws. Neither it nor the controls move or grow
// when the window is resized.
inline constexpr std::int32_t PictureWidth = ControlNamed("Image1").Place.Width;
inline constexpr std::int32_t PictureHeight = ControlNamed("Image1").Place.Height;

// The texts of the layer count and the pitch at the start, which the converter takes too.
inline constexpr std::string_view InitialLayerText = ControlNamed("EditInc").Text;
inline constexpr std::string_view InitialPitchText = ControlNamed("EditPitch").Text;

}  // namespace section3d::WindowDescription
