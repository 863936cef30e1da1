#include "fuzz/ReadExpectation.h"

#include <algorithm>
#include <limits>

#include "fuzz/CheckSupport.h"
#include "mesh/formats/PlaneDataReader.h"
#include "mesh/texts/Messages.h"

namespace section3d::fuzzing {

ExpectedRead ExpectedReadOf(std::string_view fileBytes, std::int32_t capacity) {
  const std::vector<std::string_view> lines = TextLines(fileBytes);
  Require(lines.size() < std::numeric_limits<std::int32_t>::max(), "fewer lines than 2^31");
  ExpectedRead expected;
  expected.LineCount = static_cast<std::int32_t>(lines.size());
  if (lines.empty()) {
    expected.Failure = Messages::ListIndexOutOfBounds(0);
    return expected;
  }
  if (lines[0] == "NODES") {
    auto elements = std::find(lines.begin() + 1, lines.end(), "ELEMENTS");
    expected.NodeLines = static_cast<std::int32_t>(elements - lines.begin() - 1);
    if (expected.NodeLines > capacity) {
      expected.NodeLines = capacity + 1;  // the read stops at the node beyond
      expected.Failure = std::string(Messages::RangeError);
      return expected;
    }
    if (elements == lines.end()) {
      expected.Failure = Messages::ListIndexOutOfBounds(expected.LineCount);
      return expected;
    }
    expected.FirstElementLine = expected.NodeLines + 2;
  }
  expected.NodeCount = expected.NodeLines;
  if (expected.FirstElementLine >= expected.LineCount) {
    expected.Failure = Messages::ListIndexOutOfBounds(expected.LineCount);
    return expected;
  }
  expected.ElemCount = expected.LineCount - expected.FirstElementLine;
  return expected;
}

RecordedRead ReadRecorded(MeshStore& store, const std::string& file) {
  RecordedRead read;
  read.Failure = FailureOf([&] {
    ReadPlaneData(store, file, [&](std::int32_t lineNumber, std::string_view message) {
      Unreadable what = Unreadable::Corner;
      if (message == Messages::UnreadableX) {
        what = Unreadable::X;
      } else if (message == Messages::UnreadableY) {
        what = Unreadable::Y;
      } else {
        Require(message == Messages::UnreadableCorner, "a box shows one of the three texts");
      }
      read.Boxes.push_back({lineNumber, what});
    });
  });
  return read;
}

void RequireReadOnFreshStore(const ExpectedRead& expected, const RecordedRead& read,
                             const MeshStore& store) {
  Require(read.Failure == expected.Failure, "the read ends as the structure of its lines decides");
  Require(store.NodeCount >= 0 && store.NodeCount <= store.MaxNodes() && store.ElemCount >= 0,
          "the section's counts stay within what the store allows");
  Require(store.NodeCount == expected.NodeCount.value_or(0), "the node count of the read");
  Require(store.ElemCount == expected.ElemCount.value_or(0), "the element count of the read");
}

}  // namespace section3d::fuzzing
