// A line list: text lines in order, kept as one CR LF text so that saving writes it as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace section3d {

class LineList {
 public:
  LineList() = default;
  // Takes over a text in which every line is already followed by CR LF, and where each of
  // those CR LF pairs begins.
  static LineList FromCrLfText(std::string text, std::vector<std::size_t> ends);
  // The same for a text whose lines hold no CR or LF of their own: each CR LF ends a line.
  static LineList FromCrLfText(std::string text);

  // Appends a line; it must not hold a CR or an LF of its own.
  void Add(std::string_view line);

  std::size_t Count() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }
  // Line index, or the list-index error for an index outside the list.
  std::string_view Line(std::int32_t index) const;
  // Every line followed by CR LF: the bytes of the file that the list is saved to.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;  // where each line's CR LF begins
};

}  // namespace section3d
