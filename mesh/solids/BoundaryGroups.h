// The boundary of the layered mesh in named groups that follow the shape of the section: the
// section's outline cut into straight runs, each run carried through every layer, and the first
// and last planes of the layers. Boundary conditions of a seepage analysis are set on these.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mesh/store/MeshStore.h"

namespace section3d {

// Consecutive outline edges turn by at most this angle, in degrees, within one run; a sharper
// turn is a corner and starts the next run. An edge of no length has no direction: the turn is
// measured across it, between the edges on either side.
inline constexpr double RunCornerDegrees = 10.0;
// How far past that angle a turn still joins the run: a circle drawn in steps of exactly the
// angle has coordinates of a few digits, and its turns come out a little either side of it.
inline constexpr double RunCornerToleranceDegrees = 0.1;
inline constexpr double RunCornerTangent = 0.17812713016990014;  // tan 10.1°

// A run of the section's outline, walked with the section on the left (seen with X to the right
// and Z up).
struct OutlineRun {
  std::vector<std::int32_t> Nodes;     // section nodes in walking order, one more than edges
  std::vector<std::int32_t> Elements;  // the section element of each edge
};

// The runs of the outline of the section that an extrusion of one layer or more left in the
// store: the element edges that belong to one proper element only (an element with a corner
// outside the section's nodes or a repeated corner, a crossed or a flat one has no edges here).
// Each closed outline starts at its lowest node, with the run that holds that node (the one leaving
// it when it is a corner); outlines come in the order of their lowest nodes.
std::vector<OutlineRun> FindOutlineRuns(const MeshStore& store);

// "Outline K (nodes A-B)": run K (from 1) by its end nodes.
std::string OutlineRunName(std::size_t number, const OutlineRun& run);

struct BoundaryFace {
  std::array<std::int32_t, 4> Corners{};  // nodes of the layered mesh
  std::int32_t CornerCount = 0;           // 3 or 4
};

// The kinds of group, in the order FindBoundaryGroups gives them: the section's own face, the
// last layer's far face, then the outline's runs in the order of FindOutlineRuns.
enum class GroupKind { Front, Back, OutlineRun };

struct BoundaryGroup {
  GroupKind Kind = GroupKind::Front;
  // An outline run's number (from 1) and its end nodes of the section; 0 for Front and Back.
  std::int32_t Run = 0;
  std::int32_t FirstNode = 0;
  std::int32_t LastNode = 0;
  // The group's name in the files (the .msh, the .groups, the node table): English in every
  // language, as a solver's input names it.
  std::string Name;
  // Ordered so that the right-hand normal of each face points out of the mesh.
  std::vector<BoundaryFace> Faces;
};

// The group's name for the user to read, in the user's language: the 3-D view's label
// ("前面（断面）", "側面 3（節点 33～30）").
std::string BoundaryGroupLabel(const BoundaryGroup& group);

// The side faces of the run's solids, layer after layer and along the run within each, each with
// its layer: the faces of the run's group.
void ForEachSideFace(
    const MeshStore& store, const OutlineRun& run,
    const std::function<void(std::int32_t layer, const BoundaryFace& face)>& visit);

// "Front" (the faces of the section itself), "Back" (the faces of the last layer's far side),
// then the outline runs, each as the side faces of its solids through every layer. Nothing when
// the store holds no solids or no proper one.
std::vector<BoundaryGroup> FindBoundaryGroups(const MeshStore& store);

// The nodes of a group's faces, ascending, each once.
std::vector<std::int32_t> NodesOfGroup(const BoundaryGroup& group);

}  // namespace section3d
