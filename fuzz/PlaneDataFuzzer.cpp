// libFuzzer target: any bytes as a plane-data file, then every step that follows a read.
// Only the program's own failures may come out; the sanitizers watch everything else.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "mesh/LayerExtrusion.h"
#include "mesh/PlaneDataReader.h"
#include "mesh/PlotDataWriter.h"
#include "tests/support/NullCanvas.h"

namespace {

using namespace section3d;

const std::string& WorkFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/section3d-fuzz-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MeshStore store;
  static ExtrusionSettings settings;
  const std::string file = WorkFolder() + "/input.dtr";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The first two bytes choose the layer and pitch texts from a few that matter.
  static const char* const Layers[] = {"1", "", "0", "-1", "2", "19", "$7FFFFFFF"};
  static const char* const Pitches[] = {"1.0", "", "0", "-0.5", "1e308", "1e-320"};
  const char* layers = Layers[size > 0 ? data[0] % std::size(Layers) : 0];
  const char* pitch = Pitches[size > 1 ? data[1] % std::size(Pitches) : 0];

  testing::NullCanvas canvas;
  testing::IgnoringFailures(
      [&] { ReadPlaneData(store, file, [](std::int32_t, std::string_view) {}); });
  testing::IgnoringFailures([&] { DrawSection(store, canvas); });
  testing::IgnoringFailures([&] { ExtrudeAndWrite(store, settings, file, layers, pitch); });
  testing::IgnoringFailures([&] { BuildPlotList(store); });
  return 0;
}
