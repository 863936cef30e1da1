// The command line of section3d-convert.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/store/MeshStore.h"

namespace section3d {

struct ConvertOptions {
  std::string LayerText = "1";  // the window's initial texts
  std::string PitchText = "1.0";
  // Layers of their own thickness ("0.5*4,1*2,5"), in place of the two texts.
  std::optional<std::string> HeightsText;
  std::optional<std::string> PlotFile;
  std::optional<std::string> VtuFile;  // written under the name given, extension or not
  std::optional<std::string> MshFile;
  // The boundary groups' nodes in the solver input file's numbering, one line a group.
  std::optional<std::string> GroupsFile;
  // Each node with its line of the solver input file, its exact coordinates and its groups.
  std::optional<std::string> NodesFile;
  // The coordinates of the solver input file and the plot data with as many digits as their
  // columns hold, in place of three.
  bool Precise = false;
  std::string PlaneDataFile;
  // Nodes and element rows of the layered mesh.
  std::int32_t Capacity = MeshStore::DefaultCapacity;
};

enum class CommandLineRequest { Convert, Help, Version, Usage };

struct ParsedCommandLine {
  CommandLineRequest Request = CommandLineRequest::Usage;
  ConvertOptions Options;
  std::string Problem;  // why the command line was refused, for a Usage request
};

ParsedCommandLine ParseConvertCommandLine(const std::vector<std::string>& arguments);

// The save dialog's default extension: ".PLT" after a last path component without a ".".
std::string WithPlotExtension(const std::string& fileName);

// The text of --help in the user's language.
std::string ConvertHelpText();

}  // namespace section3d
