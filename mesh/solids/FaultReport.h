// How the front ends tell the user about the solids that a file holds wrongly: one line for each
// kind of fault, readable on a section of a thousand solids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/layers/LayerExtrusion.h"
#include "mesh/solids/MeshExport.h"
#include "mesh/text/CoordinateText.h"

namespace section3d {

// "FILE: FAULT in N solids, HANDLING: 3 (0), 8 (21) and 4 more" for each kind of fault among
// faults, in the order of the kinds; nodeCount is the last node of the layered mesh.
std::vector<std::string> FaultLines(const std::vector<SolidFault>& faults, std::int32_t nodeCount,
                                    std::string_view fileName);

// "FILE: every solid is flat at a pitch of 0 (N solids)".
std::string FlatLine(std::int32_t solidCount, std::string_view fileName);

// All that is told of a file written from the layered mesh: the lines of its faults and, at a
// pitch of 0, the flat line.
std::vector<std::string> WrittenFileLines(const std::vector<SolidFault>& faults,
                                          const MeshStore& store, const ExtrusionSettings& settings,
                                          std::string_view fileName);

// "FILE: solids that are not proper elements add no face to the boundary groups", for a file
// that holds the boundary groups, when faults has any that does.
std::optional<std::string> GroupFaultLine(const std::vector<SolidFault>& faults,
                                          std::string_view fileName);

// The lines of the solids that the solver file's digits bend (RoundedMesh.h), and then what to do
// about them, naming setting (the converter's "--precise", the page's check box) for three
// digits; nothing for a section that they hold.
std::vector<std::string> RoundedSolidLines(const MeshStore& store,
                                           const std::vector<ElementShape>& shapes,
                                           std::string_view solverFileName, CoordinateDigits digits,
                                           std::string_view setting);

// After a range error of an extrusion into layerCount layers, what the layers need, what fits,
// and the capacity that holds them, named as the user sets it (setting: "--capacity", or the
// page's 容量), whose largest value is largest: nothing when the store's capacity is not what
// they exceed.
std::optional<std::string> CapacityLine(const MeshStore& store, std::int32_t layerCount,
                                        std::string_view setting, std::int32_t largest);

}  // namespace section3d
