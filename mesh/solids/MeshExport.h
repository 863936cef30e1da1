// What the mesh exporters (VTK, Gmsh) share: each solid of the layered mesh seen as a cell, with
// its layer, its corners turned so that its volume comes out positive, and what keeps it from
// being a proper cell.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mesh/solids/ElementShapes.h"
#include "mesh/store/MeshStore.h"

namespace section3d {

enum class SolidKind { Hexahedron, Wedge };

struct ExportedSolid {
  std::int32_t Number = 0;
  std::int32_t Layer = 0;
  std::int32_t SectionElement = 0;
  SolidKind Kind = SolidKind::Hexahedron;
  // The lower face, then the upper face, upper corner i above lower corner i. The lower face
  // runs so that its right-hand normal points towards the upper face, whichever way the
  // section element was drawn; a flat solid keeps the order of its slots.
  std::vector<std::int32_t> Corners;
  // Corners that name no node 1..Node3DCount, in slot order: such a solid cannot become a cell.
  std::vector<std::int32_t> Outside;
  // Corners that name a node, but not one of the layer that their face lies in: the section
  // element named a node outside the section. The cell can be written, as a misshapen one.
  std::vector<std::int32_t> OffLayer;
  // Nodes that the corners name more than once, in the order in which they first repeat.
  std::vector<std::int32_t> Repeated;
  // Whether both faces run the other way round from the slots.
  bool Turned = false;
};

// Solid 1..Elem3DCount of a store that a complete extrusion left. A solid whose slots 7 and 8
// are both 0 is a wedge (slots 1 to 6), any other a hexahedron (slots 1 to 8); solid
// (k - 1) × ElemCount + i belongs to layer k and section element i.
ExportedSolid ExportSolid(const MeshStore& store, std::int32_t solid);

// The same solid with its corners in the order of its slots, as the solver input file holds it:
// enough to find its faults, and cheaper, as nothing is turned.
ExportedSolid InspectSolid(const MeshStore& store, std::int32_t solid);

// The solid as ExportSolid gave it before, from whether it was turned then: a writer that sees
// every solid twice finds its orientation only once.
ExportedSolid ExportSolidAgain(const MeshStore& store, std::int32_t solid, bool turned);

// The section node that node n of the layered mesh copies.
std::int32_t SectionNodeOf(const MeshStore& store, std::int32_t node);

// What keeps a solid from being a proper cell, worst first: corners that name no node, corners
// that name nodes of other layers, corners that name one node twice; then the shape of its
// section element (ElementShapes.h). The last kinds are what the solver file's three digits
// make of a proper solid (RoundedMesh.h).
enum class FaultKind {
  CornersOutsideNodes,
  CornersOutsideLayers,
  RepeatedCorners,
  CrossedElement,
  FlatElement,
  ReversedElement,
  FlatWhenRounded,
  CornersTogetherWhenRounded,
  TurnedWhenRounded,
  DegenerateWhenRounded,
  SkewedWhenRounded,
  ResizedWhenRounded,
};

// What a file holds for a solid that is not proper.
enum class FaultHandling { LeftOut, WrittenAsItIs, WrittenDegenerate };

// A solid that is not proper, by its worst fault only, with the corners that show the fault and
// what the writer did with it. Writers report these; each front end phrases them its own way.
struct SolidFault {
  std::int32_t Solid = 0;
  SolidKind Kind = SolidKind::Hexahedron;
  FaultKind Fault = FaultKind::CornersOutsideNodes;
  std::vector<std::int32_t> Corners;
  FaultHandling Handling = FaultHandling::WrittenAsItIs;
};

// The worst fault of a solid, or nothing for a proper one. The handling is left for the caller:
// it depends on what the file format can hold.
std::optional<SolidFault> ClassifySolid(const ExportedSolid& solid);

// Solids 1..Elem3DCount as a mesh format of cells (VTK, Gmsh) holds them: each solid that can be a
// cell goes to addCell, in order; one with a corner outside the nodes is left out, as no point
// stands for that corner. Every solid that is not a proper cell goes to faults, with what the
// file holds for it.
void ForEachCell(const MeshStore& store, std::vector<SolidFault>& faults,
                 const std::function<void(const ExportedSolid&)>& addCell);

// The worst fault of every solid 1..Elem3DCount that is not proper, as a file that writes every
// solid as its slots stand holds it (the solver input file).
std::vector<SolidFault> ClassifySolids(const MeshStore& store);
// The same, given the shapes of the section's elements (ShapesOfSectionElements).
std::vector<SolidFault> ClassifySolids(const MeshStore& store,
                                       const std::vector<ElementShape>& shapes);

// Whether the corners of solid 1..Elem3DCount name distinct nodes, each of the node layer that
// its face lies in: no fault of its corners.
bool IsProperSolid(const MeshStore& store, std::int32_t solid);

// Whether a solid of this fault leaves its faces out of the boundary groups. One drawn the other
// way round is turned like the rest there, as in the mesh formats.
bool LeavesOutBoundaryFaces(FaultKind fault);

// "X Y Z" of node n, each in its shortest text.
void AppendPoint(std::string& out, const MeshStore& store, std::int32_t node);

// The range error that writing the points of the layered mesh would raise, raised before an
// export's file is created, which is then written as its lines are made.
void CheckPointCount(const MeshStore& store);

}  // namespace section3d
