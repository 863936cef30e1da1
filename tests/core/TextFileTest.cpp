#include "mesh/text/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mesh/platform/Platform.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
using tests::FileSizeLimit;
using tests::FolderEntries;
using tests::ReadBytes;
using tests::TemporaryFolder;
using tests::WriteBytes;

using Lines = std::vector<std::string>;

// The lines of a list that the tests build as a writer does, a line at a time.
LineList ListOf(const Lines& lines) {
  LineList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

TEST(LoadLines, EndsLinesAtCrLfAndCrLfPairs) {
  struct Case {
    std::string Text;
    Lines Expected;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: an empty line between
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},  // a byte 0 ends the text
      {"\xEF\xBB\xBFNODES\r\n\x95\x5C", {"\xEF\xBB\xBFNODES", "\x95\x5C"}},
  };
  TemporaryFolder folder;
  for (const Case& c : cases) {
    WriteBytes(folder.File("a.dtr"), c.Text);
    EXPECT_EQ(tests::Lines(LoadLines(folder.File("a.dtr"))), c.Expected) << c.Text;
  }
}

TEST(LoadLines, ReadsTheWholeFileAndNamesTheFullPathOnFailure) {
  TemporaryFolder folder;
  WriteBytes(folder.File("a.dtr"), "NODES\r\n1,2,3");
  EXPECT_EQ(tests::Lines(LoadLines(folder.File("a.dtr"))), (Lines{"NODES", "1,2,3"}));

  std::string missing = folder.File("missing.dtr");
  EXPECT_EQ(FailureText([&] { LoadLines(missing); }),
            "ファイル \"" + missing + "\". " + std::strerror(ENOENT) + " は開けません");
  EXPECT_EQ(
      FailureText([&] { LoadLines(folder.Path().string()); }),
      "ファイル \"" + folder.Path().string() + "\". " + std::strerror(EISDIR) + " は開けません");
}

TEST(SystemAbsolutePath, ResolvesAgainstTheCurrentFolder) {
  std::string current = std::filesystem::current_path().string();
  EXPECT_EQ(SystemAbsolutePath("x.TXT"), current + "/x.TXT");
  EXPECT_EQ(SystemAbsolutePath("/a/b/../c/./d.TXT"), "/a/c/d.TXT");
}

TEST(SaveLines, EndsEveryLineWithCrLfAndReplacesTheFile) {
  TemporaryFolder folder;
  std::string file = folder.File("out.TXT");
  WriteBytes(file, "old content that is longer than the new one");
  SaveLines(file, ListOf({"a", "", "\x95\x5C"}));
  EXPECT_EQ(ReadBytes(file), "a\r\n\r\n\x95\x5C\r\n");

  SaveLines(file, {});
  EXPECT_EQ(ReadBytes(file), "");
}

TEST(SaveLines, CreateFailureNamesTheFullPathAndKeepsTheOldFile) {
  TemporaryFolder folder;
  std::string missingFolder = folder.File("no/such/folder.TXT");
  EXPECT_EQ(FailureText([&] { SaveLines(missingFolder, ListOf({"x"})); }),
            "ファイル \"" + missingFolder + "\". No such file or directory を作成できません");

  // Root writes into read-only files, and only a separate process can give that up: the
  // converter's tests meet this file as an unprivileged user.
  if (::geteuid() != 0) {
    std::string readOnly = folder.File("read-only.TXT");
    WriteBytes(readOnly, "kept");
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_EQ(FailureText([&] { SaveLines(readOnly, ListOf({"x"})); }),
              "ファイル \"" + readOnly + "\". Permission denied を作成できません");
    EXPECT_EQ(ReadBytes(readOnly), "kept");
  }
  EXPECT_EQ(FailureText([&] { SaveLines(folder.Path().string(), ListOf({"x"})); }),
            "ファイル \"" + folder.Path().string() + "\". Is a directory を作成できません");
}

TEST(SaveLines, FullDiskIsAWriteError) {
  EXPECT_EQ(FailureText([] { SaveLines("/dev/full", ListOf({"x"})); }), Messages::StreamWriteError);
}

// What a writer appends, in every way it can: text, whole lines and text made in place; long
// enough that pieces go to the file before the end.
void AppendSample(TextSink& sink) {
  sink.Append("header\r\n");
  for (int i = 0; i < 20000; ++i) {
    sink.AddLine("line " + std::to_string(i));
    sink.Piece() += "made in place\r\n";
    sink.WriteIfFull();
  }
}

TEST(TextSink, FileHoldsTheBytesOfTheWholeTextAndReplacesTheOldOne) {
  TemporaryFolder folder;
  std::string file = folder.File("out.PLT");
  WriteBytes(file, "old content");
  TextSink whole;
  AppendSample(whole);
  const std::string expected = whole.Finish();
  ASSERT_EQ(expected.substr(0, 39), "header\r\nline 0\r\nmade in place\r\nline 1\r\n");
  ASSERT_EQ(expected.substr(expected.size() - 27), "line 19999\r\nmade in place\r\n");

  TextSink sink(file);
  AppendSample(sink);
  sink.Finish();
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST(TextSink, FullDiskIsAWriteErrorBeforeTheEndAndAtIt) {
  EXPECT_EQ(FailureText([] {
              TextSink sink("/dev/full");
              AppendSample(sink);
            }),
            Messages::StreamWriteError);
  EXPECT_EQ(FailureText([] {
              TextSink sink("/dev/full");
              sink.AddLine("x");
              sink.Finish();
            }),
            Messages::StreamWriteError);
}

// A file is written beside its place and put there when whole: a disk that fills up part-way
// leaves the earlier file as it was and nothing beside it, as a sink that never finishes does.
// What is put in place keeps the earlier file's rights, and a link leads to it as before. A
// device takes the text in place (a file put in its place would bury it).
TEST(SaveLines, AWriteThatFailsKeepsTheEarlierFileAndLeavesNothing) {
  TemporaryFolder folder;
  const std::string file = folder.File("out.TXT");
  const std::string earlier = "earlier\r\n";
  const LineList manyLines = ListOf(std::vector<std::string>(500, "a line of text"));
  struct Case {
    const char* Name;
    std::function<void()> Save;
    bool Fails;
  };
  const Case cases[] = {
      {"saved whole", [&] { SaveLines(file, manyLines); }, true},
      {"a sink finished",
       [&] {
         TextSink sink(file);
         AppendSample(sink);
         sink.Finish();
       },
       true},
      {"a sink given up",
       [&] {
         TextSink sink(file);
         sink.AddLine("x");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(file, earlier);
    const auto before = FolderEntries(folder);
    std::string failure;
    {
      FileSizeLimit full(1000);
      failure = FailureText(c.Save);
    }
    EXPECT_EQ(failure, c.Fails ? std::string(Messages::StreamWriteError) : "");
    EXPECT_EQ(FolderEntries(folder), before);
  }

  ::chmod(file.c_str(), 0640);
  std::filesystem::create_symlink("out.TXT", folder.File("link.TXT"));
  SaveLines(folder.File("link.TXT"), ListOf({"new"}));
  EXPECT_EQ(ReadBytes(file), "new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.TXT")));
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(folder).size(), 2u) << "nothing beside";

  SaveLines("/dev/null", ListOf({"x"}));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(TextSink, CreateFailureComesBeforeAnyText) {
  TemporaryFolder folder;
  const std::string missingFolder = folder.File("missing/out.PLT");
  EXPECT_EQ(FailureText([&] { TextSink sink(missingFolder); }),
            "ファイル \"" + missingFolder + "\". No such file or directory を作成できません");
}

}  // namespace
}  // namespace section3d
