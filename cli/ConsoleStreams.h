// What both systems' console output keeps of each stream: whether it was written to, and the
// first failure that lost part of it.
#pragma once

#include <cstdio>
#include <optional>

#include "cli/ConsoleOutput.h"

namespace section3d {

struct StreamState {
  bool Written = false;
  std::optional<SystemError> Lost;
};

inline StreamState& StateOf(OutputStream stream) {
  static StreamState output;
  static StreamState error;
  return stream == OutputStream::Output ? output : error;
}

inline std::FILE* FileOf(OutputStream stream) {
  return stream == OutputStream::Output ? stdout : stderr;
}

}  // namespace section3d
