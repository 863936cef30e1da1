// What the tests share: the tools of the test kit under the tests' own names, reads that record
// what they showed, sections built in place, and the reference files.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/store/MeshStore.h"
#include "mesh/text/LineList.h"
#include "testkit/CrLfLines.h"
#include "testkit/Failures.h"
#include "testkit/Stores.h"
#include "testkit/TemporaryFolder.h"
#include "testkit/WholeFile.h"

namespace section3d::tests {

using testkit::CrLfLines;
using testkit::FailureOf;
using testkit::FailureText;
using testkit::FreshStore;
using testkit::ReadBytes;
using testkit::SameStore;
using testkit::TemporaryFolder;
using testkit::WriteBytes;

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

struct SectionNode {
  double X;
  double Z;
};

// Puts a section into the store as the reader would: nodes 1.., elements 1.. with four slots.
void SetSection(MeshStore& store, const std::vector<SectionNode>& nodes,
                const std::vector<std::array<std::int32_t, 4>>& elements);

// A grid of columns × rows nodes one unit apart, with (columns − 1) × (rows − 1) quadrilaterals.
void SetGridSection(MeshStore& store, std::int32_t columns, std::int32_t rows);

// The bytes of a reference file of tests/fixtures.
std::string Fixture(std::string_view name);

std::vector<std::string> Lines(const LineList& lines);

// A limit on the size of the files that this process writes, as a disk that fills up while a file
// is written: a write beyond it fails (rather than ending the process) until the limit is gone.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t before_ = 0;
  void (*signal_)(int) = nullptr;
};

// What the folder holds, entry by entry: a file's bytes, "<folder>", or where a link points.
std::map<std::string, std::string> FolderEntries(const TemporaryFolder& folder);

}  // namespace section3d::tests
