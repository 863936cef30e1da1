// How the converter tells the user about solids that a file cannot hold as proper cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mesh/MeshExport.h"

namespace section3d {

// The names that a mesh format gives its cells, for "written as a degenerate ...".
struct CellNames {
  std::string_view Hexahedron;
  std::string_view Wedge;
};

inline constexpr CellNames VtkCellNames{"hexahedron", "wedge"};
inline constexpr CellNames GmshCellNames{"hexahedron", "prism"};

// "solid 7 has FAULT (corners); WRITTEN", the fault named as the reader of fileName meets it.
std::string SolidFaultWarning(const SolidFault& fault, std::int32_t nodeCount,
                              std::string_view fileName, const CellNames& names);

}  // namespace section3d
