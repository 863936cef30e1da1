// The one exception type of section3d: every failure carries the exact text that the user sees.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace section3d {

class Failure : public std::exception {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace section3d
