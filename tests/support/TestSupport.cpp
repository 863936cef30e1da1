#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "mesh/PlaneDataReader.h"

namespace section3d::testing {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "section3d-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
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

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream content;
  content << stream.rdbuf();
  return content.str();
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::runtime_error("cannot write " + file.string());
}

std::unique_ptr<MeshStore> FreshStore() {
  return std::make_unique<MeshStore>();
}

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

std::vector<std::string> CrLfLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "text does not end with CR LF";
      break;
    }
    std::string_view line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << "bare CR or LF in " << line;
    lines.emplace_back(line);
    start = end + 2;
  }
  return lines;
}

}  // namespace section3d::testing

namespace section3d::testing {

bool SameStore(const MeshStore& a, const MeshStore& b) {
  for (std::int32_t n = 1; n <= MeshStore::MaxNodes; ++n) {
    if (a.NodeX.At(n) != b.NodeX.At(n) || a.NodeY.At(n) != b.NodeY.At(n) ||
        a.NodeZ.At(n) != b.NodeZ.At(n)) {
      return false;
    }
  }
  for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
    for (std::int32_t e = 0; e <= MeshStore::MaxElems; ++e) {
      if (a.ElemNodes.At(slot, e) != b.ElemNodes.At(slot, e)) return false;
    }
  }
  return a.NodeCount == b.NodeCount && a.ElemCount == b.ElemCount &&
         a.Node3DCount == b.Node3DCount && a.Elem3DCount == b.Elem3DCount;
}

}  // namespace section3d::testing

namespace section3d::testing {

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

}  // namespace section3d::testing

namespace section3d::testing {

std::string Fixture(std::string_view name) {
  return ReadBytes(std::filesystem::path(SECTION3D_FIXTURES) / name);
}

}  // namespace section3d::testing

namespace section3d {

void PrintTo(const LineList& lines, std::ostream* out) {
  for (std::string_view line : testing::Lines(lines)) *out << "\n    \"" << line << '"';
}

}  // namespace section3d

namespace section3d::testing {

std::vector<std::string> Lines(const LineList& lines) {
  std::vector<std::string> copies;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    copies.emplace_back(lines.Line(static_cast<std::int32_t>(i)));
  }
  return copies;
}

}  // namespace section3d::testing
