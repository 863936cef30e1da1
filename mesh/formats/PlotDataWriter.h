// The plot-data file (.PLT): every face of every solid as a closed polygon of corner lines.
#pragma once

#include <string>
#include <string_view>

#include "mesh/store/MeshStore.h"
#include "mesh/text/CoordinateText.h"
#include "mesh/text/TextFile.h"

namespace section3d {

// The face blocks of solids 1..Elem3DCount, built before any file is chosen, each coordinate
// with the digits asked for.
LineList BuildPlotList(const MeshStore& store, CoordinateDigits digits = CoordinateDigits::Three);
// The same as the file's bytes, every line followed by CR LF.
std::string BuildPlotText(const MeshStore& store,
                          CoordinateDigits digits = CoordinateDigits::Three);

// Saves the face blocks under fileName, as given. Every corner is checked before the file is
// created, so a range error leaves an existing file as it was.
void WritePlotData(const MeshStore& store, std::string_view fileName,
                   CoordinateDigits digits = CoordinateDigits::Three);

}  // namespace section3d
