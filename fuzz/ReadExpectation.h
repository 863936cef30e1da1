// How a read of a plane-data file must end, decided from the structure of its lines alone, and
// a read that records what it showed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/store/MeshStore.h"

namespace section3d::fuzzing {

struct ExpectedRead {
  std::int32_t LineCount = 0;
  std::optional<std::string> Failure;
  // Each count as the read sets it, or nothing when the read ends before setting it.
  std::optional<std::int32_t> NodeCount;
  std::optional<std::int32_t> ElemCount;
  // Lines read as node lines (line 1 on) and the index of the first element line.
  std::int32_t NodeLines = 0;
  std::int32_t FirstElementLine = 1;
};

ExpectedRead ExpectedReadOf(std::string_view fileBytes, std::int32_t capacity);

// One information box: the kind of number that could not be read and the file line.
enum class Unreadable { X, Y, Corner };
struct Box {
  std::int32_t LineNumber;
  Unreadable What;
  bool operator==(const Box&) const = default;
};

struct RecordedRead {
  std::vector<Box> Boxes;
  std::optional<std::string> Failure;
};

// Reads the file into the store; requires that every box shows one of the three texts.
RecordedRead ReadRecorded(MeshStore& store, const std::string& file);

// Requires the failure and the counts that the structure decides, for a read into a store
// zeroed as at start-up: a count that the read does not set stays 0.
void RequireReadOnFreshStore(const ExpectedRead& expected, const RecordedRead& read,
                             const MeshStore& store);

}  // namespace section3d::fuzzing
