// What every property check shares: the finding it raises, the program's failures told apart
// from everything else, a scratch folder, and the lines of text files found without the
// program's own cutter.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/Failure.h"
#include "mesh/MeshStore.h"

namespace section3d::fuzzing {

// A property that must hold for every input was broken. It is a finding, never one of the
// program's own failures, so nothing in the program catches it.
class PropertyViolation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

void Require(bool holds, std::string_view property);

// The message of the program's failure that step raised, or nothing when it ended normally.
// Any other exception is a finding and escapes.
template <typename Step>
std::optional<std::string> FailureOf(Step&& step) {
  try {
    step();
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return std::nullopt;
}

// Requires that a step ended normally or with one of the allowed texts.
void RequireFailureAmong(const std::optional<std::string>& failure,
                         std::initializer_list<std::string_view> allowed, std::string_view step);

// The one store of this process, zeroed as at start-up.
MeshStore& FreshStore();

// Every coordinate, slot and count of the two stores, bit for bit.
bool SameStore(const MeshStore& a, const MeshStore& b);

// A file in a folder of this process's own, which is removed when the process ends.
std::string ScratchFile(std::string_view name);
void WriteWholeFile(const std::string& path, std::string_view bytes);
std::string ReadWholeFile(const std::string& path);

// The lines of a text by the reading rules: CR, LF or CR LF end a line, a byte 0 ends the text.
std::vector<std::string_view> TextLines(std::string_view text);

// The lines of a saved file, without their line ends. Requires that every line, the last one
// included, ends in CR LF and that no other CR or LF stands in the file.
std::vector<std::string_view> SavedLines(std::string_view bytes, std::string_view file);

}  // namespace section3d::fuzzing
