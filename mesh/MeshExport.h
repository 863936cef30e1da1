// What the mesh exporters (VTK, Gmsh) share: each solid of the layered mesh seen as a cell, with
// its layer, its corners turned so that its volume comes out positive, and what keeps it from
// being a proper cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/MeshStore.h"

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
};

// Solid 1..Elem3DCount of a store that a complete extrusion left. A solid whose slots 7 and 8
// are both 0 is a wedge (slots 1 to 6), any other a hexahedron (slots 1 to 8); solid
// (k - 1) × ElemCount + i belongs to layer k and section element i.
ExportedSolid ExportSolid(const MeshStore& store, std::int32_t solid);

// The section node that node n of the layered mesh copies.
std::int32_t SectionNodeOf(const MeshStore& store, std::int32_t node);

// The warning for a solid that is not proper, naming its worst fault only (outside, off its
// layers, repeated): "solid 7 has ...; " followed by writtenAs, what the file holds for it.
std::string SolidWarning(const MeshStore& store, const ExportedSolid& solid,
                         std::string_view writtenAs);

// Number texts for the mesh formats: plain decimal integers and the shortest text that reads
// back as the same double, never through the C locale.
void AppendPlainInteger(std::string& out, std::int64_t value);
void AppendShortestReal(std::string& out, double value);

// "X Y Z" of node n, each in its shortest text.
void AppendPoint(std::string& out, const MeshStore& store, std::int32_t node);

}  // namespace section3d
