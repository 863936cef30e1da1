#include "cli/ConvertOptions.h"

#include <string_view>

namespace section3d {

const char* const ConvertUsage =
    "usage: section3d-convert [--layers TEXT] [--pitch TEXT] [--plot FILE] [--vtu FILE]\n"
    "                         [--msh FILE] [--] FILE\n"
    "\n"
    "Reads the plane-data file FILE, copies its section into layers and writes the solver\n"
    "input file beside it (FILE less its extension, then .TXT).\n"
    "\n"
    "  --layers TEXT  number of layers, as typed into the window (default 1)\n"
    "  --pitch TEXT   layer pitch in metres, as typed into the window (default 1.0)\n"
    "  --plot FILE    also write the plot data to FILE (.PLT added when it has no extension)\n"
    "  --vtu FILE     also write the layered mesh to FILE as a VTK XML unstructured grid\n"
    "                 (ASCII, for ParaView)\n"
    "  --msh FILE     also write the layered mesh to FILE as a Gmsh 2.2 mesh (ASCII)\n"
    "  --help         show this text\n"
    "  --version      show the version\n"
    "\n"
    "A solid that --vtu or --msh cannot write as a proper cell is reported on standard error,\n"
    "one line for each solid and file, without changing the exit status:\n"
    "  section3d-convert: warning: solid N has FAULT (CORNERS); WRITTEN\n"
    "FAULT is \"corners outside nodes 1 to M\" (an empty cell in VTK, left out of Gmsh),\n"
    "\"corners outside the nodes of its layers\" (written as it is) or \"repeated corners\"\n"
    "(written as a degenerate cell); WRITTEN says which file holds what for it.\n";

namespace {

ParsedCommandLine Refused(std::string problem) {
  ParsedCommandLine parsed;
  parsed.Request = CommandLineRequest::Usage;
  parsed.Problem = std::move(problem);
  return parsed;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument == "-" || argument.rfind('-', 0) != 0) {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help") return {CommandLineRequest::Help, {}, {}};
    if (argument == "--version") return {CommandLineRequest::Version, {}, {}};

    // "--name VALUE" or "--name=VALUE"
    std::string_view name = argument;
    std::optional<std::string> value;
    if (auto equals = argument.find('='); equals != std::string::npos) {
      name = std::string_view(argument).substr(0, equals);
      value = argument.substr(equals + 1);
    }
    std::string* target = nullptr;
    if (name == "--layers") {
      target = &parsed.Options.LayerText;
    } else if (name == "--pitch") {
      target = &parsed.Options.PitchText;
    } else if (name == "--plot") {
      target = &parsed.Options.PlotFile.emplace();
    } else if (name == "--vtu") {
      target = &parsed.Options.VtuFile.emplace();
    } else if (name == "--msh") {
      target = &parsed.Options.MshFile.emplace();
    } else {
      return Refused("unknown option " + argument);
    }
    if (!value) {
      if (i + 1 == arguments.size()) return Refused("missing value after " + argument);
      value = arguments[++i];
    }
    *target = *value;
  }
  if (files.size() != 1) return Refused(files.empty() ? "no FILE given" : "more than one FILE");
  parsed.Options.PlaneDataFile = files.front();
  parsed.Request = CommandLineRequest::Convert;
  return parsed;
}

std::string WithPlotExtension(const std::string& fileName) {
  std::size_t lastComponent = fileName.rfind('/');
  lastComponent = lastComponent == std::string::npos ? 0 : lastComponent + 1;
  if (fileName.find('.', lastComponent) != std::string::npos) return fileName;
  return fileName + ".PLT";
}

}  // namespace section3d
