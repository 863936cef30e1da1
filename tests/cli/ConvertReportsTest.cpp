// section3d-convert as a process: what it refuses to overwrite, how it reports faulty solids and
// what does not fit, the user's language, and layers of their own thickness.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/Converter.h"
#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::Convert;
using tests::ConvertUnder;
using tests::CrLfLines;
using tests::ProcessResult;
using tests::ReadBytes;
using tests::Square;
using tests::TemporaryFolder;
using tests::WriteBytes;

std::string Example(const std::string& name) {
  // SECTION3D_EXAMPLES is a path compiled into the test, so the examples are found whatever folder
  // the test runs in.
  return ReadBytes(std::filesystem::path(SECTION3D_EXAMPLES) / name);
}

// The X of node 1 is the letter x, which the reader reports with a line of its own. A test that
// expects only the refusal on standard error therefore also proves that the section had not been
// read by then.
const char* const UnreadableX =
    "NODES\r\n1,x,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";

TEST(ConvertRefuses, ToWriteOverTheFileJustRead) {
  // Target is the name the refusal shows. Folder steps are taken out of it, so ./sub/../sec.dtr is
  // shown as sec.dtr, while a link keeps its own name, link.msh, and the letters stay as typed,
  // SEC.DTR, though the file read is sec.dtr.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Target;
  } cases[] = {
      {"the solver file converted by mistake", {"sec.TXT"}, "sec.TXT"},
      {"the plot data named as the section", {"--plot", "sec.dtr", "sec.dtr"}, "sec.dtr"},
      {"another spelling of the same file", {"--vtu", "./sub/../sec.dtr", "sec.dtr"}, "sec.dtr"},
      {"a link to the section", {"--msh", "link.msh", "sec.dtr"}, "link.msh"},
      {"a hard link to the section", {"--plot", "hard.PLT", "sec.dtr"}, "hard.PLT"},
      {"the group list named as the section", {"--groups", "sec.dtr", "sec.dtr"}, "sec.dtr"},
      // Another file here, the section itself on a FAT stick or a Windows share.
      {"the plot data named as the section in capitals",
       {"--plot", "SEC.DTR", "sec.dtr"},
       "SEC.DTR"},
      {"the groups in other letters' case through a folder",
       {"--groups", "sub/../Sec.Dtr", "sec.dtr"},
       "Sec.Dtr"},
      {"a section whose solver file differs in case alone", {"low.txt"}, "low.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TemporaryFolder folder;
    // A path such as ./sub/../sec.dtr can be opened on a POSIX system only when sub exists, so
    // without this folder the spelling would not reach the section at all.
    std::filesystem::create_directory(folder.Path() / "sub");
    // Read, either would print a line for its unreadable X: the refusal comes before the read.
    WriteBytes(folder.File("sec.dtr"), UnreadableX);
    // The solver file takes the section's name with the extension .TXT. Given sec.TXT as the
    // section, the converter would therefore write over that very file, and given low.txt it would
    // write low.TXT, the same file wherever case does not count.
    WriteBytes(folder.File("sec.TXT"), UnreadableX);
    WriteBytes(folder.File("low.txt"), UnreadableX);
    // The link's target is relative to the folder the link lies in, so it reaches the section
    // whatever the temporary folder is called. The hard link on the next line has no target to
    // follow: it is a second name of the same file, which comparing resolved paths cannot tell.
    std::filesystem::create_symlink("sec.dtr", folder.Path() / "link.msh");
    std::filesystem::create_hard_link(folder.Path() / "sec.dtr", folder.Path() / "hard.PLT");
    // Taken after the links are made, so that a difference later on can only come from the run.
    const auto before = tests::FolderEntries(folder);
    ProcessResult run = Convert(folder, c.Arguments);
    EXPECT_EQ(run.ExitStatus, 1);
    // The whole of standard error is compared, not a part of it: a line of the reader before the
    // refusal would fail the test as well.
    EXPECT_EQ(run.Errors, "section3d-convert: ファイル \"" + folder.File(c.Target) +
                              "\" は読み込んだファイルなので上書きできません.\n");
    // Nothing written: the section and the solver file as they were, and nothing new.
    EXPECT_EQ(tests::FolderEntries(folder), before);
  }
}

// Every file that a conversion writes is told apart from the section and from the others however
// it is spelled; nothing is read or written when two of them meet. sec.TXT stands for an earlier
// solver file, a.vtu for an earlier export.
TEST(ConvertRefuses, OutputsThatMeetEachOther) {
  const std::string solver = "the solver input file";
  // First and Second follow the converter's own order of outputs, not that of the arguments: --msh
  // m --vtu m names the VTK grid first. Target is the name given for Second, with folder steps
  // taken out but a linked folder kept, as in linked/E.VTU. So for dangling.vtu and new.msh the
  // message shows new.msh.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Target;
    std::string First;
    std::string Second;
  } cases[] = {
      {"the groups named as the solver file",
       {"--groups", "./sec.TXT"},
       "sec.TXT",
       solver,
       "the boundary groups (--groups)"},
      {"through a folder and back",
       {"--msh", "sub/../sec.TXT"},
       "sec.TXT",
       solver,
       "the Gmsh mesh (--msh)"},
      {"the plot data by its whole path",
       {"--plot", "<folder>/sec.TXT"},
       "sec.TXT",
       solver,
       "the plot data (--plot)"},
      {"a link to the solver file",
       {"--vtu", "link.vtu"},
       "link.vtu",
       solver,
       "the VTK grid (--vtu)"},
      {"a hard link to the solver file",
       {"--msh", "hard.msh"},
       "hard.msh",
       solver,
       "the Gmsh mesh (--msh)"},
      {"two exports under one new name",
       {"--msh", "m", "--vtu", "m"},
       "m",
       "the VTK grid (--vtu)",
       "the Gmsh mesh (--msh)"},
      {"two exports under one existing name",
       {"--vtu", "a.vtu", "--groups", "sub/../a.vtu"},
       "a.vtu",
       "the VTK grid (--vtu)",
       "the boundary groups (--groups)"},
      {"the plot data's extension added",
       {"--plot", "p", "--vtu", "p.PLT"},
       "p.PLT",
       "the plot data (--plot)",
       "the VTK grid (--vtu)"},
      {"a link to a file not made yet",
       {"--vtu", "dangling.vtu", "--msh", "new.msh"},
       "new.msh",
       "the VTK grid (--vtu)",
       "the Gmsh mesh (--msh)"},
      {"a new file through a linked folder",
       {"--vtu", "linked/n.vtu", "--groups", "sub/n.vtu"},
       "sub/n.vtu",
       "the VTK grid (--vtu)",
       "the boundary groups (--groups)"},
      // Names that one file answers to on a FAT stick or a Windows share.
      {"two new names that differ in case alone",
       {"--msh", "m.msh", "--vtu", "M.MSH"},
       "m.msh",
       "the VTK grid (--vtu)",
       "the Gmsh mesh (--msh)"},
      {"the groups named as the solver file in small letters",
       {"--groups", "sec.txt"},
       "sec.txt",
       solver,
       "the boundary groups (--groups)"},
      {"an existing export in capitals through a linked folder",
       {"--vtu", "sub/e.vtu", "--groups", "linked/E.VTU"},
       "linked/E.VTU",
       "the VTK grid (--vtu)",
       "the boundary groups (--groups)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "sub");
    // Read, the section would print a line for its unreadable X: the refusal comes first.
    WriteBytes(folder.File("sec.dtr"), UnreadableX);
    // This has to be written before the hard link below is made, since a hard link needs an
    // existing file, while a symbolic link can be made to a name that does not exist.
    WriteBytes(folder.File("sec.TXT"), "old solver file");
    WriteBytes(folder.File("a.vtu"), "old export");
    std::filesystem::create_symlink("sec.TXT", folder.Path() / "link.vtu");
    std::filesystem::create_hard_link(folder.Path() / "sec.TXT", folder.Path() / "hard.msh");
    // new.msh does not exist, so the link leads nowhere yet. Writing through it would create
    // new.msh, which is why it meets --msh new.msh although there is no file so far whose identity
    // could be compared.
    std::filesystem::create_symlink("new.msh", folder.Path() / "dangling.vtu");
    // With this link linked/n.vtu and sub/n.vtu are one place. As n.vtu is not there yet, the two
    // names can be matched only through their folders.
    std::filesystem::create_symlink("sub", folder.Path() / "linked");
    WriteBytes(folder.File("sub/e.vtu"), "old export");
    std::vector<std::string> arguments = c.Arguments;
    // The folder's path is known only once the folder is made, so the table holds "<folder>/" in
    // its place. That mark is 9 characters long, and what follows it is the file's name:
    // "<folder>/sec.TXT" becomes the whole path of sec.TXT.
    for (std::string& argument : arguments) {
      if (argument.starts_with("<folder>/")) argument = folder.File(argument.substr(9));
    }
    arguments.push_back("sec.dtr");
    const auto before = tests::FolderEntries(folder);
    ProcessResult run = Convert(folder, arguments);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Errors, "section3d-convert: file \"" + folder.File(c.Target) +
                              "\" would receive both " + c.First + " and " + c.Second +
                              "; give each output a file of its own.\n");
    // The links and the earlier files must be as they were too: a check made only when the second
    // output is opened would already have changed something here.
    EXPECT_EQ(tests::FolderEntries(folder), before);
  }

  // The same in Japanese, and an output named as the section keeps the refusal it had.
  TemporaryFolder folder;
  // From here on the section is one that can be read, and it is the names alone that stop the run.
  WriteBytes(folder.File("sec.dtr"), Square);
  EXPECT_EQ(
      ConvertUnder("ja_JP.UTF-8", folder, {"--plot", "m", "--msh", "m.PLT", "sec.dtr"}).Errors,
      "section3d-convert: ファイル \"" + folder.File("m.PLT") +
          "\" にプロットデータ (--plot)とGmsh のメッシュ (--msh)の両方を書き込むことになり"
          "ます。出力ごとに別のファイルを指定してください.\n");
  // No two outputs meet here, since m.vtu and sec.dtr are different files. The Gmsh mesh meets the
  // section, and the message for that is the one about the file just read, not the one about two
  // outputs.
  ProcessResult input = Convert(folder, {"--vtu", "m.vtu", "--msh", "./sec.dtr", "sec.dtr"});
  EXPECT_EQ(input.ExitStatus, 1);
  EXPECT_EQ(input.Errors, "section3d-convert: ファイル \"" + folder.File("sec.dtr") +
                              "\" は読み込んだファイルなので上書きできません.\n");
}

// A grid of 10 x 3 nodes whose 18 quadrilaterals name a node 0 in every other one, and one
// triangle written with its third corner repeated.
std::string FaultySection() {
  std::string text = "NODES\n";
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 10; ++column) {
      // Nodes are numbered from 1 along each row, ten to a row: row 1, column 0 is node 11 at (0,
      // -1), and the last one is node 30 at (9, -2).
      text += std::to_string(row * 10 + column + 1) + "," + std::to_string(column) + "," +
              std::to_string(-row) + "\n";
    }
  }
  text += "ELEMENTS\n";
  int element = 0;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 9; ++column) {
      // The corners are a, b, a + 11 and a + 10, where b should be the node to the right of a. Row
      // 0, column 1 gives 2, 3, 13, 12.
      int a = row * 10 + column + 1;
      // element still holds the number of elements written before this one, so an even value means
      // an odd element number. Elements 1, 3, 5 and so on to 17 get the 0, which makes 9 of the
      // 18. The count runs on over the rows, so row 1 begins with element 10, a good one.
      int b = element % 2 == 0 ? 0 : a + 1;
      text += std::to_string(++element) + "," + std::to_string(a) + "," + std::to_string(b) + "," +
              std::to_string(a + 11) + "," + std::to_string(a + 10) + "\n";
    }
  }
  // Element 19 repeats node 12 where a triangle would have 0 as its fourth corner. It is counted
  // as a fault of its own kind, not as a triangle.
  text += std::to_string(++element) + ",1,2,12,12\n";
  return text;
}

// One layer is made, as no option asks for more, so the 30 nodes of the section become 60. A
// solid's upper corners are its lower ones plus 30: the repeated 12 also shows as 42, while a
// corner of 0 has 30 above it, which lies inside 1 to 60, so only the 0 is listed.
TEST(ConvertReports, EachKindOfFaultInOneLinePerFile) {
  TemporaryFolder folder;
  WriteBytes(folder.File("grid.dtr"), FaultySection());
  ProcessResult run = Convert(folder, {"--msh", "grid.msh", "grid.dtr"});
  EXPECT_EQ(run.ExitStatus, 0);
  // These pieces are shared because both files name the same solids and differ only in what was
  // done with them: the solver file keeps a solid with a corner outside, the Gmsh mesh leaves it
  // out. Five solids are named, and the other 4 of the 9 are only counted.
  const std::string outside = "corners outside nodes 1 to 60 in 9 solids";
  const std::string first = ": 1 (0), 3 (0), 5 (0), 7 (0), 9 (0) and 4 more";
  const std::string repeated = "repeated corners in 1 solid";
  EXPECT_EQ(run.Errors,
            "section3d-convert: warning: grid.TXT: " + outside + ", written as they stand" + first +
                "\nsection3d-convert: warning: grid.TXT: " + repeated +
                ", written as they stand: 19 (12, 42)\n"
                "section3d-convert: warning: grid.msh: " +
                outside + ", left out" + first + "\nsection3d-convert: warning: grid.msh: " +
                repeated + ", written as degenerate cells: 19 (12, 42)\n" +
                "section3d-convert: warning: grid.msh: solids that are not proper elements add "
                "no face to the boundary groups\n");
}

// The embankment's outline: its base, the right end, the ground downstream, the downstream
// slope, the crest, the upstream slope, the ground upstream and the left end; each group's nodes
// through the two layers in the solver file's numbering (43 nodes a layer).
TEST(ConvertGroups, ListTheSolverFilesNodesOfEachGroup) {
  TemporaryFolder folder;
  WriteBytes(folder.File("embankment.dtr"), Example("embankment.dtr"));
  ProcessResult run =
      Convert(folder, {"--layers", "2", "--groups", "embankment.groups", "embankment.dtr"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Errors, "");
  // Builds one line of the list as the converter writes it: the name, then a tab before each node
  // number, then CR LF. The numbers have to be passed in rising order, because the file is
  // compared byte for byte.
  auto line = [](std::string name, std::vector<std::int32_t> nodes) {
    for (std::int32_t node : nodes) {
      name += '\t';
      name += std::to_string(node);
    }
    return name + "\r\n";
  };
  std::vector<std::int32_t> front, back;
  for (std::int32_t n = 1; n <= 43; ++n) {
    front.push_back(n);
    // Two layers have three planes of 43 nodes, so the back plane begins after 2 x 43 = 86 nodes:
    // node 1 of the section is node 87 there.
    back.push_back(n + 86);
  }
  // The base runs along nodes 1 to 11 of the section, which gives 1 to 11, 44 to 54 and 87 to 97.
  // Taking the planes one after the other keeps the numbers rising.
  std::vector<std::int32_t> base;
  for (std::int32_t layer = 0; layer < 3; ++layer) {
    for (std::int32_t n = 1; n <= 11; ++n) base.push_back(layer * 43 + n);
  }
  // Each outline begins at the node where the one before ended, and that corner node is in both:
  // node 11 closes Outline 1 and opens Outline 2. The name gives the ends in the order the outline
  // is followed, the list gives the numbers rising, so "nodes 33-30" lists 30, 31, 32, 33.
  EXPECT_EQ(
      ReadBytes(folder.File("embankment.groups")),
      line("Front", front) + line("Back", back) + line("Outline 1 (nodes 1-11)", base) +
          line("Outline 2 (nodes 11-33)", {11, 22, 33, 54, 65, 76, 97, 108, 119}) +
          line("Outline 3 (nodes 33-30)", {30, 31, 32, 33, 73, 74, 75, 76, 116, 117, 118, 119}) +
          line("Outline 4 (nodes 30-43)", {30, 38, 43, 73, 81, 86, 116, 124, 129}) +
          line("Outline 5 (nodes 43-39)",
               {39, 40, 41, 42, 43, 82, 83, 84, 85, 86, 125, 126, 127, 128, 129}) +
          line("Outline 6 (nodes 39-26)", {26, 34, 39, 69, 77, 82, 112, 120, 125}) +
          line("Outline 7 (nodes 26-23)", {23, 24, 25, 26, 66, 67, 68, 69, 109, 110, 111, 112}) +
          line("Outline 8 (nodes 23-1)", {1, 12, 23, 44, 55, 66, 87, 98, 109}));

  // Faulty solids add no node, and the list says so; no layers, no groups.
  WriteBytes(folder.File("grid.dtr"), FaultySection());
  // Standard error also holds the lines about the solver file's faulty solids, so only its end is
  // compared here.
  ProcessResult faulty = Convert(folder, {"--groups", "grid.groups", "grid.dtr"});
  EXPECT_TRUE(
      faulty.Errors.ends_with("section3d-convert: warning: grid.groups: solids that are "
                              "not proper elements add no face to the boundary groups\n"))
      << faulty.Errors;
  // Node 1 belongs to just two elements: number 1, which has a corner of 0, and number 19, which
  // repeats a corner. Neither adds a face, so node 1 may stand in no group. The tabs on both sides
  // keep the search from finding the 1 inside 11 or 21.
  EXPECT_EQ(ReadBytes(folder.File("grid.groups")).find("\t1\t"), std::string::npos);
  ASSERT_EQ(
      Convert(folder, {"--layers", "0", "--groups", "none.groups", "embankment.dtr"}).ExitStatus,
      0);
  // The file asked for is still made without any layers, only empty.
  EXPECT_EQ(ReadBytes(folder.File("none.groups")), "");
}

// A pitch of 0 is accepted and the files are written. The flatness is the fault of the pitch and
// touches all solids alike, so each file gets one line with their count instead of a list of solid
// numbers.
TEST(ConvertReports, FlatSolidsAtAPitchOfZero) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sq.dtr"), Square);
  ProcessResult run =
      Convert(folder, {"--layers", "3", "--pitch", "0", "--vtu", "sq.vtu", "sq.dtr"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Errors,
            "section3d-convert: warning: sq.TXT: every solid is flat at a pitch of 0 (3 solids)\n"
            "section3d-convert: warning: sq.vtu: every solid is flat at a pitch of 0 (3 solids)\n");
}

// nodes in a zigzag along the X axis, and triangles of three nodes after each other written with a
// fourth corner of 0.
std::string ZigzagTriangles(int nodes, int triangles) {
  std::string text = "NODES\n";
  for (int n = 1; n <= nodes; ++n) {
    // Y goes 1, 0, 1, 0 from node to node, so three nodes in a row are never on one line and the
    // triangles have an area.
    text += std::to_string(n) + "," + std::to_string(n) + "," + std::to_string(n % 2) + "\n";
  }
  text += "ELEMENTS\n";
  for (int e = 1; e <= triangles; ++e) {
    // The first corner goes round from 1 to nodes - 2, which keeps the third, a + 2, within the
    // nodes. With 1685 nodes, triangle 1683 begins at node 1683, and triangle 1684 begins at node
    // 1 again. The function needs at least 3 nodes: with 2 the division would be by zero.
    const int a = (e - 1) % (nodes - 2) + 1;
    text += std::to_string(e) + "," + std::to_string(a) + "," + std::to_string(a + 1) + "," +
            std::to_string(a + 2) + ",0\n";
  }
  return text;
}

// After the range error of the extrusion, what the layers need, what fits, and the --capacity
// that holds the layers asked for, which then converts them; in English and in Japanese.
TEST(ConvertReports, WhatWouldFitAfterARangeError) {
  // The numbers in the table come from two products. Nodes are (layers + 1) times the section's
  // nodes, and rows are (layers + 1) times its elements; the capacity needed is the larger of the
  // two. The embankment has 43 nodes and 32 elements, so 46 layers need 47 x 43 = 2021 nodes and
  // 47 x 32 = 1504 rows, while 45 layers need 46 x 43 = 1978 nodes, which still fits in 2000.
  TemporaryFolder folder;
  WriteBytes(folder.File("embankment.dtr"), Example("embankment.dtr"));
  // One triangle in one layer needs 2 x 3 = 6 nodes and 2 x 1 = 2 rows, so a capacity of 5 is just
  // one too small.
  WriteBytes(folder.File("tri.dtr"), ZigzagTriangles(3, 1));
  // Element lines beyond the capacity: the reader shows 20 of their corners and goes on.
  WriteBytes(folder.File("big.dtr"), ZigzagTriangles(1685, 3226));
  std::string corners;
  for (int line = 3688; line <= 3692; ++line) {
    for (int corner = 0; corner < 4; ++corner) {
      corners += "big.dtr:" + std::to_string(line) + ": 囲みが読めません\n";
    }
  }
  // Ends with the program's name for the line after the error, so the texts in the table begin
  // with their first word.
  const std::string rangeError = "section3d-convert: 範囲チェックエラー.\nsection3d-convert: ";
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string English;  // after what the reader showed and the range error
    std::string Japanese;
    // Empty for 300000 layers: they need 300001 x 43 = 12900043 nodes, more than the highest
    // capacity of 9999999, so there is no second run to try.
    std::string Fits;       // the capacity said, or nothing
    std::string Read = "";  // what the reader showed, in English and in Japanese
    std::string ReadJapanese = "";
  } cases[] = {
      {"the embankment in more layers than fit",
       {"--layers", "46", "embankment.dtr"},
       "46 layers need 2021 nodes and 1504 element rows (1472 solids and the rows of the layer "
       "after them); the mesh holds 2000 of each; this section fits at most 45 layers; 46 layers "
       "need --capacity 2021",
       "46 層には節点 2021 個と要素行 1504 行（立体 1472 個の行と、最後の層の上面に使う 1 層分"
       "の行）が必要ですが、メッシュに入るのはそれぞれ 2000 までです。この断面で収まるのは 45 層"
       "までです。この断面を 46 層にするには --capacity 2021 が必要です",
       "2021"},
      {"heights count their layers alike",
       {"--heights", "1*40,2*6", "embankment.dtr"},
       "46 layers need 2021 nodes and 1504 element rows (1472 solids and the rows of the layer "
       "after them); the mesh holds 2000 of each; this section fits at most 45 layers; 46 layers "
       "need --capacity 2021",
       "46 層には節点 2021 個と要素行 1504 行（立体 1472 個の行と、最後の層の上面に使う 1 層分"
       "の行）が必要ですが、メッシュに入るのはそれぞれ 2000 までです。この断面で収まるのは 45 層"
       "までです。この断面を 46 層にするには --capacity 2021 が必要です",
       "2021"},
      {"more element lines than the capacity",
       {"big.dtr"},
       "1 layer needs 3370 nodes and 6452 element rows (3226 solids and the rows of the layer "
       "after them); the mesh holds 2000 of each; no layer of this section fits; 1 layer needs "
       "--capacity 6452",
       "1 層には節点 3370 個と要素行 6452 行（立体 3226 個の行と、最後の層の上面に使う 1 層分"
       "の行）が必要ですが、メッシュに入るのはそれぞれ 2000 までです。この断面は 1 層も収まり"
       "ません。この断面を 1 層にするには --capacity 6452 が必要です",
       "6452",
       corners + "section3d-convert: big.dtr: 4884 more lines with '囲みが読めません' were not "
                 "shown\n",
       corners + "section3d-convert: big.dtr: '囲みが読めません' の行はほかに 4884 行あり、表示を"
                 "省きました\n"},
      {"one layer of one solid",
       {"--capacity", "5", "tri.dtr"},
       "1 layer needs 6 nodes and 2 element rows (1 solid and the rows of the layer after it); "
       "the mesh holds 5 of each; no layer of this section fits; 1 layer needs --capacity 6",
       "1 層には節点 6 個と要素行 2 行（立体 1 個の行と、最後の層の上面に使う 1 層分の行）が必要"
       "ですが、メッシュに入るのはそれぞれ 5 までです。この断面は 1 層も収まりません。この断面を "
       "1 層にするには --capacity 6 が必要です",
       "6"},
      {"more layers than any capacity holds",
       {"--layers", "300000", "embankment.dtr"},
       "300000 layers need 12900043 nodes and 9600032 element rows (9600000 solids and the rows "
       "of the layer after them); the mesh holds 2000 of each; this section fits at most 45 "
       "layers; 300000 layers do not fit at any --capacity, which goes up to 9999999",
       "300000 層には節点 12900043 個と要素行 9600032 行（立体 9600000 個の行と、最後の層の上面"
       "に使う 1 層分の行）が必要ですが、メッシュに入るのはそれぞれ 2000 までです。この断面で"
       "収まるのは 45 層までです。この断面を 300000 層にすると、--capacity を最大の 9999999 に"
       "しても収まりません",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both languages run on the same folder and the same arguments. The range error itself is
    // Japanese in both, and only the text after it changes.
    const ProcessResult english = ConvertUnder("C", folder, c.Arguments);
    EXPECT_EQ(english.ExitStatus, 1);
    EXPECT_EQ(english.Errors, c.Read + rangeError + c.English + "\n");
    EXPECT_EQ(ConvertUnder("ja_JP.UTF-8", folder, c.Arguments).Errors,
              c.ReadJapanese + rangeError + c.Japanese + "\n");
    // Relies on the section being the last argument in each case. The 4 characters cut off are
    // ".dtr".
    const std::string section = c.Arguments.back();
    const std::string solverFile = folder.File(section.substr(0, section.size() - 4) + ".TXT");
    EXPECT_FALSE(std::filesystem::exists(solverFile));
    if (c.Fits.empty()) continue;
    std::vector<std::string> arguments = c.Arguments;
    // The case with a capacity of its own gets the new value in the place of the old one, since
    // given points at the option and given[1] at its value. The others have the option put in
    // front, ahead of the section, which has to stay last. After that insertion given is no longer
    // valid and must not be used.
    const auto given = std::find(arguments.begin(), arguments.end(), "--capacity");
    if (given != arguments.end()) {
      given[1] = c.Fits;
    } else {
      arguments.insert(arguments.begin(), {"--capacity", c.Fits});
    }
    // Proves the number in the message: the capacity it names has to be enough for the same
    // arguments to convert.
    const ProcessResult fits = Convert(folder, arguments);
    EXPECT_EQ(fits.ExitStatus, 0) << fits.Errors;
    // The folder is shared by the cases, and several of them convert the embankment. A solver file
    // left here would fail the next case's check that its range error wrote none.
    std::filesystem::remove(solverFile);
  }
}

// A section of 2050 nodes (50 x 41) and 1960 quadrilaterals, beyond the default capacity.
std::string BigGrid() {
  std::string text = "NODES\n";
  for (int n = 0; n < 2050; ++n) {
    // Nodes are counted from 0 here and written from 1. The remainder is the column and the
    // quotient the row: n = 50 is written as node 51 at (0, 1), the first of the second row.
    text +=
        std::to_string(n + 1) + "," + std::to_string(n % 50) + "," + std::to_string(n / 50) + "\n";
  }
  text += "ELEMENTS\n";
  // element is set once for all rows, so the numbers run on: row 0 holds 1 to 49 and row 1 begins
  // at 50. A column of nodes is left over on the right, since 50 nodes in a row make 49 elements.
  for (int row = 0, element = 0; row < 40; ++row) {
    for (int column = 0; column < 49; ++column) {
      const int a = row * 50 + column + 1;
      // The node above another is 50 further on, so element 1 has the corners 1, 2, 52, 51.
      text += std::to_string(++element) + "," + std::to_string(a) + "," + std::to_string(a + 1) +
              "," + std::to_string(a + 51) + "," + std::to_string(a + 50) + "\n";
    }
  }
  return text;
}

// After the reader's lines and its range error, the line that says what the file has and which
// --capacity holds the conversion asked for; that capacity then converts it.
TEST(ConvertReports, TheCapacityThatASectionTooBigToReadNeeds) {
  // The capacity named is (layers + 1) x 2050, since the section has more nodes than elements:
  // 4100 for the one layer made without options, 8200 for three, and 6150 for the two that "0.5*2"
  // gives. It is worked out from a file that could not be read to its end, so a user need not
  // raise the capacity once to read and again to extrude.
  TemporaryFolder folder;
  WriteBytes(folder.File("g.dtr"), BigGrid());
  const std::string has =
      "g.dtr has 2050 node lines and 1960 element lines; the mesh holds 2000 "
      "of each";
  const std::string hasJapanese =
      "g.dtr には節点の行が 2050 行、要素の行が 1960 行ありますが、"
      "メッシュに入るのはそれぞれ 2000 まで";
  const struct {
    const char* Name;
    std::vector<std::string> Options;
    std::string English;
    std::string Japanese;
    // Null in two cases. The layer text x gives no number of layers, so the message can only name
    // the 2050 that reading takes, and a run with it would still stop at the x. 5000 layers would
    // need 5001 x 2050 = 10252050, beyond the highest capacity.
    const char* Fits;  // the capacity said, or nothing
  } cases[] = {
      {"the default layer",
       {},
       has + "; 1 layer of this section needs --capacity 4100",
       hasJapanese + "です。この断面を 1 層にするには --capacity 4100 が必要です",
       "4100"},
      {"three layers",
       {"--layers", "3"},
       has + "; 3 layers of this section need --capacity 8200",
       hasJapanese + "です。この断面を 3 層にするには --capacity 8200 が必要です",
       "8200"},
      {"heights",
       {"--heights", "0.5*2"},
       has + "; 2 layers of this section need --capacity 6150",
       hasJapanese + "です。この断面を 2 層にするには --capacity 6150 が必要です",
       "6150"},
      {"a layer text that is no number",
       {"--layers", "x"},
       has + "; reading it needs --capacity 2050",
       hasJapanese + "です。読み込むには --capacity 2050 が必要です",
       nullptr},
      {"more layers than any capacity holds",
       {"--layers", "5000"},
       has + ", and at most 9999999 with --capacity",
       hasJapanese + "、--capacity を指定しても 9999999 までです",
       nullptr},
  };
  const std::string reader =
      "g.dtr:2002: Ｘ座標が読めません\ng.dtr:2002: Ｙ座標が読めません\n"
      "section3d-convert: 範囲チェックエラー.\nsection3d-convert: ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> arguments = c.Options;
    arguments.push_back("g.dtr");
    ProcessResult english = ConvertUnder("C", folder, arguments);
    EXPECT_EQ(english.ExitStatus, 1);
    EXPECT_EQ(english.Errors, reader + c.English + "\n");
    EXPECT_EQ(ConvertUnder("ja_JP.UTF-8", folder, arguments).Errors, reader + c.Japanese + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("g.TXT")));
    if (c.Fits == nullptr) continue;
    arguments.insert(arguments.begin(), {"--capacity", c.Fits});
    ProcessResult fits = Convert(folder, arguments);
    EXPECT_EQ(fits.ExitStatus, 0) << fits.Errors;
    // The cases share g.dtr and its folder, so without this the next case would find g.TXT and
    // fail its check that nothing was written.
    std::filesystem::remove(folder.File("g.TXT"));
  }
}

TEST(ConvertSpeaks, TheSystemsTextsInTheUsersLanguageAndNumbersWithoutIt) {
  TemporaryFolder folder;
  ProcessResult japanese = ConvertUnder("ja_JP.UTF-8", folder, {"missing.dtr"});
  // The reason in the middle of the message is the operating system's own text and follows the
  // locale, while the sentence around it is the same in both runs.
  EXPECT_EQ(japanese.Errors,
            "section3d-convert: ファイル \"" + folder.File("missing.dtr") +
                "\". そのようなファイルやディレクトリはありません は開けません.\n");
  ProcessResult english = ConvertUnder("C", folder, {"missing.dtr"});
  EXPECT_EQ(english.Errors, "section3d-convert: ファイル \"" + folder.File("missing.dtr") +
                                "\". No such file or directory は開けません.\n");

  // A German user's decimal comma is no number here, and the files keep their points.
  WriteBytes(folder.File("sq.dtr"), Square);
  // Under a German locale a conversion that heeds the locale would read 0,5 as a half. The refusal
  // shows that numbers are read alike for all users, and the next run shows that 0.5 is still
  // taken there.
  EXPECT_EQ(ConvertUnder("de_DE.UTF-8", folder, {"--pitch", "0,5", "sq.dtr"}).Errors,
            "section3d-convert: '0,5' は浮動小数点数ではありません.\n");
  EXPECT_EQ(ConvertUnder("de_DE.UTF-8", folder, {"--pitch", "0.5", "sq.dtr"}).ExitStatus, 0);
  // The second layer lies at a depth of 0.5. With the blank in front it fills the ten columns of a
  // coordinate, and a comma from the locale would show here.
  EXPECT_NE(ReadBytes(folder.File("sq.TXT")).find(" 5.00E-001"), std::string::npos);
}

// What the converter adds to the described messages, in Japanese under a Japanese locale and in
// English under C; the described messages stay Japanese in both.
TEST(ConvertSpeaks, ItsOwnTextsInTheUsersLanguage) {
  TemporaryFolder folder;
  WriteBytes(folder.File("grid.dtr"), FaultySection());
  WriteBytes(folder.File("sq.dtr"), Square);
  // The file name is put into a message that is itself filled in with a count. If the name were
  // filled in first and the text searched again, {count} in it would turn into a number.
  WriteBytes(folder.File("{count}.dtr"), Square);
  WriteBytes(folder.File("embankment.dtr"), Example("embankment.dtr"));
  std::string many = "NODES\n";
  std::string manyLines;
  for (int n = 1; n <= 22; ++n) {
    many += std::to_string(n) + ",x,0\n";
    if (n <= 20) manyLines += "many.dtr:" + std::to_string(n + 1) + ": Ｘ座標が読めません\n";
  }
  WriteBytes(folder.File("many.dtr"), many + "ELEMENTS\n1,1,2,3,4\n");
  const std::string program = "section3d-convert: ";
  // In this table Japanese comes before English, the other way round from the other tables in two
  // languages. Standard error is compared whole, so the order of its lines counts too: the
  // reader's lines and their count come before the complaint about the layer text.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Japanese;
    std::string English;
  } cases[] = {
      {"faulty solids",
       {"grid.dtr"},
       program +
           "警告: grid.TXT: 立体 9 個で囲みの節点が 1～60 の範囲外です。そのまま書き出しました"
           "（立体番号と該当する節点: 1 (0), 3 (0), 5 (0), 7 (0), 9 (0) ほか 4 個）\n" +
           program +
           "警告: grid.TXT: 立体 1 個で囲みに同じ節点が重複しています。そのまま書き出しました"
           "（立体番号と該当する節点: 19 (12, 42)）\n",
       program +
           "warning: grid.TXT: corners outside nodes 1 to 60 in 9 solids, written as they "
           "stand: 1 (0), 3 (0), 5 (0), 7 (0), 9 (0) and 4 more\n" +
           program +
           "warning: grid.TXT: repeated corners in 1 solid, written as they stand: "
           "19 (12, 42)\n"},
      {"flat layers",
       {"--layers", "3", "--pitch", "0", "sq.dtr"},
       program + "警告: sq.TXT: ピッチが 0 のため、すべての立体の厚さが 0 です（3 個）\n",
       program + "warning: sq.TXT: every solid is flat at a pitch of 0 (3 solids)\n"},
      {"a file name that looks like a placeholder",
       {"--pitch", "0", "{count}.dtr"},
       program + "警告: {count}.TXT: ピッチが 0 のため、すべての立体の厚さが 0 です（1 個）\n",
       program + "warning: {count}.TXT: every solid is flat at a pitch of 0 (1 solid)\n"},
      {"what would fit",
       {"--layers", "46", "embankment.dtr"},
       program + "範囲チェックエラー.\n" + program +
           "46 層には節点 2021 個と要素行 1504 行（立体 1472 個の行と、最後の層の上面に使う 1 層分"
           "の行）が必要ですが、メッシュに入るのはそれぞれ 2000 までです。この断面で収まるのは "
           "45 層までです。この断面を 46 層にするには --capacity 2021 が必要です\n",
       program + "範囲チェックエラー.\n" + program +
           "46 layers need 2021 nodes and 1504 element rows (1472 solids and the rows of the "
           "layer after them); the mesh holds 2000 of each; this section fits at most 45 layers; "
           "46 layers need --capacity 2021\n"},
      {"lines of one message beyond 20",
       {"--layers", "x", "many.dtr"},
       manyLines + program +
           "many.dtr: 'Ｘ座標が読めません' の行はほかに 2 行あり、表示を省きました\n" + program +
           "'x' は整数ではありません.\n",
       manyLines + program + "many.dtr: 2 more lines with 'Ｘ座標が読めません' were not shown\n" +
           program + "'x' は整数ではありません.\n"},
      {"a wrong command line",
       {"--layers"},
       program + "オプション '--layers' には値が必要です\n"
                 "詳しくは 'section3d-convert --help' を実行してください。\n",
       program + "option '--layers' needs a value\nTry 'section3d-convert --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Cases that convert do so twice in one folder. The second run replaces the solver file of the
    // first without a word, as only files read, or two outputs in one, are refused.
    EXPECT_EQ(ConvertUnder("ja_JP.UTF-8", folder, c.Arguments).Errors, c.Japanese);
    EXPECT_EQ(ConvertUnder("C.UTF-8", folder, c.Arguments).Errors, c.English);
  }
  // rfind with a position of 0 can match only at the very start, so this asks whether the help
  // begins with the word. Help goes to standard output, unlike the messages above.
  EXPECT_EQ(ConvertUnder("ja_JP.UTF-8", folder, {"--help"}).Output.rfind("使い方: ", 0), 0u);
  EXPECT_EQ(ConvertUnder("C.UTF-8", folder, {"--help"}).Output.rfind("Usage: ", 0), 0u);
}

// Started where it lies, with no catalogue pointed at: from the build tree, whose catalogues lie
// beside it, and from a prefix it was installed into and then moved.
TEST(ConvertSpeaks, JapaneseWithTheCatalogueFoundFromWhereItLies) {
  TemporaryFolder folder;
  // The catalogue is copied to the same place relative to bin that an installed prefix has. Since
  // no path to this folder was known when the program was built, it can find the catalogue only
  // from where it lies itself.
  const std::filesystem::path moved = folder.Path() / "moved";
  std::filesystem::create_directories(moved / "bin");
  std::filesystem::create_directories(moved / "share/locale/ja/LC_MESSAGES");
  std::filesystem::copy_file(SECTION3D_CONVERT, moved / "bin/section3d-convert");
  std::filesystem::copy_file(SECTION3D_BUILD_LOCALEDIR "/ja/LC_MESSAGES/section3d.mo",
                             moved / "share/locale/ja/LC_MESSAGES/section3d.mo");
  for (const std::string& program :
       {std::string(SECTION3D_CONVERT), (moved / "bin/section3d-convert").string()}) {
    SCOPED_TRACE(program);
    // env takes away SECTION3D_LOCALEDIR, which would point straight at a catalogue and leave the
    // search untested. LANGUAGE is emptied because gettext puts it before LC_ALL when it chooses a
    // language for messages, so a value from the tester's own session could decide the result.
    const ProcessResult help = tests::RunProcess(
        "/usr/bin/env",
        {"-u", "SECTION3D_LOCALEDIR", "LC_ALL=ja_JP.UTF-8", "LANGUAGE=", program, "--help"},
        folder.Path());
    EXPECT_EQ(help.Output.rfind("使い方: ", 0), 0u) << help.Output;
  }
}

// A ring of 36 sides between radii 5 and 10, its coordinates to four decimals as a drawing
// program writes them: every turn of its outlines is 10°, give or take that rounding.
std::string RingOf36Sides() {
  std::string text = "NODES\n";
  std::int32_t node = 0;
  // The outer circle is nodes 1 to 36 and the inner one 37 to 72, so the node at the same angle
  // further in is 36 higher.
  for (double radius : {10.0, 5.0}) {
    for (int k = 0; k < 36; ++k) {
      const double angle = k * 10.0 * 3.14159265358979323846 / 180.0;
      auto fourDecimals = [](double value) {
        char digits[32];
        // to_chars takes no notice of the locale, so the section has decimal points wherever the
        // test runs. It writes no closing zero, which is why the string is made from the two
        // pointers.
        char* end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 4).ptr;
        return std::string(digits, end);
      };
      text += std::to_string(++node) + ',' + fourDecimals(radius * std::cos(angle)) + ',' +
              fourDecimals(radius * std::sin(angle)) + '\n';
    }
  }
  text += "ELEMENTS\n";
  for (int k = 1; k <= 36; ++k) {
    // Closes the ring: after 36 comes 1, so element 36 has the corners 36, 1, 37, 72. Without the
    // remainder it would name node 37 as the next one on the outer circle.
    const int next = k % 36 + 1;
    text += std::to_string(k) + ',' + std::to_string(k) + ',' + std::to_string(next) + ',' +
            std::to_string(next + 36) + ',' + std::to_string(k + 36) + '\n';
  }
  return text;
}

// What the solver cannot use, though each file converts: sections whose elements no solver
// integrates over, a section that the solver file's three digits bend, node lines numbered
// otherwise than their place; and a ring whose outline the boundary groups follow whole.
TEST(ConvertSpeaks, WhatTheSolverCannotUseInTheUsersLanguage) {
  const std::string program = "section3d-convert: ";
  const std::string warning = program + "warning: ";
  const std::string keiko = program + "警告: ";
  const std::string noFaces =
      ": solids that are not proper elements add no face to the "
      "boundary groups\n";
  const std::string crossedJa =
      "立体 1 個で辺が交差しています。そのまま書き出しました（立体番号と該当する節点: "
      "1 (1, 2, 3, 4)）\n";
  const std::string noFacesJa = ": 正しい要素でない立体の面は、境界グループに含めていません\n";
  const std::string advice =
      "sec.TXT: each coordinate keeps three significant digits here; --precise writes as many as "
      "its ten columns hold, or move the section near the origin, give it in metres, and choose "
      "layers whose depths three digits hold\n";
  const std::string adviceJa =
      "sec.TXT: このファイルの座標は有効数字 3 桁です。--precise を使うと欄に収まるだけの桁数 "
      "(最大 8 桁) で書きます。または、断面を原点の近くに移してメートル単位で与え、層の深さも "
      "3 桁で表せるように選んでください\n";
  // The section of one element 2.25 m wide at x = 1234.5, z = 45.25: 10 m wide as written.
  const std::string farSquare =
      "NODES\n1,1234.5,45.25\n2,1236.75,45.25\n3,1236.75,47.5\n4,1234.5,47.5\n"
      "ELEMENTS\n1,1,2,3,4\n";
  // Solid and node numbers follow from the layers. The heights "1*10,0.01*2" end at depths of
  // 10.01 and 10.02, which three digits both write as 10.0, so solids 11 and 12 lose their volume;
  // with 4 nodes to a plane, solid 11 begins at node 4 x 10 + 1 = 41. In the triangle case element
  // 1 returns in the second layer as solid 3, after the 2 solids of the first, with its corners 4
  // higher.
  const struct {
    const char* Name;
    std::string Section;
    std::vector<std::string> Options;
    // Empty for the ring, which has to pass without a word: its rounded coordinates and its closed
    // outlines are no fault.
    std::string English;
    std::string Japanese;
  } cases[] = {
      {"far from the origin",
       farSquare,
       {},
       warning +
           "sec.TXT: a volume changed by more than 1% at the three digits written in 1 solid, "
           "written as they stand: 1 (1, 2, 3, 4)\n" +
           warning + advice,
       keiko +
           "sec.TXT: 立体 1 個で書き出した有効数字 3 桁の座標では体積が 1% を超えて変わります。"
           "そのまま書き出しました（立体番号と該当する節点: 1 (1, 2, 3, 4)）\n" +
           keiko + adviceJa},
      {"thin layers deep down",
       farSquare,
       {"--heights", "1*10,0.01*2"},
       warning +
           "sec.TXT: no volume at the three digits written in 2 solids, written as they stand: "
           "11 (41, 42, 43, 44), 12 (45, 46, 47, 48)\n" +
           warning +
           "sec.TXT: a volume changed by more than 1% at the three digits written in 10 solids, "
           "written as they stand: 1 (1, 2, 3, 4), 2 (5, 6, 7, 8), 3 (9, 10, 11, 12), "
           "4 (13, 14, 15, 16), 5 (17, 18, 19, 20) and 5 more\n" +
           warning + advice,
       keiko +
           "sec.TXT: 立体 2 個で書き出した有効数字 3 桁の座標では体積がなくなります。そのまま"
           "書き出しました（立体番号と該当する節点: 11 (41, 42, 43, 44), 12 (45, 46, 47, 48)）\n" +
           keiko +
           "sec.TXT: 立体 10 個で書き出した有効数字 3 桁の座標では体積が 1% を超えて変わります。"
           "そのまま書き出しました（立体番号と該当する節点: 1 (1, 2, 3, 4), 2 (5, 6, 7, 8), "
           "3 (9, 10, 11, 12), 4 (13, 14, 15, 16), 5 (17, 18, 19, 20) ほか 5 個）\n" +
           keiko + adviceJa},
      {"corners falling together",
       "NODES\n1,1234.5,0\n2,1234.7,0\n3,1240,10\n4,1230,10\nELEMENTS\n1,1,2,3,4\n",
       {},
       warning +
           "sec.TXT: corners at one point at the three digits written in 1 solid, written as "
           "they stand: 1 (1, 2, 5, 6)\n" +
           warning + advice,
       keiko +
           "sec.TXT: 立体 1 個で書き出した有効数字 3 桁の座標では囲みの節点が一点に重なります。"
           "そのまま書き出しました（立体番号と該当する節点: 1 (1, 2, 5, 6)）\n" +
           keiko + adviceJa},
      {"a triangle of no area",
       "NODES\n1,0,0\n2,1,0\n3,2,0\n4,1,1\nELEMENTS\n1,1,2,3,0\n2,1,3,4,0\n",
       {"--layers", "2", "--groups", "sec.groups"},
       warning +
           "sec.TXT: corners on one line in 2 solids, written as they stand: 1 (1, 2, 3), "
           "3 (5, 6, 7)\n" +
           warning + "sec.groups" + noFaces,
       keiko +
           "sec.TXT: 立体 2 個で囲みの節点が一直線上に並んでいます。そのまま書き出しました"
           "（立体番号と該当する節点: 1 (1, 2, 3), 3 (5, 6, 7)）\n" +
           keiko + "sec.groups" + noFacesJa},
      {"a bow-tie",
       "NODES\n1,0,0\n2,1,1\n3,1,0\n4,0,1\n5,2,0\n6,2,1\nELEMENTS\n1,1,2,3,4\n2,3,5,6,2\n",
       {"--msh", "sec.msh"},
       warning + "sec.TXT: sides that cross each other in 1 solid, written as they stand: " +
           "1 (1, 2, 3, 4)\n" + warning +
           "sec.msh: sides that cross each other in 1 solid, written as they stand: " +
           "1 (1, 2, 3, 4)\n" + warning + "sec.msh" + noFaces,
       keiko + "sec.TXT: " + crossedJa + keiko + "sec.msh: " + crossedJa + keiko + "sec.msh" +
           noFacesJa},
      // The mesh formats turn every solid to a volume above 0, and the groups every element:
      // only the solver file holds it the other way round.
      {"an element drawn the other way round",
       "NODES\n1,0,0\n2,1,0\n3,2,0\n4,2,1\n5,1,1\n6,0,1\nELEMENTS\n1,1,2,5,6\n2,2,5,4,3\n",
       {"--msh", "sec.msh"},
       warning +
           "sec.TXT: corners running the other way round from the rest in 1 solid, written as "
           "they stand: 2 (2, 5, 4, 3)\n",
       keiko + "sec.TXT: 立体 1 個で囲みの節点の並びがほかの要素と逆回りです。そのまま書き出し"
               "ました（立体番号と該当する節点: 2 (2, 5, 4, 3)）\n"},
      // The square read as a bow-tie: the line before says why.
      {"two node lines swapped",
       "NODES\n1,0,0\n3,1,1\n2,1,0\n4,0,1\nELEMENTS\n1,1,2,3,4\n",
       {},
       warning +
           "sec.dtr:3: the node line numbered 3 is node 2: nodes are numbered by the order of "
           "their lines, not by their first field (2 lines like it)\n" +
           warning +
           "sec.TXT: sides that cross each other in 1 solid, written as they stand: "
           "1 (1, 2, 3, 4)\n",
       keiko +
           "sec.dtr:3: 番号 3 の節点の行は節点 2 として読みました。節点の番号は最初の欄ではなく"
           "行の順で決まります（このような行は 2 行）\n" +
           keiko + "sec.TXT: " + crossedJa},
      {"nodes numbered by tens",
       "NODES\n10,0,0\n20,1,0\n30,1,1\n40,0,1\nELEMENTS\n1,1,2,3,4\n",
       {},
       warning +
           "sec.dtr:2: the node line numbered 10 is node 1: nodes are numbered by the order of "
           "their lines, not by their first field (4 lines like it)\n",
       keiko + "sec.dtr:2: 番号 10 の節点の行は節点 1 として読みました。節点の番号は最初の欄では"
               "なく行の順で決まります（このような行は 4 行）\n"},
      {"a node number beyond 32 bits",
       "NODES\n1,0,0\n99999999999,1,0\n3,1,1\n4,0,1\nELEMENTS\n1,1,2,3,4\n",
       {},
       warning +
           "sec.dtr:3: the node line numbered 99999999999 is node 2: nodes are numbered by the "
           "order of their lines, not by their first field (1 line like it)\n",
       keiko + "sec.dtr:3: 番号 99999999999 の節点の行は節点 2 として読みました。節点の番号は最初"
               "の欄ではなく行の順で決まります（このような行は 1 行）\n"},
      {"a ring of 36 sides", RingOf36Sides(), {"--groups", "sec.groups"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every section is written as sec.dtr, so each case needs a folder of its own.
    TemporaryFolder folder;
    WriteBytes(folder.File("sec.dtr"), c.Section);
    std::vector<std::string> arguments = c.Options;
    arguments.push_back("sec.dtr");
    ProcessResult english = ConvertUnder("C", folder, arguments);
    EXPECT_EQ(english.ExitStatus, 0);
    EXPECT_EQ(english.Errors, c.English);
    // Kept from the English run, because the Japanese run writes the same file again and is
    // compared with it below.
    const std::string solverFile = ReadBytes(folder.File("sec.TXT"));
    EXPECT_EQ(ConvertUnder("ja_JP.UTF-8", folder, arguments).Errors, c.Japanese);
    // What the lines say changes nothing that is written.
    EXPECT_EQ(ReadBytes(folder.File("sec.TXT")), solverFile);
  }
}

// Each outline of the ring in one run, whatever its turns of 10° come to at four decimals; an
// element of no area, or crossed, leaves the groups, whose outline goes round it.
TEST(ConvertGroups, FollowRoundOutlinesAndLeaveOutBadElements) {
  TemporaryFolder folder;
  WriteBytes(folder.File("ring.dtr"), RingOf36Sides());
  ASSERT_EQ(Convert(folder, {"--groups", "ring.groups", "ring.dtr"}).ExitStatus, 0);
  // The names below are views into this string, so it has to be a variable that outlives them.
  // Views into a temporary would point at freed memory.
  const std::string groups = ReadBytes(folder.File("ring.groups"));
  std::vector<std::string_view> names;
  for (std::string_view line : CrLfLines(groups, "ring.groups")) {
    names.push_back(line.substr(0, line.find('\t')));
  }
  // An outline without a corner ends at the node where it began, so it is named 1-1 outside and
  // 37-37 inside, 37 being the first node of the inner circle. If a turn of 10° counted as a
  // corner, each circle would fall into many outlines.
  EXPECT_EQ(names, (std::vector<std::string_view>{"Front", "Back", "Outline 1 (nodes 1-1)",
                                                  "Outline 2 (nodes 37-37)"}));

  // The square 1-2-5-4 beside the flat triangle 2-3-5 along its right side: the square alone
  // holds that side, where the triangle would have put its node 3.
  WriteBytes(folder.File("flat.dtr"),
             "NODES\n1,0,0\n2,1,0\n3,1,0.5\n4,0,1\n5,1,1\nELEMENTS\n1,1,2,5,4\n2,2,3,5,0\n");
  ASSERT_EQ(Convert(folder, {"--groups", "flat.groups", "flat.dtr"}).ExitStatus, 0);
  // One layer over 5 nodes puts 7 and 10 behind 2 and 5. The line ends at both sides of the text
  // make it the whole line, so a node 3 or 8 from the flat triangle would not be overlooked.
  EXPECT_NE(
      ReadBytes(folder.File("flat.groups")).find("\r\nOutline 2 (nodes 2-5)\t2\t5\t7\t10\r\n"),
      std::string::npos)
      << ReadBytes(folder.File("flat.groups"));
}

// --heights with equal heights is --layers and --pitch: the same bytes in every file.
TEST(ConvertHeights, EqualHeightsWriteWhatOnePitchWrites) {
  // An item is a height, or a height times a count: "0.5*4" is four layers of 0.5, and "2" alone
  // is one layer. The last case goes the other way along the axis, which equal heights below 0
  // have to follow as a negative pitch does.
  const struct {
    const char* Example;
    const char* Heights;
    const char* Layers;
    const char* Pitch;
  } cases[] = {{"embankment.dtr", "0.5*4", "4", "0.5"},
               {"embankment.dtr", "2", "1", "2"},
               {"wedges.dtr", "-1.5*3", "3", "-1.5"}};
  // sec.TXT is written without an option, and out.PLT is what --plot out becomes once the
  // extension is added.
  const std::vector<std::string> outputs = {"sec.TXT", "out.PLT", "out.vtu", "out.msh"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Example) + " " + c.Heights);
    // Two folders let both runs use the same file names, so that the warnings, which name the
    // files, can be compared as they stand.
    TemporaryFolder heights, pitch;
    for (const TemporaryFolder* folder : {&heights, &pitch}) {
      WriteBytes(folder->File("sec.dtr"), Example(c.Example));
    }
    const std::vector<std::string> files = {"--plot", "out",     "--vtu",  "out.vtu",
                                            "--msh",  "out.msh", "sec.dtr"};
    std::vector<std::string> byHeights = {"--heights", c.Heights};
    std::vector<std::string> byPitch = {"--layers", c.Layers, "--pitch", c.Pitch};
    byHeights.insert(byHeights.end(), files.begin(), files.end());
    byPitch.insert(byPitch.end(), files.begin(), files.end());
    ProcessResult a = Convert(heights, byHeights);
    ProcessResult b = Convert(pitch, byPitch);
    EXPECT_EQ(a.ExitStatus, 0);
    EXPECT_EQ(a.Errors, b.Errors);
    for (const std::string& output : outputs) {
      EXPECT_EQ(ReadBytes(heights.File(output)), ReadBytes(pitch.File(output))) << output;
    }
  }
}

TEST(ConvertHeights, AWrongListWritesNothing) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sq.dtr"), Square);
  // Each list fails for a reason of its own. A comma at the end leaves an empty item after it,
  // heights of both signs are refused, and 1e308 twice makes a depth of 2e308, above the largest
  // double of about 1.8e308, although each height alone is a valid number.
  const struct {
    const char* List;
    const char* Message;
  } cases[] = {{"", "層厚の並びが空です"},
               {"1,2,", "層厚の項目 '': 項目が空です"},
               {"0.5*four", "層厚の項目 '0.5*four': 'four' は整数ではありません"},
               {"1*2,-1", "層厚の項目 '-1': 層厚に正と負が混ざっています"},
               {"1e308*2", "浮動小数点数のオーバーフロー"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    ProcessResult run = Convert(folder, {"--heights", c.List, "--plot", "p", "sq.dtr"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Errors, std::string("section3d-convert: ") + c.Message + ".\n");
    // All cases share one folder, which works only because none of them writes: a file left by one
    // would fail those after it. Both outputs are looked for, as a list checked too late could
    // leave the first one behind.
    EXPECT_FALSE(std::filesystem::exists(folder.File("sq.TXT")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("p.PLT")));
  }
}

}  // namespace
}  // namespace section3d
