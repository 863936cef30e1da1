// What every property check shares: the test kit's tools, the allowed failures of a step, and
// the lines of text files found without the program's own cutter.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/store/MeshStore.h"
#include "testkit/CrLfLines.h"
#include "testkit/Failures.h"
#include "testkit/Stores.h"
#include "testkit/TemporaryFolder.h"
#include "testkit/WholeFile.h"

namespace section3d::fuzzing {

using testkit::CrLfLines;
using testkit::FailureOf;
using testkit::PropertyViolation;
using testkit::ReadBytes;
using testkit::Require;
using testkit::SameStore;
using testkit::ScratchFile;
using testkit::ScratchStore;
using testkit::WriteBytes;

// Requires that a step ended normally or with one of the allowed texts.
void RequireFailureAmong(const std::optional<std::string>& failure,
                         std::initializer_list<std::string_view> allowed, std::string_view step);

// An input's store capacity and the rest of its bytes. A byte 0 and then a byte c in front give
// a capacity of 1 + c % 64, so that small inputs reach the range errors, the full store and the
// last rows of the writers; any other input keeps the capacity of 2000.
struct SizedInput {
  std::int32_t Capacity = MeshStore::DefaultCapacity;
  std::string_view Bytes;
};
SizedInput TakeCapacity(std::string_view bytes);

// The lines of a text by the reading rules: CR, LF or CR LF end a line, a byte 0 ends the text.
std::vector<std::string_view> TextLines(std::string_view text);

}  // namespace section3d::fuzzing
