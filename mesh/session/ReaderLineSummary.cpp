/*
 * Tallies lines by exact message text, so the first 20 of each are shown and the rest are told as
 * one count.
 */
#include "mesh/session/ReaderLineSummary.h"

#include <algorithm>

#include "mesh/texts/ReportTexts.h"

namespace section3d {

bool ReaderLineSummary::Show(std::string_view message) {
  auto tally = std::find_if(tallies_.begin(), tallies_.end(),
                            [&](const Tally& t) { return t.Message == message; });
  // insert may move the entries, so the iterator it returns replaces the old one.
  if (tally == tallies_.end()) tally = tallies_.insert(tally, {std::string(message), 0});
  ++tally->Lines;
  return tally->Lines <= LinesShown;
}

std::vector<std::string> ReaderLineSummary::ClosingLines(std::string_view fileName) const {
  std::vector<std::string> lines;
  for (const Tally& tally : tallies_) {
    // 25 lines leave 5 hidden; 20 or fewer give no line.
    const std::int64_t hidden = tally.Lines - LinesShown;
    if (hidden <= 0) continue;
    lines.push_back(ReportTexts::LinesNotShown(fileName, hidden, tally.Message));
  }
  return lines;
}

}  // namespace section3d
