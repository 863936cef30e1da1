// The program's own failures told apart from findings: a failure is an outcome to compare, a
// broken property is a fault of the program.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "mesh/texts/Failure.h"

namespace section3d::testkit {

// A property that must hold was broken. It is a finding, never one of the program's own
// failures, so nothing in the program catches it; a test that meets it fails with its text.
class PropertyViolation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void Require(bool holds, std::string_view property) {
  if (!holds) throw PropertyViolation(std::string(property));
}

// The message of the program's failure that step raised, or nothing when it ended normally.
// Any other exception is a finding and escapes.
template <typename Step>
std::optional<std::string> FailureOf(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return std::nullopt;
}

// The same with "" for a step that ended normally, to compare with an expected text directly.
template <typename Step>
std::string FailureText(Step&& step) {
  return FailureOf(std::forward<Step>(step)).value_or("");
}

}  // namespace section3d::testkit
