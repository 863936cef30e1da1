/*
 * Turns what the checks found about solids into report lines. Faults arrive either as a plain
 * list, which is counted here, or from the rounding check, which hands over named solids with
 * separate counts. Both ways meet in LinesOfKinds, which gathers the faults by kind and has
 * FaultLine write one line for a kind, with its count, its handling and the first few solids.
 * Other functions add single lines on flat layers, boundary groups and capacity. The store is only
 * read, and nothing is kept between calls.
 */
#include "mesh/solids/FaultReport.h"

#include <algorithm>
#include <array>
#include <functional>

#include "mesh/solids/RoundedMesh.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/ReportTexts.h"

namespace section3d {

namespace {

// How many solids of one kind of fault a line names before it only counts the rest.
constexpr std::size_t SolidsNamed = 5;

const ReportTexts::RoundedFaultTexts& RoundedTexts(CoordinateDigits digits) {
  return digits == CoordinateDigits::Precise ? ReportTexts::AtPreciseDigits
                                             : ReportTexts::AtThreeDigits;
}

// Cases return directly except RepeatedCorners, which breaks to the return at the end, so that a
// value comes back on every path. With no default, a compiler that checks enum switches can point
// out a kind added later. nodeCount matters only to CornersOutsideNodes, as the last valid node
// number, and digits only to the kinds found after rounding.
std::string FaultText(FaultKind kind, std::int32_t nodeCount, CoordinateDigits digits) {
  const ReportTexts::RoundedFaultTexts& rounded = RoundedTexts(digits);
  switch (kind) {
    case FaultKind::CornersOutsideNodes:
      return Format(Translate(ReportTexts::CornersOutsideNodes),
                    {{"last", PlainIntegerText(nodeCount)}});
    case FaultKind::CornersOutsideLayers:
      return Translate(ReportTexts::CornersOutsideLayers);
    case FaultKind::RepeatedCorners:
      break;
    case FaultKind::CrossedElement:
      return Translate(ReportTexts::CrossedElement);
    case FaultKind::FlatElement:
      return Translate(ReportTexts::FlatElement);
    case FaultKind::ReversedElement:
      return Translate(ReportTexts::ReversedElement);
    case FaultKind::FlatWhenRounded:
      return Translate(rounded.Flat);
    case FaultKind::CornersTogetherWhenRounded:
      return Translate(rounded.CornersTogether);
    case FaultKind::TurnedWhenRounded:
      return Translate(rounded.Turned);
    case FaultKind::DegenerateWhenRounded:
      return Translate(rounded.Degenerate);
    case FaultKind::SkewedWhenRounded:
      return Format(Translate(rounded.Skewed),
                    {{"degrees", PlainIntegerText(SkewedCornerDegrees) + "°"}});
    case FaultKind::ResizedWhenRounded:
      return Format(Translate(rounded.Resized),
                    {{"share", PlainIntegerText(ResizedSolidPercent) + '%'}});
  }
  return Translate(ReportTexts::RepeatedCorners);
}

const char* HandlingText(FaultHandling handling) {
  switch (handling) {
    case FaultHandling::LeftOut:
      return Translate(ReportTexts::LeftOut);
    case FaultHandling::WrittenDegenerate:
      return Translate(ReportTexts::WrittenDegenerate);
    case FaultHandling::WrittenAsItIs:
      break;
  }
  return Translate(ReportTexts::WrittenAsItIs);
}

// "7 (9, 15)": the solid and the corners that show its fault.
void AppendSolid(std::string& out, const SolidFault& fault) {
  // A fault without corners still gets its brackets, as "7 ()".
  AppendPlainInteger(out, fault.Solid);
  out += " (";
  for (std::size_t i = 0; i < fault.Corners.size(); ++i) {
    if (i > 0) out += ", ";
    AppendPlainInteger(out, fault.Corners[i]);
  }
  out += ')';
}

// The line of count solids of one kind, the first of them in faults.
std::string FaultLine(const std::vector<const SolidFault*>& faults, std::int64_t count,
                      std::int32_t nodeCount, std::string_view fileName, CoordinateDigits digits) {
  std::string solids;
  for (std::size_t i = 0; i < faults.size() && i < SolidsNamed; ++i) {
    if (i > 0) solids += ", ";
    AppendSolid(solids, *faults[i]);
  }
  // The rest is measured against the solids really listed, not against SolidsNamed, since faults
  // may hold fewer than count. With count 12 and five solids listed the line says 7 more; with
  // count 3 and three listed it keeps the plain list.
  const auto named = static_cast<std::int64_t>(std::min(faults.size(), SolidsNamed));
  if (count > named) {
    solids = Format(Translate(ReportTexts::SolidsAndMore),
                    {{"solids", solids}, {"more", PlainIntegerText(count - named)}});
  }
  // The fault and its handling are read from the first entry and speak for the whole line, so
  // faults must not be empty and must hold one kind only.
  return Format(Translate(ReportTexts::FaultLine, count),
                {{"file", fileName},
                 {"fault", FaultText(faults.front()->Fault, nodeCount, digits)},
                 {"count", PlainIntegerText(count)},
                 {"handling", HandlingText(faults.front()->Handling)},
                 {"solids", solids}});
}

// Each kind of fault among faults that count gives more than none, in the order of the kinds.
std::vector<std::string> LinesOfKinds(const std::vector<SolidFault>& faults,
                                      const std::function<std::int64_t(FaultKind)>& count,
                                      std::int32_t nodeCount, std::string_view fileName,
                                      CoordinateDigits digits = CoordinateDigits::Three) {
  // This order is the order of the lines. A kind missing here gets no line at all, even when
  // faults of it were found, so a new FaultKind has to be added by hand.
  constexpr std::array Kinds = {
      FaultKind::CornersOutsideNodes, FaultKind::CornersOutsideLayers,
      FaultKind::RepeatedCorners,     FaultKind::CrossedElement,
      FaultKind::FlatElement,         FaultKind::ReversedElement,
      FaultKind::FlatWhenRounded,     FaultKind::CornersTogetherWhenRounded,
      FaultKind::TurnedWhenRounded,   FaultKind::DegenerateWhenRounded,
      FaultKind::SkewedWhenRounded,   FaultKind::ResizedWhenRounded};
  std::vector<std::string> lines;
  for (FaultKind kind : Kinds) {
    // The pointers refer into the caller's list, which spares copying the corner vectors; they
    // last only for this pass of the loop.
    std::vector<const SolidFault*> ofKind;
    for (const SolidFault& fault : faults) {
      if (fault.Fault == kind) ofKind.push_back(&fault);
    }
    const std::int64_t ofKindCount = count(kind);
    // Both tests are needed: the count may come from elsewhere than the list, and FaultLine reads
    // the first entry, which an empty list does not have.
    if (ofKindCount > 0 && !ofKind.empty()) {
      lines.push_back(FaultLine(ofKind, ofKindCount, nodeCount, fileName, digits));
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> FaultLines(const std::vector<SolidFault>& faults, std::int32_t nodeCount,
                                    std::string_view fileName) {
  return LinesOfKinds(
      faults,
      [&](FaultKind kind) {
        // The list is complete here, so the count is the number of its entries of that kind, and
        // the "more" part appears from the sixth solid on.
        return static_cast<std::int64_t>(std::count_if(
            faults.begin(), faults.end(), [&](const SolidFault& f) { return f.Fault == kind; }));
      },
      nodeCount, fileName);
}

std::string FlatLine(std::int32_t solidCount, std::string_view fileName) {
  return Format(Translate(ReportTexts::EverySolidFlat, solidCount),
                {{"file", fileName}, {"count", PlainIntegerText(solidCount)}});
}

std::vector<std::string> WrittenFileLines(const std::vector<SolidFault>& faults,
                                          const MeshStore& store, const ExtrusionSettings& settings,
                                          std::string_view fileName) {
  std::vector<std::string> lines = FaultLines(faults, store.Node3DCount, fileName);
  // Without solids there is nothing to call flat, so a store with none gets no line about 0
  // solids.
  if (LayersAreFlat(settings) && store.Elem3DCount > 0) {
    lines.push_back(FlatLine(store.Elem3DCount, fileName));
  }
  return lines;
}

std::optional<std::string> GroupFaultLine(const std::vector<SolidFault>& faults,
                                          std::string_view fileName) {
  // The text names no solid, so the first fault that qualifies settles it and further ones would
  // only repeat the line.
  for (const SolidFault& fault : faults) {
    if (LeavesOutBoundaryFaces(fault.Fault)) {
      return Format(Translate(ReportTexts::NoBoundaryFaces), {{"file", fileName}});
    }
  }
  return std::nullopt;
}

std::vector<std::string> RoundedSolidLines(const MeshStore& store,
                                           const std::vector<ElementShape>& shapes,
                                           std::string_view solverFileName, CoordinateDigits digits,
                                           std::string_view setting) {
  // SolidsNamed goes along because FaultLine lists no more than that many solids of a kind; the
  // totals come from Counts. That is indexed by the enum's value, so its entries must follow the
  // order of FaultKind.
  const RoundedSolidFaults faults = ClassifyRoundedSolids(store, shapes, SolidsNamed, digits);
  std::vector<std::string> lines = LinesOfKinds(
      faults.Named, [&](FaultKind kind) { return faults.Counts[static_cast<std::size_t>(kind)]; },
      store.Node3DCount, solverFileName, digits);
  // The advice refers to the lines above it, so it comes last, once, and not at all when rounding
  // harmed nothing.
  if (!lines.empty()) {
    lines.push_back(Format(Translate(RoundedTexts(digits).Advice),
                           {{"file", solverFileName}, {"setting", setting}}));
  }
  return lines;
}

// Gives a line only when the layers do not fit. Fits is the larger of the two needs, because one
// capacity has to hold both: 900 nodes and 1200 rows against a capacity of 1000 give a line with
// Fits 1200.
std::optional<std::string> CapacityLine(const MeshStore& store, std::int32_t layerCount,
                                        std::string_view setting, std::int32_t largest) {
  std::optional<LayerCapacity> capacity = CapacityFor(store, layerCount);
  // Nodes and rows must both fit for the line to be dropped, and a need equal to the capacity
  // still fits. When CapacityFor gives no value there are no figures to explain, so that case
  // returns nothing too.
  if (!capacity ||
      (capacity->NodesNeeded <= store.MaxNodes() && capacity->RowsNeeded <= store.MaxElems())) {
    return std::nullopt;
  }
  // Nodes and element rows share one capacity.
  return ReportTexts::CapacityExplanation(
      {.Layers = layerCount,
       .Nodes = capacity->NodesNeeded,
       .Rows = capacity->RowsNeeded,
       .Solids = capacity->SolidsNeeded,
       .Capacity = store.MaxNodes(),
       .MostLayers = capacity->MostLayers,
       .Setting = setting,
       .Fits = std::max(capacity->NodesNeeded, capacity->RowsNeeded),
       .Largest = largest});
}

}  // namespace section3d
