/*
 * Keeps one table row for each output format, so that the session can name, check and write them
 * all in the same way. The session finds a row by its kind, passes the user's name through the
 * row's extension rule and calls the row's writer with the converted mesh. Each writer finishes
 * its file first and then returns the lines to tell about faulty solids, which the session turns
 * into events.
 */
#include "mesh/session/Outputs.h"

#include <algorithm>
#include <optional>

#include "mesh/formats/GmshWriter.h"
#include "mesh/formats/GroupListWriter.h"
#include "mesh/formats/NodeTableWriter.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/formats/VtkWriter.h"
#include "mesh/solids/FaultReport.h"
#include "mesh/texts/Translation.h"

namespace section3d {

namespace {

std::vector<std::string> WritePlot(const ConvertedMesh& mesh, std::string_view fileName) {
  WritePlotData(mesh.Store, fileName, mesh.Digits);
  return {};
}

// A mesh format's lines: its faulty solids, its flat ones at a pitch of 0.
std::vector<std::string> WriteVtu(const ConvertedMesh& mesh, std::string_view fileName) {
  // The file is written while the arguments are evaluated, so a write that throws yields no fault
  // lines.
  return WrittenFileLines(WriteVtkUnstructuredGrid(mesh.Store, fileName), mesh.Store, mesh.Settings,
                          fileName);
}

// The groups lack the faces of solids that are not proper: a file that holds them says so.
void AddGroupFaultLine(std::vector<std::string>& lines, const MeshStore& store,
                       std::string_view fileName) {
  if (std::optional<std::string> line = GroupFaultLine(ClassifySolids(store), fileName)) {
    lines.push_back(*line);
  }
}

std::vector<std::string> WriteMsh(const ConvertedMesh& mesh, std::string_view fileName) {
  std::vector<std::string> lines =
      WrittenFileLines(WriteGmshMesh(mesh.Store, fileName), mesh.Store, mesh.Settings, fileName);
  // Comes after the lines about the solids themselves, so the missing group faces are told last.
  AddGroupFaultLine(lines, mesh.Store, fileName);
  return lines;
}

std::vector<std::string> WriteGroups(const ConvertedMesh& mesh, std::string_view fileName) {
  WriteGroupList(mesh.Store, fileName);
  std::vector<std::string> lines;
  AddGroupFaultLine(lines, mesh.Store, fileName);
  return lines;
}

std::vector<std::string> WriteNodes(const ConvertedMesh& mesh, std::string_view fileName) {
  WriteNodeTable(mesh.Store, fileName);
  return {};
}

// The solver input file has no writer here because the extrusion step writes it; the session tests
// for null before it writes a single output on request.
constexpr OutputFormat Formats[] = {
    {OutputKind::SolverInput, "", "TXT", Marked("the solver input file"), false, nullptr},
    {OutputKind::PlotData, "plot", "PLT", Marked("the plot data (--plot)"), true, WritePlot},
    {OutputKind::VtkGrid, "vtu", "vtu", Marked("the VTK grid (--vtu)"), false, WriteVtu},
    {OutputKind::GmshMesh, "msh", "msh", Marked("the Gmsh mesh (--msh)"), false, WriteMsh},
    {OutputKind::BoundaryGroups, "groups", "groups", Marked("the boundary groups (--groups)"),
     false, WriteGroups},
    {OutputKind::NodeTable, "nodes", "csv", Marked("the node table (--nodes)"), false, WriteNodes},
};

bool EndsComponent(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\' || c == ':';
#else
  return c == '/';
#endif
}

}  // namespace

std::span<const OutputFormat> OutputFormats() {
  return Formats;
}

// The search result is dereferenced unchecked, so a new kind needs its row in the table before it
// is looked up.
const OutputFormat& FormatOf(OutputKind kind) {
  return *std::find_if(std::begin(Formats), std::end(Formats),
                       [kind](const OutputFormat& format) { return format.Kind == kind; });
}

std::string OutputFileName(const OutputFormat& format, std::string_view name) {
  std::string fileName(name);
  if (!format.AddsExtension) return fileName;
  // The base of the reverse search is the place just after the last separator, or the start of the
  // name where there is none. A dot in a folder therefore does not count: "runs.v2/bank" becomes
  // "runs.v2/bank.PLT", while "bank.dat" stays as given.
  const auto lastComponent = std::find_if(name.rbegin(), name.rend(), EndsComponent).base();
  if (std::find(lastComponent, name.end(), '.') != name.end()) return fileName;
  fileName += '.';
  fileName += format.Extension;
  return fileName;
}

}  // namespace section3d
