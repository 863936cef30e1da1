/*
 * Turns solids or faces into a list of distinct edges. Each edge is gathered as one 64-bit key of
 * its two nodes with its layer, repeats included, and Finish sorts the keys and drops the repeats.
 */
#include "mesh/preview/MeshEdges.h"

#include <algorithm>

namespace section3d {

void EdgeGathering::Add(std::int32_t a, std::int32_t b, std::int32_t layer) {
  const auto low = static_cast<std::uint32_t>(std::min(a, b));
  // With the smaller node first, 7-3 and 3-7 give one key.
  const auto high = static_cast<std::uint32_t>(std::max(a, b));
  edges_.push_back({(std::uint64_t{low} << 32) | high, layer});
}

void EdgeGathering::AddSolid(const ExportedSolid& solid) {
  // Corner i of the lower face stands under corner half + i of the upper one.
  const std::size_t half = solid.Corners.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    const std::size_t next = (i + 1) % half;
    Add(solid.Corners[i], solid.Corners[next], solid.Layer);
    Add(solid.Corners[half + i], solid.Corners[half + next], solid.Layer);
    Add(solid.Corners[i], solid.Corners[half + i], solid.Layer);
  }
}

void EdgeGathering::AddFace(const BoundaryFace& face, std::int32_t layer) {
  // A count of 0 skips the loop, so the remainder never divides by 0.
  const auto count = static_cast<std::size_t>(std::clamp(face.CornerCount, 0, 4));
  for (std::size_t i = 0; i < count; ++i) {
    Add(face.Corners[i], face.Corners[(i + 1) % count], layer);
  }
}

MeshEdges EdgeGathering::Finish() {
  // Sorted by the layer too, the first of each edge carries its lowest layer.
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) {
    return a.Nodes < b.Nodes || (a.Nodes == b.Nodes && a.Layer < b.Layer);
  });
  MeshEdges edges;
  for (std::size_t k = 0; k < edges_.size(); ++k) {
    // Edge 3-7 gathered in layers 5 and 2 sorts as 2, 5: layer 2 is kept, 5 skipped.
    if (k > 0 && edges_[k].Nodes == edges_[k - 1].Nodes) continue;
    edges.Nodes.push_back(static_cast<std::int32_t>(edges_[k].Nodes >> 32));
    edges.Nodes.push_back(static_cast<std::int32_t>(edges_[k].Nodes & 0xFFFF'FFFFu));
    edges.Layers.push_back(edges_[k].Layer);
  }
  edges_.clear();
  return edges;
}

MeshEdges OutlineEdges(const MeshStore& store) {
  EdgeGathering gathering;
  for (const OutlineRun& run : FindOutlineRuns(store)) {
    ForEachSideFace(store, run, [&](std::int32_t layer, const BoundaryFace& face) {
      gathering.AddFace(face, layer);
    });
  }
  return gathering.Finish();
}

}  // namespace section3d
