/*
 * Finds a line by index from the recorded line-end offsets, without a scan, and returns it as a
 * view into the list's own text, which a later Add may invalidate.
 */
#include "mesh/text/LineList.h"

#include "mesh/store/Checked.h"

namespace section3d {

namespace {

constexpr std::string_view LineEnd = "\r\n";

}  // namespace

LineList LineList::FromCrLfText(std::string text, std::vector<std::size_t> ends) {
  LineList lines;
  lines.text_ = std::move(text);
  lines.ends_ = std::move(ends);
  return lines;
}

LineList LineList::FromCrLfText(std::string text) {
  std::vector<std::size_t> ends;
  for (std::size_t end = text.find(LineEnd); end != std::string::npos;
       end = text.find(LineEnd, end + LineEnd.size())) {
    ends.push_back(end);
  }
  return FromCrLfText(std::move(text), std::move(ends));
}

void LineList::Add(std::string_view line) {
  text_ += line;
  // Recorded before the CR LF is appended, so the offset excludes it.
  ends_.push_back(text_.size());
  text_ += LineEnd;
}

std::string_view LineList::Line(std::int32_t index) const {
  const std::size_t position = CheckedListIndex(index, ends_.size());
  std::size_t start = position == 0 ? 0 : ends_[position - 1] + LineEnd.size();
  return std::string_view(text_).substr(start, ends_[position] - start);
}

}  // namespace section3d
