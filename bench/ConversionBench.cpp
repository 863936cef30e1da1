// Reading a capacity-full plane-data file, converting a 1000-node section into one layer and
// the embankment example into more and more layers, and finding the boundary groups of both.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "mesh/formats/GroupListWriter.h"
#include "mesh/formats/PlaneDataReader.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/formats/SolverInputWriter.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/solids/BoundaryGroups.h"

namespace {

using namespace section3d;

// A strip of 500 × 2 nodes and its 499 quadrilaterals and 500 triangles as a plane-data file
// (1000 nodes, 999 elements), or the same shape with 2000 nodes and 2000 elements when full: from
// the generator that every test, benchmark and tool uses, run before anything is timed.
std::string PlaneDataText(int columns, int elementLimit) {
  const std::string command = "python3 '" SECTION3D_SOURCE_DIR "/tools/sections.py' strip " +
                              std::to_string(columns) + " " + std::to_string(elementLimit);
  FILE* generator = popen(command.c_str(), "r");
  if (generator == nullptr) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, generator)) > 0;) {
    text.append(buffer, got);
  }
  if (pclose(generator) != 0) throw std::runtime_error(command + " failed");
  return text;
}

class PlaneDataFile {
 public:
  explicit PlaneDataFile(const std::string& text) {
    char pattern[] = "/tmp/section3d-bench-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    std::ofstream(Name(), std::ios::binary) << text;
  }
  ~PlaneDataFile() { std::filesystem::remove_all(folder_); }
  std::string Name() const { return (folder_ / "section.dtr").string(); }
  std::string Folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

void ReadCapacityFullFile(benchmark::State& state) {
  PlaneDataFile file(PlaneDataText(1000, 2000));
  auto store = std::make_unique<MeshStore>();
  for (auto _ : state) {
    ReadPlaneData(*store, file.Name(), nullptr);
    benchmark::DoNotOptimize(store->ElemCount);
  }
}
BENCHMARK(ReadCapacityFullFile)->Unit(benchmark::kMicrosecond);

// A plane-data name whose solver input file is a link to /dev/null: the solver input is made
// and written as "変換" writes it, and no disk shows in the time.
class DiscardedSolverInput {
 public:
  DiscardedSolverInput() {
    char pattern[] = "/tmp/section3d-bench-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    std::filesystem::create_symlink("/dev/null", folder_ / "section.TXT");
  }
  ~DiscardedSolverInput() { std::filesystem::remove_all(folder_); }
  std::string PlaneDataName() const { return (folder_ / "section.dtr").string(); }

 private:
  std::filesystem::path folder_;
};

// A copy of the section extruded into layers, its solver input written and its plot text built,
// once per iteration: what "変換" and "図化用" compute.
void ExtrudeAndBuildTexts(benchmark::State& state, const MeshStore& section,
                          const std::string& layerText) {
  auto store = std::make_unique<MeshStore>();
  const DiscardedSolverInput solverInput;
  for (auto _ : state) {
    *store = section;
    ExtrusionSettings settings;
    ReadExtrusionSettings(settings, layerText, "1.0");
    ExtrudeLayers(*store, settings);
    WriteSolverInput(*store, solverInput.PlaneDataName());
    std::string plotText = BuildPlotText(*store);
    benchmark::DoNotOptimize(plotText.data());
  }
  state.counters["nodes"] = store->Node3DCount;
  state.counters["solids"] = store->Elem3DCount;
}

void ConvertSectionInMemory(benchmark::State& state) {
  PlaneDataFile file(PlaneDataText(500, 999));
  auto section = std::make_unique<MeshStore>();
  ReadPlaneData(*section, file.Name(), nullptr);
  ExtrudeAndBuildTexts(state, *section, "1");
}
BENCHMARK(ConvertSectionInMemory)->Unit(benchmark::kMicrosecond);

// The same from the plane-data file to the two saved files.
void ConvertFileToFiles(benchmark::State& state) {
  PlaneDataFile file(PlaneDataText(500, 999));
  auto store = std::make_unique<MeshStore>();
  std::string plotFile = file.Folder() + "/section.PLT";
  for (auto _ : state) {
    ExtrusionSettings settings;
    ReadPlaneData(*store, file.Name(), nullptr);
    ExtrudeAndWrite(*store, settings, file.Name(), "1", "1.0");
    WritePlotData(*store, plotFile);
  }
}
BENCHMARK(ConvertFileToFiles)->Unit(benchmark::kMicrosecond);

// The embankment example in 1, 10 and 45 layers (45 nearly fills the store), in memory: the
// time should grow with the layers alone, so a change that makes a layer cost more shows here.
void ConvertEmbankmentLayers(benchmark::State& state) {
  auto section = std::make_unique<MeshStore>();
  ReadPlaneData(*section, SECTION3D_SOURCE_DIR "/examples/embankment.dtr", nullptr);
  ExtrudeAndBuildTexts(state, *section, std::to_string(state.range(0)));
}
BENCHMARK(ConvertEmbankmentLayers)->Arg(1)->Arg(10)->Arg(45)->Unit(benchmark::kMicrosecond);

// The boundary groups and their node list, as --msh and --groups find them: shared edges are
// found by sorting, so the time should grow with the edges and faces alone.
void FindGroupsAndList(benchmark::State& state, const MeshStore& section, std::int32_t layers) {
  auto store = std::make_unique<MeshStore>(section);
  ExtrusionSettings settings{layers, 1.0};
  ExtrudeLayers(*store, settings);
  std::size_t faces = 0;
  for (auto _ : state) {
    const std::vector<BoundaryGroup> groups = FindBoundaryGroups(*store);
    const LineList list = BuildGroupList(*store);
    faces = 0;
    for (const BoundaryGroup& group : groups) faces += group.Faces.size();
    benchmark::DoNotOptimize(list.Text().data());
  }
  state.counters["faces"] = static_cast<double>(faces);
}

// The 1000-node strip in one layer: a thousand outline edges, the triangles over the
// quadrilaterals sharing theirs.
void GroupsOfStrip(benchmark::State& state) {
  PlaneDataFile file(PlaneDataText(500, 999));
  auto section = std::make_unique<MeshStore>();
  ReadPlaneData(*section, file.Name(), nullptr);
  FindGroupsAndList(state, *section, 1);
}
BENCHMARK(GroupsOfStrip)->Unit(benchmark::kMicrosecond);

void GroupsOfEmbankmentLayers(benchmark::State& state) {
  auto section = std::make_unique<MeshStore>();
  ReadPlaneData(*section, SECTION3D_SOURCE_DIR "/examples/embankment.dtr", nullptr);
  FindGroupsAndList(state, *section, static_cast<std::int32_t>(state.range(0)));
}
BENCHMARK(GroupsOfEmbankmentLayers)->Arg(1)->Arg(10)->Arg(45)->Unit(benchmark::kMicrosecond);

}  // namespace
