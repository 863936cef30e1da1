// Reading any bytes as a plane-data file.
#include <cmath>
#include <memory>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "fuzz/ReadExpectation.h"

namespace section3d::fuzzing {

namespace {

// Boxes come in file order, each from the section of the file that holds its line, at most one
// of each coordinate per node line and four per element line; every element line beyond the
// table shows all four.
void RequireBoxesInPlace(const ExpectedRead& expected, const std::vector<Box>& boxes,
                         std::int32_t capacity) {
  const std::int32_t firstNodeLineNumber = 2;
  const std::int32_t firstElementLineNumber = expected.FirstElementLine + 1;
  std::int32_t previousLine = 0;
  std::int32_t onThisLine = 0;
  std::int32_t elementBoxesBeyondTable = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    Require(box.LineNumber >= previousLine, "boxes come in file order");
    onThisLine = box.LineNumber == previousLine ? onThisLine + 1 : 1;
    previousLine = box.LineNumber;
    if (box.What == Unreadable::Corner) {
      Require(box.LineNumber >= firstElementLineNumber && box.LineNumber <= expected.LineCount,
              "corner boxes only for element lines");
      Require(onThisLine <= 4, "at most four corner boxes for a line");
      if (box.LineNumber - firstElementLineNumber >= capacity) ++elementBoxesBeyondTable;
    } else {
      Require(box.LineNumber >= firstNodeLineNumber &&
                  box.LineNumber < firstNodeLineNumber + expected.NodeLines,
              "coordinate boxes only for node lines");
      bool alone = onThisLine == 1;
      bool afterTheX =
          box.What == Unreadable::Y && onThisLine == 2 && boxes[i - 1].What == Unreadable::X;
      Require(alone || afterTheX, "at most one box for each coordinate of a line, X before Y");
    }
  }
  if (expected.ElemCount && *expected.ElemCount > capacity) {
    Require(elementBoxesBeyondTable == 4 * (*expected.ElemCount - capacity),
            "four corner boxes for every element line beyond the table");
  }
  if (expected.NodeLines > capacity) {
    Require(boxes.size() >= 2 && boxes[boxes.size() - 2].What == Unreadable::X &&
                boxes.back().What == Unreadable::Y,
            "the node beyond the table shows both coordinate boxes");
  }
}

// What a read may write into a store that was zeroed: the nodes and element rows of its lines,
// never the layered part.
void RequireOnlyTheLinesWritten(const ExpectedRead& expected, const MeshStore& store) {
  for (std::int32_t node = 1; node <= store.MaxNodes(); ++node) {
    Require(store.NodeY.At(node) == 0.0, "the depth of every read node is 0.0");
    Require(std::isfinite(store.NodeX.At(node)) && std::isfinite(store.NodeZ.At(node)),
            "every stored coordinate is finite");
    if (node > expected.NodeLines) {
      Require(store.NodeX.At(node) == 0.0 && store.NodeZ.At(node) == 0.0,
              "no node beyond the node lines is written");
    }
  }
  const std::int32_t elementLines = expected.ElemCount.value_or(0);
  for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
    for (std::int32_t row = 0; row <= store.MaxElems(); ++row) {
      if (slot <= 4 && row >= 1 && row <= elementLines) continue;
      Require(store.ElemNodes.At(slot, row) == 0, "only slots 1 to 4 of the element lines");
    }
  }
  Require(store.Node3DCount == 0 && store.Elem3DCount == 0, "the layered counts stay");
}

}  // namespace

void CheckPlaneDataRead(std::string_view input) {
  const auto [capacity, bytes] = TakeCapacity(input);
  const std::string file = ScratchFile("read.dtr");
  WriteBytes(file, bytes);
  const ExpectedRead expected = ExpectedReadOf(bytes, capacity);

  MeshStore& store = ScratchStore(capacity);
  const RecordedRead first = ReadRecorded(store, file);
  RequireReadOnFreshStore(expected, first, store);
  RequireBoxesInPlace(expected, first.Boxes, capacity);
  RequireOnlyTheLinesWritten(expected, store);

  const auto afterFirst = std::make_unique<MeshStore>(store);
  const RecordedRead second = ReadRecorded(store, file);
  Require(second.Failure == first.Failure, "a second read ends as the first");
  Require(second.Boxes == first.Boxes, "a second read shows the same boxes");
  Require(SameStore(store, *afterFirst), "a second read leaves the store as the first");
}

}  // namespace section3d::fuzzing
