#include "tests/support/TestSupport.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "mesh/formats/PlaneDataReader.h"

namespace section3d::tests {

ReadOutcome ReadInto(MeshStore& store, std::string_view fileName) {
  ReadOutcome outcome;
  outcome.Failure = FailureText([&] {
    ReadPlaneData(store, fileName, [&](std::int32_t lineNumber, std::string_view message) {
      outcome.Boxes.push_back({lineNumber, std::string(message)});
    });
  });
  return outcome;
}

ReadOutcome ReadText(MeshStore& store, const TemporaryFolder& folder, std::string_view text) {
  std::string file = folder.File("section.dtr");
  WriteBytes(file, text);
  return ReadInto(store, file);
}

void SetSection(MeshStore& store, const std::vector<SectionNode>& nodes,
                const std::vector<std::array<std::int32_t, 4>>& elements) {
  std::int32_t n = 0;
  for (const SectionNode& node : nodes) {
    ++n;
    store.NodeX.At(n) = node.X;
    store.NodeY.At(n) = 0.0;
    store.NodeZ.At(n) = node.Z;
  }
  store.NodeCount = n;
  std::int32_t e = 0;
  for (const auto& corners : elements) {
    ++e;
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      store.ElemNodes.At(slot, e) = corners[static_cast<std::size_t>(slot - 1)];
    }
  }
  store.ElemCount = e;
}

void SetGridSection(MeshStore& store, std::int32_t columns, std::int32_t rows) {
  std::vector<SectionNode> nodes;
  std::vector<std::array<std::int32_t, 4>> elements;
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t column = 0; column < columns; ++column) {
      nodes.push_back({static_cast<double>(column), static_cast<double>(-row)});
      if (row + 1 < rows && column + 1 < columns) {
        std::int32_t a = row * columns + column + 1;
        elements.push_back({a, a + 1, a + 1 + columns, a + columns});
      }
    }
  }
  SetSection(store, nodes, elements);
}

std::string Fixture(std::string_view name) {
  return ReadBytes(std::filesystem::path(SECTION3D_FIXTURES) / name);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("getrlimit");
  before_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  signal_ = std::signal(SIGXFSZ, SIG_IGN);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = before_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, signal_);
}

std::map<std::string, std::string> FolderEntries(const TemporaryFolder& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    std::string& held = entries[entry.path().lexically_relative(folder.Path()).string()];
    if (entry.is_symlink()) {
      held = "<link to " + std::filesystem::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_directory()) {
      held = "<folder>";
    } else {
      held = ReadBytes(entry.path());
    }
  }
  return entries;
}

std::vector<std::string> Lines(const LineList& lines) {
  std::vector<std::string> copies;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    copies.emplace_back(lines.Line(static_cast<std::int32_t>(i)));
  }
  return copies;
}

}  // namespace section3d::tests
