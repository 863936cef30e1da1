#include "mesh/PlaneDataReader.h"

#include "mesh/Failure.h"
#include "mesh/Fields.h"
#include "mesh/Messages.h"
#include "mesh/NumberText.h"
#include "mesh/TextFile.h"

namespace section3d {

namespace {

constexpr std::string_view NodesHeader = "NODES";
constexpr std::string_view ElementsHeader = "ELEMENTS";

// One number of a line: a failure inside it is shown and the reading goes on, leaving the
// target as it was.
template <typename Step>
void Protected(const InformationCallback& inform, std::int32_t lineIndex, std::string_view message,
               Step step) {
  try {
    step();
  } catch (const Failure&) {
    inform(CheckedAdd(lineIndex, 1), message);
  }
}

}  // namespace

void ReadPlaneData(MeshStore& store, std::string_view fileName, const InformationCallback& inform) {
  if (fileName.empty()) return;
  const LineList lines = LoadLines(fileName);
  FieldList fields;

  std::int32_t n = 1;
  std::int32_t i = 0;
  std::string_view line = lines.Line(i);
  if (line == NodesHeader) {
    i = 1;
    line = lines.Line(i);
    while (line != ElementsHeader) {
      CutFields(line, fields);
      Protected(inform, i, Messages::UnreadableX, [&] {
        double x = ParseRealText(ListItem(fields, 1));
        store.NodeX.At(n) = x;
      });
      Protected(inform, i, Messages::UnreadableY, [&] {
        double z = ParseRealText(ListItem(fields, 2));
        store.NodeZ.At(n) = z;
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
      Protected(inform, i, Messages::UnreadableCorner, [&] {
        std::int32_t corner = ParseIntegerText(ListItem(fields, slot));
        store.ElemNodes.At(slot, n) = corner;
      });
    }
    i = CheckedAdd(i, 1);
    n = CheckedAdd(n, 1);
  } while (static_cast<std::size_t>(i) < lines.Count());
  store.ElemCount = n - 1;
}

}  // namespace section3d
