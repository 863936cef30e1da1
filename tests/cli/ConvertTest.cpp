// section3d-convert run as a process on files in temporary folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/Converter.h"
#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::Convert;
using tests::Fixture;
using tests::FolderEntries;
using tests::ProcessResult;
using tests::ReadBytes;
using tests::Square;
using tests::TemporaryFolder;
using tests::WriteBytes;

TEST(Convert, WritesTheSolverInputBesideThePlaneDataFileAndThePlotFile) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.Path() / "data");
  WriteBytes(folder.File("data/sq.dtr"), Square);
  auto result = Convert(folder, {"--plot", "mesh", folder.File("data/sq.dtr")});
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(ReadBytes(folder.File("data/sq.TXT")), Fixture("sq.TXT"));
  EXPECT_EQ(ReadBytes(folder.File("mesh.PLT")).size(), 1032u);
}

TEST(Convert, ABareNameLandsInTheCurrentFolder) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sq.dtr"), Square);
  auto result = Convert(folder, {"--layers", "", "--pitch", "", "sq.dtr"});
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(ReadBytes(folder.File("sq.TXT")), Fixture("sq.TXT"));
}

TEST(Convert, ReportsUnreadableNumbersAndGoesOn) {
  TemporaryFolder folder;
  WriteBytes(folder.File("bad.dtr"), "NODES\n1,x,0\n2,1\n3,1,1\nELEMENTS\n1,1,2,3\n");
  auto result = Convert(folder, {"bad.dtr"});
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Errors,
            "bad.dtr:2: Ｘ座標が読めません\n"
            "bad.dtr:3: Ｙ座標が読めません\n"
            "bad.dtr:6: 囲みが読めません\n");
  EXPECT_TRUE(std::filesystem::exists(folder.File("bad.TXT")));
}

// The first 20 lines of each message, in the reader's order; the rest are counted, and once the
// read has ended, however it ended, one line for each message tells how many there were.
TEST(Convert, ShowsTwentyLinesOfEachMessageAndCountsTheRest) {
  // 26 node lines: X unreadable on every one, Y on the first 21.
  std::string section = "NODES\n";
  for (int n = 1; n <= 26; ++n) section += std::to_string(n) + ",x," + (n <= 21 ? "y" : "0") + "\n";
  // 5 element lines of 4 unreadable corners: 20, all shown.
  section += "ELEMENTS\n";
  for (int e = 1; e <= 5; ++e) section += std::to_string(e) + ",a,b,c,d\n";
  std::string shown;
  for (int n = 1; n <= 20; ++n) {
    const std::string line = "bad.dtr:" + std::to_string(n + 1) + ": ";
    shown += line + "Ｘ座標が読めません\n" + line + "Ｙ座標が読めません\n";
  }
  const std::string corners = [] {
    std::string lines;
    for (int e = 1; e <= 5; ++e) {
      for (int corner = 0; corner < 4; ++corner)
        lines += "bad.dtr:" + std::to_string(e + 28) + ": 囲みが読めません\n";
    }
    return lines;
  }();
  TemporaryFolder folder;
  WriteBytes(folder.File("bad.dtr"), section);
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Errors;
  } cases[] = {
      {"a read that ends, then a failure",
       {"--layers", "x", "bad.dtr"},
       shown + corners +
           "section3d-convert: bad.dtr: 6 more lines with 'Ｘ座標が読めません' were not shown\n"
           "section3d-convert: bad.dtr: 1 more line with 'Ｙ座標が読めません' was not shown\n"
           "section3d-convert: 'x' は整数ではありません.\n"},
      // The 26th node is one too many: its two lines are counted, and the range error ends the
      // read.
      {"a read that fails",
       {"--capacity", "25", "--layers", "0", "bad.dtr"},
       shown +
           "section3d-convert: bad.dtr: 6 more lines with 'Ｘ座標が読めません' were not shown\n"
           "section3d-convert: bad.dtr: 2 more lines with 'Ｙ座標が読めません' were not shown\n"
           "section3d-convert: 範囲チェックエラー.\n"
           "section3d-convert: bad.dtr has 26 node lines and 5 element lines; the mesh holds 25 "
           "of each; reading it needs --capacity 26\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const ProcessResult run = Convert(folder, c.Arguments);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Errors, c.Errors);
  }
}

// For faults of permissions, which root does not meet.
const tests::ProcessLimits Unprivileged{.Unprivileged = true, .FileSizeLimit = std::nullopt};

// The entries that differ between two looks at a folder, with what they hold after.
std::map<std::string, std::string> Changes(const std::map<std::string, std::string>& before,
                                           const std::map<std::string, std::string>& after) {
  std::map<std::string, std::string> changes;
  for (const auto& [name, held] : after) {
    auto old = before.find(name);
    if (old == before.end() || old->second != held) changes[name] = held;
  }
  for (const auto& [name, held] : before) {
    if (!after.contains(name)) changes[name] = "<gone>";
  }
  return changes;
}

// A corner number far beyond the section's nodes: the extrusion and the solver input take it as
// it is, the plot list tests it against the capacity of nodes.
const char* const FarCorner = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\nELEMENTS\r\n1,1,2,3,5000\r\n";

struct FailureCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Message;               // after "section3d-convert: ", the lines before it included
  std::vector<std::string> Written;  // the files saved before the failure
};

TEST(Convert, AFailureEndsTheConversionWithItsMessageAndLeavesTheFilesAfterIt) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sq.dtr"), Square);
  WriteBytes(folder.File("empty.dtr"), "");
  WriteBytes(folder.File("far.dtr"), FarCorner);
  const FailureCase cases[] = {
      {"missing file",
       {"--plot", "mesh", "missing.dtr"},
       "ファイル \"" + folder.File("missing.dtr") + "\". No such file or directory は開けません.",
       {}},
      {"bad layer text",
       {"--layers", "2 ", "--plot", "mesh", "sq.dtr"},
       "'2 ' は整数ではありません.",
       {}},
      {"bad pitch text",
       {"--pitch", "1,5", "--plot", "mesh", "sq.dtr"},
       "'1,5' は浮動小数点数ではありません.",
       {}},
      {"too many layers",
       {"--layers", "500", "--plot", "mesh", "sq.dtr"},
       "範囲チェックエラー.\nsection3d-convert: 500 layers need 2004 nodes and 501 element rows "
       "(500 solids and the rows of the layer after them); the mesh holds 2000 of each; this "
       "section fits at most 499 layers; 500 layers need --capacity 2004",
       {}},
      {"no list",
       {"--layers", "1", "--plot", "mesh", "empty.dtr"},
       "リストのインデックスが範囲を超えています (0)",
       {}},
      {"corner beyond the nodes",
       {"--plot", "mesh", "far.dtr"},
       "warning: far.TXT: corners outside nodes 1 to 6 in 1 solid, written as they stand: "
       "1 (5000, 5003)\nsection3d-convert: 範囲チェックエラー.",
       {"far.TXT"}},
      // Found before the solver input is replaced.
      {"plot file in a missing folder",
       {"--plot", "nowhere/mesh", "sq.dtr"},
       "ファイル \"" + folder.File("nowhere/mesh.PLT") +
           "\". No such file or directory を作成できません.",
       {}},
  };
  for (const FailureCase& c : cases) {
    // Old content under every name a run could save: a file saved again with the bytes it already
    // held would go unseen.
    for (const char* name : {"sq.TXT", "missing.TXT", "empty.TXT", "far.TXT", "mesh.PLT"}) {
      WriteBytes(folder.File(name), std::string("old ") + name);
    }
    auto before = FolderEntries(folder);
    auto result = Convert(folder, c.Arguments);
    EXPECT_EQ(result.ExitStatus, 1) << c.Name;
    EXPECT_EQ(result.Errors, "section3d-convert: " + c.Message + "\n") << c.Name;
    EXPECT_EQ(result.Output, "") << c.Name;
    std::vector<std::string> changed;
    for (const auto& change : Changes(before, FolderEntries(folder)))
      changed.push_back(change.first);
    EXPECT_EQ(changed, c.Written) << c.Name;
  }
}

// The solver input is saved beside the plane-data file, then the plot data where --plot says.
// Whether the plot data can be created is asked before the solver input is replaced; only a
// failure of its write comes after.
struct SavedFile {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Target;  // the file that cannot be saved
  // and the files saved before its write fails
  std::map<std::string, std::string> SavedBefore;
};

std::string Incomplete(const std::string& file) {
  return "section3d-convert: " + file +
         " is incomplete: it holds only what was written before the error\n";
}

// What stands where a file is to be saved, and what the system says of it.
struct SaveFault {
  const char* Name;
  std::function<void(const std::filesystem::path& target)> Prepare;
  std::string Cause;  // why the file cannot be created; empty where the write fails
};

TEST(Convert, AFileThatCannotBeSavedStopsTheConversionAndKeepsWhatWasThere) {
  const SavedFile files[] = {
      {"solver input", {"sq.dtr"}, "sq.TXT", {}},
      {"plot data", {"--plot", "mesh", "sq.dtr"}, "mesh.PLT", {{"sq.TXT", Fixture("sq.TXT")}}},
  };
  const SaveFault faults[] = {
      // The solver input goes into the plane-data file's folder, which exists; only a link can
      // lead it into one that does not.
      {"missing folder",
       [](const std::filesystem::path& target) {
         std::filesystem::create_symlink("gone" / target.filename(), target);
       },
       "No such file or directory"},
      {"read-only file",
       [](const std::filesystem::path& target) {
         WriteBytes(target, "old");
         std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
       },
       "Permission denied"},
      {"folder in its place",
       [](const std::filesystem::path& target) { std::filesystem::create_directory(target); },
       "Is a directory"},
      {"full disk",
       [](const std::filesystem::path& target) {
         std::filesystem::create_symlink("/dev/full", target);
       },
       ""},
  };
  for (const SavedFile& file : files) {
    for (const SaveFault& fault : faults) {
      SCOPED_TRACE(std::string(file.Name) + ", " + fault.Name);
      TemporaryFolder folder;
      WriteBytes(folder.File("sq.dtr"), Square);
      fault.Prepare(folder.File(file.Target));
      auto before = FolderEntries(folder);
      auto result = Convert(folder, file.Arguments, Unprivileged);
      EXPECT_EQ(result.ExitStatus, 1);
      const bool writeFails = fault.Cause.empty();
      EXPECT_EQ(result.Errors,
                writeFails
                    ? "section3d-convert: ストリームへの書き込みエラー.\n" + Incomplete(file.Target)
                    : "section3d-convert: ファイル \"" + folder.File(file.Target) + "\". " +
                          fault.Cause + " を作成できません.\n");
      EXPECT_EQ(result.Output, "");
      const std::map<std::string, std::string> nothing;
      EXPECT_EQ(Changes(before, FolderEntries(folder)), writeFails ? file.SavedBefore : nothing);
    }
  }
}

TEST(Convert, AFolderThatCannotBeWrittenInto) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sq.dtr"), Square);
  std::filesystem::create_directory(folder.Path() / "locked");
  WriteBytes(folder.File("locked/sq.dtr"), Square);
  std::filesystem::permissions(folder.Path() / "locked", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
  const SavedFile files[] = {
      {"solver input", {"locked/sq.dtr"}, "locked/sq.TXT", {}},
      {"plot data", {"--plot", "locked/mesh", "sq.dtr"}, "locked/mesh.PLT", {}},
  };
  for (const SavedFile& file : files) {
    SCOPED_TRACE(file.Name);
    std::filesystem::remove(folder.File("sq.TXT"));
    auto before = FolderEntries(folder);
    auto result = Convert(folder, file.Arguments, Unprivileged);
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(result.Errors, "section3d-convert: ファイル \"" + folder.File(file.Target) +
                                 "\". Permission denied を作成できません.\n");
    EXPECT_EQ(Changes(before, FolderEntries(folder)), file.SavedBefore);
  }
}

// A file that may be written, in a folder that takes no new file: no file can be made beside it,
// so it is rewritten in place, as before files were replaced whole.
TEST(Convert, AWritableFileInAFolderThatTakesNoNewFile) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.Path() / "locked");
  WriteBytes(folder.File("locked/sq.dtr"), Square);
  WriteBytes(folder.File("locked/sq.TXT"), "old");
  std::filesystem::permissions(
      folder.File("locked/sq.TXT"),
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::permissions(folder.Path() / "locked", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
  auto result = Convert(folder, {"locked/sq.dtr"}, Unprivileged);
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(ReadBytes(folder.File("locked/sq.TXT")), Fixture("sq.TXT"));
  std::filesystem::permissions(folder.Path() / "locked", std::filesystem::perms::owner_all);
}

// A limit on the size of files stops a write part-way, as a disk does that fills up while the file
// is written. Each file is written beside its place and put there only when whole: the earlier
// file stays as it was, nothing is left of the new one, and a second line names the file not
// written. (/dev/full above is a device, written in place.)
TEST(Convert, AFullDiskKeepsTheEarlierFile) {
  // Three layers: a solver input of about 2 kB, plot data of about 3 kB, a grid of about 2 kB.
  const std::vector<std::string> plotting = {"--layers", "3", "--plot", "mesh", "sq.dtr"};
  const std::vector<std::string> exporting = {"--layers", "3", "--vtu", "mesh.vtu", "sq.dtr"};
  TemporaryFolder complete;
  WriteBytes(complete.File("sq.dtr"), Square);
  ASSERT_EQ(Convert(complete, plotting).ExitStatus, 0);
  ASSERT_EQ(Convert(complete, exporting).ExitStatus, 0);
  const std::string solverInput = ReadBytes(complete.File("sq.TXT"));
  const std::string plotData = ReadBytes(complete.File("mesh.PLT"));
  const std::string grid = ReadBytes(complete.File("mesh.vtu"));
  ASSERT_GT(solverInput.size(), 1000u);
  ASSERT_LT(solverInput.size(), 2500u);
  ASSERT_GT(plotData.size(), 2500u);
  ASSERT_GT(grid.size(), solverInput.size() + 1);

  struct Case {
    const char* Name;
    const std::vector<std::string>& Arguments;
    std::uint64_t Limit;
    bool Earlier;  // whether the outputs were there before
    std::map<std::string, std::string> Changed;
    std::string NotWritten;
  };
  const Case cases[] = {
      {"solver input cut", plotting, 1000, true, {}, "sq.TXT"},
      {"solver input cut, none before", plotting, 1000, false, {}, "sq.TXT"},
      {"plot data cut", plotting, 2500, true, {{"sq.TXT", solverInput}}, "mesh.PLT"},
      {"grid cut", exporting, solverInput.size() + 1, true, {{"sq.TXT", solverInput}}, "mesh.vtu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TemporaryFolder folder;
    WriteBytes(folder.File("sq.dtr"), Square);
    if (c.Earlier) {
      for (const char* name : {"sq.TXT", "mesh.PLT", "mesh.vtu"}) {
        WriteBytes(folder.File(name), std::string("earlier ") + name + "\r\n");
      }
    }
    auto before = FolderEntries(folder);
    auto result = Convert(folder, c.Arguments, {.FileSizeLimit = c.Limit});
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(result.Errors,
              "section3d-convert: ストリームへの書き込みエラー.\n"
              "section3d-convert: " +
                  c.NotWritten +
                  " was not written; an earlier file of that name, if any, is "
                  "kept as it was\n");
    EXPECT_EQ(Changes(before, FolderEntries(folder)), c.Changed) << "and nothing left beside";
  }
}

TEST(Convert, HelpVersionAndWrongCommandLines) {
  TemporaryFolder folder;
  auto help = Convert(folder, {"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_EQ(help.Output.rfind("Usage: section3d-convert [OPTION]... [--] FILE\n\n", 0), 0u);
  EXPECT_NE(help.Output.find("holds at most N nodes and N element rows (N of --capacity"),
            std::string::npos);

  auto version = Convert(folder, {"--version"});
  EXPECT_EQ(version.ExitStatus, 0);
  EXPECT_EQ(version.Output, "section3d-convert 1.0.0\n");

  auto shortHelp = Convert(folder, {"-h"});
  EXPECT_EQ(shortHelp.ExitStatus, 0);
  EXPECT_EQ(shortHelp.Output, help.Output);

  // One line that names what is wrong and where help is, as the tools users know do it.
  const struct {
    std::vector<std::string> Arguments;
    std::string Problem;
  } wrong[] = {
      {{"--bogus", "a.dtr"}, "unknown option '--bogus'"},
      {{"--bogus=3", "a.dtr"}, "unknown option '--bogus'"},
      {{}, "no FILE given"},
      // Converted, it would write ".TXT" from an empty mesh.
      {{"--layers", "2", ""}, "no FILE given"},
      {{"a.dtr", "b.dtr"}, "more than one FILE given"},
      {{"--layers"}, "option '--layers' needs a value"},
      {{"--heights", "1*2", "--pitch", "2", "a.dtr"},
       "--heights replaces --layers and --pitch; give one or the other"},
      {{"--capacity", "0", "a.dtr"}, "--capacity needs a whole number from 1 to 9999999, not '0'"},
      {{"--capacity=10000000", "a.dtr"},
       "--capacity needs a whole number from 1 to 9999999, not '10000000'"},
      {{"--capacity", "x", "a.dtr"}, "--capacity needs a whole number from 1 to 9999999, not 'x'"},
      {{"--capacity", "-5", "a.dtr"},
       "--capacity needs a whole number from 1 to 9999999, not '-5'"},
      {{"--capacity", "+5", "a.dtr"},
       "--capacity needs a whole number from 1 to 9999999, not '+5'"},
      {{"--capacity", "", "a.dtr"}, "--capacity needs a whole number from 1 to 9999999, not ''"},
      {{"--capacity", "99999999999999999999", "a.dtr"},
       "--capacity needs a whole number from 1 to 9999999, not '99999999999999999999'"},
      {{"--capacity", "5000", "--capacity=5000", "a.dtr"}, "--capacity given more than once"},
      {{"--capacity"}, "option '--capacity' needs a value"},
  };
  for (const auto& c : wrong) {
    auto result = Convert(folder, c.Arguments);
    EXPECT_EQ(result.ExitStatus, 2) << c.Problem;
    EXPECT_EQ(result.Errors,
              "section3d-convert: " + c.Problem + "\nTry 'section3d-convert --help'.\n");
    EXPECT_EQ(result.Output, "");
  }
  EXPECT_TRUE(FolderEntries(folder).empty()) << "a wrong command line writes nothing";
}

}  // namespace
}  // namespace section3d
