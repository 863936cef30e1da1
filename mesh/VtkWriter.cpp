#include "mesh/VtkWriter.h"

#include <algorithm>
#include <array>

#include "mesh/MeshExport.h"

namespace section3d {

namespace {

constexpr std::int32_t VtkEmptyCell = 0;
constexpr std::int32_t VtkHexahedron = 12;
constexpr std::int32_t VtkWedge = 13;

// Positions in the exported corners (lower face pointing into the solid, then the upper face)
// for each of VTK's points. VTK's wedge wants its first triangle's normal to point away from
// the second, the opposite of its hexahedron, so that triangle runs the other way round.
constexpr std::array<std::size_t, 8> HexahedronPoints = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr std::array<std::size_t, 6> WedgePoints = {0, 2, 1, 3, 5, 4};

std::string Indented(int depth, std::string_view text) {
  return std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::string(text);
}

std::string IntegerLine(int depth, std::int64_t value) {
  std::string line = Indented(depth, "");
  AppendPlainInteger(line, value);
  return line;
}

void AppendIntegerArray(LineList& lines, std::string_view type, std::string_view name,
                        const std::vector<std::int32_t>& values) {
  lines.Add(Indented(4, "<DataArray type=\"") + std::string(type) + "\" Name=\"" +
            std::string(name) + "\" format=\"ascii\">");
  for (std::int32_t value : values) lines.Add(IntegerLine(5, value));
  lines.Add(Indented(4, "</DataArray>"));
}

// The point ids of one cell, 0-based, in VTK's order; none for a solid that cannot be a cell.
template <std::size_t Size>
std::string ConnectivityLine(const ExportedSolid& solid,
                             const std::array<std::size_t, Size>& order) {
  std::string line = Indented(5, "");
  for (std::size_t i = 0; i < Size; ++i) {
    if (i > 0) line += ' ';
    AppendPlainInteger(line, solid.Corners[order[i]] - 1);
  }
  return line;
}

}  // namespace

LineList BuildVtkUnstructuredGrid(const MeshStore& store, std::string_view fileName,
                                  std::vector<std::string>& warnings) {
  const std::int32_t pointCount = std::max(store.Node3DCount, 0);
  const std::int32_t cellCount = std::max(store.Elem3DCount, 0);

  std::vector<std::int32_t> sectionNodes, layers, sectionElements, offsets, types;
  LineList connectivity;
  std::int32_t offset = 0;
  for (std::int32_t e = 1; e <= cellCount; ++e) {
    ExportedSolid solid = ExportSolid(store, e);
    layers.push_back(solid.Layer);
    sectionElements.push_back(solid.SectionElement);
    const bool wedge = solid.Kind == SolidKind::Wedge;
    const std::string writtenTo = "written to " + std::string(fileName);
    if (!solid.Outside.empty()) {
      types.push_back(VtkEmptyCell);
      warnings.push_back(SolidWarning(store, solid, writtenTo + " as an empty cell"));
    } else {
      types.push_back(wedge ? VtkWedge : VtkHexahedron);
      connectivity.Add(wedge ? ConnectivityLine(solid, WedgePoints)
                             : ConnectivityLine(solid, HexahedronPoints));
      offset += static_cast<std::int32_t>(solid.Corners.size());
      if (!solid.OffLayer.empty()) {
        warnings.push_back(SolidWarning(store, solid, writtenTo + " as it is"));
      } else if (!solid.Repeated.empty()) {
        warnings.push_back(SolidWarning(
            store, solid, writtenTo + " as a degenerate " + (wedge ? "wedge" : "hexahedron")));
      }
    }
    offsets.push_back(offset);
  }

  LineList lines;
  lines.Add("<?xml version=\"1.0\"?>");
  lines.Add("<VTKFile type=\"UnstructuredGrid\" version=\"0.1\" byte_order=\"LittleEndian\">");
  lines.Add(Indented(1, "<UnstructuredGrid>"));
  std::string piece = Indented(2, "<Piece NumberOfPoints=\"");
  AppendPlainInteger(piece, pointCount);
  piece += "\" NumberOfCells=\"";
  AppendPlainInteger(piece, cellCount);
  piece += "\">";
  lines.Add(piece);

  for (std::int32_t n = 1; n <= pointCount; ++n) sectionNodes.push_back(SectionNodeOf(store, n));
  lines.Add(Indented(3, "<PointData Scalars=\"SectionNode\">"));
  AppendIntegerArray(lines, "Int32", "SectionNode", sectionNodes);
  lines.Add(Indented(3, "</PointData>"));

  lines.Add(Indented(3, "<CellData Scalars=\"Layer\">"));
  AppendIntegerArray(lines, "Int32", "Layer", layers);
  AppendIntegerArray(lines, "Int32", "SectionElement", sectionElements);
  lines.Add(Indented(3, "</CellData>"));

  lines.Add(Indented(3, "<Points>"));
  lines.Add(Indented(
      4, "<DataArray type=\"Float64\" Name=\"Points\" NumberOfComponents=\"3\" format=\"ascii\">"));
  for (std::int32_t n = 1; n <= pointCount; ++n) {
    std::string line = Indented(5, "");
    AppendPoint(line, store, n);
    lines.Add(line);
  }
  lines.Add(Indented(4, "</DataArray>"));
  lines.Add(Indented(3, "</Points>"));

  lines.Add(Indented(3, "<Cells>"));
  lines.Add(Indented(4, "<DataArray type=\"Int32\" Name=\"connectivity\" format=\"ascii\">"));
  lines.Add(connectivity);
  lines.Add(Indented(4, "</DataArray>"));
  AppendIntegerArray(lines, "Int32", "offsets", offsets);
  AppendIntegerArray(lines, "UInt8", "types", types);
  lines.Add(Indented(3, "</Cells>"));

  lines.Add(Indented(2, "</Piece>"));
  lines.Add(Indented(1, "</UnstructuredGrid>"));
  lines.Add("</VTKFile>");
  return lines;
}

std::vector<std::string> WriteVtkUnstructuredGrid(const MeshStore& store,
                                                  std::string_view fileName) {
  std::vector<std::string> warnings;
  LineList lines = BuildVtkUnstructuredGrid(store, fileName, warnings);
  SaveLines(fileName, lines);
  return warnings;
}

}  // namespace section3d
