#include "mesh/PlotDataWriter.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "mesh/NumberText.h"
#include "mesh/PlotDataFace.h"

namespace section3d {

namespace {

// Corners c1 to c5 of a face; 0 or less is no corner.
using Face = std::array<std::int32_t, 5>;

// Each row is one face, c1 to c5: positions 1..8 of the gathered corners, 0 for "no corner".
using FaceRow = std::array<std::size_t, 5>;

constexpr FaceRow HexahedronFaces[] = {
    {1, 2, 3, 4, 1},  // lower quadrilateral
    {1, 4, 8, 5, 1},  // side over the lower edge 4-1
    {1, 5, 6, 2, 1},  // side over the lower edge 1-2
    {2, 6, 7, 3, 2},  // side over the lower edge 2-3
    {4, 8, 7, 3, 4},  // side over the lower edge 3-4
    {8, 5, 6, 7, 8},  // upper quadrilateral
};

constexpr FaceRow WedgeFaces[] = {
    {1, 2, 3, 1, 0},  // lower triangle
    {3, 6, 4, 1, 3},  // side over the lower edge 3-1
    {1, 2, 5, 4, 1},  // side over the lower edge 1-2
    {3, 2, 5, 6, 3},  // side over the lower edge 2-3
    {4, 5, 6, 4, 0},  // upper triangle
};

// The corner line of each node, formatted once: a node stands in many faces of many solids.
class CornerLines {
 public:
  explicit CornerLines(const MeshStore& store)
      : store_(store), lines_(static_cast<std::size_t>(MeshStore::MaxNodes) + 1) {}

  const std::string& Of(std::int32_t node) {
    std::string& line =
        lines_[static_cast<std::size_t>(CheckedIndex(node, 1, MeshStore::MaxNodes))];
    if (line.empty()) {
      line.reserve(32);
      AppendScientific(line, store_.NodeX.At(node));
      line += ' ';
      AppendScientific(line, store_.NodeY.At(node));
      line += ' ';
      AppendScientific(line, store_.NodeZ.At(node));
    }
    return line;
  }

 private:
  const MeshStore& store_;
  std::vector<std::string> lines_;
};

void AddFace(LineList& plotList, CornerLines& cornerLines, const Face& corners) {
  for (std::int32_t corner : corners) {
    if (corner > 0) plotList.Add(cornerLines.Of(corner));
  }
  plotList.AddEmpty();
}

}  // namespace

void AddFace(LineList& plotList, const MeshStore& store, std::int32_t c1, std::int32_t c2,
             std::int32_t c3, std::int32_t c4, std::int32_t c5) {
  CornerLines cornerLines(store);
  AddFace(plotList, cornerLines, {c1, c2, c3, c4, c5});
}

LineList BuildPlotList(const MeshStore& store) {
  LineList plotList;
  constexpr std::size_t MostLinesPerSolid = 36;
  constexpr std::size_t CornerLineBytes = 32;
  const auto lines =
      static_cast<std::size_t>(std::clamp(store.Elem3DCount, 0, MeshStore::MaxElems)) *
      MostLinesPerSolid;
  plotList.Reserve(lines, lines * CornerLineBytes);
  CornerLines cornerLines(store);
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    // Gathered afresh for every solid: positions above the count hold 0 and add no corner.
    std::array<std::int32_t, 9> gathered{};
    std::size_t count = 0;
    for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
      std::int32_t node = store.ElemNodes.At(slot, e);
      if (node > 0) gathered[++count] = node;
    }
    std::span<const FaceRow> rows = count == 8 ? std::span<const FaceRow>(HexahedronFaces)
                                               : std::span<const FaceRow>(WedgeFaces);
    for (const FaceRow& row : rows) {
      AddFace(plotList, cornerLines,
              {gathered[row[0]], gathered[row[1]], gathered[row[2]], gathered[row[3]],
               gathered[row[4]]});
    }
  }
  return plotList;
}

void WritePlotData(const MeshStore& store, std::string_view fileName) {
  SaveLines(fileName, BuildPlotList(store));
}

}  // namespace section3d
