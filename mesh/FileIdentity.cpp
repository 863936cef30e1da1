#include "mesh/FileIdentity.h"

#include <sys/stat.h>

#include <string>

#include "mesh/Failure.h"
#include "mesh/Messages.h"
#include "mesh/TextFile.h"

namespace section3d {

bool SameFile(std::string_view first, std::string_view second) {
  struct stat a {};
  struct stat b {};
  return ::stat(std::string(first).c_str(), &a) == 0 &&
         ::stat(std::string(second).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

void RefuseToOverwrite(std::string_view readFile, std::string_view writeFile) {
  if (SameFile(readFile, writeFile)) {
    throw Failure(Messages::WouldOverwriteInput(AbsolutePath(writeFile)));
  }
}

}  // namespace section3d
