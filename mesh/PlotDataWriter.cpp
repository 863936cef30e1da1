#include "mesh/PlotDataWriter.h"

#include <array>
#include <span>

#include "mesh/NumberText.h"

namespace section3d {

namespace {

// Each row is one face, c1 to c5: positions 1..8 of the gathered corners, 0 for "no corner".
using Face = std::array<std::size_t, 5>;

constexpr Face HexahedronFaces[] = {
    {1, 2, 3, 4, 1},  // lower quadrilateral
    {1, 4, 8, 5, 1},  // side over the lower edge 4-1
    {1, 5, 6, 2, 1},  // side over the lower edge 1-2
    {2, 6, 7, 3, 2},  // side over the lower edge 2-3
    {4, 8, 7, 3, 4},  // side over the lower edge 3-4
    {8, 5, 6, 7, 8},  // upper quadrilateral
};

constexpr Face WedgeFaces[] = {
    {1, 2, 3, 1, 0},  // lower triangle
    {3, 6, 4, 1, 3},  // side over the lower edge 3-1
    {1, 2, 5, 4, 1},  // side over the lower edge 1-2
    {3, 2, 5, 6, 3},  // side over the lower edge 2-3
    {4, 5, 6, 4, 0},  // upper triangle
};

void AppendCornerLine(LineList& plotList, const MeshStore& store, std::int32_t node) {
  std::string line;
  line.reserve(32);
  AppendScientific(line, store.NodeX.At(node));
  line += ' ';
  AppendScientific(line, store.NodeY.At(node));
  line += ' ';
  AppendScientific(line, store.NodeZ.At(node));
  plotList.push_back(std::move(line));
}

}  // namespace

void AddFace(LineList& plotList, const MeshStore& store, std::int32_t c1, std::int32_t c2,
             std::int32_t c3, std::int32_t c4, std::int32_t c5) {
  for (std::int32_t corner : {c1, c2, c3, c4, c5}) {
    if (corner > 0) AppendCornerLine(plotList, store, corner);
  }
  plotList.emplace_back();
}

LineList BuildPlotList(const MeshStore& store) {
  LineList plotList;
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    // Gathered afresh for every solid: positions above the count hold 0 and add no corner.
    std::array<std::int32_t, 9> gathered{};
    std::size_t count = 0;
    for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
      std::int32_t node = store.ElemNodes.At(slot, e);
      if (node > 0) gathered[++count] = node;
    }
    std::span<const Face> faces = count == 8 ? std::span<const Face>(HexahedronFaces)
                                             : std::span<const Face>(WedgeFaces);
    for (const Face& face : faces) {
      AddFace(plotList, store, gathered[face[0]], gathered[face[1]], gathered[face[2]],
              gathered[face[3]], gathered[face[4]]);
    }
  }
  return plotList;
}

}  // namespace section3d
