// The files that one conversion writes besides its section: told apart however they are spelled,
// and checked before the first of them is replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace section3d {

struct OutputFile {
  std::string Name;  // as the user gave it
  std::string Role;  // what is written there, as the user asked for it: "the plot data (--plot)"
};

// Raises, before anything is read or written, for the first output that would replace the file
// read (the refusal that guards it) or an output before it in the list (one line that names the
// file and both roles). A link, a hard link, ".." or a relative name reach the same file as its
// other spellings, and so do two names of a file not made yet, and names in one folder that
// differ only in the case of ASCII letters, as they would be one file on a FAT stick or a Windows
// share.
void RefuseOutputsThatMeet(std::string_view readFile, const std::vector<OutputFile>& outputs);

// Raises the create failure of the first output that could not be created now (CheckCanCreate),
// so that a conversion stops before it replaces the first file, not after.
void CheckOutputsCanBeCreated(const std::vector<OutputFile>& outputs);

// The page's name for a file made from the section file sectionName (a name without a folder):
// the name up to its last dot, or all of it where the only dot starts it, "section" for an empty
// name, then "." and the extension. "embankment.dtr" and "PLT" give "embankment.PLT", as
// the converter's --plot embankment does.
std::string FileNamedAfterSection(std::string_view sectionName, std::string_view extension);

// What follows the write error of an output: which file was not written and keeps what it held,
// or, for a device or a pipe written in place, which holds only the part written before it.
std::string IncompleteFileLine(std::string_view fileName);

}  // namespace section3d
