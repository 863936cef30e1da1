// The window's description as the page gets it at start: the window, its font, its picture and
// every control, so that the page starts from the window's texts and draws on its picture's size.
#pragma once

#include <string_view>

#include "mesh/window/WindowDescription.h"
#include "web/Json.h"

namespace section3d::web {

// Turns a control's kind into the word that the page receives under "kind". The words are string
// literals, so the returned view stays valid after the call. Changing a word here changes what the
// page has to compare with.
inline std::string_view KindName(WindowDescription::ControlKind kind) {
  switch (kind) {
    case WindowDescription::ControlKind::Label:
      return "label";
    case WindowDescription::ControlKind::EditBox:
      return "editBox";
    case WindowDescription::ControlKind::SpeedButton:
      return "speedButton";
    case WindowDescription::ControlKind::ScrollBox:
      return "scrollBox";
    case WindowDescription::ControlKind::Image:
      return "image";
  }
  // Reached only by a value that no case names. With no default in the switch, a compiler that
  // checks enum switches can point out a kind added without a word here.
  return "";
}

// Writes one whole object, so the caller's writer must stand where a value may come. Each key
// takes exactly one value, and each Begin needs its End.
inline void WriteWindowDescription(JsonWriter& json) {
  const WindowDescription::Form& window = WindowDescription::Window;
  json.BeginObject();
  json.Key("name").String(window.Name);
  json.Key("caption").String(window.Caption);
  json.Key("left").Integer(window.Left);
  json.Key("top").Integer(window.Top);
  json.Key("outerWidth").Integer(window.OuterWidth);
  json.Key("outerHeight").Integer(window.OuterHeight);
  json.Key("clientWidth").Integer(window.ClientWidth);
  json.Key("clientHeight").Integer(window.ClientHeight);
  json.Key("font").BeginObject();
  json.Key("family").String(WindowDescription::FontFamily);
  json.Key("standIns").BeginArray();
  for (std::string_view standIn : WindowDescription::FontStandIns) json.String(standIn);
  json.EndArray();
  json.Key("pixels").Integer(window.FontPixels);
  json.EndObject();
  json.Key("picture").BeginObject();
  json.Key("width").Integer(WindowDescription::PictureWidth);
  json.Key("height").Integer(WindowDescription::PictureHeight);
  json.EndObject();
  json.Key("controls").BeginArray();
  // The controls go out as one flat array in the order of the table; nesting shows only in each
  // entry's "parent" text.
  for (const WindowDescription::Control& control : WindowDescription::Controls) {
    json.BeginObject();
    json.Key("name").String(control.Name);
    json.Key("kind").String(KindName(control.Kind));
    json.Key("parent").String(control.Parent);
    json.Key("left").Integer(control.Place.Left);
    json.Key("top").Integer(control.Place.Top);
    json.Key("width").Integer(control.Place.Width);
    json.Key("height").Integer(control.Place.Height);
    json.Key("text").String(control.Text);
    // 0: the window's font.
    json.Key("fontPixels").Integer(control.FontPixels);
    // The key is written before the branch, so either way it gets one value: red 255, green 0,
    // blue 0 gives [255,0,0], and a control without a colour of its own gives null.
    json.Key("textColour");
    if (control.TextColour) {
      json.BeginArray()
          .Integer(control.TextColour->Red)
          .Integer(control.TextColour->Green)
          .Integer(control.TextColour->Blue)
          .EndArray();
    } else {
      json.Null();
    }
    json.Key("tabOrder").Integer(control.TabOrder);
    json.Key("handler").String(control.Handler);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace section3d::web
