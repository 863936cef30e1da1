// The converter's --vtu and --msh files opened by VTK and Gmsh, and its plot file drawn by
// gnuplot: the real readers of Debian's packages, never a parser of ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "mesh/layers/LayerExtrusion.h"
#include "tests/export/Readers.h"
#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::CheckWithGmsh;
using tests::PlotWithGnuplot;
using tests::ProcessResult;
using tests::ReadBytes;
using tests::ReadWithMeshio;
using tests::ReadWithVtk;
using tests::RunProcess;
using tests::TemporaryFolder;
using tests::WriteBytes;

constexpr int VtkHexahedron = 12;
constexpr int VtkWedge = 13;

// Two quadrilaterals with three triangles on top, area 7, every element drawn anticlockwise in
// the X-Z plane (X to the right, Z up).
constexpr std::string_view Anticlockwise =
    "NODES\n1,0.0,0.0\n2,2.0,0.0\n3,4.0,0.0\n4,0.0,1.0\n5,2.0,1.0\n6,4.0,1.0\n7,1.0,2.0\n"
    "8,3.0,2.0\nELEMENTS\n1,1,2,5,4\n2,2,3,6,5\n3,4,5,7,0\n4,5,6,8,0\n5,5,8,7,0\n";
// The same section with every element drawn clockwise.
constexpr std::string_view Clockwise =
    "NODES\n1,0.0,0.0\n2,2.0,0.0\n3,4.0,0.0\n4,0.0,1.0\n5,2.0,1.0\n6,4.0,1.0\n7,1.0,2.0\n"
    "8,3.0,2.0\nELEMENTS\n1,1,4,5,2\n2,2,5,6,3\n3,4,7,5,0\n4,5,8,6,0\n5,5,7,8,0\n";
// Both windings in one section: one decision for the whole mesh cannot serve it.
constexpr std::string_view MixedWinding =
    "NODES\n1,0.0,0.0\n2,2.0,0.0\n3,4.0,0.0\n4,0.0,1.0\n5,2.0,1.0\n6,4.0,1.0\n7,1.0,2.0\n"
    "8,3.0,2.0\nELEMENTS\n1,1,2,5,4\n2,2,5,6,3\n3,4,5,7,0\n4,5,8,6,0\n5,5,8,7,0\n";

std::string Example(std::string_view name) {
  return ReadBytes(std::string(SECTION3D_EXAMPLES) + "/" + std::string(name));
}

struct MeshCase {
  std::string Name;
  std::string Section;  // plane-data text
  std::string Layers;
  std::string Pitch;
  std::size_t Points;
  std::size_t Hexahedra;
  std::size_t Wedges;
  double Volume;      // section area × layers × |pitch|
  std::size_t Faces;  // of the boundary groups in the .msh: the section twice, the outline by layer
};

void PrintTo(const MeshCase& meshCase, std::ostream* out) {
  *out << meshCase.Name;
}

// The store that the converter worked on, rebuilt by the core for comparison.
std::unique_ptr<MeshStore> Extruded(const TemporaryFolder& folder, const MeshCase& meshCase) {
  auto store = tests::FreshStore();
  tests::ReadInto(*store, folder.File("section.dtr"));
  ExtrusionSettings settings;
  ReadExtrusionSettings(settings, meshCase.Layers, meshCase.Pitch);
  ExtrudeLayers(*store, settings);
  return store;
}

std::vector<std::int32_t> SolidCorners(const MeshStore& store, std::int32_t solid) {
  bool wedge = store.ElemNodes.At(7, solid) == 0 && store.ElemNodes.At(8, solid) == 0;
  std::vector<std::int32_t> corners;
  for (std::int32_t slot = 1; slot <= (wedge ? 6 : 8); ++slot) {
    corners.push_back(store.ElemNodes.At(slot, solid));
  }
  return corners;
}

std::vector<std::int32_t> Sorted(std::vector<std::int32_t> values) {
  std::sort(values.begin(), values.end());
  return values;
}

ProcessResult Convert(const TemporaryFolder& folder, const std::vector<std::string>& options) {
  std::vector<std::string> arguments = options;
  arguments.push_back("section.dtr");
  return RunProcess(SECTION3D_CONVERT, arguments, folder.Path());
}

class ExportedMesh : public ::testing::TestWithParam<MeshCase> {
 protected:
  // Converts the case's section in folder with one more option pair, "--vtu mesh.vtu" say.
  void ConvertCase(const TemporaryFolder& folder, const std::string& option,
                   const std::string& file) {
    const MeshCase& meshCase = GetParam();
    WriteBytes(folder.File("section.dtr"), meshCase.Section);
    ProcessResult run =
        Convert(folder, {"--layers=" + meshCase.Layers, "--pitch=" + meshCase.Pitch, option, file});
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    // A section drawn both ways round is named for it in the solver file alone, which holds its
    // solids as they stand; the exports turn them and have nothing to say.
    std::istringstream lines(run.Errors);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("section3d-convert: warning: section.TXT: corners running the other way "
                           "round from the rest in ",
                           0),
                0u)
          << line;
    }
  }
};

TEST_P(ExportedMesh, VtkReadsEveryCellWithPositiveVolume) {
  const MeshCase& meshCase = GetParam();
  TemporaryFolder folder;
  ConvertCase(folder, "--vtu", "mesh.vtu");
  if (HasFatalFailure()) return;

  tests::VtkView vtk = ReadWithVtk(folder.Path() / "mesh.vtu");
  ASSERT_EQ(vtk.Problems, "");
  auto store = Extruded(folder, meshCase);
  ASSERT_EQ(vtk.Points.size(), meshCase.Points);
  ASSERT_EQ(vtk.Cells.size(), meshCase.Hexahedra + meshCase.Wedges);

  for (std::int32_t n = 1; n <= static_cast<std::int32_t>(vtk.Points.size()); ++n) {
    const tests::VtkPoint& point = vtk.Points[n - 1];
    SCOPED_TRACE("point " + std::to_string(n));
    EXPECT_EQ(point.X, store->NodeX.At(n));
    EXPECT_EQ(point.Y, store->NodeY.At(n));
    EXPECT_EQ(point.Z, store->NodeZ.At(n));
    EXPECT_EQ(point.Node, n);
    EXPECT_EQ(point.SectionNode, (n - 1) % store->NodeCount + 1);
  }

  std::size_t hexahedra = 0, wedges = 0;
  double volume = 0;
  for (std::int32_t e = 1; e <= static_cast<std::int32_t>(vtk.Cells.size()); ++e) {
    const tests::VtkCell& cell = vtk.Cells[e - 1];
    SCOPED_TRACE("cell " + std::to_string(e));
    std::vector<std::int32_t> corners = SolidCorners(*store, e);
    EXPECT_EQ(cell.Type, corners.size() == 6 ? VtkWedge : VtkHexahedron);
    EXPECT_EQ(Sorted(cell.Points), Sorted(corners));
    EXPECT_EQ(cell.Solid, e);
    EXPECT_EQ(cell.Layer, (e - 1) / store->ElemCount + 1);
    EXPECT_EQ(cell.SectionElement, (e - 1) % store->ElemCount + 1);
    EXPECT_GT(cell.Volume, 0.0);
    (cell.Type == VtkWedge ? wedges : hexahedra) += 1;
    volume += cell.Volume;
  }
  EXPECT_EQ(hexahedra, meshCase.Hexahedra);
  EXPECT_EQ(wedges, meshCase.Wedges);
  EXPECT_NEAR(volume, meshCase.Volume, 1e-9 * std::max(1.0, meshCase.Volume));
}

// Whatever the tools built on meshio make of a file is what many users will see.
TEST_P(ExportedMesh, MeshioReadsBothFormats) {
  const MeshCase& meshCase = GetParam();
  for (const std::string file : {"mesh.vtu", "mesh.msh"}) {
    SCOPED_TRACE(file);
    // Debian 12's meshio (7.0) indexes the first cell type of every .vtu: a grid without cells,
    // which VTK reads, fails there before anything of the file is looked at.
    if (file == "mesh.vtu" && meshCase.Hexahedra + meshCase.Wedges == 0) continue;
    TemporaryFolder folder;
    ConvertCase(folder, file == "mesh.vtu" ? "--vtu" : "--msh", file);
    if (HasFatalFailure()) return;
    tests::MeshioView meshio = ReadWithMeshio(folder.Path() / file);
    ASSERT_EQ(meshio.Problems, "");
    EXPECT_EQ(meshio.Points, static_cast<std::int64_t>(meshCase.Points));
    const std::size_t faces = file == "mesh.msh" ? meshCase.Faces : 0;
    EXPECT_EQ(meshio.Cells,
              static_cast<std::int64_t>(meshCase.Hexahedra + meshCase.Wedges + faces));
  }
}

TEST_P(ExportedMesh, GmshReadsAndChecksWithoutComplaint) {
  const MeshCase& meshCase = GetParam();
  TemporaryFolder folder;
  ConvertCase(folder, "--msh", "mesh.msh");
  if (HasFatalFailure()) return;

  // -check warns of every element with a negative volume.
  tests::GmshView gmsh = CheckWithGmsh(folder.Path() / "mesh.msh");
  EXPECT_EQ(gmsh.ExitStatus, 0);
  EXPECT_EQ(gmsh.Errors, std::vector<std::string>{});
  EXPECT_EQ(gmsh.Warnings, std::vector<std::string>{});
  EXPECT_EQ(gmsh.Nodes, static_cast<std::int64_t>(meshCase.Points));
  EXPECT_EQ(gmsh.Elements,
            static_cast<std::int64_t>(meshCase.Hexahedra + meshCase.Wedges + meshCase.Faces));
}

INSTANTIATE_TEST_SUITE_P(
    Sections, ExportedMesh,
    ::testing::Values(
        MeshCase{"Anticlockwise", std::string(Anticlockwise), "2", "0.5", 24, 4, 6, 7.0, 24},
        MeshCase{"Clockwise", std::string(Clockwise), "2", "0.5", 24, 4, 6, 7.0, 24},
        MeshCase{"MixedWinding", std::string(MixedWinding), "3", "1.0", 32, 6, 9, 21.0, 31},
        // Layers stacked towards negative Y turn every face the other way round.
        MeshCase{"NegativePitch", std::string(Anticlockwise), "3", "-1.5", 32, 6, 9, 31.5, 31},
        MeshCase{"NegativePitchClockwise", std::string(Clockwise), "1", "-2", 16, 2, 3, 14.0, 17},
        MeshCase{"Embankment", Example("embankment.dtr"), "3", "2.0", 172, 72, 24, 4080.0, 148},
        MeshCase{"Wedges", Example("wedges.dtr"), "1", "1.0", 10, 0, 3, 18.0, 11},
        MeshCase{"NoLayers", std::string(Anticlockwise), "0", "1.0", 8, 0, 0, 0.0, 0}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return info.param.Name; });

// Six nodes; a quadrilateral, a triangle with its third corner repeated, a quadrilateral with a
// corner 0 and a triangle naming node 9, which the section does not have. Two layers: nodes 1
// to 18, solids 1 to 8.
constexpr std::string_view Degenerate =
    "NODES\n1,0,0\n2,1,0\n3,1,1\n4,0,1\n5,2,0\n6,2,1\n"
    "ELEMENTS\n1,1,2,3,4\n2,2,5,6,6\n3,2,0,6,3\n4,3,6,9,0\n";

TEST(DegenerateSolids, AreWrittenAsWhatTheyAreAndReported) {
  TemporaryFolder folder;
  WriteBytes(folder.File("section.dtr"), Degenerate);
  ProcessResult run =
      Convert(folder, {"--layers=2", "--pitch=1", "--vtu", "mesh.vtu", "--msh", "mesh.msh"});
  EXPECT_EQ(run.ExitStatus, 0);
  const std::string warning = "section3d-convert: warning: ";
  EXPECT_EQ(run.Errors,
            warning +
                "section.TXT: corners outside nodes 1 to 18 in 2 solids, written as they stand: "
                "3 (0), 8 (21)\n" +
                warning +
                "section.TXT: corners outside the nodes of their layers in 2 solids, written as "
                "they stand: 4 (9, 15), 7 (6, 12)\n" +
                warning +
                "section.TXT: repeated corners in 2 solids, written as they stand: 2 (6, 12), "
                "6 (12, 18)\n" +
                warning +
                "mesh.vtu: corners outside nodes 1 to 18 in 2 solids, left out: 3 (0), 8 (21)\n" +
                warning +
                "mesh.vtu: corners outside the nodes of their layers in 2 solids, written as they "
                "stand: 4 (9, 15), 7 (6, 12)\n" +
                warning +
                "mesh.vtu: repeated corners in 2 solids, written as degenerate cells: 2 (6, 12), "
                "6 (12, 18)\n" +
                warning +
                "mesh.msh: corners outside nodes 1 to 18 in 2 solids, left out: 3 (0), 8 (21)\n" +
                warning +
                "mesh.msh: corners outside the nodes of their layers in 2 solids, written as they "
                "stand: 4 (9, 15), 7 (6, 12)\n" +
                warning +
                "mesh.msh: repeated corners in 2 solids, written as degenerate cells: 2 (6, 12), "
                "6 (12, 18)\n" +
                warning +
                "mesh.msh: solids that are not proper elements add no face to the boundary "
                "groups\n");

  // The two solids that name no node are left out; Solid still names each cell's solid.
  tests::VtkView vtk = ReadWithVtk(folder.Path() / "mesh.vtu");
  ASSERT_EQ(vtk.Problems, "");
  ASSERT_EQ(vtk.Cells.size(), 6u);
  const struct {
    std::int32_t Solid;
    int Type;
  } cells[] = {{1, VtkHexahedron}, {2, VtkHexahedron}, {4, VtkWedge},
               {5, VtkHexahedron}, {6, VtkHexahedron}, {7, VtkHexahedron}};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i + 1));
    const std::int32_t solid = cells[i].Solid;
    EXPECT_EQ(vtk.Cells[i].Solid, solid);
    EXPECT_EQ(vtk.Cells[i].Type, cells[i].Type);
    EXPECT_EQ(vtk.Cells[i].Layer, (solid - 1) / 4 + 1);
    EXPECT_EQ(vtk.Cells[i].SectionElement, (solid - 1) % 4 + 1);
  }
  // The triangle written as a quadrilateral still encloses its wedge of space.
  EXPECT_EQ(Sorted(vtk.Cells[1].Points), Sorted({2, 5, 6, 6, 8, 11, 12, 12}));
  EXPECT_NEAR(vtk.Cells[1].Volume, 0.5, 1e-12);

  // meshio, which once stumbled on VTK's empty cells, reads both files whole.
  tests::MeshioView vtu = ReadWithMeshio(folder.Path() / "mesh.vtu");
  EXPECT_EQ(vtu.Problems, "");
  EXPECT_EQ(vtu.Solids, (std::vector<std::int32_t>{1, 2, 4, 5, 6, 7}));
  tests::MeshioView msh = ReadWithMeshio(folder.Path() / "mesh.msh");
  EXPECT_EQ(msh.Problems, "");
  EXPECT_EQ(msh.Points, 18);
  EXPECT_EQ(msh.Cells, 6 + 10);  // and the faces of the one proper column

  // Gmsh reads the six solids that name nodes only; it may find the misshapen ones inverted.
  // The groups hold the faces of the proper column alone: its section face twice and its four
  // sides in two layers.
  tests::GmshView gmsh = CheckWithGmsh(folder.Path() / "mesh.msh");
  EXPECT_EQ(gmsh.ExitStatus, 0);
  EXPECT_EQ(gmsh.Errors, std::vector<std::string>{});
  EXPECT_EQ(gmsh.Nodes, 18);
  EXPECT_EQ(gmsh.Elements, 6 + 10);
}

// Layers of their own thickness, either way along Y: every reader finds proper cells whose
// volumes add up to the section's area (680 m² for the embankment) times the total height.
TEST(LayerHeights, GiveCellsOfPositiveVolumeInEveryReader) {
  const struct {
    const char* Heights;
    std::size_t Layers;
    double Volume;
  } cases[] = {{"0.5*2,1,3*2", 5, 680.0 * 8}, {"-0.25*4,-2", 5, 680.0 * 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Heights);
    TemporaryFolder folder;
    WriteBytes(folder.File("section.dtr"), Example("embankment.dtr"));
    ProcessResult run =
        Convert(folder, {"--heights", c.Heights, "--vtu", "mesh.vtu", "--msh", "mesh.msh"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_EQ(run.Errors, "");

    tests::VtkView vtk = ReadWithVtk(folder.Path() / "mesh.vtu");
    ASSERT_EQ(vtk.Problems, "");
    ASSERT_EQ(vtk.Cells.size(), 32 * c.Layers);
    double volume = 0;
    for (const tests::VtkCell& cell : vtk.Cells) {
      EXPECT_GT(cell.Volume, 0.0) << "solid " << cell.Solid;
      volume += cell.Volume;
    }
    EXPECT_NEAR(volume, c.Volume, 1e-9 * c.Volume);
    EXPECT_EQ(vtk.Cells.back().Layer, static_cast<std::int32_t>(c.Layers));

    tests::GmshView gmsh = CheckWithGmsh(folder.Path() / "mesh.msh");
    EXPECT_EQ(gmsh.ExitStatus, 0);
    EXPECT_EQ(gmsh.Errors, std::vector<std::string>{});
    EXPECT_EQ(gmsh.Warnings, std::vector<std::string>{});
    // The embankment's 32 section faces twice and its 28 outline edges in every layer.
    EXPECT_EQ(gmsh.Elements, static_cast<std::int64_t>(32 * c.Layers + 64 + 28 * c.Layers));
    EXPECT_EQ(ReadWithMeshio(folder.Path() / "mesh.msh").Problems, "");
  }
}

TEST(MeshFiles, AFileThatCannotBeCreatedStopsTheConverter) {
  for (std::string option : {"--vtu", "--msh"}) {
    SCOPED_TRACE(option);
    TemporaryFolder folder;
    WriteBytes(folder.File("section.dtr"), Anticlockwise);
    ProcessResult run = Convert(folder, {option, "missing/mesh"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Errors, "section3d-convert: ファイル \"" + folder.File("missing/mesh") +
                              "\". No such file or directory を作成できません.\n");
    // Found before the solver input is written.
    EXPECT_FALSE(std::filesystem::exists(folder.File("section.TXT")));
  }
}

TEST(MeshFiles, LeaveTheSolverAndPlotFilesAsTheyWere) {
  TemporaryFolder plain, exported;
  for (const TemporaryFolder* folder : {&plain, &exported}) {
    WriteBytes(folder->File("section.dtr"), Example("embankment.dtr"));
  }
  ASSERT_EQ(Convert(plain, {"--layers=2", "--plot", "mesh"}).ExitStatus, 0);
  ASSERT_EQ(
      Convert(exported, {"--layers=2", "--plot", "mesh", "--vtu", "mesh.vtu", "--msh", "mesh.msh"})
          .ExitStatus,
      0);
  EXPECT_EQ(ReadBytes(exported.File("section.TXT")), ReadBytes(plain.File("section.TXT")));
  EXPECT_EQ(ReadBytes(exported.File("mesh.PLT")), ReadBytes(plain.File("mesh.PLT")));
}

TEST(PlotFile, GnuplotDrawsItAsItIs) {
  TemporaryFolder folder;
  WriteBytes(folder.File("section.dtr"), Example("embankment.dtr"));
  ASSERT_EQ(Convert(folder, {"--layers=3", "--pitch=5", "--plot", "mesh"}).ExitStatus, 0);

  tests::GnuplotRun gnuplot =
      PlotWithGnuplot(folder.Path() / "mesh.PLT", folder.Path() / "mesh.png");
  EXPECT_EQ(gnuplot.ExitStatus, 0);
  EXPECT_EQ(gnuplot.Errors, "");
  EXPECT_TRUE(gnuplot.WrotePng);
}

// The checks above pass only because the files are right: each reader does complain about a
// file that is wrong in the way that they look for.
TEST(Readers, ComplainAboutBrokenFiles) {
  TemporaryFolder folder;

  // A unit cube whose lower face runs clockwise seen from the upper one.
  WriteBytes(folder.File("inverted.vtu"),
             "<?xml version=\"1.0\"?>\n"
             "<VTKFile type=\"UnstructuredGrid\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
             "<UnstructuredGrid><Piece NumberOfPoints=\"8\" NumberOfCells=\"1\">\n"
             "<PointData><DataArray type=\"Int32\" Name=\"Node\" format=\"ascii\">"
             "1 2 3 4 5 6 7 8</DataArray>"
             "<DataArray type=\"Int32\" Name=\"SectionNode\" format=\"ascii\">"
             "1 2 3 4 1 2 3 4</DataArray></PointData>\n"
             "<CellData><DataArray type=\"Int32\" Name=\"Solid\" format=\"ascii\">1</DataArray>"
             "<DataArray type=\"Int32\" Name=\"Layer\" format=\"ascii\">1</DataArray>"
             "<DataArray type=\"Int32\" Name=\"SectionElement\" format=\"ascii\">1</DataArray>"
             "</CellData>\n"
             "<Points><DataArray type=\"Float64\" NumberOfComponents=\"3\" format=\"ascii\">"
             "0 0 0 1 0 0 1 1 0 0 1 0 0 0 1 1 0 1 1 1 1 0 1 1</DataArray></Points>\n"
             "<Cells><DataArray type=\"Int32\" Name=\"connectivity\" format=\"ascii\">"
             "0 3 2 1 4 7 6 5</DataArray>"
             "<DataArray type=\"Int32\" Name=\"offsets\" format=\"ascii\">8</DataArray>"
             "<DataArray type=\"UInt8\" Name=\"types\" format=\"ascii\">12</DataArray></Cells>\n"
             "</Piece></UnstructuredGrid></VTKFile>\n");
  tests::VtkView inverted = ReadWithVtk(folder.Path() / "inverted.vtu");
  ASSERT_EQ(inverted.Problems, "");
  ASSERT_EQ(inverted.Cells.size(), 1u);
  EXPECT_LT(inverted.Cells[0].Volume, 0.0);

  std::string whole = ReadBytes(folder.File("inverted.vtu"));
  WriteBytes(folder.File("cut.vtu"), whole.substr(0, whole.size() / 2));
  EXPECT_NE(ReadWithVtk(folder.Path() / "cut.vtu").Problems, "");
  EXPECT_NE(ReadWithMeshio(folder.Path() / "cut.vtu").Problems, "");

  const std::string mshHead =
      "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n6\n1 0 0 0\n2 1 0 0\n"
      "3 0 1 0\n4 0 0 1\n5 1 0 1\n6 0 1 1\n$EndNodes\n$Elements\n1\n";
  WriteBytes(folder.File("inverted.msh"), mshHead + "1 6 2 1 1 1 3 2 4 6 5\n$EndElements\n");
  tests::GmshView invertedPrism = CheckWithGmsh(folder.Path() / "inverted.msh");
  EXPECT_EQ(invertedPrism.Errors, std::vector<std::string>{});
  EXPECT_NE(invertedPrism.Warnings, std::vector<std::string>{});

  // Gmsh 4.8 crashes on a node that the file does not have: the exit status tells.
  WriteBytes(folder.File("unknown.msh"), mshHead + "1 6 2 1 1 1 2 3 4 5 7\n$EndElements\n");
  EXPECT_NE(CheckWithGmsh(folder.Path() / "unknown.msh").ExitStatus, 0);

  WriteBytes(folder.File("cut.msh"), mshHead);
  tests::GmshView cut = CheckWithGmsh(folder.Path() / "cut.msh");
  EXPECT_NE(cut.ExitStatus, 0);
  EXPECT_NE(cut.Errors, std::vector<std::string>{});

  WriteBytes(folder.File("garbled.PLT"), "a b c\r\nd e f\r\n");
  tests::GnuplotRun garbled =
      PlotWithGnuplot(folder.Path() / "garbled.PLT", folder.Path() / "garbled.png");
  EXPECT_NE(garbled.Errors, "");
}

}  // namespace
}  // namespace section3d
