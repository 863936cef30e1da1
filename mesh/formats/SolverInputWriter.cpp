#include "mesh/formats/SolverInputWriter.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "mesh/text/Cp932.h"
#include "mesh/text/NumberText.h"
#include "mesh/text/TextFile.h"

namespace section3d {

namespace {

// The template around the mesh, written as the Japanese user's editor shows it (UTF-8 here,
// CP932 in the file).
constexpr std::string_view LinesBeforeCounts[] = {
    "#行は削除して計算してください これは定常、基本パターンです",
    "#A-GROUP  タイトル",
    "TITLE",
    "#B-GROUP 節点数,要素数,材質数.......",
};

constexpr std::string_view CountLineTail =
    "     1"
    "    1"
    "    1"
    "    1"
    "     "
    "    8"
    "    2"
    "    2"
    "    0"
    "    1"
    "    5"
    "     "
    " 0"
    " 0";

constexpr std::string_view LinesBeforeElements[] = {
    "#ブランク行５行",
    "",
    "",
    "",
    "",
    "",
    "#C-GROUP 不飽和関数の組み合わせ数",
    "    2    3",
    "#D-GROUP 要素を構成する節点番号,付し点数,材質番号,増分値",
};

constexpr std::string_view LinesBeforeNodes[] = {
    "#E-GROUP  ブランク行",
    "#EA-GROUP ブランク行",
    "#F-GROUP",
    "TIME        0.1       1.0       1.2     100.0      0.01    0    0",
    "#G-GROUP",
    "UNIT        1.0       1.0",
    "#H-GROUP 1層分:NUMMAT分必要",
    "PROP     1.0E-6    1.0E-6    1.0E-6       0.3       0.0",
    "#IJ-GROUP 1層分:NUMK,NUMPの組み合わせ数分必要",
    "UNSAT",
    "#I-GROUP",
    "       0.0       0.0       0.3       1.0",
    "#J-GROUP",
    "       0.0      20.0      0.15      10.0       0.0       0.0",
    "#K-GROUP NODE分必要 NODE=1のみ水位固定にしている",
};

constexpr std::size_t EmptyLinesAtEnd = 5;
constexpr std::string_view LineEnd = "\r\n";

// The longest text each kind of line can have, the room of the buffer it is made in: a "%7d" or
// "%3d" field widens to the 11 characters of the lowest 32-bit integer at most.
constexpr std::size_t WidestInteger = 11;
constexpr std::size_t LongestElementLine =
    5 + WidestInteger + MeshStore::SlotsPerElem * WidestInteger + 3 + 7;
constexpr std::size_t LongestNodeLine = 5 + WidestInteger + 3 + 3 * 10 + 20;

// The CP932 form of a group of template lines, each followed by CR LF, converted once per
// process.
struct Cp932Template {
  std::string BeforeCounts, BeforeElements, BeforeNodes;
};

template <std::size_t Size>
std::string ToCp932(const std::string_view (&lines)[Size]) {
  std::string converted;
  for (std::string_view line : lines) {
    converted += Utf8ToCp932(line);
    converted += LineEnd;
  }
  return converted;
}

const Cp932Template& Template() {
  static const Cp932Template lines{ToCp932(LinesBeforeCounts), ToCp932(LinesBeforeElements),
                                   ToCp932(LinesBeforeNodes)};
  return lines;
}

void AppendCountLine(std::string& text, const MeshStore& store) {
  AppendInteger(text, store.Node3DCount, 7);
  AppendInteger(text, store.Elem3DCount, 7);
  text += CountLineTail;
  text += LineEnd;
}

char* Put(char* out, std::string_view piece) {
  return std::copy(piece.begin(), piece.end(), out);
}

// Element and node lines are made in a buffer of their own and appended whole: a million of
// them, each field appended on its own, cost more than the numbers in them.
void AppendElementLine(std::string& text, const MeshStore& store, std::int32_t e) {
  char line[LongestElementLine + LineEnd.size()];
  char* end = WriteInteger(Put(line, "ELEM "), e, 7);
  std::int32_t used = 0;
  for (const std::int32_t node : store.ElemNodes.Row(e)) {
    if (node >= 1) {
      end = WriteInteger(end, node, 7);
      ++used;
    } else {
      end = Put(end, "       ");
    }
  }
  end = WriteInteger(end, used, 3);
  end = Put(Put(end, "      1"), LineEnd);
  text.append(line, end);
}

// The texts of a node's X, Y and Z, ten columns each.
struct CoordinateTexts {
  static constexpr std::size_t Columns = 10;
  char X[Columns], Y[Columns], Z[Columns];
};

CoordinateTexts TextsOf(const NodePoint& point, CoordinateDigits digits) {
  CoordinateTexts texts;
  WriteCoordinate(texts.X, point.X, digits);
  WriteCoordinate(texts.Y, point.Y, digits);
  WriteCoordinate(texts.Z, point.Z, digits);
  return texts;
}

void AppendNodeLine(std::string& text, std::int32_t n, const CoordinateTexts& coordinates) {
  char line[LongestNodeLine + LineEnd.size()];
  char* end = WriteInteger(Put(line, "NODE "), n, 7);
  end = Put(end, n == 1 ? "  1" : "   ");  // only node 1 has its water level fixed
  // One copy of fixed size: a copy of a length known only when it runs would be a call.
  static_assert(sizeof coordinates == 3 * CoordinateTexts::Columns);
  std::memcpy(end, &coordinates, sizeof coordinates);
  end += sizeof coordinates;
  end = Put(Put(end, "      10.0       0.0"), LineEnd);
  text.append(line, end);
}

// The solver text in order: the template, the element lines, the template again, the node
// lines and the empty lines at the end.
class SolverText {
 public:
  SolverText(const MeshStore& store, CoordinateDigits digits)
      : store_(store), digits_(digits), fixed_(Template()) {}

  void AppendTo(TextSink& sink) const {
    sink.Append(fixed_.BeforeCounts);
    AppendCountLine(sink.Piece(), store_);
    sink.Append(fixed_.BeforeElements);
    for (std::int32_t e = 1; e <= store_.Elem3DCount; ++e) {
      AppendElementLine(sink.Piece(), store_, e);
      sink.WriteIfFull();
    }
    sink.Append(fixed_.BeforeNodes);
    if (store_.NodesRepeatTheSection()) {
      AppendRepeatedNodeLines(sink);
    } else {
      for (std::int32_t n = 1; n <= store_.Node3DCount; ++n) {
        AppendNodeLine(sink.Piece(), n, TextsOf(store_.PointOf(n), digits_));
        sink.WriteIfFull();
      }
    }
    for (std::size_t i = 0; i < EmptyLinesAtEnd; ++i) sink.Append(LineEnd);
  }

 private:
  // Every layer's nodes lie where the section's do, at the layer's depth: the texts of X and Z
  // are made once for each section node and that of Y once for each layer, not once a node.
  void AppendRepeatedNodeLines(TextSink& sink) const {
    const std::int32_t sectionNodes = store_.NodeCount;
    std::vector<CoordinateTexts> section;
    section.reserve(static_cast<std::size_t>(sectionNodes));
    for (std::int32_t n = 1; n <= sectionNodes; ++n) {
      section.push_back(TextsOf(store_.PointOf(n), digits_));
      AppendNodeLine(sink.Piece(), n, section.back());
      sink.WriteIfFull();
    }
    for (std::int32_t first = sectionNodes + 1; first <= store_.Node3DCount;
         first += sectionNodes) {
      char depth[CoordinateTexts::Columns];
      WriteCoordinate(depth, store_.NodeY.At(first), digits_);
      for (std::int32_t j = 0; j < sectionNodes; ++j) {
        CoordinateTexts texts = section[static_cast<std::size_t>(j)];
        std::copy(std::begin(depth), std::end(depth), texts.Y);
        AppendNodeLine(sink.Piece(), first + j, texts);
        sink.WriteIfFull();
      }
    }
  }

  const MeshStore& store_;
  CoordinateDigits digits_;
  const Cp932Template& fixed_;
};

}  // namespace

std::string SolverInputFileName(std::string_view planeDataFileName) {
  return DropLastCp932Bytes(planeDataFileName, 4) + ".TXT";
}

std::int64_t NodeLineNumber(const MeshStore& store, std::int32_t n) {
  const auto linesBefore =
      static_cast<std::int64_t>(std::size(LinesBeforeCounts) + 1 + std::size(LinesBeforeElements) +
                                std::size(LinesBeforeNodes));
  return linesBefore + std::max(store.Elem3DCount, 0) + n;
}

void WriteSolverInput(const MeshStore& store, std::string_view planeDataFileName,
                      CoordinateDigits digits) {
  // The only failure of the build is a count beyond the store: checked before the file is
  // touched, as a build of the whole text would fail before the file is saved.
  if (store.Elem3DCount > 0) CheckedIndex(store.Elem3DCount, 1, store.MaxElems());
  if (store.Node3DCount > 0) CheckedIndex(store.Node3DCount, 1, store.MaxNodes());
  TextSink file(SolverInputFileName(planeDataFileName));
  SolverText(store, digits).AppendTo(file);
  file.Finish();
}

}  // namespace section3d
