#include "mesh/session/ReaderLineSummary.h"

#include <algorithm>

#include "mesh/text/NumberText.h"
#include "mesh/texts/Translation.h"

namespace section3d {

bool ReaderLineSummary::Show(std::string_view message) {
  auto tally = std::find_if(tallies_.begin(), tallies_.end(),
                            [&](const Tally& t) { return t.Message == message; });
  if (tally == tallies_.end()) tally = tallies_.insert(tally, {std::string(message), 0});
  ++tally->Lines;
  return tally->Lines <= LinesShown;
}

std::vector<std::string> ReaderLineSummary::ClosingLines(std::string_view fileName) const {
  constexpr PluralText NotShown = MarkedPlural(
      // TRANSLATORS: after the lines of unreadable numbers, {message} is the reader's message
      // of the lines that were left out, such as "囲みが読めません".
      "{file}: {count} more line with '{message}' was not shown",
      "{file}: {count} more lines with '{message}' were not shown");
  std::vector<std::string> lines;
  for (const Tally& tally : tallies_) {
    const std::int64_t hidden = tally.Lines - LinesShown;
    if (hidden <= 0) continue;
    lines.push_back(Format(
        Translate(NotShown, hidden),
        {{"file", fileName}, {"count", PlainIntegerText(hidden)}, {"message", tally.Message}}));
  }
  return lines;
}

}  // namespace section3d
