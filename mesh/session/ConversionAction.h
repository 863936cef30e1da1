// The action of the button "変換" after the read, the same for the window, the converter and the
// browser page: the layered mesh made from the section and written as the solver input file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mesh/formats/PlaneDataReader.h"
#include "mesh/layers/LayerExtrusion.h"
#include "mesh/store/MeshStore.h"
#include "mesh/text/CoordinateText.h"

namespace section3d {

// Refuses the conversion of a file whose solver input file, by the name rule, is the file itself
// (a name that already ends in ".TXT", however spelled). The front ends ask before the read: a
// solver file read as plane data gives a box or a line for nearly every row, all for nothing.
void RefuseToConvertOntoItself(std::string_view fileName);

// Presets the layered counts, takes the settings from the two texts, extrudes and writes the
// solver input file named after fileName, its coordinates with the digits asked for. A failure
// ends it where it happens, and the solver input file is written only after a complete extrusion.
void ExtrudeAndWrite(MeshStore& store, ExtrusionSettings& settings, std::string_view fileName,
                     std::string_view layerText, std::string_view pitchText,
                     CoordinateDigits digits = CoordinateDigits::Three);

// The same action with layers of their own thickness, taken from a list of heights such as
// "0.5*4,1*2,5" in place of the two texts.
void ExtrudeAndWriteHeights(MeshStore& store, ExtrusionSettings& settings,
                            std::string_view fileName, std::string_view heightsText,
                            CoordinateDigits digits = CoordinateDigits::Three);

// The number of layers that the conversion's texts give, or nothing where they fail: what a
// front end tells before the conversion has read them.
std::optional<std::int32_t> LayerCountOf(std::string_view layerText, std::string_view pitchText);
std::optional<std::int32_t> LayerCountOfHeights(std::string_view heightsText);

// The window's read of a section: the file read into the store, and then, when it was read
// whole, no layered mesh made of it yet, as before the first conversion. The plot data drawn
// before the next conversion is then empty, rather than the last conversion's solids over the
// new section's corners and coordinates.
void ReadNewSection(MeshStore& store, std::string_view fileName, const InformationCallback& inform);

}  // namespace section3d
