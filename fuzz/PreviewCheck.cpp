// The preview of whatever store a run of reads leaves, drawn on a surface that checks the order
// and the texts of the drawing and keeps the places of the node numbers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "fuzz/ReadExpectation.h"
#include "mesh/preview/SectionPreview.h"
#include "mesh/texts/Messages.h"
#include "mesh/window/WindowDescription.h"

namespace section3d::fuzzing {

namespace {

using WindowDescription::PictureHeight;
using WindowDescription::PictureWidth;

struct Pixel {
  std::int32_t X;
  std::int32_t Y;
};

// The preview draws in steps: clear, node numbers, element numbers, edges. The surface requires
// that order and the texts, numbers counting up from 1.
class CheckingCanvas : public SectionCanvas {
 public:
  std::int32_t Width() const override { return PictureWidth; }
  std::int32_t Height() const override { return PictureHeight; }

  void SetFillColour(Rgb colour) override {
    Require(colour.Red == 255 && colour.Green == 255 && colour.Blue == 255, "a white ground");
  }
  void FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) override {
    Require(step_ == Step::Nothing, "the picture is cleared once, first");
    Require(left == 0 && top == 0 && right == PictureWidth && bottom == PictureHeight,
            "the whole picture is cleared");
    step_ = Step::Cleared;
  }
  void SetTextStyle(std::int32_t points, Rgb colour) override {
    if (points == 7 && colour.Red == 255 && colour.Green == 0 && colour.Blue == 0) {
      Require(step_ == Step::Cleared, "node numbers after the clearing");
      step_ = Step::NodeNumbers;
    } else {
      Require(points == 10 && colour.Red == 0 && colour.Green == 0 && colour.Blue == 255,
              "node numbers 7 points red, element numbers 10 points blue");
      Require(step_ == Step::NodeNumbers, "element numbers after the node numbers");
      step_ = Step::ElementNumbers;
    }
  }
  void DrawText(std::int32_t x, std::int32_t y, std::string_view text) override {
    Require(step_ == Step::NodeNumbers || step_ == Step::ElementNumbers, "texts before edges");
    std::vector<Pixel>& numbers = step_ == Step::NodeNumbers ? nodeNumbers_ : elementNumbers_;
    Require(text == std::to_string(numbers.size() + 1), "numbers count up from 1");
    numbers.push_back({x, y});
  }
  void MoveTo(std::int32_t, std::int32_t) override {
    Require(step_ == Step::ElementNumbers || step_ == Step::Edges, "edges after the numbers");
    step_ = Step::Edges;
    penMoved_ = true;
  }
  void LineTo(std::int32_t, std::int32_t) override {
    Require(penMoved_, "every edge starts with a move to its first corner");
    penMoved_ = false;
    ++edges_;
  }

  bool Cleared() const { return step_ != Step::Nothing; }
  const std::vector<Pixel>& NodeNumbers() const { return nodeNumbers_; }
  std::size_t ElementNumberCount() const { return elementNumbers_.size(); }
  std::size_t EdgeCount() const { return edges_; }

 private:
  enum class Step { Nothing, Cleared, NodeNumbers, ElementNumbers, Edges };
  Step step_ = Step::Nothing;
  std::vector<Pixel> nodeNumbers_;
  std::vector<Pixel> elementNumbers_;
  bool penMoved_ = false;
  std::size_t edges_ = 0;
};

std::size_t EdgesOf(const MeshStore& store) {
  std::size_t edges = 0;
  for (std::int32_t e = 1; e <= store.ElemCount; ++e) {
    const std::int32_t fourth = store.ElemNodes.At(4, e);
    edges += fourth == 0 || fourth == store.ElemNodes.At(3, e) ? 3 : 4;
  }
  return edges;
}

// A section of ordinary size, whose box the start values of the preview do not reach and
// whose extent is no rounding error: its picture is scaled and centred.
bool OrdinarySection(const MeshStore& store) {
  if (store.NodeCount < 1) return false;
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minZ = HUGE_VAL, maxZ = -HUGE_VAL;
  for (std::int32_t i = 1; i <= store.NodeCount; ++i) {
    const double x = store.NodeX.At(i);
    const double z = store.NodeZ.At(i);
    if (!(std::fabs(x) < 99999.0 && std::fabs(z) < 99999.0)) return false;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
  }
  return maxX - minX > 1e-200 && maxZ - minZ > 1e-200;
}

// The node numbers stand 3 pixels right of and below their nodes. The nodes fill at most nine
// tenths of the picture, centred on (317, 188), and exactly nine tenths in one direction.
void RequireScaledAndCentred(const std::vector<Pixel>& nodeNumbers) {
  auto [left, right] = std::minmax_element(nodeNumbers.begin(), nodeNumbers.end(),
                                           [](Pixel a, Pixel b) { return a.X < b.X; });
  auto [top, bottom] = std::minmax_element(nodeNumbers.begin(), nodeNumbers.end(),
                                           [](Pixel a, Pixel b) { return a.Y < b.Y; });
  const std::int32_t width = right->X - left->X;
  const std::int32_t height = bottom->Y - top->Y;
  const double widest = 0.9 * PictureWidth;
  const double highest = 0.9 * PictureHeight;
  Require(width <= widest + 1 && height <= highest + 1, "at most nine tenths of the picture");
  Require(width >= widest - 2 || height >= highest - 2, "nine tenths in the tighter direction");
  Require(std::abs(left->X - 3 + right->X - 3 - 2 * 317) <= 2 &&
              std::abs(top->Y - 3 + bottom->Y - 3 - 2 * 188) <= 2,
          "centred on (317, 188)");
}

}  // namespace

void CheckSectionPreview(std::string_view input) {
  auto [capacity, bytes] = TakeCapacity(input);
  MeshStore& store = ScratchStore(capacity);
  const std::string file = ScratchFile("preview.dtr");
  // Each file ends at a byte 0, as the reader ends the text there; the next begins after it.
  for (int read = 0; read < 3 && !bytes.empty(); ++read) {
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    WriteBytes(file, bytes.substr(0, end));
    ReadRecorded(store, file);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }

  CheckingCanvas canvas;
  const auto failure = FailureOf([&] { DrawSection(store, canvas); });
  RequireFailureAmong(failure,
                      {Messages::RealDivisionByZero, Messages::InvalidRealOperation,
                       Messages::RangeError, Messages::RealOverflow},
                      "the preview");
  if (failure) {
    // The box and the scale come before the clearing; only they divide, and only they and the
    // mapping can overflow. Table indexes and whole pixels come after it.
    if (*failure == Messages::RealDivisionByZero) {
      Require(!canvas.Cleared(), "a box without extent fails before the clearing");
    } else if (*failure != Messages::RealOverflow) {
      Require(canvas.Cleared(), "numbers and edges fail after the clearing");
    }
    return;
  }
  Require(canvas.NodeNumbers().size() == static_cast<std::size_t>(store.NodeCount) &&
              canvas.ElementNumberCount() == static_cast<std::size_t>(store.ElemCount),
          "every node and element is numbered");
  Require(canvas.EdgeCount() == EdgesOf(store), "three edges a triangle, four a quadrilateral");
  if (OrdinarySection(store)) RequireScaledAndCentred(canvas.NodeNumbers());
}

}  // namespace section3d::fuzzing
