// The node table (CSV): each node of the solver input file with its line there, the section node
// and layer it copies, its exact coordinates and its boundary groups. The solver file keeps a few
// digits of each coordinate; the table is how the user finds the nodes to edit by hand.
#pragma once

#include <string_view>

#include "mesh/store/MeshStore.h"

namespace section3d {

// Saves under fileName the header "node,line,section_node,layer,x,y,z,groups", then one line a
// node 1..Node3DCount: its number, the line of its NODE line in the solver input file (1-based,
// as written, the "#" lines counted), the section node, the layer (0 for the section), each
// coordinate in the shortest text that reads back the same double, and the names of the
// boundary groups it lies on as the .msh names them, separated by ";". UTF-8, every line
// followed by CR LF.
void WriteNodeTable(const MeshStore& store, std::string_view fileName);

}  // namespace section3d
