// The shared tools that other tests and the fuzz checks rest their verdicts on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "testkit/CrLfLines.h"
#include "testkit/Failures.h"
#include "testkit/Stores.h"
#include "testkit/TemporaryFolder.h"
#include "testkit/WholeFile.h"

namespace section3d::testkit {
namespace {

struct StoreChange {
  const char* Name;
  void (*Apply)(MeshStore&);
};

// One change in each part of the store, at the ends of the tables, where a sweep that stops
// short or starts late misses it.
const StoreChange StoreChanges[] = {
    {"NegativeZero", [](MeshStore& s) { s.NodeX.At(1) = -0.0; }},
    {"LastNodeDepth", [](MeshStore& s) { s.NodeY.At(s.MaxNodes()) = 1e-300; }},
    {"LastNodeZ", [](MeshStore& s) { s.NodeZ.At(s.MaxNodes()) = -0.0; }},
    {"RowZero", [](MeshStore& s) { s.ElemNodes.At(1, 0) = 1; }},
    {"LastSlotOfLastRow", [](MeshStore& s) { s.ElemNodes.At(8, s.MaxElems()) = 1; }},
    {"NodeCount", [](MeshStore& s) { s.NodeCount = 1; }},
    {"ElemCount", [](MeshStore& s) { s.ElemCount = 1; }},
    {"Node3DCount", [](MeshStore& s) { s.Node3DCount = 1; }},
    {"Elem3DCount", [](MeshStore& s) { s.Elem3DCount = 1; }},
};

class SameStoreChange : public ::testing::TestWithParam<StoreChange> {};

TEST_P(SameStoreChange, TellsTheChangedStoreApart) {
  const auto fresh = FreshStore();
  auto changed = FreshStore();
  GetParam().Apply(*changed);
  EXPECT_FALSE(SameStore(*fresh, *changed));
  EXPECT_FALSE(SameStore(*changed, *fresh));
}

INSTANTIATE_TEST_SUITE_P(EveryPart, SameStoreChange, ::testing::ValuesIn(StoreChanges),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SameStore, TwoStoresWithTheSameBitsAreTheSameEvenWithANotANumber) {
  auto a = FreshStore();
  auto b = FreshStore();
  EXPECT_TRUE(SameStore(*a, *b));
  a->NodeZ.At(7) = b->NodeZ.At(7) = std::numeric_limits<double>::quiet_NaN();
  a->ElemNodes.At(3, 5) = b->ElemNodes.At(3, 5) = 42;
  EXPECT_TRUE(SameStore(*a, *b));
}

TEST(CrLfLines, CutsEveryLineWithoutItsEnd) {
  EXPECT_EQ(CrLfLines("", "f"), std::vector<std::string_view>{});
  EXPECT_EQ(CrLfLines("\r\n", "f"), std::vector<std::string_view>{""});
  EXPECT_EQ(CrLfLines("a b\r\n\r\nc\r\n", "f"), (std::vector<std::string_view>{"a b", "", "c"}));
}

TEST(CrLfLines, RequiresCrLfAtEveryEndAndNowhereElse) {
  for (std::string_view bytes : {"a\r\nb", "a\r", "a\nb\r\n", "a\rb\r\n", "a\r\r\n", "a\n\r\n"}) {
    try {
      CrLfLines(bytes, "x.TXT");
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(bytes);
    } catch (const PropertyViolation& violation) {
      EXPECT_TRUE(std::string_view(violation.what()).starts_with("x.TXT: "));
    }
  }
}

TEST(FailureOf, GivesTheProgramsFailureAndLetsEverythingElseEscape) {
  EXPECT_EQ(FailureOf([] { throw Failure("Range error"); }), "Range error");
  EXPECT_EQ(FailureOf([] {}), std::nullopt);
  EXPECT_EQ(FailureText([] {}), "");
  EXPECT_THROW(FailureOf([] { Require(false, "a property"); }), PropertyViolation);
  EXPECT_THROW(FailureOf([] { throw std::runtime_error("other"); }), std::runtime_error);
}

TEST(WholeFile, BytesGoAndComeBackUntranslated) {
  TemporaryFolder folder;
  const std::string bytes("\0\r\n\x1a\xff\n\r", 7);
  for (std::string_view written : {std::string_view(bytes), std::string_view()}) {
    WriteBytes(folder.File("f"), written);
    EXPECT_EQ(ReadBytes(folder.File("f")), written);
  }
  EXPECT_THROW(ReadBytes(folder.File("missing")), std::runtime_error);
  EXPECT_THROW(WriteBytes(folder.Path() / "missing" / "f", "x"), std::runtime_error);
}

TEST(TemporaryFolder, GoesWithEverythingInItEvenBehindAFolderWithoutRights) {
  std::filesystem::path path;
  {
    TemporaryFolder folder;
    path = folder.Path();
    std::filesystem::create_directories(path / "locked" / "inner");
    WriteBytes(path / "locked" / "inner" / "f", "x");
    ::chmod((path / "locked" / "inner").c_str(), 0);
    ::chmod((path / "locked").c_str(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScratchFile, EveryNameInOneFolderOfThisProcess) {
  const std::filesystem::path a = ScratchFile("a");
  EXPECT_EQ(a.parent_path(), std::filesystem::path(ScratchFile("b")).parent_path());
  EXPECT_TRUE(std::filesystem::is_directory(a.parent_path()));
  EXPECT_EQ(ScratchFile("a"), a);
}

}  // namespace
}  // namespace section3d::testkit
