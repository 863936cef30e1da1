#include "mesh/formats/PlaneDataReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "mesh/text/Fields.h"
#include "mesh/text/NumberText.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"

namespace section3d {

namespace {

constexpr std::string_view NodesHeader = "NODES";
constexpr std::string_view ElementsHeader = "ELEMENTS";

// One number of a line: a failure inside it is shown and the reading goes on, leaving the
// target as it was. A step may also return false for a failure that it foresees: a file far
// beyond the store's capacity fails millions of steps, and an exception for each of them costs
// more than the rest of the read.
template <typename Step>
void StoreOrReport(const InformationCallback& inform, std::int32_t lineIndex,
                   std::string_view message, Step step) {
  bool stored;
  try {
    stored = step();
  } catch (const Failure&) {
    stored = false;
  }
  if (!stored) inform(CheckedAdd(lineIndex, 1), message);
}

// Whether a step can store: its field is on the line and its entry is within the table (entries
// count from 1, so only the top bound can be passed). The field's text is read only then; any of
// the three failures shows the same box.
bool CanStore(const FieldList& fields, std::int32_t field, std::int32_t entry, std::int32_t last) {
  return static_cast<std::size_t>(field) < fields.size() && entry <= last;
}

// The digits of a decimal text beyond the 32-bit range, its sign with them and the blanks that
// the integer rule allows before it left off; empty for any other text. Such a text is a number,
// too large for any node.
std::string_view DecimalBeyond32Bits(std::string_view text) {
  const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
  std::size_t digits = start;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  if (digits == text.size()) return {};
  const bool allDigits = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                                     [](char c) { return c >= '0' && c <= '9'; });
  std::int32_t value = 0;
  if (!allDigits || ReadIntegerText(text, value)) return {};
  return text.substr(start);
}

// Whether a node line's first field numbers node n, or is no integer at all: the reader never
// looks at it. Otherwise number is the number that it gives instead, as the report shows it. The
// text of n itself is the usual case and costs no conversion.
bool NumbersNode(const FieldList& fields, std::int32_t n, std::string& number) {
  if (fields.empty()) return true;
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  if (fields[0] == std::string_view(digits, static_cast<std::size_t>(end - digits))) return true;
  std::int32_t value = 0;
  if (ReadIntegerText(fields[0], value)) {
    if (value == n) return true;
    number = PlainIntegerText(value);
    return false;
  }
  const std::string_view beyond = DecimalBeyond32Bits(fields[0]);
  if (beyond.empty()) return true;
  number = beyond;
  return false;
}

void NoteNumbering(MisnumberedNodeLines* misnumbered, const FieldList& fields, std::int32_t n,
                   std::int32_t lineIndex) {
  std::string number;
  if (!misnumbered || NumbersNode(fields, n, number)) return;
  if (misnumbered->Count == 0) {
    *misnumbered = {CheckedAdd(lineIndex, 1), std::move(number), n, 0};
  }
  misnumbered->Count = CheckedAdd(misnumbered->Count, 1);
}

}  // namespace

bool OpensWithNodes(const LineList& lines) {
  return lines.Line(0) == NodesHeader;
}

void ReadPlaneData(MeshStore& store, std::string_view fileName, const InformationCallback& inform,
                   MisnumberedNodeLines* misnumbered) {
  if (fileName.empty()) return;
  ReadPlaneLines(store, LoadLines(fileName), inform, misnumbered);
}

void ReadPlaneLines(MeshStore& store, const LineList& lines, const InformationCallback& inform,
                    MisnumberedNodeLines* misnumbered) {
  FieldList fields;

  std::int32_t n = 1;
  std::int32_t i = 0;
  std::string_view line = lines.Line(i);
  if (OpensWithNodes(lines)) {
    i = 1;
    line = lines.Line(i);
    while (line != ElementsHeader) {
      CutFields(line, fields);
      NoteNumbering(misnumbered, fields, n, i);
      StoreOrReport(inform, i, Messages::UnreadableX, [&] {
        if (!CanStore(fields, 1, n, store.MaxNodes())) return false;
        double x = ParseRealText(fields[1]);
        store.NodeX.At(n) = x;
        return true;
      });
      StoreOrReport(inform, i, Messages::UnreadableY, [&] {
        if (!CanStore(fields, 2, n, store.MaxNodes())) return false;
        double z = ParseRealText(fields[2]);
        store.NodeZ.At(n) = z;
        return true;
      });
      store.NodeY.At(n) = 0.0;
      i = CheckedAdd(i, 1);
      n = CheckedAdd(n, 1);
      line = lines.Line(i);
    }
  }
  store.NodeCount = n - 1;

  i = CheckedAdd(i, 1);
  n = 1;
  do {
    CutFields(lines.Line(i), fields);
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      StoreOrReport(inform, i, Messages::UnreadableCorner, [&] {
        if (!CanStore(fields, slot, n, store.MaxElems())) return false;
        std::int32_t corner = ParseIntegerText(fields[slot]);
        store.ElemNodes.At(slot, n) = corner;
        return true;
      });
    }
    i = CheckedAdd(i, 1);
    n = CheckedAdd(n, 1);
  } while (static_cast<std::size_t>(i) < lines.Count());
  store.ElemCount = n - 1;
}

PlaneDataLineCounts CountPlaneDataLines(const LineList& lines) {
  const auto total = static_cast<std::int64_t>(lines.Count());
  PlaneDataLineCounts counts;
  if (total == 0) return counts;
  std::int64_t elementsHeader = 0;  // the line before the element lines
  if (OpensWithNodes(lines)) {
    // The reader's line numbers are 32-bit: it stops with the overflow error before any later one.
    const std::int64_t readable = std::min<std::int64_t>(total, INT32_MAX);
    elementsHeader = 1;
    while (elementsHeader < readable &&
           lines.Line(static_cast<std::int32_t>(elementsHeader)) != ElementsHeader) {
      ++elementsHeader;
    }
    counts.NodeLines = elementsHeader - 1;
  }
  counts.ElementLines = std::max<std::int64_t>(total - elementsHeader - 1, 0);
  return counts;
}

}  // namespace section3d
