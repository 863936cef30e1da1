// The layered mesh as a VTK XML unstructured grid (.vtu, ASCII), for ParaView.
#pragma once

#include <string_view>
#include <vector>

#include "mesh/solids/MeshExport.h"
#include "mesh/store/MeshStore.h"

namespace section3d {

// Saves the grid, written as it is made: points 1..Node3DCount with the point data Node (the
// solver's node number) and SectionNode; cells for solids 1..Elem3DCount in order (hexahedron
// 12, wedge 13) with the cell data Solid (the solver's solid number), Layer and SectionElement.
// A solid with a corner outside the nodes is left out, as no point can stand for that corner;
// Solid still names every cell's solid. Returns the solids that are not proper cells.
std::vector<SolidFault> WriteVtkUnstructuredGrid(const MeshStore& store, std::string_view fileName);

}  // namespace section3d
