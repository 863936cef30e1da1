// A drawing surface that draws nothing, and a way to run a step whose failures do not matter:
// for feeding arbitrary input through every step.
#pragma once

#include <cstdint>
#include <string_view>

#include "mesh/preview/SectionPreview.h"
#include "mesh/texts/Failure.h"
#include "mesh/window/WindowDescription.h"

namespace section3d::tests {

class NullCanvas : public SectionCanvas {
 public:
  std::int32_t Width() const override { return WindowDescription::PictureWidth; }
  std::int32_t Height() const override { return WindowDescription::PictureHeight; }
  void SetFillColour(Rgb) override {}
  void FillRectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void SetTextStyle(std::int32_t, Rgb) override {}
  void DrawText(std::int32_t, std::int32_t, std::string_view) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
};

// Runs step; the program's own failures are expected, anything else escapes.
template <typename Step>
void IgnoringFailures(Step step) {
  try {
    step();
  } catch (const Failure&) {
  }
}

}  // namespace section3d::tests
