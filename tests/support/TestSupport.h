// Helpers shared by the tests: temporary folders, whole files as bytes, fresh stores.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/LineList.h"
#include "mesh/MeshStore.h"

namespace section3d::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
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

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// The store is large; tests keep it on the heap, fresh and zeroed as at start-up.
std::unique_ptr<MeshStore> FreshStore();

// What the information boxes of one read showed.
struct InformationBox {
  std::int32_t LineNumber;
  std::string Message;
  bool operator==(const InformationBox&) const = default;
};

// What one read showed: its information boxes in order, and the text of the failure that ended
// it ("" when it ended normally).
struct ReadOutcome {
  std::vector<InformationBox> Boxes;
  std::string Failure;
};

ReadOutcome ReadInto(MeshStore& store, std::string_view fileName);

// Writes text as section.dtr in the folder and reads it into the store.
ReadOutcome ReadText(MeshStore& store, const TemporaryFolder& folder, std::string_view text);

// The lines of a CR LF file, without their line ends; fails the test on a bare CR or LF.
std::vector<std::string> CrLfLines(std::string_view bytes);

// The message of the Failure that action raises, or "" when it raises none.
template <typename Action>
std::string FailureText(Action action);

}  // namespace section3d::testing

#include "tests/support/TestSupport.inl"

namespace section3d::testing {

// Every coordinate, slot and count of the two stores is the same.
bool SameStore(const MeshStore& a, const MeshStore& b);

}  // namespace section3d::testing

namespace section3d::testing {

struct SectionNode {
  double X;
  double Z;
};

// Puts a section into the store as the reader would: nodes 1.., elements 1.. with four slots.
void SetSection(MeshStore& store, const std::vector<SectionNode>& nodes,
                const std::vector<std::array<std::int32_t, 4>>& elements);

// A grid of columns × rows nodes one unit apart, with (columns − 1) × (rows − 1) quadrilaterals.
void SetGridSection(MeshStore& store, std::int32_t columns, std::int32_t rows);

}  // namespace section3d::testing

namespace section3d::testing {

// The bytes of a reference file of tests/fixtures.
std::string Fixture(std::string_view name);

}  // namespace section3d::testing

namespace section3d {

// Shows a line list line by line in test failures.
void PrintTo(const LineList& lines, std::ostream* out);

}  // namespace section3d

namespace section3d::testing {

std::vector<std::string> Lines(const LineList& lines);

}  // namespace section3d::testing
