/*
 * Checks how the plane data reader turns node and element lines into a mesh store, and what it
 * reports on the way. Most tests hand a text and a temporary folder to a helper that reads it into
 * a store, then compare the store, the information boxes (a line number and a message) and the
 * failure text. An unreadable number gives a box and the reading goes on; a structural fault gives
 * a failure text and ends it. Several tests read a second text into a filled store, because old
 * values that survive a read are part of what is checked. The last two tests cover the report on
 * misnumbered node lines and the counting of lines without a store.
 */
#include "mesh/formats/PlaneDataReader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mesh/text/TextFile.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
using tests::FreshStore;
using tests::InformationBox;
using tests::ReadText;
using tests::SameStore;
using tests::TemporaryFolder;
using tests::WriteBytes;

// Texts expected in the boxes. Y stands for a node line's second coordinate, which the store keeps
// in NodeZ; NodeY stays 0.
const std::string X(Messages::UnreadableX);
const std::string Y(Messages::UnreadableY);
const std::string Corner(Messages::UnreadableCorner);

// Five nodes, a quadrilateral and a triangle with a fourth corner of 0.
const char* const Example =
    "NODES\r\n1,0.0,0.0\r\n2,1.0,0.0\r\n3,1.0,-1.0\r\n4,0.0,-1.0\r\n5,2.0,-1.0\r\n"
    "ELEMENTS\r\n1,1,2,3,4\r\n2,2,5,3,0\r\n";

// Drops every CR and puts lineEnd in place of every LF, so the input must have an LF in each of
// its line ends: a lone CR would vanish and join two lines.
std::string WithLineEnds(std::string text, std::string_view lineEnd) {
  std::string converted;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      converted += lineEnd;
    } else {
      converted += c;
    }
  }
  return converted;
}

void ExpectExampleSection(const MeshStore& store) {
  EXPECT_EQ(store.NodeCount, 5);
  EXPECT_EQ(store.ElemCount, 2);
  const double x[] = {0.0, 1.0, 1.0, 0.0, 2.0};
  const double z[] = {0.0, 0.0, -1.0, -1.0, -1.0};
  for (std::int32_t n = 1; n <= 5; ++n) {
    EXPECT_EQ(store.NodeX.At(n), x[n - 1]) << n;
    EXPECT_EQ(store.NodeY.At(n), 0.0) << n;
    EXPECT_EQ(store.NodeZ.At(n), z[n - 1]) << n;
  }
  // At takes the slot first and the element second, both from 1, so this array is indexed the
  // other way round and from 0.
  const std::int32_t corners[2][4] = {{1, 2, 3, 4}, {2, 5, 3, 0}};
  for (std::int32_t e = 1; e <= 2; ++e) {
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(store.ElemNodes.At(slot, e), corners[e - 1][slot - 1]) << e << "/" << slot;
    }
  }
}

TEST(ReadPlaneData, ReadsTheExampleWithAnyLineEnds) {
  for (std::string_view lineEnd : {"\r\n", "\n", "\r"}) {
    for (bool endAfterLastLine : {true, false}) {
      TemporaryFolder folder;
      auto store = FreshStore();
      std::string text = WithLineEnds(Example, lineEnd);
      // Cuts one or two characters, as long as lineEnd is, so that the last element line runs up
      // to the end of the file.
      if (!endAfterLastLine) text.resize(text.size() - lineEnd.size());
      auto outcome = ReadText(*store, folder, text);
      EXPECT_TRUE(outcome.Boxes.empty());
      EXPECT_EQ(outcome.Failure, "");
      ExpectExampleSection(*store);
    }
  }
}

TEST(ReadPlaneData, ReadingTwiceLeavesTheSameStore) {
  TemporaryFolder folder;
  auto once = FreshStore();
  auto twice = FreshStore();
  ReadText(*once, folder, Example);
  ReadText(*twice, folder, Example);
  ReadText(*twice, folder, Example);
  // Counts that added up over reads, or values left from the first one, would make the stores
  // differ.
  EXPECT_TRUE(SameStore(*once, *twice));
}

TEST(ReadPlaneData, AnEmptyNameReadsNothing) {
  auto store = FreshStore();
  // A count other than the fresh one, so that clearing the store before looking at the name would
  // show.
  store->NodeCount = 7;
  auto before = *store;
  auto outcome = tests::ReadInto(*store, "");
  EXPECT_TRUE(outcome.Boxes.empty());
  EXPECT_EQ(outcome.Failure, "");
  EXPECT_TRUE(SameStore(*store, before));
}

TEST(ReadPlaneData, NumberTextsOfTheSharedRules) {
  TemporaryFolder folder;
  auto store = FreshStore();
  auto outcome = ReadText(*store, folder,
                          "NODES\n7,2.5,3.0\n2,1e3,1E\n3,+.5,.\n4,\"2.5\",\" -1 \"\n5,1,5\n"
                          "ELEMENTS\n1,$A,0x1F,-3,X1\n2,1,2,3\n3,3.0,1,2,3\n");
  EXPECT_EQ(store->NodeX.At(1), 2.5);
  EXPECT_EQ(store->NodeZ.At(1), 3.0);
  EXPECT_EQ(store->NodeX.At(2), 1000.0);
  EXPECT_EQ(store->NodeZ.At(2), 1.0);
  EXPECT_EQ(store->NodeX.At(3), 0.5);
  EXPECT_EQ(store->NodeZ.At(3), 0.0);
  EXPECT_EQ(store->NodeX.At(4), 2.5);
  EXPECT_EQ(store->NodeZ.At(4), -1.0);
  EXPECT_EQ(store->NodeX.At(5), 1.0);  // a decimal comma makes two fields
  EXPECT_EQ(store->NodeZ.At(5), 5.0);
  // Corners are stored as read, with no check against the node count: 10, 31 and -3 name none of
  // the five nodes.
  EXPECT_EQ(store->ElemNodes.At(1, 1), 10);
  EXPECT_EQ(store->ElemNodes.At(2, 1), 31);
  EXPECT_EQ(store->ElemNodes.At(3, 1), -3);
  EXPECT_EQ(store->ElemNodes.At(4, 1), 1);
  EXPECT_EQ(store->ElemNodes.At(1, 3), 0);  // 3.0 is no corner: the slot keeps its 0
  EXPECT_EQ(outcome.Boxes, (std::vector<InformationBox>{{9, Corner}, {10, Corner}}));
}

TEST(ReadPlaneData, UnreadableNumbersKeepTheOldValuesAndTheReadingGoesOn) {
  TemporaryFolder folder;
  auto store = FreshStore();
  ReadText(*store, folder, Example);
  // The second file: an empty node line, a node without Y, an overflowing X, an element with
  // three corners and an empty element line.
  auto outcome =
      ReadText(*store, folder, "NODES\n1,5,6\n\n3,7\n4,1e400,8\nELEMENTS\n1,4,3,2,1\n2,2,5,3\n\n");
  EXPECT_EQ(outcome.Boxes, (std::vector<InformationBox>{{3, X},
                                                        {3, Y},
                                                        {4, Y},
                                                        {5, X},
                                                        {8, Corner},
                                                        {9, Corner},
                                                        {9, Corner},
                                                        {9, Corner},
                                                        {9, Corner}}));
  EXPECT_EQ(store->NodeCount, 4);
  EXPECT_EQ(store->ElemCount, 3);
  EXPECT_EQ(store->NodeX.At(2), 1.0);  // the old node 2 of the first file
  EXPECT_EQ(store->NodeZ.At(2), 0.0);
  EXPECT_EQ(store->NodeX.At(3), 7.0);
  EXPECT_EQ(store->NodeZ.At(3), -1.0);
  EXPECT_EQ(store->NodeX.At(4), 0.0);
  EXPECT_EQ(store->NodeZ.At(4), 8.0);
  EXPECT_EQ(store->ElemNodes.At(4, 2), 0);  // slot 4 of the old element 2
  EXPECT_EQ(store->ElemNodes.At(1, 3), 0);
  EXPECT_EQ(store->NodeX.At(5), 2.0);  // beyond the new count: left as it was
}

TEST(ReadPlaneData, ASectionLineMustMatchExactly) {
  const char* const firstLines[] = {"NODES ", "nodes", "\xEF\xBB\xBFNODES", " NODES"};
  for (const char* first : firstLines) {
    TemporaryFolder folder;
    auto store = FreshStore();
    // A first line other than NODES is passed over, not read as an element. The two lines after it
    // become elements 1 and 2, so the first corner of element 1 is 2.
    auto outcome = ReadText(*store, folder, std::string(first) + "\n1,2,3,4,1\n2,1,2,3,0\n");
    EXPECT_EQ(store->NodeCount, 0) << first;
    EXPECT_EQ(store->ElemCount, 2) << first;
    EXPECT_EQ(store->ElemNodes.At(1, 1), 2) << first;
    EXPECT_TRUE(outcome.Boxes.empty()) << first;
  }
  // With "ELEMENTS " never matching, every later line is a node line.
  TemporaryFolder folder;
  auto store = FreshStore();
  EXPECT_EQ(ReadText(*store, folder, "NODES\n1,1,1\nELEMENTS \n1,1,1,1,1\n").Failure,
            "リストのインデックスが範囲を超えています (4)");
}

TEST(ReadPlaneData, StructuralFaultsEndTheReadAndLeaveWhatWasStored) {
  struct Case {
    const char* Name;
    std::string Text;
    const char* Message;
    std::int32_t NodeCount;  // afterwards; the store starts with the example section
  };
  // NodeCount is stored only once the node section has ended: ELEMENTS after one node gives 1, a
  // text that ends earlier keeps the old 5, and a missing header gives 0. No case gets through an
  // element, so ElemCount keeps its 2.
  const Case cases[] = {
      {"empty file", "", "リストのインデックスが範囲を超えています (0)", 5},
      {"only NODES", "NODES\r\n", "リストのインデックスが範囲を超えています (1)", 5},
      {"no ELEMENTS", "NODES\n1,9,9\n2,8,8\n", "リストのインデックスが範囲を超えています (3)", 5},
      {"ELEMENTS last", "NODES\n1,9,9\nELEMENTS\n", "リストのインデックスが範囲を超えています (3)",
       1},
      {"one line, no header", "1,1,2,3,4", "リストのインデックスが範囲を超えています (1)", 0},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    auto store = FreshStore();
    ReadText(*store, folder, Example);
    EXPECT_EQ(ReadText(*store, folder, c.Text).Failure, c.Message) << c.Name;
    EXPECT_EQ(store->NodeCount, c.NodeCount) << c.Name;
    EXPECT_EQ(store->ElemCount, 2) << c.Name;
    EXPECT_EQ(store->ElemNodes.At(1, 1), 1) << c.Name;
  }
  TemporaryFolder folder;
  auto store = FreshStore();
  // Read into a fresh store, so that the 8 can only come from the text that fails.
  ReadText(*store, folder, "NODES\n1,9,9\n2,8,8\n");
  EXPECT_EQ(store->NodeX.At(2), 8.0) << "nodes read before the failure stay written";
}

TEST(ReadPlaneData, AFileThatCannotBeOpenedChangesNothing) {
  TemporaryFolder folder;
  auto store = FreshStore();
  ReadText(*store, folder, Example);
  auto before = *store;
  std::string missing = folder.File("missing.dtr");
  // The system's own reason is part of the message, so the expected text takes it from strerror.
  EXPECT_EQ(tests::ReadInto(*store, missing).Failure,
            "ファイル \"" + missing + "\". " + std::strerror(ENOENT) + " は開けません");
  EXPECT_TRUE(SameStore(*store, before));
}

// Node n gets n.5 and -n, so a stored value tells which line it came from: node 2000 has an X of
// 2000.5.
std::string NodeLines(std::int32_t count) {
  std::string text;
  for (std::int32_t n = 1; n <= count; ++n) {
    text += std::to_string(n) + "," + std::to_string(n) + ".5,-" + std::to_string(n) + "\n";
  }
  return text;
}

TEST(ReadPlaneData, TheNodeTableHoldsTwoThousandNodes) {
  TemporaryFolder folder;
  auto store = FreshStore();
  auto full = ReadText(*store, folder, "NODES\n" + NodeLines(2000) + "ELEMENTS\n1,1,2,3,0\n");
  EXPECT_EQ(full.Failure, "");
  EXPECT_EQ(store->NodeCount, 2000);
  EXPECT_EQ(store->NodeX.At(2000), 2000.5);

  auto fresh = FreshStore();
  auto over = ReadText(*fresh, folder, "NODES\n" + NodeLines(2001) + "ELEMENTS\n1,1,2,3,0\n");
  EXPECT_EQ(over.Boxes, (std::vector<InformationBox>{{2002, X}, {2002, Y}}));
  EXPECT_EQ(over.Failure, Messages::RangeError);
  EXPECT_EQ(fresh->NodeX.At(2000), 2000.5);
  // The read fails before either count is stored, so both keep the fresh 0 although 2000 nodes
  // have been written.
  EXPECT_EQ(fresh->NodeCount, 0);
  EXPECT_EQ(fresh->ElemCount, 0);
  EXPECT_EQ(fresh->ElemNodes.At(1, 1), 0);
}

TEST(ReadPlaneData, ElementLinesBeyondTwoThousandAreCountedButNotStored) {
  TemporaryFolder folder;
  auto store = FreshStore();
  std::string text = "NODES\n1,0,0\n2,1,0\n3,1,1\nELEMENTS\n";
  for (int e = 1; e <= 2002; ++e) text += std::to_string(e) + ",1,2,3,0\n";
  auto outcome = ReadText(*store, folder, text);
  EXPECT_EQ(outcome.Failure, "");
  ASSERT_EQ(outcome.Boxes.size(), 8u);
  EXPECT_EQ(outcome.Boxes.front(), (InformationBox{2006, Corner}));
  EXPECT_EQ(outcome.Boxes.back(), (InformationBox{2007, Corner}));
  // ElemCount can thus exceed the number of elements whose corners are stored; a loop up to it
  // must allow for that.
  EXPECT_EQ(store->ElemCount, 2002);
  EXPECT_EQ(store->ElemNodes.At(3, 2000), 3);
}

// A node line's first field names the node that it is, or another: any integer of the integer
// rule, and a decimal number beyond 32 bits, which no node has, shown as the file writes it.
// What is no integer at all is not looked at.
TEST(ReadPlaneData, NodeLinesNumberedOtherwiseThanTheirPlace) {
  // The value is compared, not the spelling: +2 and $2 both match the second place. A number
  // within 32 bits is shown in decimal, 0x10 as 16, while a longer one keeps its sign and leading
  // zeros.
  const struct {
    const char* First;   // the second node line's first field
    const char* Number;  // what the report shows, or nothing for a line not counted
  } cases[] = {
      {"2", nullptr},
      {"+2", nullptr},
      {"$2", nullptr},
      {"7", "7"},
      {"0x10", "16"},
      {"-2147483648", "-2147483648"},
      {"2147483648", "2147483648"},
      {"-2147483649", "-2147483649"},
      {"99999999999", "99999999999"},
      {"+0099999999999", "+0099999999999"},
      {"\" -99999999999\"", "-99999999999"},  // quoted, after the blanks that the rule allows
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"$1FFFFFFFF", nullptr},  // hexadecimal beyond 32 bits is no integer
      {"\"99999999999 \"", nullptr},
      {"99999999999x", nullptr},
      {"1e11", nullptr},
      {"+", nullptr},
      {"\"\"", nullptr},
  };
  TemporaryFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First);
    const std::string file = folder.File("section.dtr");
    tests::WriteBytes(
        file, std::string("NODES\n1,0,0\n") + c.First + ",1,0\n3,1,1\nELEMENTS\n1,1,2,3,0\n");
    auto store = FreshStore();
    MisnumberedNodeLines misnumbered;
    // Called directly in order to pass the report; the empty callback drops the boxes.
    ReadPlaneData(
        *store, file, [](std::int32_t, std::string_view) {}, &misnumbered);
    // Counted or not, the line is node 2 all the same.
    EXPECT_EQ(store->NodeX.At(2), 1.0);
    if (c.Number == nullptr) {
      EXPECT_EQ(misnumbered.Count, 0);
      continue;
    }
    EXPECT_EQ(misnumbered.Count, 1);
    EXPECT_EQ(misnumbered.FirstLine, 3);
    EXPECT_EQ(misnumbered.FirstNumber, c.Number);
    EXPECT_EQ(misnumbered.FirstNode, 2);
  }
}

// The lines the reader takes for nodes and for elements, by the same rules as the read itself.
TEST(CountPlaneDataLines, TakesTheLinesAsTheReaderDoes) {
  // Without the NODES header, a later ELEMENTS is itself counted as an element line, which makes
  // three in the fifth text. A final line end adds no line, but an empty line before it does.
  const struct {
    const char* Text;
    std::int64_t NodeLines;
    std::int64_t ElementLines;
  } cases[] = {
      {"NODES\n1,0,0\n2,1,0\n3,0,1\nELEMENTS\n1,1,2,3,0\n", 3, 1},
      {"NODES\n1,0,0\n\n3,0,1\nELEMENTS\n1,1,2,3,0\n\n", 3, 2},  // empty lines count
      {"NODES\n1,0,0\n2,1,0\n", 2, 0},                           // no ELEMENTS
      {"NODES\n1,0,0\nELEMENTS", 1, 0},                          // ELEMENTS last
      {"nodes\n1,0,0\nELEMENTS\n1,1,1,1,0", 0, 3},               // no header: elements
      {"NODES", 0, 0},
      {"", 0, 0},
  };
  TemporaryFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    WriteBytes(folder.File("section.dtr"), c.Text);
    // Works on the loaded lines alone. A text without ELEMENTS, which ends a read with a failure,
    // simply gives 0 element lines here.
    const PlaneDataLineCounts counts = CountPlaneDataLines(LoadLines(folder.File("section.dtr")));
    EXPECT_EQ(counts.NodeLines, c.NodeLines);
    EXPECT_EQ(counts.ElementLines, c.ElementLines);
  }
}

}  // namespace
}  // namespace section3d
