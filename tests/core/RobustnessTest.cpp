// Random plane-data files and edit texts through every step: whatever the input, only the
// program's own failures come out, and the sanitizer builds find no undefined behaviour.
#include <gtest/gtest.h>

#include <random>

#include "mesh/Failure.h"
#include "mesh/LayerExtrusion.h"
#include "mesh/PlaneDataReader.h"
#include "mesh/PlotDataWriter.h"
#include "mesh/SectionPreview.h"
#include "mesh/SolverInputWriter.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

class NullCanvas : public SectionCanvas {
 public:
  std::int32_t Width() const override { return 634; }
  std::int32_t Height() const override { return 377; }
  void SetFillColour(Rgb) override {}
  void FillRectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void SetTextStyle(std::int32_t, Rgb) override {}
  void DrawText(std::int32_t, std::int32_t, std::string_view) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
};

// Pieces that plane-data files and careless hands are made of.
const char* const Pieces[] = {
    "NODES",       "ELEMENTS",
    "\r\n",        "\n",
    "\r",          ",",
    " ",           "\t",
    "\"",          "\"\"",
    "0",           "1",
    "2",           "3",
    "-",           "+",
    ".",           "e",
    "E",           "$",
    "0x",          "x",
    "F",           "1e308",
    "1e-320",      "2147483647",
    "-2147483648", "1999",
    "2000",        "2001",
    "99999",       "\x95\x5C",
    "\x81",        "\xEF\xBB\xBF",
    "<byte 0>",
};

std::string RandomText(std::mt19937& random, int pieces) {
  std::uniform_int_distribution<std::size_t> pick(0, std::size(Pieces) - 1);
  std::string text;
  for (int i = 0; i < pieces; ++i) {
    std::size_t piece = pick(random);
    text += piece + 1 == std::size(Pieces)
                ? std::string(1, '\0')
                : std::string(Pieces[piece]);  // the last piece stands for a byte 0
  }
  return text;
}

template <typename Step>
void Survive(Step step) {
  try {
    step();
  } catch (const Failure&) {
  }
}

TEST(Robustness, RandomFilesAndTextsRaiseOnlyTheProgramsFailures) {
  testing::TemporaryFolder folder;
  std::mt19937 random(20261215);
  std::string file = folder.File("random.dtr");
  auto store = testing::FreshStore();
  ExtrusionSettings settings;
  NullCanvas canvas;
  for (int round = 0; round < 400; ++round) {
    std::string text = "NODES\n" + RandomText(random, 60) + "\nELEMENTS\n" + RandomText(random, 60);
    if (round % 4 == 0) text = RandomText(random, 80);
    testing::WriteBytes(file, text);
    Survive([&] { ReadPlaneData(*store, file, [](std::int32_t, std::string_view) {}); });
    Survive([&] { DrawSection(*store, canvas); });
    std::string layers = RandomText(random, 2);
    std::string pitch = RandomText(random, 2);
    Survive([&] { ExtrudeAndWrite(*store, settings, file, layers, pitch); });
    Survive([&] { BuildPlotList(*store); });
  }
}

}  // namespace
}  // namespace section3d
