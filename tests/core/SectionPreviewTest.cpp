#include "mesh/preview/SectionPreview.h"

#include <gtest/gtest.h>

#include <utility>

#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
using tests::FreshStore;
using tests::SetSection;

// Writes down every drawing call as a short text.
class RecordingCanvas : public SectionCanvas {
 public:
  std::vector<std::string> Calls;

  std::int32_t Width() const override { return 634; }
  std::int32_t Height() const override { return 377; }
  void SetFillColour(Rgb colour) override { Record("fill colour", Colour(colour)); }
  void FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) override {
    Record("fill", Join({left, top, right, bottom}));
  }
  void SetTextStyle(std::int32_t points, Rgb colour) override {
    Record("text style", std::to_string(points) + " " + Colour(colour));
  }
  void DrawText(std::int32_t x, std::int32_t y, std::string_view text) override {
    Record("text", Join({x, y}) + " " + std::string(text));
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { Record("move", Join({x, y})); }
  void LineTo(std::int32_t x, std::int32_t y) override { Record("line", Join({x, y})); }

 private:
  static std::string Colour(Rgb colour) { return Join({colour.Red, colour.Green, colour.Blue}); }
  static std::string Join(std::initializer_list<std::int32_t> values) {
    std::string text;
    for (std::int32_t value : values) {
      if (!text.empty()) text += ' ';
      text += std::to_string(value);
    }
    return text;
  }
  void Record(const std::string& what, const std::string& values) {
    Calls.push_back(what + " " + values);
  }
};

using Calls = std::vector<std::string>;

TEST(DrawSection, OneQuadrilateralFillsNineTenthsOfTheWidth) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {{1, 2, 3, 4}});
  RecordingCanvas canvas;
  DrawSection(*store, canvas);
  EXPECT_EQ(
      canvas.Calls,
      (Calls{"fill colour 255 255 255", "fill 0 0 634 377", "text style 7 255 0 0", "text 34 333 1",
             "text 605 333 2", "text 605 48 3", "text 34 48 4", "text style 10 0 0 255",
             "text 315 186 1", "move 31 330", "line 602 330", "move 602 330", "line 602 45",
             "move 602 45", "line 31 45", "move 31 45", "line 31 330"}));
}

TEST(DrawSection, BothTriangleFormsHaveThreeEdgesButDifferentLabels) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {8, 0}, {0, 4}}, {{1, 2, 3, 0}, {1, 2, 3, 3}});
  RecordingCanvas canvas;
  DrawSection(*store, canvas);
  Calls tail(canvas.Calls.begin() + 6, canvas.Calls.end());
  // s = min(0.9 × 634 / 8, 0.9 × 377 / 4) = 71.325; the means are (8/3, 4/3) and (2, 2).
  EXPECT_EQ(tail, (Calls{"text style 10 0 0 255", "text 219 233 1", "text 172 186 2", "move 31 330",
                         "line 602 330", "move 602 330", "line 31 45", "move 31 45", "line 31 330",
                         "move 31 330", "line 602 330", "move 602 330", "line 31 45", "move 31 45",
                         "line 31 330"}));
}

TEST(DrawSection, StartValuesOfTheBoxTakePart) {
  // Every X above 99999.0: the minimum stays 99999.0 and the section is not centred.
  auto store = FreshStore();
  SetSection(*store, {{100000, 0}, {100010, 0}, {100010, 5}}, {});
  RecordingCanvas canvas;
  DrawSection(*store, canvas);
  // box X 99999..100010, centre 100004.5, s = min(570.6 / 11, 339.3 / 5) = 51.87...
  EXPECT_EQ(canvas.Calls[3], "text 86 320 1");
  EXPECT_EQ(canvas.Calls[4], "text 605 320 2");

  // No nodes: the box keeps its start values and the scale turns negative.
  auto empty = FreshStore();
  SetSection(*empty, {}, {});
  RecordingCanvas emptyCanvas;
  DrawSection(*empty, emptyCanvas);
  EXPECT_EQ(emptyCanvas.Calls, (Calls{"fill colour 255 255 255", "fill 0 0 634 377",
                                      "text style 7 255 0 0", "text style 10 0 0 255"}));

  auto stale = FreshStore();
  SetSection(*stale, {{0, 0}, {100, 0}, {0, 100}}, {{1, 2, 3, 0}});
  stale->NodeCount = 0;
  RecordingCanvas staleCanvas;
  DrawSection(*stale, staleCanvas);
  EXPECT_EQ(staleCanvas.Calls[4], "text 314 186 1");  // a few pixels around (317, 188)
  EXPECT_EQ(staleCanvas.Calls[6], "line 316 188");
}

struct FailureCase {
  const char* Name;
  std::vector<tests::SectionNode> Nodes;
  std::vector<std::array<std::int32_t, 4>> Elements;
  std::string Message;
  Calls LastCalls;  // the calls made before the failure, from the end
};

TEST(DrawSection, FailuresLeaveWhatWasDrawnBefore) {
  const std::vector<tests::SectionNode> square = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  const FailureCase cases[] = {
      {"single node", {{1, 1}}, {}, std::string(Messages::RealDivisionByZero), {}},
      {"one vertical line", {{1, 1}, {1, 2}}, {}, std::string(Messages::RealDivisionByZero), {}},
      {"all slots 0",
       square,
       {{1, 2, 3, 4}, {0, 0, 0, 0}},
       std::string(Messages::InvalidRealOperation),
       {"text style 10 0 0 255", "text 315 186 1"}},
      {"slot beyond the node table",
       square,
       {{1, 2, 3, 2001}},
       std::string(Messages::RangeError),
       {"text 34 48 4", "text style 10 0 0 255"}},
      {"corner 0 in step 7",
       square,
       {{1, 2, 3, 4}, {2, 0, 3, 0}},
       std::string(Messages::RangeError),
       {"line 31 330", "move 602 330"}},  // the pen moved to corner 2, then corner 0 failed
      {"third corner 0",
       square,
       {{1, 2, 0, 4}},
       std::string(Messages::RangeError),
       {"move 31 330", "line 602 330", "move 602 330"}},
  };
  for (const FailureCase& c : cases) {
    auto store = FreshStore();
    SetSection(*store, c.Nodes, c.Elements);
    RecordingCanvas canvas;
    EXPECT_EQ(FailureText([&] { DrawSection(*store, canvas); }), c.Message) << c.Name;
    std::size_t count = std::min(canvas.Calls.size(), c.LastCalls.size());
    EXPECT_EQ(Calls(canvas.Calls.end() - static_cast<std::ptrdiff_t>(count), canvas.Calls.end()),
              c.LastCalls)
        << c.Name;
    if (c.LastCalls.empty()) {
      EXPECT_TRUE(canvas.Calls.empty()) << c.Name;
    }
  }
}

TEST(DrawSection, CountAndPixelBeyondTheirRangesFail) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {10, 0}, {10, 5}}, {{1, 2, 3, 0}});
  store->ElemCount = 2001;
  for (std::int32_t e = 2; e <= 2000; ++e) store->ElemNodes.At(1, e) = 1;
  RecordingCanvas canvas;
  EXPECT_EQ(FailureText([&] { DrawSection(*store, canvas); }), Messages::RangeError);
  EXPECT_EQ(canvas.Calls.back(), "text 29 328 2000");

  // A corner beyond the count whose coordinates an earlier file left far away.
  auto far = FreshStore();
  SetSection(*far, {{0, 0}, {10, 0}, {10, 5}, {1e12, 0}}, {{1, 2, 4, 0}});
  far->NodeCount = 3;
  RecordingCanvas farCanvas;
  EXPECT_EQ(FailureText([&] { DrawSection(*far, farCanvas); }), Messages::InvalidRealOperation);
  EXPECT_EQ(farCanvas.Calls.back(), "text style 10 0 0 255");
}

TEST(PointsToPixels, RoundsAsAt96PixelsPerInch) {
  const std::pair<int, int> cases[] = {{7, 9},   {10, 13}, {8, 11}, {9, 12},
                                       {12, 16}, {0, 0},   {-7, -9}};
  for (auto [points, pixels] : cases) EXPECT_EQ(PointsToPixels(points), pixels) << points;
}

}  // namespace
}  // namespace section3d
