/*
 * Turns a text of heights into the runs that ExtrudeLayers stacks. ReadLayerHeights cuts the text
 * at its commas, ReadRun makes a run of each item, and WithinItem names the item in a number's
 * failure. The settings change only after the last item has passed, so a failure leaves them as
 * they were.
 */
#include "mesh/layers/LayerHeights.h"

#include <string>

#include "mesh/store/Checked.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/RefusalTexts.h"

namespace section3d {

namespace {

// The item's own failure, with the item named in front, so that a long list shows where it is.
template <typename Step>
auto WithinItem(std::string_view item, Step step) {
  try {
    return step();
  } catch (const Failure& failure) {
    throw Failure(RefusalTexts::InHeightItem(item, failure.Message()));
  }
}

LayerRun ReadRun(std::string_view item) {
  if (item.empty()) throw Failure(RefusalTexts::InHeightItem(item, RefusalTexts::EmptyHeightItem));
  const std::size_t star = item.find('*');
  LayerRun run;
  // Without a star, star is npos and substr takes the whole item.
  run.Height = WithinItem(item, [&] { return ParseRealText(item.substr(0, star)); });
  run.Count = star == std::string_view::npos
                  ? 1
                  : WithinItem(item, [&] { return ParseIntegerText(item.substr(star + 1)); });
  if (run.Count < 1)
    throw Failure(RefusalTexts::InHeightItem(item, RefusalTexts::LayerCountBelowOne));
  if (run.Height == 0.0)
    throw Failure(RefusalTexts::InHeightItem(item, RefusalTexts::HeightOfZero));
  return run;
}

}  // namespace

void ReadLayerHeights(ExtrusionSettings& settings, std::string_view heightsText) {
  if (heightsText.empty()) throw Failure(std::string(RefusalTexts::EmptyHeights));
  std::vector<LayerRun> runs;
  std::int32_t layerCount = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = heightsText.find(',', start);
    // With no comma left, substr stops at the text's end; after a trailing comma the item is
    // empty, which ReadRun refuses.
    const std::string_view item = heightsText.substr(start, comma - start);
    const LayerRun run = ReadRun(item);
    // ReadRun has refused 0, so comparing each sign with the first run's is enough.
    if (!runs.empty() && (run.Height > 0.0) != (runs.front().Height > 0.0)) {
      throw Failure(RefusalTexts::InHeightItem(item, RefusalTexts::HeightsOfBothSigns));
    }
    // "0.5*4,1*2,5" gives 4 + 2 + 1 = 7.
    layerCount = CheckedAdd(layerCount, run.Count);
    runs.push_back(run);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  settings.LayerCount = layerCount;
  settings.Runs = std::move(runs);
}

}  // namespace section3d
