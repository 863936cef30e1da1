/*
 * Writes the layered mesh as a VTK unstructured grid in ASCII XML. WriteVtkUnstructuredGrid first
 * gathers the cells into parallel arrays and checks the point count, then opens the file and lets
 * AppendGrid put out the point data, the cell data, the points and the cells, in that order.
 * Points follow node numbers and cells follow the order of gathering, so values in different
 * sections belong together by position alone. Faults met while gathering do not stop the file:
 * they are returned to the caller once it is written.
 */
#include "mesh/formats/VtkWriter.h"

#include <algorithm>
#include <array>
#include <string>

#include "mesh/text/NumberText.h"
#include "mesh/text/TextFile.h"

namespace section3d {

namespace {

// VTK's own cell type numbers, written as they are into the "types" array.
constexpr std::int32_t VtkHexahedron = 12;
constexpr std::int32_t VtkWedge = 13;

// Positions in the exported corners (lower face pointing into the solid, then the upper face)
// for each of VTK's points. VTK's wedge wants its first triangle's normal to point away from
// the second, the opposite of its hexahedron, so that triangle runs the other way round.
constexpr std::array<std::size_t, 8> HexahedronPoints = {0, 1, 2, 3, 4, 5, 6, 7};
// Wedge corners 11 12 13 21 22 23 are taken in the order 11 13 12 21 23 22 and written, counted
// from 0, as 10 12 11 20 22 21.
constexpr std::array<std::size_t, 6> WedgePoints = {0, 2, 1, 3, 5, 4};

// The cells of the grid, gathered before any section is written: the cell data and the cells
// come after the points in the file, but all of them are known only once every solid is seen.
// Their corners are exported again when the connectivity is written, rather than kept as text.
struct Cells {
  // Parallel arrays with one entry a cell: index i must mean the same cell in each, Turned
  // included, so they are filled together.
  std::vector<std::int32_t> Solids, Layers, SectionElements, Offsets, Types;
  // Kept so that the second export of a solid is given the same turn as the first.
  std::vector<bool> Turned;
};

std::string Indented(int depth, std::string_view text) {
  return std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::string(text);
}

std::string IntegerLine(int depth, std::int64_t value) {
  std::string line = Indented(depth, "");
  AppendPlainInteger(line, value);
  return line;
}

// The type is only the label in the tag; the values go out as decimal text, one a line. That is
// why the 32-bit cell types can be labelled UInt8: 12 and 13 fit it.
void AppendIntegerArray(TextSink& lines, std::string_view type, std::string_view name,
                        const std::vector<std::int32_t>& values) {
  lines.AddLine(Indented(4, "<DataArray type=\"") + std::string(type) + "\" Name=\"" +
                std::string(name) + "\" format=\"ascii\">");
  for (std::int32_t value : values) lines.AddLine(IntegerLine(5, value));
  lines.AddLine(Indented(4, "</DataArray>"));
}

// The point ids of one cell, 0-based, in VTK's order.
template <std::size_t Size>
std::string ConnectivityLine(const ExportedSolid& solid,
                             const std::array<std::size_t, Size>& order) {
  std::string line = Indented(5, "");
  for (std::size_t i = 0; i < Size; ++i) {
    if (i > 0) line += ' ';
    // Nodes count from 1 and VTK's points from 0.
    AppendPlainInteger(line, solid.Corners[order[i]] - 1);
  }
  return line;
}

Cells CollectCells(const MeshStore& store, std::vector<SolidFault>& faults) {
  Cells cells;
  std::int32_t offset = 0;
  ForEachCell(store, faults, [&](const ExportedSolid& solid) {
    const bool wedge = solid.Kind == SolidKind::Wedge;
    cells.Solids.push_back(solid.Number);
    cells.Turned.push_back(solid.Turned);
    cells.Layers.push_back(solid.Layer);
    cells.SectionElements.push_back(solid.SectionElement);
    cells.Types.push_back(wedge ? VtkWedge : VtkHexahedron);
    // VTK wants the end of each cell in the connectivity, not its start: a hexahedron of 8 corners
    // and then a wedge of 6 give 8 and 14. The corners counted here must be as many as
    // ConnectivityLine writes for that kind.
    offset += static_cast<std::int32_t>(solid.Corners.size());
    cells.Offsets.push_back(offset);
  });
  return cells;
}

void AppendPointData(TextSink& lines, const MeshStore& store, std::int32_t pointCount) {
  std::vector<std::int32_t> nodes, sectionNodes;
  // The same order as in AppendPoints, since VTK matches point data to points by position.
  for (std::int32_t n = 1; n <= pointCount; ++n) {
    nodes.push_back(n);
    sectionNodes.push_back(SectionNodeOf(store, n));
  }
  // Scalars names the array that is active at first; it must be the Name of one of the arrays
  // inside.
  lines.AddLine(Indented(3, "<PointData Scalars=\"SectionNode\">"));
  AppendIntegerArray(lines, "Int32", "Node", nodes);
  AppendIntegerArray(lines, "Int32", "SectionNode", sectionNodes);
  lines.AddLine(Indented(3, "</PointData>"));
}

void AppendCellData(TextSink& lines, const Cells& cells) {
  lines.AddLine(Indented(3, "<CellData Scalars=\"Layer\">"));
  AppendIntegerArray(lines, "Int32", "Solid", cells.Solids);
  AppendIntegerArray(lines, "Int32", "Layer", cells.Layers);
  AppendIntegerArray(lines, "Int32", "SectionElement", cells.SectionElements);
  lines.AddLine(Indented(3, "</CellData>"));
}

void AppendPoints(TextSink& lines, const MeshStore& store, std::int32_t pointCount) {
  lines.AddLine(Indented(3, "<Points>"));
  lines.AddLine(Indented(
      4, "<DataArray type=\"Float64\" Name=\"Points\" NumberOfComponents=\"3\" format=\"ascii\">"));
  for (std::int32_t n = 1; n <= pointCount; ++n) {
    std::string line = Indented(5, "");
    AppendPoint(line, store, n);
    lines.AddLine(line);
  }
  lines.AddLine(Indented(4, "</DataArray>"));
  lines.AddLine(Indented(3, "</Points>"));
}

void AppendCells(TextSink& lines, const MeshStore& store, const Cells& cells) {
  lines.AddLine(Indented(3, "<Cells>"));
  lines.AddLine(Indented(4, "<DataArray type=\"Int32\" Name=\"connectivity\" format=\"ascii\">"));
  for (std::size_t i = 0; i < cells.Solids.size(); ++i) {
    // Walks the gathered order, so that line i agrees with entry i of the offsets, the types and
    // the cell data.
    const ExportedSolid solid = ExportSolidAgain(store, cells.Solids[i], cells.Turned[i]);
    lines.AddLine(solid.Kind == SolidKind::Wedge ? ConnectivityLine(solid, WedgePoints)
                                                 : ConnectivityLine(solid, HexahedronPoints));
  }
  lines.AddLine(Indented(4, "</DataArray>"));
  AppendIntegerArray(lines, "Int32", "offsets", cells.Offsets);
  AppendIntegerArray(lines, "UInt8", "types", cells.Types);
  lines.AddLine(Indented(3, "</Cells>"));
}

void AppendGrid(TextSink& lines, const MeshStore& store, const Cells& cells) {
  // A negative count is taken as 0, so the announced number and the loops over the points agree.
  const std::int32_t pointCount = std::max(store.Node3DCount, 0);
  lines.AddLine("<?xml version=\"1.0\"?>");
  lines.AddLine("<VTKFile type=\"UnstructuredGrid\" version=\"0.1\" byte_order=\"LittleEndian\">");
  lines.AddLine(Indented(1, "<UnstructuredGrid>"));
  std::string piece = Indented(2, "<Piece NumberOfPoints=\"");
  AppendPlainInteger(piece, pointCount);
  piece += "\" NumberOfCells=\"";
  // The cells gathered are counted, not the store's solids, so the number matches the arrays that
  // follow.
  AppendPlainInteger(piece, static_cast<std::int64_t>(cells.Types.size()));
  piece += "\">";
  lines.AddLine(piece);
  AppendPointData(lines, store, pointCount);
  AppendCellData(lines, cells);
  AppendPoints(lines, store, pointCount);
  AppendCells(lines, store, cells);
  lines.AddLine(Indented(2, "</Piece>"));
  lines.AddLine(Indented(1, "</UnstructuredGrid>"));
  lines.AddLine("</VTKFile>");
}

}  // namespace

std::vector<SolidFault> WriteVtkUnstructuredGrid(const MeshStore& store,
                                                 std::string_view fileName) {
  std::vector<SolidFault> faults;
  // Gathering and the count check come before the sink is made: a failure raised in either comes
  // before the file is opened.
  const Cells cells = CollectCells(store, faults);
  CheckPointCount(store);
  TextSink file(fileName);
  AppendGrid(file, store, cells);
  file.Finish();
  return faults;
}

}  // namespace section3d
