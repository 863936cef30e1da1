// Any bytes as a list of layer heights, and the layers that an accepted list adds to a section.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "mesh/layers/LayerExtrusion.h"
#include "mesh/layers/LayerHeights.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/Messages.h"
#include "mesh/texts/RefusalTexts.h"

namespace section3d::fuzzing {

namespace {

struct ExpectedHeights {
  // Each failure that the first faulty item could show; the list's order of checks within an
  // item is its own business.
  std::set<std::string> Failures;
  std::vector<LayerRun> Runs;
  std::int32_t LayerCount = 0;
};

// The list as its rules state it, item by item.
ExpectedHeights HeightsByTheRule(std::string_view text) {
  ExpectedHeights expected;
  if (text.empty()) {
    expected.Failures.insert(std::string(RefusalTexts::EmptyHeights));
    return expected;
  }
  std::int64_t layers = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    auto fault = [&](std::string_view problem) {
      expected.Failures.insert(RefusalTexts::InHeightItem(item, problem));
    };
    if (item.empty()) fault(RefusalTexts::EmptyHeightItem);
    const std::size_t star = item.find('*');
    double height = 0.0;
    std::int32_t count = 1;
    if (!item.empty()) {
      const auto heightFailure = FailureOf([&] { height = ParseRealText(item.substr(0, star)); });
      const auto countFailure = FailureOf([&] {
        if (star != std::string_view::npos) count = ParseIntegerText(item.substr(star + 1));
      });
      if (heightFailure) fault(*heightFailure);
      if (countFailure) fault(*countFailure);
      if (!countFailure && count < 1) fault(RefusalTexts::LayerCountBelowOne);
      if (!heightFailure && height == 0.0) fault(RefusalTexts::HeightOfZero);
      if (!heightFailure && height != 0.0 && !expected.Runs.empty() &&
          (height > 0.0) != (expected.Runs.front().Height > 0.0)) {
        fault(RefusalTexts::HeightsOfBothSigns);
      }
    }
    if (!expected.Failures.empty()) return expected;
    layers += count;
    if (layers > std::numeric_limits<std::int32_t>::max()) {
      expected.Failures.insert(std::string(Messages::IntegerOverflow));
      return expected;
    }
    expected.Runs.push_back({count, height});
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  expected.LayerCount = static_cast<std::int32_t>(layers);
  return expected;
}

// A triangle's three nodes in a store that holds its layers exactly.
constexpr std::int32_t SectionNodes = 3;
constexpr std::int32_t MostLayersExtruded = 600;

// Layer j of a run lies at j × its height beyond where the run starts, the first run at the
// section, each later one where the one before it ends; the first value beyond the range of a
// real stops the extrusion with the overflow.
void RequireLayerDepths(const ExtrusionSettings& settings) {
  const std::int32_t capacity = (settings.LayerCount + 1) * SectionNodes;
  MeshStore& store = ScratchStore(capacity);
  const double corners[SectionNodes][2] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, -1.0}};
  for (std::int32_t n = 1; n <= SectionNodes; ++n) {
    store.NodeX.At(n) = corners[n - 1][0];
    store.NodeZ.At(n) = corners[n - 1][1];
    store.ElemNodes.At(n, 1) = n;
  }
  store.NodeCount = SectionNodes;
  store.ElemCount = 1;
  const auto failure = FailureOf([&] { ExtrudeLayers(store, settings); });

  std::int32_t layer = 0;
  double runStart = 0.0;
  bool overflow = false;
  for (std::size_t r = 0; r < settings.Runs.size() && !overflow; ++r) {
    const LayerRun& run = settings.Runs[r];
    for (std::int32_t j = 1; j <= run.Count && !overflow; ++j) {
      const double product = static_cast<double>(j) * run.Height;
      const double depth = r == 0 ? product : runStart + product;
      overflow = std::isinf(product) || std::isinf(depth);
      if (overflow) break;
      ++layer;
      for (std::int32_t n = 1; n <= SectionNodes; ++n) {
        const std::int32_t copy = layer * SectionNodes + n;
        Require(store.NodeY.At(copy) == depth && store.NodeX.At(copy) == store.NodeX.At(n) &&
                    store.NodeZ.At(copy) == store.NodeZ.At(n),
                "a layer's nodes at the depth of the rule");
      }
    }
    if (r + 1 < settings.Runs.size() && !overflow) {
      runStart += static_cast<double>(run.Count) * run.Height;
      overflow = std::isinf(runStart);
    }
  }
  if (overflow) {
    Require(failure == Messages::RealOverflow, "a depth beyond the reals is an overflow");
    return;
  }
  Require(!failure, "layers within the reals extrude");
  Require(store.Node3DCount == capacity && store.Elem3DCount == settings.LayerCount,
          "every layer of every run");
}

}  // namespace

void CheckLayerHeights(std::string_view text) {
  const ExpectedHeights expected = HeightsByTheRule(text);
  const ExtrusionSettings before{5, 0.25, {{3, 2.0}}};
  ExtrusionSettings settings = before;
  const auto failure = FailureOf([&] { ReadLayerHeights(settings, text); });
  if (!expected.Failures.empty()) {
    Require(failure && expected.Failures.contains(*failure),
            "the first faulty item named with one of its faults");
    Require(settings.LayerCount == before.LayerCount && settings.Pitch == before.Pitch &&
                settings.Runs.size() == 1 && settings.Runs[0].Count == 3 &&
                settings.Runs[0].Height == 2.0,
            "a wrong list changes nothing");
    return;
  }
  Require(!failure, "a list of proper items is read");
  Require(settings.LayerCount == expected.LayerCount, "the layers of every item");
  Require(settings.Runs.size() == expected.Runs.size(), "one run an item");
  for (std::size_t r = 0; r < expected.Runs.size(); ++r) {
    Require(settings.Runs[r].Count == expected.Runs[r].Count &&
                std::bit_cast<std::uint64_t>(settings.Runs[r].Height) ==
                    std::bit_cast<std::uint64_t>(expected.Runs[r].Height),
            "each run the count and height of its item");
  }
  if (settings.LayerCount <= MostLayersExtruded) RequireLayerDepths(settings);
}

}  // namespace section3d::fuzzing
