// The edges of the layered mesh as a view draws them: each edge once, coloured by its layer.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/solids/BoundaryGroups.h"
#include "mesh/solids/MeshExport.h"
#include "mesh/store/MeshStore.h"

namespace section3d {

struct MeshEdges {
  // Two nodes of the layered mesh for each edge, the lower first, the edges in ascending order.
  std::vector<std::int32_t> Nodes;
  // The layer of each edge: the lowest layer of a solid that has it.
  std::vector<std::int32_t> Layers;
};

// Edges gathered from solids and faces, then given each once. A caller that already walks the
// solids for a table of its own gathers their edges on the way, rather than walk them twice.
class EdgeGathering {
 public:
  // The solid's lower face, upper face and uprights.
  void AddSolid(const ExportedSolid& solid);
  // The edges around a face of a solid of this layer.
  void AddFace(const BoundaryFace& face, std::int32_t layer);
  MeshEdges Finish();

 private:
  struct Edge {
    std::uint64_t Nodes = 0;  // the lower node in the high half
    std::int32_t Layer = 0;
  };
  void Add(std::int32_t a, std::int32_t b, std::int32_t layer);

  std::vector<Edge> edges_;
};

// The edges of the outline runs' side faces (ForEachSideFace): the section's outline in every
// plane between the layers and the uprights along it, which show the mesh's shape with a small
// part of its edges.
MeshEdges OutlineEdges(const MeshStore& store);

}  // namespace section3d
