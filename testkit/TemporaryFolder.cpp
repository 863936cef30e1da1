#include "testkit/TemporaryFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace section3d::testkit {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "section3d-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // A test may have taken rights from folders in it; without them nothing inside can go.
  std::error_code ignored;
  auto openUp = [&](const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  };
  openUp(path_);
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(path_, error), end;
       !error && entry != end; entry.increment(error)) {
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) openUp(entry->path());
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFile(std::string_view name) {
  static const TemporaryFolder folder;
  return folder.File(name);
}

}  // namespace section3d::testkit
