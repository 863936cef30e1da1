#include "mesh/session/OutputFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mesh/session/FileIdentity.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::TemporaryFolder;
using tests::WriteBytes;

TEST(FileNamedAfterSection, ReplacesTheLastExtensionOnly) {
  struct Case {
    const char* Section;
    const char* Name;
  };
  const Case cases[] = {
      {"embankment.dtr", "embankment.PLT"},
      {"v1.0.dtr", "v1.0.PLT"},
      {"plain", "plain.PLT"},
      {".dtr", ".dtr.PLT"},  // the dot starts the name: nothing would be left
      {"end.", "end.PLT"},
      {"", "section.PLT"},
      {"断面.dtr", "断面.PLT"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileNamedAfterSection(c.Section, "PLT"), c.Name) << c.Section;
  EXPECT_EQ(FileNamedAfterSection("embankment.dtr", "groups"), "embankment.groups");
}

// Names that one file would answer to on a FAT stick or a Windows share, told on any file system:
// one folder however it is reached, and names equal once their ASCII letters are in one case.
TEST(SameNameWhenCaseFolded, FoldsAsciiLettersOfNamesInOneFolder) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.Path() / "sub");
  std::filesystem::create_directory_symlink("sub", folder.Path() / "linked");
  WriteBytes(folder.File("sec.dtr"), "section");
  WriteBytes(folder.File("sub/a.vtu"), "export");
  const struct {
    const char* First;
    const char* Second;
    bool Same;
  } cases[] = {
      {"a.msh", "A.MSH", true},  // neither there
      {"sec.dtr", "SEC.DTR", true},
      {"sec.dtr", "sec.dtr", true},
      {"sub/a.vtu", "linked/A.Vtu", true},
      {"sub/../x.TXT", "X.txt", true},
      {"\x83\x41"
       "b.msh",
       "\x83\x41"
       "B.msh",
       true},  // a letter after a CP932 character
      {"sub/a.vtu", "a.vtu", false},
      {"a.msh", "a.msh2", false},
      {"ä.msh", "Ä.msh", false},  // letters beyond ASCII stay as they are
      {"ａ.msh", "Ａ.msh", false},
      {"\x83\x41.msh", "\x83\x61.msh", false},  // CP932 second bytes are no letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.First) + " and " + c.Second);
    EXPECT_EQ(SameNameWhenCaseFolded(folder.File(c.First), folder.File(c.Second)), c.Same);
    EXPECT_EQ(SameNameWhenCaseFolded(folder.File(c.Second), folder.File(c.First)), c.Same);
    // Whatever writes one of them may write the other; only an existing one is read.
    EXPECT_EQ(SameDestination(folder.File(c.First), folder.File(c.Second)), c.Same);
  }
  EXPECT_FALSE(SameNameWhenCaseFolded("", ""));
}

}  // namespace
}  // namespace section3d
