// The boundary groups as a list for the users of the solver input file: which of its nodes to
// mark when they set fixed heads or flows by hand.
#pragma once

#include <string_view>

#include "mesh/store/MeshStore.h"
#include "mesh/text/LineList.h"

namespace section3d {

// One line for each boundary group, in the order of the .msh's surfaces: the group's name, then
// its nodes in the solver input file's numbering, ascending, all separated by tabs, so that a
// spreadsheet puts every node in a cell of its own.
LineList BuildGroupList(const MeshStore& store);

void WriteGroupList(const MeshStore& store, std::string_view fileName);

}  // namespace section3d
