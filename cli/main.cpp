// section3d-convert: what the button "変換" does, for batch work and scripts.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cli/ConvertOptions.h"
#include "cli/FaultWarnings.h"
#include "mesh/ConversionAction.h"
#include "mesh/GmshWriter.h"
#include "mesh/Messages.h"
#include "mesh/NumberText.h"
#include "mesh/PlaneDataReader.h"
#include "mesh/PlotDataWriter.h"
#include "mesh/VtkWriter.h"

namespace {

using namespace section3d;

void PrintError(const std::string& line) {
  std::fputs(line.c_str(), stderr);
}

void PrintFaults(const std::vector<SolidFault>& faults, const MeshStore& store,
                 std::string_view fileName, const CellNames& names) {
  for (const SolidFault& fault : faults) {
    PrintError("section3d-convert: warning: " +
               SolidFaultWarning(fault, store.Node3DCount, fileName, names) + '\n');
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
      PrintError(file + ':' + PlainIntegerText(lineNumber) + ": " + std::string(message) + '\n');
    });
    ExtrudeAndWrite(*store, settings, file, options.LayerText, options.PitchText);
    if (options.PlotFile) WritePlotData(*store, WithPlotExtension(*options.PlotFile));
    if (options.VtuFile) {
      PrintFaults(WriteVtkUnstructuredGrid(*store, *options.VtuFile), *store, *options.VtuFile,
                  VtkCellNames);
    }
    if (options.MshFile) {
      PrintFaults(WriteGmshMesh(*store, *options.MshFile), *store, *options.MshFile, GmshCellNames);
    }
  } catch (const std::exception& error) {
    // The program's failures and whatever else ends the conversion (no memory, no CP932 in the
    // C library) end it the same way, as the window's error box shows them all.
    PrintError("section3d-convert: " + Messages::WithFullStop(error.what()) + '\n');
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
