#include "fuzz/CheckSupport.h"

#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace section3d::fuzzing {

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "section3d-fuzz-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

template <typename Value, std::int32_t First, std::int32_t Last>
bool SameTable(const CheckedTable<Value, First, Last>& a,
               const CheckedTable<Value, First, Last>& b) {
  for (std::int32_t i = First; i <= Last; ++i) {
    if constexpr (std::is_same_v<Value, double>) {
      if (std::bit_cast<std::uint64_t>(a.At(i)) != std::bit_cast<std::uint64_t>(b.At(i))) {
        return false;
      }
    } else if (a.At(i) != b.At(i)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void Require(bool holds, std::string_view property) {
  if (!holds) throw PropertyViolation(std::string(property));
}

void RequireFailureAmong(const std::optional<std::string>& failure,
                         std::initializer_list<std::string_view> allowed, std::string_view step) {
  if (!failure || std::find(allowed.begin(), allowed.end(), *failure) != allowed.end()) return;
  throw PropertyViolation(std::string(step) + " failed with an unexpected text: " + *failure);
}

MeshStore& FreshStore() {
  static const auto zeroed = std::make_unique<const MeshStore>();
  static const auto store = std::make_unique<MeshStore>();
  *store = *zeroed;
  return *store;
}

bool SameStore(const MeshStore& a, const MeshStore& b) {
  for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
    for (std::int32_t row = 0; row <= MeshStore::MaxElems; ++row) {
      if (a.ElemNodes.At(slot, row) != b.ElemNodes.At(slot, row)) return false;
    }
  }
  return SameTable(a.NodeX, b.NodeX) && SameTable(a.NodeY, b.NodeY) &&
         SameTable(a.NodeZ, b.NodeZ) && a.NodeCount == b.NodeCount && a.ElemCount == b.ElemCount &&
         a.Node3DCount == b.Node3DCount && a.Elem3DCount == b.Elem3DCount;
}

std::string ScratchFile(std::string_view name) {
  static const ScratchFolder folder;
  return (folder.Path() / name).string();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
  file.seekg(0);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot read " + path);
  return bytes;
}

std::vector<std::string_view> TextLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (pair ? 2 : 1));
  }
  return lines;
}

std::vector<std::string_view> SavedLines(std::string_view bytes, std::string_view file) {
  std::vector<std::string_view> lines;
  lines.reserve(bytes.size() / 32 + 1);  // most saved lines are 32 characters or longer
  while (!bytes.empty()) {
    std::size_t end = bytes.find("\r\n");
    Require(end != std::string_view::npos, std::string(file) + ": the last line ends in CR LF");
    std::string_view line = bytes.substr(0, end);
    Require(line.find_first_of("\r\n") == std::string_view::npos,
            std::string(file) + ": no CR or LF inside a line");
    lines.push_back(line);
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace section3d::fuzzing
