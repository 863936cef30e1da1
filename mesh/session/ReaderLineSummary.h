// The reader's lines of unreadable numbers as the converter and the page list them. A file far
// beyond the capacity, or no section at all, has such a line for each of millions of numbers; the
// first lines of each message say what there is to say, and a count tells the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace section3d {

class ReaderLineSummary {
 public:
  // The lines of one message shown before the rest are only counted.
  static constexpr std::int64_t LinesShown = 20;

  // Whether the reader's line with this message is to be shown; otherwise it is counted.
  bool Show(std::string_view message);

  // Once the read has ended, however it ended: for each message with lines not shown, in the
  // order of their first line, "FILE: 4884 more lines with '囲みが読めません' were not shown".
  std::vector<std::string> ClosingLines(std::string_view fileName) const;

 private:
  struct Tally {
    std::string Message;
    std::int64_t Lines = 0;
  };
  // A read has the reader's three messages at most: a list beats a map.
  std::vector<Tally> tallies_;
};

}  // namespace section3d
