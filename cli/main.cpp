// section3d-convert: what the button "変換" does, for batch work and scripts.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/ConvertOptions.h"
#include "mesh/Failure.h"
#include "mesh/GmshWriter.h"
#include "mesh/LayerExtrusion.h"
#include "mesh/Messages.h"
#include "mesh/PlaneDataReader.h"
#include "mesh/PlotDataWriter.h"
#include "mesh/VtkWriter.h"

namespace {

using namespace section3d;

void PrintError(const std::string& line) {
  std::fputs(line.c_str(), stderr);
}

void PrintWarnings(const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    PrintError("section3d-convert: warning: " + warning + '\n');
  }
}

int Convert(const ConvertOptions& options) {
  auto store = std::make_unique<MeshStore>();
  ExtrusionSettings settings;
  const std::string& file = options.PlaneDataFile;
  // One line for every unreadable number, and a file far beyond the store's capacity has
  // millions: unbuffered, each would be a write of its own. Leaving main flushes the buffer.
  std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
  try {
    ReadPlaneData(*store, file, [&](std::int32_t lineNumber, std::string_view message) {
      char digits[16];
      auto end = std::to_chars(digits, digits + sizeof digits, lineNumber).ptr;
      PrintError(file + ':' + std::string(digits, end) + ": " + std::string(message) + '\n');
    });
    ExtrudeAndWrite(*store, settings, file, options.LayerText, options.PitchText);
    if (options.PlotFile) SaveLines(WithPlotExtension(*options.PlotFile), BuildPlotList(*store));
    if (options.VtuFile) PrintWarnings(WriteVtkUnstructuredGrid(*store, *options.VtuFile));
    if (options.MshFile) PrintWarnings(WriteGmshMesh(*store, *options.MshFile));
  } catch (const Failure& failure) {
    PrintError("section3d-convert: " + Messages::WithFullStop(failure.Message()) + '\n');
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.Request) {
    case CommandLineRequest::Help:
      std::fputs(ConvertUsage, stdout);
      return 0;
    case CommandLineRequest::Version:
      std::fputs("section3d-convert " SECTION3D_VERSION "\n", stdout);
      return 0;
    case CommandLineRequest::Usage:
      PrintError("section3d-convert: " + parsed.Problem + '\n');
      std::fputs(ConvertUsage, stderr);
      return 2;
    case CommandLineRequest::Convert:
      break;
  }
  return Convert(parsed.Options);
}
