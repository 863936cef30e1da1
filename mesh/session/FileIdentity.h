// Whether two names reach the same file, however each is spelled (links, "..", relative paths).
#pragma once

#include <string_view>

namespace section3d {

// True when the names, links followed, lie in one folder and differ at most in the case of ASCII
// letters, whether or not a file is there: one file on a file system that folds case (a FAT
// stick, a Windows share), which the system here may not be, or not yet tell. Bytes of other
// characters are compared as they are.
bool SameNameWhenCaseFolded(std::string_view first, std::string_view second);

// True when writing either name may write the same file: the same existing file, the same place
// where no file is yet, or names that are one on a file system that folds case.
bool SameDestination(std::string_view first, std::string_view second);

// Raises "ファイル "path" は読み込んだファイルなので上書きできません" when writing the file
// named writeFile would replace the file named readFile, or may where names are case-folded.
void RefuseToOverwrite(std::string_view readFile, std::string_view writeFile);

}  // namespace section3d
