#include "mesh/formats/PlotDataWriter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "mesh/text/NumberText.h"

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
// Three coordinates, which are ten characters for every value, and two blanks.
constexpr std::size_t CornerLineBytes = 3 * 10 + 2;
constexpr std::size_t MostBytesPerSolid =
    std::size(HexahedronFaces) * (5 * (CornerLineBytes + LineEnd.size()) + LineEnd.size());

// Calls add(corners) for every face of solid e, in the order of its face table.
template <typename AddFace>
void ForEachFace(const MeshStore& store, std::int32_t e, AddFace add) {
  // Gathered afresh for every solid: positions above the count hold 0 and add no corner.
  std::array<std::int32_t, 9> gathered{};
  std::size_t count = 0;
  for (const std::int32_t node : store.ElemNodes.Row(e)) {
    if (node > 0) gathered[++count] = node;
  }
  std::span<const FaceRow> rows =
      count == 8 ? std::span<const FaceRow>(HexahedronFaces) : std::span<const FaceRow>(WedgeFaces);
  for (const FaceRow& row : rows) {
    add(Face{gathered[row[0]], gathered[row[1]], gathered[row[2]], gathered[row[3]],
             gathered[row[4]]});
  }
}

// The corner line of each node, formatted the first time a face needs it: a node stands in
// many faces of many solids. Every line has the same length, so each node of the layered mesh
// has a place of its own, and only the places of the nodes in use are ever written to. A corner
// beyond the layered nodes (a faulty file) is formatted whenever it is needed.
class CornerLines {
 public:
  CornerLines(const MeshStore& store, CoordinateDigits digits)
      : store_(store),
        digits_(digits),
        places_(static_cast<std::size_t>(std::clamp(store.Node3DCount, 0, store.MaxNodes())) + 1),
        // Left unset, as make_unique_for_overwrite would (which emscripten's library lacks):
        // pages of nodes never used are never touched.
        lines_(new char[places_ * CornerLineBytes]),
        formatted_(places_) {}

  std::string_view Of(std::int32_t node) {
    const auto place = static_cast<std::size_t>(CheckedIndex(node, 1, store_.MaxNodes()));
    if (place >= places_) {
      Format(node);
      return buffer_;
    }
    char* line = lines_.get() + place * CornerLineBytes;
    if (!formatted_[place]) {
      Format(node);
      buffer_.copy(line, CornerLineBytes);
      formatted_[place] = true;
    }
    return {line, CornerLineBytes};
  }

 private:
  void Format(std::int32_t node) {
    char line[CornerLineBytes];
    const NodePoint point = store_.PointOf(node);
    char* end = WriteCoordinate(line, point.X, digits_);
    *end++ = ' ';
    end = WriteCoordinate(end, point.Y, digits_);
    *end++ = ' ';
    end = WriteCoordinate(end, point.Z, digits_);
    buffer_.assign(line, end);
  }

  const MeshStore& store_;
  CoordinateDigits digits_;
  std::size_t places_;
  std::unique_ptr<char[]> lines_;
  std::vector<bool> formatted_;
  std::string buffer_;
};

// Appends the face blocks of solids to a text or a sink.
class FaceText {
 public:
  FaceText(const MeshStore& store, CoordinateDigits digits)
      : store_(store), cornerLines_(store, digits) {}

  // Writes the face's corner lines and its closing empty line from at; returns their end.
  char* AddFace(char* at, const Face& corners) {
    for (std::int32_t corner : corners) {
      if (corner <= 0) continue;
      // Every corner line has the same length: copied as one block of known size.
      std::memcpy(at, cornerLines_.Of(corner).data(), CornerLineBytes);
      at = std::copy(LineEnd.begin(), LineEnd.end(), at + CornerLineBytes);
    }
    return std::copy(LineEnd.begin(), LineEnd.end(), at);
  }

  // A solid's faces are written into room for a hexahedron's, then appended at once: appending
  // line by line cost more than the digits.
  void AddSolid(TextSink& sink, std::int32_t e) {
    char faces[MostBytesPerSolid];
    char* at = faces;
    ForEachFace(store_, e, [&](const Face& corners) { at = AddFace(at, corners); });
    sink.Piece().append(faces, at);
    sink.WriteIfFull();
  }

  void AddSolids(TextSink& sink) {
    for (std::int32_t e = 1; e <= store_.Elem3DCount; ++e) AddSolid(sink, e);
  }

 private:
  const MeshStore& store_;
  CornerLines cornerLines_;
};

// Raises the range error that building the face blocks would raise, without building them.
void CheckFaces(const MeshStore& store) {
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    ForEachFace(store, e, [last = store.MaxNodes()](const Face& corners) {
      for (std::int32_t corner : corners) {
        if (corner > 0) CheckedIndex(corner, 1, last);
      }
    });
  }
}

}  // namespace

std::string BuildPlotText(const MeshStore& store, CoordinateDigits digits) {
  if (store.Elem3DCount <= 0) return {};
  TextSink text;
  // Room for hexahedra throughout, so that the text never moves; pages that wedges leave over
  // are never touched.
  text.Reserve(static_cast<std::size_t>(std::clamp(store.Elem3DCount, 0, store.MaxElems())) *
               MostBytesPerSolid);
  FaceText(store, digits).AddSolids(text);
  return text.Finish();
}

LineList BuildPlotList(const MeshStore& store, CoordinateDigits digits) {
  return LineList::FromCrLfText(BuildPlotText(store, digits));
}

void WritePlotData(const MeshStore& store, std::string_view fileName, CoordinateDigits digits) {
  // Whatever can fail in building is checked before the file is touched, so the text can be
  // written as it is built: holding a megabyte whole costs more in fresh pages than all the
  // rest of the conversion.
  CheckFaces(store);
  TextSink file(fileName);
  FaceText(store, digits).AddSolids(file);
  file.Finish();
}

}  // namespace section3d
