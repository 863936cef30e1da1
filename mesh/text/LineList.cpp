#include "mesh/text/LineList.h"

#include "mesh/store/Checked.h"

namespace section3d {

namespace {

constexpr std::string_view LineEnd = "\r\n";

}  // namespace

LineList::LineList(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) Add(line);
}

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
  ends_.push_back(text_.size());
  text_ += LineEnd;
}

void LineList::Add(const LineList& lines) {
  std::size_t offset = text_.size();
  text_ += lines.text_;
  for (std::size_t end : lines.ends_) ends_.push_back(offset + end);
}

void LineList::AddEmpty(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) Add(std::string_view());
}

void LineList::Reserve(std::size_t lines, std::size_t bytes) {
  ends_.reserve(lines);
  text_.reserve(bytes + lines * LineEnd.size());
}

std::string_view LineList::Line(std::int32_t index) const {
  const std::size_t position = CheckedListIndex(index, ends_.size());
  std::size_t start = position == 0 ? 0 : ends_[position - 1] + LineEnd.size();
  return std::string_view(text_).substr(start, ends_[position] - start);
}

}  // namespace section3d
