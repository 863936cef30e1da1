// The VTK and Gmsh files of any layered mesh that a conversion leaves: every point's coordinates
// read back bit for bit, a cell for every solid whose corners all name nodes, the faults of the
// others reported, and in the .msh every boundary face under its group.
#include <algorithm>
#include <bit>
#include <charconv>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "fuzz/LayeredInput.h"
#include "mesh/formats/GmshWriter.h"
#include "mesh/formats/VtkWriter.h"
#include "mesh/solids/BoundaryGroups.h"
#include "mesh/solids/ElementShapes.h"

namespace section3d::fuzzing {

namespace {

struct Solid {
  std::int32_t Number = 0;
  std::vector<std::int32_t> Corners;  // in slot order
  bool Outside = false;               // a corner names no node
  bool Proper = false;                // distinct corners, each in the node layer of its face
};

// The solids by their slots: a wedge where slots 7 and 8 are both 0, else a hexahedron.
std::vector<Solid> SolidsOf(const MeshStore& store) {
  std::vector<Solid> solids;
  const std::int32_t n = store.NodeCount;
  if (store.ElemCount < 1) return solids;
  // A crossed element, or one of no area, makes no proper cell in any layer.
  const std::vector<ElementShape> shapes = ShapesOfSectionElements(store);
  for (std::int32_t s = 1; s <= store.Elem3DCount; ++s) {
    const auto element = static_cast<std::size_t>((s - 1) % store.ElemCount);
    const ElementShape shape = element < shapes.size() ? shapes[element] : ElementShape::Proper;
    Solid solid{s, {}, false, true};
    const bool wedge = store.ElemNodes.At(7, s) == 0 && store.ElemNodes.At(8, s) == 0;
    const std::int32_t corners = wedge ? 6 : 8;
    const std::int64_t layer = (s - 1) / store.ElemCount;  // the lower face's node layer
    for (std::int32_t slot = 1; slot <= corners; ++slot) {
      const std::int32_t node = store.ElemNodes.At(slot, s);
      const std::int64_t nodeLayer = layer + (slot > corners / 2 ? 1 : 0);
      solid.Outside = solid.Outside || node < 1 || node > store.Node3DCount;
      const bool inLayer = node > nodeLayer * n && node <= (nodeLayer + 1) * n;
      const bool repeated =
          std::find(solid.Corners.begin(), solid.Corners.end(), node) != solid.Corners.end();
      solid.Proper = solid.Proper && inLayer && !repeated;
      solid.Corners.push_back(node);
    }
    // An element whose corners the reader left improper may name nodes again in a later layer:
    // that solid's own face then decides.
    if (solid.Proper) {
      solid.Proper = HasBoundaryFaces(
          shape == ElementShape::Unchecked ? ShapeOfLowerFace(store, solid.Corners) : shape);
    }
    solids.push_back(std::move(solid));
  }
  return solids;
}

void RequireFaults(const std::vector<Solid>& solids, const std::vector<SolidFault>& faults) {
  std::size_t next = 0;
  for (const Solid& solid : solids) {
    const bool reported = next < faults.size() && faults[next].Solid == solid.Number;
    Require(reported != solid.Proper, "a fault reported for every solid that is not proper");
    if (!reported) continue;
    Require((faults[next].Handling == FaultHandling::LeftOut) == solid.Outside,
            "a solid left out exactly when a corner names no node");
    ++next;
  }
  Require(next == faults.size(), "faults in the order of the solids, each once");
}

// The numbers of a line, separated by blanks; false when something else stands in it.
template <typename Number>
bool NumbersOf(std::string_view line, std::vector<Number>& numbers) {
  numbers.clear();
  const char* at = line.data();
  const char* end = line.data() + line.size();
  while (at < end) {
    while (at < end && *at == ' ') ++at;
    if (at == end) break;
    Number number{};
    const auto [stop, error] = std::from_chars(at, end, number);
    if (error != std::errc() || (stop < end && *stop != ' ')) return false;
    numbers.push_back(number);
    at = stop;
  }
  return true;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void RequirePoint(const MeshStore& store, std::int32_t node, const std::vector<double>& xyz) {
  Require(xyz.size() == 3 && SameBits(xyz[0], store.NodeX.At(node)) &&
              SameBits(xyz[1], store.NodeY.At(node)) && SameBits(xyz[2], store.NodeZ.At(node)),
          "a point's three coordinates read back bit for bit");
}

std::size_t LineAfter(const std::vector<std::string_view>& lines, std::string_view text) {
  const auto found = std::find(lines.begin(), lines.end(), text);
  Require(found != lines.end(), "a section of the file is missing");
  return static_cast<std::size_t>(found - lines.begin()) + 1;
}

void RequireVtk(const MeshStore& store, std::size_t cells, std::string_view bytes) {
  const std::vector<std::string_view> lines = TextLines(bytes);
  const std::string piece = "    <Piece NumberOfPoints=\"" + std::to_string(store.Node3DCount) +
                            "\" NumberOfCells=\"" + std::to_string(cells) + "\">";
  Require(lines.size() > 3 && lines[3] == piece, "the counts of points and cells");
  std::size_t at =
      LineAfter(lines,
                "        <DataArray type=\"Float64\" Name=\"Points\" NumberOfComponents=\"3\" "
                "format=\"ascii\">");
  std::vector<double> xyz;
  for (std::int32_t node = 1; node <= store.Node3DCount; ++node, ++at) {
    Require(at < lines.size() && NumbersOf(lines[at], xyz), "a point line of three numbers");
    RequirePoint(store, node, xyz);
  }
}

void RequireGmsh(const MeshStore& store, const std::vector<Solid>& solids,
                 const std::vector<BoundaryGroup>& groups, std::string_view bytes) {
  const std::vector<std::string_view> lines = TextLines(bytes);
  std::size_t at = LineAfter(lines, "$Nodes");
  Require(at < lines.size() && lines[at] == std::to_string(store.Node3DCount), "the node count");
  std::vector<double> numbers;
  for (std::int32_t node = 1; node <= store.Node3DCount; ++node) {
    Require(++at < lines.size() && NumbersOf(lines[at], numbers) && numbers.size() == 4 &&
                numbers[0] == node,
            "a node line of its number and three coordinates");
    RequirePoint(store, node, {numbers.begin() + 1, numbers.end()});
  }
  at = LineAfter(lines, "$Elements");
  std::size_t elementCount = 0;
  for (const Solid& solid : solids) elementCount += solid.Outside ? 0 : 1;
  for (const BoundaryGroup& group : groups) elementCount += group.Faces.size();
  Require(at < lines.size() && lines[at++] == std::to_string(elementCount),
          "the count of solids and faces");
  const std::int32_t layers = store.ElemCount > 0 ? store.Elem3DCount / store.ElemCount : 0;
  std::vector<std::int64_t> element;
  std::int64_t lastNumber = 0;
  for (const Solid& solid : solids) {
    if (solid.Outside) continue;
    Require(at < lines.size() && NumbersOf(lines[at++], element) && element.size() >= 5,
            "an element line");
    const bool wedge = solid.Corners.size() == 6;
    Require(element[0] == solid.Number && element[1] == (wedge ? 6 : 5) && element[2] == 2 &&
                element[3] == (solid.Number - 1) / store.ElemCount + 1 &&
                element[4] == (solid.Number - 1) % store.ElemCount + 1,
            "a solid's number, type, layer and section element");
    std::vector<std::int64_t> written(element.begin() + 5, element.end());
    std::vector<std::int64_t> slots(solid.Corners.begin(), solid.Corners.end());
    std::sort(written.begin(), written.end());
    std::sort(slots.begin(), slots.end());
    Require(written == slots, "a solid's corners are its slots");
    lastNumber = solid.Number;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const BoundaryFace& face : groups[g].Faces) {
      Require(at < lines.size() && NumbersOf(lines[at++], element) &&
                  element.size() == 5 + static_cast<std::size_t>(face.CornerCount),
              "a face line");
      const std::int64_t tag = layers + 1 + static_cast<std::int64_t>(g);
      Require(element[0] > lastNumber && element[1] == (face.CornerCount == 3 ? 2 : 3) &&
                  element[2] == 2 && element[3] == tag && element[4] == tag,
              "a face numbered on from the solids, tagged with its group");
      lastNumber = element[0];
      Require(std::equal(element.begin() + 5, element.end(), face.Corners.begin()),
              "a face's corners in its group's order");
    }
  }
  Require(at < lines.size() && lines[at] == "$EndElements", "every solid and face, nothing else");
}

}  // namespace

void CheckMeshExports(std::string_view bytes) {
  const std::optional<LayeredMesh> mesh = LayeredFromInput(bytes);
  if (!mesh) return;
  const MeshStore& store = *mesh->Store;
  const std::vector<Solid> solids = SolidsOf(store);
  const std::size_t cells = static_cast<std::size_t>(
      std::count_if(solids.begin(), solids.end(), [](const Solid& s) { return !s.Outside; }));

  const std::string vtu = ScratchFile("layered.vtu");
  RequireFaults(solids, WriteVtkUnstructuredGrid(store, vtu));
  RequireVtk(store, cells, ReadBytes(vtu));

  const std::string msh = ScratchFile("layered.msh");
  RequireFaults(solids, WriteGmshMesh(store, msh));
  RequireGmsh(store, solids, FindBoundaryGroups(store), ReadBytes(msh));
}

}  // namespace section3d::fuzzing
