// The solver input file (.TXT) of a three-dimensional steady seepage analysis: a fixed template
// with the layered mesh's counts, solids and nodes, in CP932 with CR LF line ends.
#pragma once

#include <string>
#include <string_view>

#include "mesh/store/MeshStore.h"
#include "mesh/text/CoordinateText.h"

namespace section3d {

// The plane-data file name less its last four CP932 bytes, whole characters only, then ".TXT".
std::string SolverInputFileName(std::string_view planeDataFileName);

// The line of the file that holds the node line of node n: the template and the element lines
// come first.
std::int64_t NodeLineNumber(const MeshStore& store, std::int32_t n);

// Saves the file for nodes 1..Node3DCount and solids 1..Elem3DCount, each coordinate with the
// digits asked for, under the name made from planeDataFileName, written as it is made; a count
// beyond the store raises the range error before the file is created.
void WriteSolverInput(const MeshStore& store, std::string_view planeDataFileName,
                      CoordinateDigits digits = CoordinateDigits::Three);

}  // namespace section3d
