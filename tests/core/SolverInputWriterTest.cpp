#include "mesh/formats/SolverInputWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "mesh/formats/GmshWriter.h"
#include "mesh/formats/VtkWriter.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::CrLfLines;
using tests::FailureText;
using tests::Fixture;
using tests::FreshStore;
using tests::ReadBytes;
using tests::SetSection;
using tests::TemporaryFolder;

// The lines of the solver input file that WriteSolverInput writes for the store.
std::vector<std::string> SolverLines(const MeshStore& store) {
  TemporaryFolder folder;
  WriteSolverInput(store, folder.File("section.dtr"));
  const std::string bytes = ReadBytes(folder.File("section.TXT"));
  const std::vector<std::string_view> lines = CrLfLines(bytes, "section.TXT");
  return {lines.begin(), lines.end()};
}

// The files written as their lines are made: a count beyond the store is the range error before
// the file is touched, as it was when each text was built whole before saving.
TEST(SolverInput, CountsBeyondTheStoreFailBeforeAnyFileIsTouched) {
  TemporaryFolder folder;
  for (bool nodes : {true, false}) {
    auto store = FreshStore(4);
    store->NodeCount = 4;
    store->ElemCount = 1;
    store->Node3DCount = nodes ? 5 : 4;
    store->Elem3DCount = nodes ? 0 : 5;
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"sec.TXT", [&] { WriteSolverInput(*store, folder.File("sec.dtr")); }},
        {"sec.vtu", [&] { WriteVtkUnstructuredGrid(*store, folder.File("sec.vtu")); }},
        {"sec.msh", [&] { WriteGmshMesh(*store, folder.File("sec.msh")); }},
    };
    for (const auto& [file, write] : writers) {
      tests::WriteBytes(folder.File(file), "earlier");
      EXPECT_EQ(FailureText(write), Messages::RangeError) << file;
      EXPECT_EQ(ReadBytes(folder.File(file)), "earlier") << file;
    }
  }
}

TEST(SolverInput, SquareIntoOneLayerMatchesTheReferenceFile) {
  TemporaryFolder folder;
  tests::WriteBytes(folder.File("sq.dtr"),
                    "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n");
  auto store = FreshStore();
  ASSERT_EQ(tests::ReadInto(*store, folder.File("sq.dtr")).Failure, "");
  ExtrusionSettings settings;
  ExtrudeAndWrite(*store, settings, folder.File("sq.dtr"), "1", "1.0");
  EXPECT_EQ(ReadBytes(folder.File("sq.TXT")), Fixture("sq.TXT"));
}

// Every line of the file has the byte count of the template, in CP932.
TEST(SolverInput, LineLengthsOfTheTemplate) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {2, -1}}, {{1, 2, 3, 4}, {4, 3, 5, 0}});
  ExtrudeLayers(*store, {2, 0.5});
  std::vector<std::string> lines = SolverLines(*store);
  std::vector<std::size_t> lengths = {58, 18, 5, 36, 79, 15, 0, 0, 0, 0, 0, 33, 10, 56};
  lengths.insert(lengths.end(), 4, 78);
  for (std::size_t length : {20, 20, 8, 65, 8, 25, 27, 55, 45, 5, 8, 40, 8, 60, 48}) {
    lengths.push_back(length);
  }
  lengths.insert(lengths.end(), 15, 65);
  lengths.insert(lengths.end(), 5, 0);
  ASSERT_EQ(lines.size(), 34u + 4u + 15u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), lengths[i]) << "line " << i + 1 << ": " << lines[i];
  }
  EXPECT_EQ(lines[15],
            "ELEM       2      4      3      5      9      8     10                6      1");
  EXPECT_EQ(lines[4].substr(0, 14), "     15      4");
}

TEST(SolverInput, EmptySlotsLeaveBlanksAndAreNotCounted) {
  auto store = FreshStore();
  store->Elem3DCount = 1;
  const std::int32_t slots[] = {3, 0, -7, 12, 1234567, 0, 0, 5};
  for (std::int32_t slot = 1; slot <= 8; ++slot) store->ElemNodes.At(slot, 1) = slots[slot - 1];
  EXPECT_EQ(SolverLines(*store).at(14), std::string("ELEM       1") + "      3" + "       " +
                                            "       " + "     12" + "1234567" + "       " +
                                            "       " + "      5" + "  4" + "      1");
}

TEST(SolverInput, ACornerNumberOfMoreThanSevenDigitsWidensItsElementLine) {
  auto store = FreshStore();
  store->Elem3DCount = 1;
  const std::int32_t slots[] = {1, 2, 3, 4, 12345678, 6, 7, 2147483647};
  for (std::int32_t slot = 1; slot <= 8; ++slot) store->ElemNodes.At(slot, 1) = slots[slot - 1];
  EXPECT_EQ(SolverLines(*store).at(14),
            "ELEM       1      1      2      3      412345678      6      72147483647  8      1");
}

TEST(SolverInput, NoLayersListsTheSectionOnly) {
  TemporaryFolder folder;
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, -1}}, {{1, 2, 3, 0}});
  ExtrusionSettings settings;
  ExtrudeAndWrite(*store, settings, folder.File("t.dtr"), "0", "");
  const std::string bytes = ReadBytes(folder.File("t.TXT"));
  auto lines = CrLfLines(bytes, "t.TXT");
  ASSERT_EQ(lines.size(), 34u + 3u);
  EXPECT_EQ(lines[4].substr(0, 14), "      3      0");
  EXPECT_EQ(lines[14].substr(0, 8), "#E-GROUP");
  EXPECT_EQ(lines[29], "NODE       1  1 0.00E+000 0.00E+000 0.00E+000      10.0       0.0");
  EXPECT_EQ(lines[31], "NODE       3    1.00E+000 0.00E+000-1.00E+000      10.0       0.0");
}

TEST(SolverInput, FileNameDropsTheLastFourBytesOfWholeCharacters) {
  struct Case {
    const char* Text;
    const char* Name;
  };
  const Case cases[] = {
      {"C:\\data\\sq.dtr", "C:\\data\\sq.TXT"},
      {"/home/user/sec.dtr", "/home/user/sec.TXT"},
      {"sec.d", "s.TXT"},
      {"abc", ".TXT"},
      {"", ".TXT"},
      {"断面.dtr", "断面.TXT"},
      {"断面", ".TXT"},     // four CP932 bytes
      {"a断面x", "a.TXT"},  // dropping x and 面 leaves half of 断: it goes whole
      {"ab断", ".TXT"},
      {"abｱcd", "a.TXT"},    // a half-width katakana is one byte
      {"x€.dtr", "x€.TXT"},  // no CP932 form: two bytes
      {"xyz€", "x.TXT"},
      {"ab\xff", ".TXT"},  // a stray byte counts as two
  };
  for (const Case& c : cases) EXPECT_EQ(SolverInputFileName(c.Text), c.Name) << c.Text;
}

TEST(SolverInput, SavingFailuresKeepTheLayeredMesh) {
  TemporaryFolder folder;
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, -1}}, {{1, 2, 3, 0}});
  ExtrusionSettings settings;
  std::string name = folder.File("missing/t.dtr");
  EXPECT_EQ(FailureText([&] { ExtrudeAndWrite(*store, settings, name, "2", "1"); }),
            "ファイル \"" + folder.File("missing/t.TXT") +
                "\". No such file or directory を作成できません");
  EXPECT_EQ(store->Node3DCount, 9);
  EXPECT_EQ(store->Elem3DCount, 2);

  tests::WriteBytes(folder.File("t.TXT"), "an older and much longer file than the new one");
  ExtrudeAndWrite(*store, settings, folder.File("t.dtr"), "1", "1");
  EXPECT_EQ(ReadBytes(folder.File("t.TXT")).substr(0, 9), "#\x8D\x73\x82\xCD\x8D\xED\x8F\x9C");
}

}  // namespace
}  // namespace section3d
