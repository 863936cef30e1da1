/*
 * Turns a capacity's text into a number, and counts a file's lines again to work out what capacity
 * its mesh would need. Both functions answer with an empty optional when they have no result, and
 * the second does so too when loading or counting raises a Failure.
 */
#include "mesh/store/Capacity.h"

#include <algorithm>
#include <charconv>

#include "mesh/formats/PlaneDataReader.h"
#include "mesh/store/MeshStore.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/ReportTexts.h"

namespace section3d {

std::optional<std::int32_t> CapacityFromText(std::string_view text) {
  std::int32_t capacity = 0;
  const char* end = text.data() + text.size();
  // Emptiness is tested first, as front() on an empty view is undefined.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  auto [stop, error] = std::from_chars(text.data(), end, capacity);
  // Parsing stops at the first character that is no digit: "20x" yields 20 and is refused because
  // stop falls short of end.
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
  // Nodes and element rows share one capacity, so the larger count decides.
  const std::int64_t lines = std::max(counts.NodeLines, counts.ElementLines);
  if (lines <= capacity) return std::nullopt;
  // The extrusion's rule: L layers take L + 1 copies of the nodes and of the element rows.
  const bool layered = layerCount && *layerCount > 0;
  // Widened before the product, which can outgrow 32 bits: 3 layers of 2500 lines need 4 × 2500 =
  // 10000.
  const std::int64_t fits = layered ? (std::int64_t{*layerCount} + 1) * lines : lines;
  return ReportTexts::CapacityOfRead({.File = fileName,
                                      .NodeLines = counts.NodeLines,
                                      .ElementLines = counts.ElementLines,
                                      .Capacity = capacity,
                                      .Layers = layered ? *layerCount : 0,
                                      .Setting = setting,
                                      .Fits = fits,
                                      .Largest = largest});
}

}  // namespace section3d
