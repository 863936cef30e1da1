// The mesh's capacity given on the command line: every step stops at it exactly as at 2000.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::ReadBytes;
using tests::TemporaryFolder;
using tests::WriteBytes;

std::string Number(std::int64_t value) {
  return std::to_string(value);
}

// A section whose conversion needs exactly Capacity of the store in one step: it converts at
// that capacity and fails at one less with the range error, after the lines of Before (with
// CAPACITY standing for the capacity given).
struct CapacityCase {
  std::string Name;
  std::int32_t Capacity;
  std::string Section;
  std::vector<std::string> Options;
  std::string Warnings;      // on standard error at either capacity
  std::string Before;        // between the warnings and the range error, at one less
  std::string After;         // after the range error, at one less
  std::string Written = "";  // after the warnings where it fits: what the solver file's digits make
};

// n nodes in a zigzag along the X axis and one triangle of the first three corners given; the
// element lines beyond are repeats of it.
std::string NodesAndTriangles(std::int32_t nodes, std::int32_t triangles, std::int32_t third) {
  std::string text = "NODES\n";
  for (std::int32_t n = 1; n <= nodes; ++n) {
    text += Number(n) + "," + Number(n) + "," + Number(n % 2) + "\n";
  }
  text += "ELEMENTS\n";
  for (std::int32_t e = 1; e <= triangles; ++e)
    text += Number(e) + ",1,2," + Number(third) + ",0\n";
  return text;
}

// The read: a file of exactly Capacity nodes and element lines, converted into no layers. At one
// less the node beyond shows its two boxes, storing its depth is the range error, and the
// converter says which capacity reads the file.
CapacityCase ReadCase(std::int32_t capacity) {
  const std::string line = Number(capacity + 1);
  return {"read " + Number(capacity),
          capacity,
          capacity == 1 ? "NODES\n1,0,0\nELEMENTS\n1,1,1,1,0\n"
                        : NodesAndTriangles(capacity, capacity, capacity >= 3 ? 3 : 1),
          {"--layers", "0"},
          "",
          "sec.dtr:" + line + ": Ｘ座標が読めません\nsec.dtr:" + line + ": Ｙ座標が読めません\n",
          "section3d-convert: sec.dtr has " + Number(capacity) + " node lines and " +
              Number(capacity) + " element lines; the mesh holds " + Number(capacity - 1) +
              " of each; reading it needs --capacity " + Number(capacity) + "\n"};
}

const char* const Square = "NODES\n1,0,0\n2,1,0\n3,1,1\n4,0,1\nELEMENTS\n1,1,2,3,4\n";

// The extrusion: layers of the square that fill the nodes exactly. At one less the converter
// says what would have fitted, and that the capacity that fits is the one it needs.
CapacityCase SquareLayersCase(std::int32_t layers) {
  const std::int32_t capacity = 4 * (layers + 1);
  const std::int32_t most = (capacity - 1) / 4 - 1;
  return {"layers of the square " + Number(capacity),
          capacity,
          Square,
          {"--layers", Number(layers)},
          "",
          "",
          "section3d-convert: " + Number(layers) + " layers need " + Number(capacity) +
              " nodes and " + Number(layers + 1) + " element rows (" + Number(layers) +
              " solids and the rows of the layer after them); the mesh holds " +
              Number(capacity - 1) + " of each; this section fits at most " + Number(most) +
              (most == 1 ? " layer; " : " layers; ") + Number(layers) + " layers need --capacity " +
              Number(capacity) + "\n"};
}

// 9,999 layers of 1 m: past 1000 m the solver file's depths keep tens of metres, and says so.
CapacityCase DeepSquareLayersCase() {
  CapacityCase c = SquareLayersCase(9'999);
  c.Written =
      "section3d-convert: warning: sec.TXT: no volume at the three digits written in 8099 "
      "solids, written as they stand: 1001 (4001, 4002, 4003, 4004), 1002 (4005, 4006, 4007, "
      "4008), 1003 (4009, 4010, 4011, 4012), 1004 (4013, 4014, 4015, 4016), 1006 (4021, 4022, "
      "4023, 4024) and 8094 more\n"
      "section3d-convert: warning: sec.TXT: a volume changed by more than 1% at the three "
      "digits written in 900 solids, written as they stand: 1005 (4017, 4018, 4019, 4020), 1015 "
      "(4057, 4058, 4059, 4060), 1025 (4097, 4098, 4099, 4100), 1035 (4137, 4138, 4139, 4140), "
      "1045 (4177, 4178, 4179, 4180) and 895 more\n"
      "section3d-convert: warning: sec.TXT: each coordinate keeps three significant digits "
      "here; --precise writes as many as its ten columns hold, or move the section near the "
      "origin, give it in metres, and choose layers whose depths three digits hold\n";
  return c;
}

// The plot data: a triangle whose third corner lies beyond the three nodes, so that its upper
// corner is the capacity itself. The solver input takes it as it stands; the plot data
// stops at it.
CapacityCase PlotCase(std::int32_t capacity) {
  const std::int32_t third = capacity - 3;
  return {"plot data " + Number(capacity),
          capacity,
          NodesAndTriangles(3, 1, third),
          {"--plot", "sec.PLT"},
          "section3d-convert: warning: sec.TXT: corners outside nodes 1 to 6 in 1 solid, written "
          "as they stand: 1 (" +
              Number(third) + ", " + Number(capacity) + ")\n",
          "",
          ""};
}

// The element rows: a fan of 18 triangles over 16 nodes needs more rows than nodes.
CapacityCase RowsCase() {
  CapacityCase c = SquareLayersCase(3);
  c.Name = "rows of a fan";
  c.Capacity = 72;
  c.Section = NodesAndTriangles(16, 18, 3);
  c.After =
      "section3d-convert: 3 layers need 64 nodes and 72 element rows (54 solids and the rows "
      "of the layer after them); the mesh holds 71 of each; this section fits at most 2 "
      "layers; 3 layers need --capacity 72\n";
  return c;
}

tests::ProcessResult Convert(const TemporaryFolder& folder, std::vector<std::string> arguments) {
  arguments.push_back("sec.dtr");
  return tests::RunProcess(SECTION3D_CONVERT, arguments, folder.Path(), {});
}

TEST(ConvertCapacity, EachStepFitsTheCapacityExactlyAndFailsAtOneLess) {
  const std::vector<CapacityCase> cases = {
      ReadCase(1),         ReadCase(7),         ReadCase(2000),        ReadCase(40'000),
      SquareLayersCase(2), SquareLayersCase(3), SquareLayersCase(499), DeepSquareLayersCase(),
      RowsCase(),          PlotCase(10),        PlotCase(2000),        PlotCase(40'000)};
  for (const CapacityCase& c : cases) {
    TemporaryFolder folder;
    WriteBytes(folder.File("sec.dtr"), c.Section);
    std::vector<std::string> arguments = c.Options;
    arguments.insert(arguments.end(), {"--capacity", Number(c.Capacity)});
    auto fits = Convert(folder, arguments);
    EXPECT_EQ(fits.ExitStatus, 0) << c.Name;
    EXPECT_EQ(fits.Errors, c.Warnings + c.Written) << c.Name;
    const std::string solverInput = ReadBytes(folder.File("sec.TXT"));
    if (c.Capacity == 2000) {
      // The capacity given is the one the converter has without it: the same run, byte for
      // byte.
      std::filesystem::remove(folder.File("sec.TXT"));
      auto plain = Convert(folder, c.Options);
      EXPECT_EQ(plain.ExitStatus, 0) << c.Name;
      EXPECT_EQ(plain.Errors, c.Warnings + c.Written) << c.Name;
      EXPECT_EQ(ReadBytes(folder.File("sec.TXT")), solverInput) << c.Name;
    }
    if (c.Capacity == 1) continue;  // no capacity below 1

    std::filesystem::remove(folder.File("sec.TXT"));
    arguments.back() = Number(c.Capacity - 1);
    auto over = Convert(folder, arguments);
    EXPECT_EQ(over.ExitStatus, 1) << c.Name;
    EXPECT_EQ(over.Errors,
              c.Warnings + c.Before + "section3d-convert: 範囲チェックエラー.\n" + c.After)
        << c.Name;
    // Only the plot data fails after the solver input is written, as it stood at the capacity.
    EXPECT_EQ(std::filesystem::exists(folder.File("sec.TXT")), !c.Warnings.empty()) << c.Name;
    if (!c.Warnings.empty()) {
      EXPECT_EQ(ReadBytes(folder.File("sec.TXT")), solverInput) << c.Name;
    }
  }
}

}  // namespace
}  // namespace section3d
