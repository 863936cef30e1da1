#include "mesh/SolverInputWriter.h"

#include <algorithm>

#include "mesh/Cp932.h"
#include "mesh/NumberText.h"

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
constexpr std::size_t FixedLineCount = std::size(LinesBeforeCounts) + 1 +
                                       std::size(LinesBeforeElements) +
                                       std::size(LinesBeforeNodes) + EmptyLinesAtEnd;

// The CP932 form of a group of template lines, converted once per process.
struct Cp932Template {
  LineList BeforeCounts, BeforeElements, BeforeNodes;
};

template <std::size_t Size>
LineList ToCp932(const std::string_view (&lines)[Size]) {
  LineList converted;
  for (std::string_view line : lines) converted.Add(Utf8ToCp932(line));
  return converted;
}

const Cp932Template& Template() {
  static const Cp932Template lines{ToCp932(LinesBeforeCounts), ToCp932(LinesBeforeElements),
                                   ToCp932(LinesBeforeNodes)};
  return lines;
}

void AppendCountLine(std::string& line, const MeshStore& store) {
  AppendInteger(line, store.Node3DCount, 7);
  AppendInteger(line, store.Elem3DCount, 7);
  line += CountLineTail;
}

void AppendElementLine(std::string& line, const MeshStore& store, std::int32_t e) {
  line += "ELEM ";
  AppendInteger(line, e, 7);
  std::int32_t used = 0;
  for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
    std::int32_t node = store.ElemNodes.At(slot, e);
    if (node >= 1) {
      AppendInteger(line, node, 7);
      ++used;
    } else {
      line += "       ";
    }
  }
  AppendInteger(line, used, 3);
  line += "      1";
}

void AppendNodeLine(std::string& line, const MeshStore& store, std::int32_t n) {
  line += "NODE ";
  AppendInteger(line, n, 7);
  line += n == 1 ? "  1" : "   ";  // only node 1 has its water level fixed
  AppendScientific(line, store.NodeX.At(n));
  AppendScientific(line, store.NodeY.At(n));
  AppendScientific(line, store.NodeZ.At(n));
  line += "      10.0       0.0";
}

// Adds one line built by append, through a buffer that keeps its memory from line to line.
template <typename AppendLine>
void AddLine(LineList& lines, std::string& buffer, AppendLine append) {
  buffer.clear();
  append(buffer);
  lines.Add(buffer);
}

}  // namespace

std::string SolverInputFileName(std::string_view planeDataFileName) {
  return DropLastCp932Bytes(planeDataFileName, 4) + ".TXT";
}

LineList BuildSolverInput(const MeshStore& store) {
  const Cp932Template& fixed = Template();
  const std::size_t meshLines = static_cast<std::size_t>(std::max(store.Elem3DCount, 0)) +
                                static_cast<std::size_t>(std::max(store.Node3DCount, 0));
  constexpr std::size_t LongestLine = 80;
  LineList lines;
  lines.Reserve(FixedLineCount + meshLines, (FixedLineCount + meshLines) * LongestLine);
  std::string buffer;
  lines.Add(fixed.BeforeCounts);
  AddLine(lines, buffer, [&](std::string& line) { AppendCountLine(line, store); });
  lines.Add(fixed.BeforeElements);
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    AddLine(lines, buffer, [&](std::string& line) { AppendElementLine(line, store, e); });
  }
  lines.Add(fixed.BeforeNodes);
  for (std::int32_t n = 1; n <= store.Node3DCount; ++n) {
    AddLine(lines, buffer, [&](std::string& line) { AppendNodeLine(line, store, n); });
  }
  lines.AddEmpty(EmptyLinesAtEnd);
  return lines;
}

void WriteSolverInput(const MeshStore& store, std::string_view planeDataFileName) {
  SaveLines(SolverInputFileName(planeDataFileName), BuildSolverInput(store));
}

}  // namespace section3d
