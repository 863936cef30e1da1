/*
 * Builds a solid's warning by appending to one string, in order: its number, the fault, the
 * corners and what became of it in the file. No blank is put between a Messages text and the
 * number or name after it, so such texts must bring their own. The names passed in give the file
 * format's word for a degenerate cell.
 */
#include "cli/FaultWarnings.h"

#include "mesh/Messages.h"
#include "mesh/NumberText.h"

namespace section3d {

namespace {

// Corners 4, 5, 5 give " (4, 5, 5)"; an empty list gives " ()".
void AppendCornerList(std::string& out, const std::vector<std::int32_t>& corners) {
  out += " (";
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (i > 0) out += ", ";
    AppendPlainInteger(out, corners[i]);
  }
  out += ')';
}

void AppendFault(std::string& out, const SolidFault& fault, std::int32_t nodeCount) {
  switch (fault.Fault) {
    case FaultKind::CornersOutsideNodes:
      out += Messages::CornersOutsideNodes;
      AppendPlainInteger(out, nodeCount);
      break;
    case FaultKind::CornersOutsideLayers:
      out += Messages::CornersOutsideLayers;
      break;
    case FaultKind::RepeatedCorners:
      out += Messages::RepeatedCorners;
      break;
  }
  AppendCornerList(out, fault.Corners);
}

void AppendHandling(std::string& out, const SolidFault& fault, std::string_view fileName,
                    const CellNames& names) {
  if (fault.Handling == FaultHandling::LeftOut) {
    out += Messages::LeftOutOf;
    out += fileName;
    return;
  }
  out += Messages::WrittenTo;
  out += fileName;
  switch (fault.Handling) {
    case FaultHandling::EmptyCell:
      out += Messages::AsAnEmptyCell;
      break;
    case FaultHandling::WrittenDegenerate:
      out += Messages::AsADegenerate;
      // Every kind but Wedge takes the hexahedron's name; with GmshCellNames a wedge reads
      // "prism".
      out += fault.Kind == SolidKind::Wedge ? names.Wedge : names.Hexahedron;
      break;
    case FaultHandling::WrittenAsItIs:
    // LeftOut has already returned above, so of these two only WrittenAsItIs gets here.
    case FaultHandling::LeftOut:
      out += Messages::AsItIs;
      break;
  }
}

}  // namespace

std::string SolidFaultWarning(const SolidFault& fault, std::int32_t nodeCount,
                              std::string_view fileName, const CellNames& names) {
  std::string text(Messages::SolidWord);
  AppendPlainInteger(text, fault.Solid);
  AppendFault(text, fault, nodeCount);
  text += "; ";
  AppendHandling(text, fault, fileName, names);
  return text;
}

}  // namespace section3d
