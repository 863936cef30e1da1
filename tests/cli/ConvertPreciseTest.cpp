// section3d-convert's --precise and --nodes as a process: the solver file as the engineer drew it,
// and the map of its nodes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/Converter.h"
#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::Convert;
using tests::CrLfLines;
using tests::ProcessResult;
using tests::ReadBytes;
using tests::TemporaryFolder;
using tests::WriteBytes;

// A block of a levee in site coordinates, 2.245 m wide: at three digits its corners fall
// together.
const char* const SiteBlock =
    "NODES\r\n1,-35012.345,-12.5\r\n2,-35010.1,-12.5\r\n3,-35010.1,-10.25\r\n"
    "4,-35012.345,-10.25\r\nELEMENTS\r\n1,1,2,3,4\r\n";

// Only the coordinates' columns differ: every line keeps its place and its length, and every
// other byte of both files stays as the described file has it.
TEST(ConvertPrecise, WritesTheCoordinatesInTheirOwnColumns) {
  TemporaryFolder folder;
  WriteBytes(folder.File("site.dtr"), SiteBlock);
  const std::vector<std::string> settings = {"--layers", "2",        "--pitch", "0.25",
                                             "--plot",   "site.PLT", "site.dtr"};
  ProcessResult three = Convert(folder, settings);
  ASSERT_EQ(three.ExitStatus, 0);
  const std::string threeTextBytes = ReadBytes(folder.File("site.TXT"));
  const std::string threePlotBytes = ReadBytes(folder.File("site.PLT"));
  const std::vector<std::string_view> threeText = CrLfLines(threeTextBytes, "site.TXT");
  const std::vector<std::string_view> threePlot = CrLfLines(threePlotBytes, "site.PLT");
  EXPECT_NE(three.Errors.find("site.TXT: each coordinate keeps three significant digits here; "
                              "--precise writes as many as its ten columns hold"),
            std::string::npos)
      << three.Errors;

  std::vector<std::string> preciseSettings = settings;
  preciseSettings.insert(preciseSettings.begin(), "--precise");
  ProcessResult precise = Convert(folder, preciseSettings);
  ASSERT_EQ(precise.ExitStatus, 0);
  EXPECT_EQ(precise.Errors, "");
  const std::string textBytes = ReadBytes(folder.File("site.TXT"));
  const std::string plotBytes = ReadBytes(folder.File("site.PLT"));
  const std::vector<std::string_view> text = CrLfLines(textBytes, "site.TXT");
  const std::vector<std::string_view> plot = CrLfLines(plotBytes, "site.PLT");

  ASSERT_EQ(text.size(), threeText.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    ASSERT_EQ(text[i].size(), threeText[i].size()) << i;
    if (!text[i].starts_with("NODE ")) {
      EXPECT_EQ(text[i], threeText[i]);
      continue;
    }
    EXPECT_EQ(text[i].substr(0, 15), threeText[i].substr(0, 15));
    EXPECT_EQ(text[i].substr(45), threeText[i].substr(45));
  }
  const std::vector<std::string_view> nodeLines(text.end() - 5 - 12, text.end() - 5);
  EXPECT_EQ(nodeLines.front(), "NODE       1  1 -35012.35       0.0     -12.5      10.0       0.0");
  EXPECT_EQ(nodeLines[6], "NODE       7     -35010.1      0.25    -10.25      10.0       0.0");
  EXPECT_EQ(threeText[text.size() - 5 - 12],
            "NODE       1  1-3.50E+004 0.00E+000-1.25E+001      10.0       0.0");

  ASSERT_EQ(plot.size(), threePlot.size());
  for (std::size_t i = 0; i < plot.size(); ++i) EXPECT_EQ(plot[i].size(), threePlot[i].size());
  EXPECT_EQ(plot.front(), " -35012.35        0.0      -12.5");
}

TEST(ConvertNodes, TableOfEachNodeWithItsLineCoordinatesAndGroups) {
  TemporaryFolder folder;
  WriteBytes(
      folder.File("sq.dtr"),
      "NODES\r\n1,0,0\r\n2,1.125,0\r\n3,1.125,-0.1\r\n4,0,-0.1\r\nELEMENTS\r\n1,1,2,3,4\r\n");
  ProcessResult run = Convert(folder, {"--nodes", "sq.csv", "--pitch", "0.3", "sq.dtr"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  EXPECT_EQ(ReadBytes(folder.File("sq.csv")),
            "node,line,section_node,layer,x,y,z,groups\r\n"
            "1,31,1,0,0,0,0,Front;Outline 1 (nodes 1-4);Outline 4 (nodes 2-1)\r\n"
            "2,32,2,0,1.125,0,0,Front;Outline 3 (nodes 3-2);Outline 4 (nodes 2-1)\r\n"
            "3,33,3,0,1.125,0,-0.1,Front;Outline 2 (nodes 4-3);Outline 3 (nodes 3-2)\r\n"
            "4,34,4,0,0,0,-0.1,Front;Outline 1 (nodes 1-4);Outline 2 (nodes 4-3)\r\n"
            "5,35,1,1,0,0.3,0,Back;Outline 1 (nodes 1-4);Outline 4 (nodes 2-1)\r\n"
            "6,36,2,1,1.125,0.3,0,Back;Outline 3 (nodes 3-2);Outline 4 (nodes 2-1)\r\n"
            "7,37,3,1,1.125,0.3,-0.1,Back;Outline 2 (nodes 4-3);Outline 3 (nodes 3-2)\r\n"
            "8,38,4,1,0,0.3,-0.1,Back;Outline 1 (nodes 1-4);Outline 2 (nodes 4-3)\r\n");
  // The line named is the node's line of the solver file.
  const std::string solverBytes = ReadBytes(folder.File("sq.TXT"));
  const std::vector<std::string_view> solver = CrLfLines(solverBytes, "sq.TXT");
  EXPECT_TRUE(solver[36].starts_with("NODE       7 ")) << solver[36];

  // No solids: the section's nodes, in no group.
  ASSERT_EQ(Convert(folder, {"--layers", "0", "--nodes", "none.csv", "sq.dtr"}).ExitStatus, 0);
  EXPECT_EQ(ReadBytes(folder.File("none.csv")),
            "node,line,section_node,layer,x,y,z,groups\r\n1,30,1,0,0,0,0,\r\n"
            "2,31,2,0,1.125,0,0,\r\n3,32,3,0,1.125,0,-0.1,\r\n4,33,4,0,0,0,-0.1,\r\n");

  // The table is one of the outputs: it may not take another's file.
  ProcessResult clash = Convert(folder, {"--nodes", "sq.TXT", "sq.dtr"});
  EXPECT_EQ(clash.ExitStatus, 1);
  EXPECT_NE(clash.Errors.find("the node table (--nodes)"), std::string::npos) << clash.Errors;
}

}  // namespace
}  // namespace section3d
