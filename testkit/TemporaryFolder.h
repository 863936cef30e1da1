// Folders of a test's or a check's own under the system's temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace section3d::testkit {

// A fresh folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A file in one folder that this process shares among all its calls and removes when it ends:
// a check that runs thousands of times a second cannot afford a folder of each call's own.
std::string ScratchFile(std::string_view name);

}  // namespace section3d::testkit
