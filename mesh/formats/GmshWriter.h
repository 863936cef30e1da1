// The layered mesh as a Gmsh mesh file (.msh, format 2.2, ASCII).
#pragma once

#include <string_view>
#include <vector>

#include "mesh/solids/MeshExport.h"
#include "mesh/store/MeshStore.h"

namespace section3d {

// Saves the mesh file, written as it is made: nodes 1..Node3DCount; elements numbered as solids
// 1..Elem3DCount (hexahedron 5, prism 6), with the layer as physical tag, named "Layer k", and
// the section element as elementary tag, so that each column of solids is one volume. A solid
// with a corner outside the nodes is left out, its number with it. The boundary groups follow
// as physical surfaces of their names (quadrangles 3, triangles 2), numbered on from the solids,
// tagged from the last layer + 1 on: Front, Back, Outline 1... A solid that is not a proper
// element adds no face to them. Returns the solids that are not proper elements.
std::vector<SolidFault> WriteGmshMesh(const MeshStore& store, std::string_view fileName);

}  // namespace section3d
