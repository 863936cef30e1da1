#include "mesh/PlotDataWriter.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "mesh/NumberText.h"
#include "mesh/PlotDataFace.h"

namespace section3d {

namespace {

// Corners c1 to c5 of a face; 0 or less is no corner.
using Face = std::array<std::int32_t, 5>;

// Each row is one face, c1 to c5: positions 1..8 of the gathered corners, 0 for "no corner".
using FaceRow = std::array<std::size_t, 5>;

constexpr FaceRow HexahedronFaces[] = {
    {1, 2, 3, 4, 1},  // lower quadrilateral
    {1, 4, 8, 5, 1},  // side over the lower edge 4-1
    {1, 5, 6, 2, 1},  // side over the lower edge 1-2
    {2, 6, 7, 3, 2},  // side over the lower edge 2-3
    {4, 8, 7, 3, 4},  // side over the lower edge 3-4
    {8, 5, 6, 7, 8},  // upper quadrilateral
};

constexpr FaceRow WedgeFaces[] = {
    {1, 2, 3, 1, 0},  // lower triangle
    {3, 6, 4, 1, 3},  // side over the lower edge 3-1
    {1, 2, 5, 4, 1},  // side over the lower edge 1-2
    {3, 2, 5, 6, 3},  // side over the lower edge 2-3
    {4, 5, 6, 4, 0},  // upper triangle
};

constexpr std::string_view LineEnd = "\r\n";
// Three "%10.3e" fields, which are ten characters for every value, and two blanks.
constexpr std::size_t CornerLineBytes = 3 * 10 + 2;
constexpr std::size_t MostBytesPerSolid =
    std::size(HexahedronFaces) * (5 * (CornerLineBytes + LineEnd.size()) + LineEnd.size());

// Appends face blocks to a text. A node stands in many faces of many solids, so its corner
// line is formatted only the first time and copied from there afterwards: the text itself is
// the table of corner lines, and no other memory is written to.
class FaceText {
 public:
  FaceText(std::string& text, const MeshStore& store)
      : text_(text), store_(store), firstLine_(static_cast<std::size_t>(MeshStore::MaxNodes) + 1) {}

  void AddFace(const Face& corners) {
    for (std::int32_t corner : corners) {
      if (corner > 0) AddCornerLine(corner);
    }
    text_ += LineEnd;
  }

 private:
  void AddCornerLine(std::int32_t node) {
    std::uint32_t& first =
        firstLine_[static_cast<std::size_t>(CheckedIndex(node, 1, MeshStore::MaxNodes))];
    if (first == 0) {
      first = static_cast<std::uint32_t>(text_.size() + 1);
      AppendScientific(text_, store_.NodeX.At(node));
      text_ += ' ';
      AppendScientific(text_, store_.NodeY.At(node));
      text_ += ' ';
      AppendScientific(text_, store_.NodeZ.At(node));
    } else {
      text_.append(text_, first - 1, CornerLineBytes);
    }
    text_ += LineEnd;
  }

  std::string& text_;
  const MeshStore& store_;
  // Where each node's corner line was first written, plus one; 0 for not yet. The text stays
  // far below 4 GB: solid 2001 ends the build with the range error.
  std::vector<std::uint32_t> firstLine_;
};

}  // namespace

void AddFace(LineList& plotList, const MeshStore& store, std::int32_t c1, std::int32_t c2,
             std::int32_t c3, std::int32_t c4, std::int32_t c5) {
  std::string text;
  FaceText(text, store).AddFace({c1, c2, c3, c4, c5});
  plotList.Add(LineList::FromCrLfText(std::move(text)));
}

std::string BuildPlotText(const MeshStore& store) {
  std::string text;
  if (store.Elem3DCount <= 0) return text;
  // Room for hexahedra throughout, so that the text never moves; pages that wedges leave over
  // are never touched.
  text.reserve(static_cast<std::size_t>(std::min(store.Elem3DCount, MeshStore::MaxElems)) *
               MostBytesPerSolid);
  FaceText faces(text, store);
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    // Gathered afresh for every solid: positions above the count hold 0 and add no corner.
    std::array<std::int32_t, 9> gathered{};
    std::size_t count = 0;
    for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
      std::int32_t node = store.ElemNodes.At(slot, e);
      if (node > 0) gathered[++count] = node;
    }
    std::span<const FaceRow> rows = count == 8 ? std::span<const FaceRow>(HexahedronFaces)
                                               : std::span<const FaceRow>(WedgeFaces);
    for (const FaceRow& row : rows) {
      faces.AddFace({gathered[row[0]], gathered[row[1]], gathered[row[2]], gathered[row[3]],
                     gathered[row[4]]});
    }
  }
  return text;
}

LineList BuildPlotList(const MeshStore& store) {
  return LineList::FromCrLfText(BuildPlotText(store));
}

void WritePlotData(const MeshStore& store, std::string_view fileName) {
  SaveText(fileName, BuildPlotText(store));
}

}  // namespace section3d
