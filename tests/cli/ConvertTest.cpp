// section3d-convert run as a process on files in temporary folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using testing::Fixture;
using testing::ProcessResult;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

const char* const Square = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";

ProcessResult Convert(const TemporaryFolder& folder, const std::vector<std::string>& arguments) {
  return testing::RunProcess(SECTION3D_CONVERT, arguments, folder.Path());
}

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

struct FailureCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Message;  // after "section3d-convert: "
  bool WritesSolverFile = false;
};

TEST(Convert, AFailureEndsTheConversionWithItsMessage) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sq.dtr"), Square);
  std::filesystem::create_directory(folder.Path() / "blocked.TXT");
  std::filesystem::copy_file(folder.File("sq.dtr"), folder.File("blocked.dtr"));
  const FailureCase cases[] = {
      {"missing file",
       {"missing.dtr"},
       "ファイル \"" + folder.File("missing.dtr") + "\". No such file or directory は開けません."},
      {"bad layer text", {"--layers", "2 ", "sq.dtr"}, "'2 ' は整数ではありません."},
      {"bad pitch text", {"--pitch", "1,5", "sq.dtr"}, "'1,5' は浮動小数点数ではありません."},
      {"too many layers", {"--layers", "500", "sq.dtr"}, "範囲チェックエラー."},
      {"no list", {"--layers", "1", "empty.dtr"}, "リストのインデックスが範囲を超えています (0)"},
      {"solver file cannot be created",
       {"blocked.dtr"},
       "ファイル \"" + folder.File("blocked.TXT") + "\". Is a directory を作成できません."},
      {"plot file cannot be created",
       {"--plot", "nowhere/mesh", "sq.dtr"},
       "ファイル \"" + folder.File("nowhere/mesh.PLT") +
           "\". No such file or directory を作成できません.",
       true},
  };
  WriteBytes(folder.File("empty.dtr"), "");
  for (const FailureCase& c : cases) {
    std::filesystem::remove(folder.File("sq.TXT"));
    auto result = Convert(folder, c.Arguments);
    EXPECT_EQ(result.ExitStatus, 1) << c.Name;
    EXPECT_EQ(result.Errors, "section3d-convert: " + c.Message + "\n") << c.Name;
    EXPECT_EQ(result.Output, "") << c.Name;
    EXPECT_EQ(std::filesystem::exists(folder.File("sq.TXT")), c.WritesSolverFile) << c.Name;
  }
}

TEST(Convert, AFolderThatCannotBeWrittenInto) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.Path() / "locked");
  WriteBytes(folder.File("locked/sq.dtr"), Square);
  std::filesystem::permissions(folder.Path() / "locked", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
  auto result = Convert(folder, {"locked/sq.dtr"});
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(result.Errors, "section3d-convert: ファイル \"" + folder.File("locked/sq.TXT") +
                               "\". Permission denied を作成できません.\n");
}

TEST(Convert, HelpVersionAndWrongCommandLines) {
  TemporaryFolder folder;
  auto help = Convert(folder, {"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_EQ(help.Output.rfind("usage: section3d-convert [--layers TEXT]", 0), 0u);

  auto version = Convert(folder, {"--version"});
  EXPECT_EQ(version.ExitStatus, 0);
  EXPECT_EQ(version.Output, "section3d-convert 1.0.0\n");

  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--bogus", "a.dtr"}, {}, {"--layers"}}) {
    auto result = Convert(folder, wrong);
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_NE(result.Errors.find("usage: section3d-convert"), std::string::npos);
    EXPECT_EQ(result.Output, "");
  }
}

}  // namespace
}  // namespace section3d
