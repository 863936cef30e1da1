#include "mesh/store/Capacity.h"

#include <algorithm>
#include <charconv>

#include "mesh/formats/PlaneDataReader.h"
#include "mesh/store/MeshStore.h"
#include "mesh/text/NumberText.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Translation.h"

namespace section3d {

namespace {

constexpr PluralText LayersNeed = MarkedPlural(
    // TRANSLATORS: after the range error of a read; {setting} is "--capacity" in the converter
    // and the page's 容量 box, {fits} the capacity that it needs.
    "{file} has {nodes} node lines and {elements} element lines; the mesh holds {capacity} of "
    "each; {layers} layer of this section needs {setting} {fits}",
    "{file} has {nodes} node lines and {elements} element lines; the mesh holds {capacity} of "
    "each; {layers} layers of this section need {setting} {fits}");
constexpr const char* ReadingNeeds = Marked(
    "{file} has {nodes} node lines and {elements} element lines; the mesh holds "
    "{capacity} of each; reading it needs {setting} {fits}");
constexpr const char* BeyondLargest = Marked(
    "{file} has {nodes} node lines and {elements} element lines; the mesh holds "
    "{capacity} of each, and at most {largest} with {setting}");

}  // namespace

std::optional<std::int32_t> CapacityFromText(std::string_view text) {
  std::int32_t capacity = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  auto [stop, error] = std::from_chars(text.data(), end, capacity);
  if (error != std::errc() || stop != end || capacity < MeshStore::SmallestCapacity ||
      capacity > MeshStore::LargestCapacity) {
    return std::nullopt;
  }
  return capacity;
}

std::optional<std::string> ReadCapacityLine(std::string_view fileName, std::int32_t capacity,
                                            std::optional<std::int32_t> layerCount,
                                            std::string_view setting, std::int32_t largest) {
  PlaneDataLineCounts counts;
  try {
    counts = CountPlaneDataLines(LoadLines(fileName));
  } catch (const Failure&) {
    return std::nullopt;
  }
  const std::int64_t lines = std::max(counts.NodeLines, counts.ElementLines);
  if (lines <= capacity) return std::nullopt;
  // The extrusion's rule: L layers take L + 1 copies of the nodes and of the element rows.
  const bool layered = layerCount && *layerCount > 0;
  const std::int64_t fits = layered ? (std::int64_t{*layerCount} + 1) * lines : lines;
  const std::string nodes = PlainIntegerText(counts.NodeLines);
  const std::string elements = PlainIntegerText(counts.ElementLines);
  const std::string held = PlainIntegerText(capacity);
  const std::string most = PlainIntegerText(largest);
  const std::string fitting = PlainIntegerText(fits);
  const std::string layers = PlainIntegerText(layered ? *layerCount : 0);
  const char* text = fits > largest ? Translate(BeyondLargest)
                     : layered      ? Translate(LayersNeed, *layerCount)
                                    : Translate(ReadingNeeds);
  return Format(text, {{"file", fileName},
                       {"nodes", nodes},
                       {"elements", elements},
                       {"capacity", held},
                       {"largest", most},
                       {"setting", setting},
                       {"fits", fitting},
                       {"layers", layers}});
}

}  // namespace section3d
