// section3d-convert as a process whose standard output or error cannot be written: a full disk,
// a pipe whose reader has gone. Whatever it printed must have arrived for it to end with 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/Converter.h"
#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::ConvertUnder;
using tests::ProcessLimits;
using tests::ProcessResult;
using tests::Square;
using tests::TemporaryFolder;
using tests::WriteBytes;
using Stream = ProcessLimits::Stream;

TEST(ConvertStreams, ATextThatDoesNotArriveEndsWithOneAndALineWhereOneStillGoes) {
  const std::string lostOutput = "section3d-convert: cannot write to standard output: ";
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    ProcessLimits Limits;
    int ExitStatus;
    std::string Errors;
  } cases[] = {
      {"the help to a full disk",
       {"--help"},
       {.Output = Stream::Full},
       1,
       lostOutput + "No space left on device\n"},
      {"the version into a pipe whose reader has gone",
       {"--version"},
       {.Output = Stream::PipeWithoutReader},
       1,
       lostOutput + "Broken pipe\n"},
      // Nowhere to say it: the status alone tells.
      {"the help with neither stream taking it",
       {"--help"},
       {.Output = Stream::Full, .Errors = Stream::PipeWithoutReader},
       1,
       ""},
      {"a conversion that wrote its file and whose warning was lost",
       {"--pitch", "0", "sq.dtr"},
       {.Errors = Stream::Full},
       1,
       ""},
      {"a failed conversion", {"missing.dtr"}, {.Errors = Stream::Full}, 1, ""},
      {"a wrong command line keeps its status",
       {"--layers"},
       {.Errors = Stream::PipeWithoutReader},
       2,
       ""},
      // Nothing printed, nothing lost.
      {"a conversion that prints nothing",
       {"sq.dtr"},
       {.Output = Stream::Full, .Errors = Stream::Full},
       0,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TemporaryFolder folder;
    WriteBytes(folder.File("sq.dtr"), Square);
    const ProcessResult run = ConvertUnder("C.UTF-8", folder, c.Arguments, c.Limits);
    EXPECT_EQ(run.ExitStatus, c.ExitStatus);
    EXPECT_EQ(run.Errors, c.Errors);
    EXPECT_EQ(run.Output, "");
    // The conversions whose texts were lost wrote their files all the same.
    if (c.Arguments.back() == "sq.dtr") {
      EXPECT_TRUE(std::filesystem::exists(folder.File("sq.TXT")));
    }
  }
}

// The help is longer than the part of it that fits: what arrived is its start, and the rest
// fails as a disk that fills up fails it.
TEST(ConvertStreams, TheStartOfTheHelpArrivesBeforeTheDiskIsFull) {
  TemporaryFolder folder;
  const ProcessResult whole = ConvertUnder("C.UTF-8", folder, {"--help"}, {});
  ASSERT_GT(whole.Output.size(), 1000u);
  const ProcessResult cut = ConvertUnder("C.UTF-8", folder, {"--help"}, {.FileSizeLimit = 1000});
  EXPECT_EQ(cut.ExitStatus, 1);
  EXPECT_EQ(cut.Output, whole.Output.substr(0, 1000));
  EXPECT_EQ(cut.Errors, "section3d-convert: cannot write to standard output: File too large\n");
}

TEST(ConvertStreams, TheLineInTheUsersLanguage) {
  TemporaryFolder folder;
  const ProcessResult run =
      ConvertUnder("ja_JP.UTF-8", folder, {"--version"}, {.Output = Stream::Full});
  EXPECT_EQ(run.ExitStatus, 1);
  const std::string line = "section3d-convert: 標準出力に書き込めません: ";
  EXPECT_EQ(run.Errors.substr(0, line.size()), line) << run.Errors;
  // The system's own text follows it in the same language.
  EXPECT_EQ(run.Errors.find("No space"), std::string::npos) << run.Errors;
}

}  // namespace
}  // namespace section3d
