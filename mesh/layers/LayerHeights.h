// Layers of their own thickness, from a list such as "0.5*4,1*2,5".
#pragma once

#include <string_view>

#include "mesh/layers/LayerExtrusion.h"

namespace section3d {

// Takes the layers from a list of heights: each item a thickness in metres, alone for one layer
// or followed by "*" and the number of layers of that thickness ("0.5*4" is four layers of
// 0.5 m). The numbers follow the rules of the real and integer texts. Raises a failure naming
// the item for an empty list or item, a text that is no number, a count below 1, a thickness
// of 0, and thicknesses of both signs, which would fold the layers into each other.
void ReadLayerHeights(ExtrusionSettings& settings, std::string_view heightsText);

}  // namespace section3d
