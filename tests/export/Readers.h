// What Debian's own readers make of the exported files: VTK (python3-vtk9, through ReadVtu.py),
// Gmsh and gnuplot, each run as a process on a file in a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace section3d::tests {

struct VtkPoint {
  double X = 0, Y = 0, Z = 0;
  std::int32_t Node = 0;
  std::int32_t SectionNode = 0;
};

struct VtkCell {
  int Type = -1;
  std::int32_t Solid = 0;
  std::int32_t Layer = 0;
  std::int32_t SectionElement = 0;
  double Volume = 0;                 // signed, by vtkCellSizeFilter
  std::vector<std::int32_t> Points;  // 1-based, in the cell's order
};

struct VtkView {
  std::string Problems;  // what VTK reported while reading; empty for a clean read
  std::vector<VtkPoint> Points;
  std::vector<VtkCell> Cells;
};

VtkView ReadWithVtk(const std::filesystem::path& file);

struct GmshView {
  int ExitStatus = -1;
  std::int64_t Nodes = -1;  // as Gmsh counted them while reading; -1 when it did not say
  std::int64_t Elements = -1;
  std::vector<std::string> Warnings;  // Gmsh's "Warning" lines
  std::vector<std::string> Errors;    // Gmsh's "Error" lines
};

// gmsh FILE -check: reads the file and checks the mesh (duplicates, negative volumes).
GmshView CheckWithGmsh(const std::filesystem::path& file);

struct MeshioView {
  std::string Problems;  // meshio's exception; empty for a clean read
  std::int64_t Points = -1;
  std::int64_t Cells = 0;            // of every block
  std::vector<std::int32_t> Solids;  // the cell data Solid, where the file has it
};

// meshio.read(FILE): what the many Python tools built on meshio see.
MeshioView ReadWithMeshio(const std::filesystem::path& file);

struct GmshGroup {
  int Dimension = 0;
  std::int32_t Tag = 0;
  std::int64_t Elements = 0;  // of the group's entities
  std::string Name;
  bool operator==(const GmshGroup&) const = default;
};

struct GmshGroupsView {
  std::string Problems;  // what Gmsh raised; empty for a clean read
  std::vector<GmshGroup> Groups;
};

// The physical groups as Gmsh's own Python module (python3-gmsh) reads them.
GmshGroupsView ReadGroupsWithGmsh(const std::filesystem::path& file);

struct GetdpSolution {
  std::string Problems;  // GetDP's errors or the script's exception; empty when it solved
  std::int64_t Nodes = -1;
  double Error = -1;  // largest |h - exact| over the nodes, relative to the largest |exact|
  double Flux = 0;
};

// Steady saturated seepage solved by GetDP through SolveWithGetdp.py: "patch", "patch-flux" or
// "flux" with its heads and groups, as that script describes.
GetdpSolution SolveWithGetdp(const std::filesystem::path& file, const std::string& mode,
                             const std::vector<std::string>& arguments = {});

struct GnuplotRun {
  int ExitStatus = -1;
  std::string Errors;  // gnuplot's warnings and errors
  bool WrotePng = false;
};

// splot 'PLOTFILE' with lines, drawn to a PNG beside it.
GnuplotRun PlotWithGnuplot(const std::filesystem::path& plotFile,
                           const std::filesystem::path& pngFile);

// One NODE line of a solver input file as gfortran read it: the record with the solver's
// format (5X,I7,3X,3E10.3,2F10.1), and its columns 16-45 list-directed.
struct FortranNode {
  std::int32_t Node = 0;
  double X = 0, Y = 0, Z = 0;
  double Head = 0, Last = 0;  // columns 46-55 and 56-65
  std::string ListedError;    // gfortran's message where the list-directed read failed
  double ListedX = 0, ListedY = 0, ListedZ = 0;
};

struct FortranNodesView {
  std::string Problems;  // the compiler's or the program's errors; empty for a clean read
  std::vector<FortranNode> Nodes;
};

// Compiles ReadNodeLines.f90 with Debian's gfortran and runs it on the file.
FortranNodesView ReadNodesWithFortran(const std::filesystem::path& file);

}  // namespace section3d::tests
