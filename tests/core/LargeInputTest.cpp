// Plane-data files far beyond the store's 2000 nodes and elements: the read and the conversion
// end as they do for any file over the capacity, and nothing lands beyond the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "mesh/formats/PlaneDataReader.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
using tests::FreshStore;
using tests::TemporaryFolder;

// Large enough that a cost per line or per box shows, small enough for the sanitizer build;
// tools/measure-large-input takes the converter to a million element lines and 50 MB of nodes.
constexpr std::int32_t ElementLines = 250'000;
constexpr std::size_t NodeBytes = 12'500'000;

constexpr std::int32_t Capacity = MeshStore::DefaultCapacity;

struct Box {
  std::int32_t LineNumber;
  std::string_view Message;
};

// How a read ended. Its boxes are counted and checked one by one as they come, not kept: a file
// of a million element lines shows four million.
struct LargeRead {
  std::string Failure;
  std::int64_t Boxes = 0;
  std::int64_t WrongBoxes = 0;
  std::string FirstWrongBox;
};

// Reads the file into the store; expectedBox(b) is the box that the read should show as its
// b-th, counting from 0.
template <typename ExpectedBox>
LargeRead ReadLargeFile(MeshStore& store, const std::string& fileName, ExpectedBox expectedBox) {
  LargeRead read;
  read.Failure = FailureText([&] {
    ReadPlaneData(store, fileName, [&](std::int32_t lineNumber, std::string_view message) {
      const Box expected = expectedBox(read.Boxes);
      if ((lineNumber != expected.LineNumber || message != expected.Message) &&
          read.WrongBoxes++ == 0) {
        read.FirstWrongBox = "box " + std::to_string(read.Boxes) + " is line " +
                             std::to_string(lineNumber) + " \"" + std::string(message) + "\"";
      }
      ++read.Boxes;
    });
  });
  return read;
}

// A square of four nodes, then element line k with the corners k to k + 3, so that every stored
// row tells which line it came from.
std::string ElementFlood(std::int32_t elementLines) {
  std::string text = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,-1\r\n4,0,-1\r\nELEMENTS\r\n";
  text.reserve(text.size() + static_cast<std::size_t>(elementLines) * 32);
  for (std::int32_t k = 1; k <= elementLines; ++k) {
    text += std::to_string(k) + ',' + std::to_string(k) + ',' + std::to_string(k + 1) + ',' +
            std::to_string(k + 2) + ',' + std::to_string(k + 3) + "\r\n";
  }
  return text;
}

TEST(LargeInput, ElementLinesBeyondCapacityAreCountedNotStoredAndStopTheConversion) {
  TemporaryFolder folder;
  const std::string file = folder.File("flood.dtr");
  tests::WriteBytes(file, ElementFlood(ElementLines));
  auto store = FreshStore();

  // Element line k is line k + 6 of the file; every line after the 2000th shows four boxes.
  const LargeRead read = ReadLargeFile(*store, file, [](std::int64_t box) {
    return Box{static_cast<std::int32_t>(Capacity + 7 + box / 4), Messages::UnreadableCorner};
  });
  EXPECT_EQ(read.Failure, "");
  EXPECT_EQ(read.Boxes, 4 * std::int64_t{ElementLines - Capacity});
  EXPECT_EQ(read.WrongBoxes, 0) << read.FirstWrongBox;
  EXPECT_EQ(store->NodeCount, 4);
  EXPECT_EQ(store->ElemCount, ElementLines);

  std::int32_t wrongSlots = 0;
  for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
    wrongSlots += store->ElemNodes.At(slot, 0) != 0;
    for (std::int32_t e = 1; e <= Capacity; ++e) {
      const std::int32_t stored = slot <= 4 ? e + slot - 1 : 0;
      wrongSlots += store->ElemNodes.At(slot, e) != stored;
    }
  }
  EXPECT_EQ(wrongSlots, 0);

  // The first solid reaches row 1 + ElemCount, beyond the table, after its own upper corners.
  ExtrusionSettings settings;
  EXPECT_EQ(FailureText([&] { ExtrudeAndWrite(*store, settings, file, "1", "1.0"); }),
            Messages::RangeError);
  EXPECT_FALSE(std::filesystem::exists(folder.File("flood.TXT")));
  EXPECT_EQ(store->Node3DCount, 4);
  EXPECT_EQ(store->Elem3DCount, ElementLines);
  for (std::int32_t slot = 5; slot <= 8; ++slot) {
    EXPECT_EQ(store->ElemNodes.At(slot, 1), slot) << slot;
  }
}

// Node line k is "k,k.25,-k.5", up to the given size, then an element section.
std::string NodeFlood(std::size_t bytes) {
  std::string text = "NODES\r\n";
  text.reserve(bytes + 64);
  for (std::int32_t k = 1; text.size() < bytes; ++k) {
    const std::string number = std::to_string(k);
    text += number + ',' + number + ".25,-" + number + ".5\r\n";
  }
  return text + "ELEMENTS\r\n1,1,2,3,4\r\n";
}

TEST(LargeInput, NodeLinesBeyondCapacityEndTheReadAtTheFirstNodeTooMany) {
  TemporaryFolder folder;
  const std::string file = folder.File("flood.dtr");
  tests::WriteBytes(file, NodeFlood(NodeBytes));
  auto store = FreshStore();
  tests::SetSection(*store, {{5, 6}, {7, 8}, {9, 10}}, {{1, 2, 3, 0}, {3, 2, 1, 4}});
  store->ElemNodes.At(5, 1) = 11;
  store->Node3DCount = 9;
  store->Elem3DCount = 4;
  auto expected = std::make_unique<MeshStore>(*store);
  for (std::int32_t k = 1; k <= Capacity; ++k) {
    expected->NodeX.At(k) = k + 0.25;
    expected->NodeY.At(k) = 0.0;
    expected->NodeZ.At(k) = -(k + 0.5);
  }

  // Node line k is line k + 1 of the file: line 2002 is the first node too many.
  const LargeRead read = ReadLargeFile(*store, file, [](std::int64_t box) {
    if (box == 0) return Box{Capacity + 2, Messages::UnreadableX};
    if (box == 1) return Box{Capacity + 2, Messages::UnreadableY};
    return Box{0, "no further box"};
  });
  EXPECT_EQ(read.Failure, Messages::RangeError);
  EXPECT_EQ(read.Boxes, 2);
  EXPECT_EQ(read.WrongBoxes, 0) << read.FirstWrongBox;
  // Nodes 1 to 2000 written; both counts and every slot as the earlier read left them.
  EXPECT_TRUE(tests::SameStore(*store, *expected));
}

// The file's lines become the list's CR LF text in place; lines move by one byte for every
// lone CR or LF before them, by tens of thousands of bytes near the end of this file.
TEST(LargeInput, AWholeFileOfMixedLineEndsLoadsLineForLine) {
  constexpr std::int32_t LineCount = 100'000;
  const std::string_view lineEnds[] = {"\r\n", "\n", "\r"};  // no CR directly before an LF
  std::string file;
  std::string crLfText;
  auto lineText = [](std::int32_t j) {
    return std::string(static_cast<std::size_t>(j % 7), static_cast<char>('a' + j % 26));
  };
  for (std::int32_t j = 0; j < LineCount; ++j) {
    file += lineText(j);
    if (j + 1 < LineCount) file += lineEnds[j % 3];  // the last line without a line end
    crLfText += lineText(j) + "\r\n";
  }
  TemporaryFolder folder;
  tests::WriteBytes(folder.File("mixed.dtr"), file);

  const LineList lines = LoadLines(folder.File("mixed.dtr"));
  ASSERT_EQ(lines.Count(), static_cast<std::size_t>(LineCount));
  std::int32_t wrongLines = 0;
  for (std::int32_t j = 0; j < LineCount; ++j) wrongLines += lines.Line(j) != lineText(j);
  EXPECT_EQ(wrongLines, 0);
  EXPECT_TRUE(lines.Text() == crLfText);
}

}  // namespace
}  // namespace section3d
