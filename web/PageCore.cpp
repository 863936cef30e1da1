// What the page asks of the core. The page puts the chosen section into the module's in-memory
// file system and takes the written files from there; every answer is a JSON text.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/ConvertOptions.h"
#include "cli/FaultReport.h"
#include "mesh/ConversionAction.h"
#include "mesh/Failure.h"
#include "mesh/GmshWriter.h"
#include "mesh/MeshExport.h"
#include "mesh/Messages.h"
#include "mesh/PlaneDataReader.h"
#include "mesh/PlotDataWriter.h"
#include "mesh/SectionPreview.h"
#include "mesh/SolverInputWriter.h"
#include "mesh/TextFile.h"
#include "mesh/VtkWriter.h"
#include "web/Json.h"

namespace section3d::web {
namespace {

// The most nodes and element rows the page holds, whatever capacity is asked for: the plot data
// of a layered mesh is built whole in the module's memory, which ends at 2 GB, and 250,000
// hexahedra already take 300 MB of it, and as much again as a file.
constexpr std::int32_t PageLimit = 250'000;

std::unique_ptr<MeshStore>& StoreHolder() {
  static std::unique_ptr<MeshStore> store = std::make_unique<MeshStore>();
  return store;
}

// Kept between actions like the window's: a plot or an export uses what the last
// conversion left.
MeshStore& Store() {
  return *StoreHolder();
}

// The capacity asked for in the page's box, or the failure that names the text.
std::int32_t CapacityOf(const char* capacityText) {
  const std::optional<std::int32_t> capacity = CapacityFromText(capacityText);
  if (!capacity) throw Failure(Messages::NotACapacity(capacityText));
  return *capacity;
}

// A store of the capacity asked for, up to the page's limit, for an action that reads the
// section afresh.
void UseCapacity(std::int32_t capacity) {
  const std::int32_t held = std::min(capacity, PageLimit);
  if (Store().MaxNodes() != held) StoreHolder() = std::make_unique<MeshStore>(held);
}

// A range error where the capacity asked for would have held the mesh but the page's limit did
// not: the page says that it cannot, rather than what the converter would not.
void ExplainPageLimit(std::int32_t capacity, const ExtrusionSettings* settings,
                      std::optional<std::string>& failure) {
  if (capacity <= PageLimit || failure != Messages::WithFullStop(Messages::RangeError)) return;
  if (settings) {
    const std::optional<LayerCapacity> needed = CapacityFor(Store(), settings->LayerCount);
    if (!needed || std::max(needed->NodesNeeded, needed->RowsNeeded) > capacity) return;
  }
  failure = Messages::WithFullStop(Messages::BeyondPageLimit(PageLimit));
}

ExtrusionSettings& Settings() {
  static ExtrusionSettings settings;
  return settings;
}

std::string& Answer() {
  static std::string answer;
  return answer;
}

// What an action gives back besides a failure.
struct Reply {
  JsonWriter Unreadable;  // an array: the unreadable numbers, each with its line
  std::vector<std::string> Warnings;
  JsonWriter Data;             // an object: what the action made, dropped when it fails
  bool NoNodesHeader = false;  // the section read does not open with its nodes
};

// Runs an action and answers {"messages", "warnings", "failure": text or null, "data"}. Review
// may put another text in place of the failure.
template <typename Action>
const char* Answering(Action action,
                      const std::function<void(std::optional<std::string>&)>& review = {}) {
  Reply reply;
  reply.Unreadable.BeginArray();
  reply.Data.BeginObject();
  std::optional<std::string> failure;
  try {
    action(reply);
  } catch (const Failure& caught) {
    failure = Messages::WithFullStop(caught.Message());
  } catch (const std::exception& error) {
    // As the window's error box shows anything else that ends an action.
    failure = Messages::WithFullStop(error.what());
  }
  if (failure && review) review(failure);
  JsonWriter json;
  json.BeginObject().Key("messages").Raw(reply.Unreadable.EndArray().Text());
  json.Key("warnings").BeginArray();
  for (const std::string& warning : reply.Warnings) json.String(warning);
  json.EndArray().Key("noNodesHeader").Raw(reply.NoNodesHeader ? "true" : "false");
  json.Key("failure");
  if (failure) {
    json.String(*failure).Key("data").Null();
  } else {
    json.Null().Key("data").Raw(reply.Data.EndObject().Text());
  }
  Answer() = json.EndObject().Text();
  return Answer().c_str();
}

void Read(Reply& reply, const char* planeDataFile, MeshStore& store = Store()) {
  reply.NoNodesHeader = !OpensWithNodes(LoadLines(planeDataFile));
  ReadPlaneData(store, planeDataFile, [&](std::int32_t lineNumber, std::string_view message) {
    reply.Unreadable.BeginObject()
        .Key("line")
        .Integer(lineNumber)
        .Key("text")
        .String(message)
        .EndObject();
  });
}

// The converter's lines about a file written from the layered mesh: its faulty solids, its flat
// ones at a pitch of 0.
void AddWrittenFileLines(Reply& reply, const std::vector<SolidFault>& faults,
                         std::string_view file) {
  const std::vector<std::string> lines = WrittenFileLines(faults, Store(), Settings(), file);
  reply.Warnings.insert(reply.Warnings.end(), lines.begin(), lines.end());
}

// Records the preview's drawing for the page to replay on its canvas.
class RecordingCanvas : public SectionCanvas {
 public:
  RecordingCanvas(std::int32_t width, std::int32_t height, JsonWriter& json)
      : width_(width), height_(height), json_(json) {}

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  void SetFillColour(Rgb colour) override { Command("fill").Colour(colour).End(); }
  void FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) override {
    Command("rect").Number(left).Number(top).Number(right).Number(bottom).End();
  }
  void SetTextStyle(std::int32_t points, Rgb colour) override {
    Command("font").Number(points).Colour(colour).End();
  }
  void DrawText(std::int32_t x, std::int32_t y, std::string_view text) override {
    Command("text").Number(x).Number(y);
    json_.String(text);
    End();
  }
  void MoveTo(std::int32_t x, std::int32_t y) override {
    Command("move").Number(x).Number(y).End();
  }
  void LineTo(std::int32_t x, std::int32_t y) override {
    Command("line").Number(x).Number(y).End();
  }

 private:
  RecordingCanvas& Command(std::string_view name) {
    json_.BeginArray().String(name);
    return *this;
  }
  RecordingCanvas& Number(std::int32_t value) {
    json_.Integer(value);
    return *this;
  }
  RecordingCanvas& Colour(Rgb colour) {
    return Number(colour.Red).Number(colour.Green).Number(colour.Blue);
  }
  void End() { json_.EndArray(); }

  std::int32_t width_;
  std::int32_t height_;
  JsonWriter& json_;
};

// Reads the section and answers with its picture as drawing commands: into the store kept
// between actions, or into one of its own that leaves what the last 変換 left as it is.
const char* ReadAndDraw(const char* planeDataFile, std::int32_t width, std::int32_t height,
                        const char* capacityText, bool intoKeptStore) {
  JsonWriter drawing;
  drawing.BeginArray();
  std::int32_t capacity = 0;
  Answering(
      [&](Reply& reply) {
        capacity = CapacityOf(capacityText);
        std::unique_ptr<MeshStore> own;
        if (intoKeptStore) {
          UseCapacity(capacity);
        } else {
          own = std::make_unique<MeshStore>(std::min(capacity, PageLimit));
        }
        MeshStore& store = own ? *own : Store();
        Read(reply, planeDataFile, store);
        RecordingCanvas canvas(width, height, drawing);
        DrawSection(store, canvas);
      },
      [&](std::optional<std::string>& failure) { ExplainPageLimit(capacity, nullptr, failure); });
  drawing.EndArray();
  // The drawing goes with the answer even after a failure: splice it in before the last brace.
  Answer().insert(Answer().size() - 1, ",\"drawing\":" + drawing.Text());
  return Answer().c_str();
}

}  // namespace
}  // namespace section3d::web

using namespace section3d;
using namespace section3d::web;

extern "C" {

// The double click's action once a file is chosen: read the section, then draw it. A failure
// keeps what was drawn before it, as on the window's picture.
EMSCRIPTEN_KEEPALIVE const char* section3d_read_and_draw(const char* planeDataFile,
                                                         std::int32_t width, std::int32_t height,
                                                         const char* capacityText) {
  return ReadAndDraw(planeDataFile, width, height, capacityText, true);
}

// The same picture at another size, of a store of its own: what the last 変換 left stays.
EMSCRIPTEN_KEEPALIVE const char* section3d_draw(const char* planeDataFile, std::int32_t width,
                                                std::int32_t height, const char* capacityText) {
  return ReadAndDraw(planeDataFile, width, height, capacityText, false);
}

// "変換": read the section again, extrude it and write the solver input file beside it. A list
// of heights, when not empty, gives the layers in place of the two texts.
EMSCRIPTEN_KEEPALIVE const char* section3d_convert(const char* planeDataFile, const char* layerText,
                                                   const char* pitchText, const char* heightsText,
                                                   const char* capacityText) {
  std::int32_t capacity = 0;
  bool extruding = false;
  return Answering(
      [&](Reply& reply) {
        capacity = CapacityOf(capacityText);
        UseCapacity(capacity);
        Read(reply, planeDataFile);
        extruding = true;
        try {
          if (*heightsText != '\0') {
            ExtrudeAndWriteHeights(Store(), Settings(), planeDataFile, heightsText);
          } else {
            ExtrudeAndWrite(Store(), Settings(), planeDataFile, layerText, pitchText);
          }
        } catch (const std::exception& error) {
          // As the converter does, the range error says what the layers need and what fits,
          // where the store holds what was asked for (beyond the page's limit, it says so).
          if (error.what() == Messages::RangeError && Store().MaxNodes() == capacity) {
            if (std::optional<std::string> line = CapacityLine(Store(), Settings().LayerCount)) {
              reply.Warnings.push_back(*line);
            }
          }
          throw;
        }
        const std::string solverFile = SolverInputFileName(planeDataFile);
        AddWrittenFileLines(reply, ClassifySolids(Store()), solverFile);
        reply.Data.Key("solverFile").String(solverFile);
      },
      [&](std::optional<std::string>& failure) {
        ExplainPageLimit(capacity, extruding ? &Settings() : nullptr, failure);
      });
}

// "図化用": the plot data of what the last conversion left, saved as plotFile.
EMSCRIPTEN_KEEPALIVE const char* section3d_plot(const char* plotFile) {
  return Answering([&](Reply&) {
    const LineList plotList = BuildPlotList(Store());
    SaveLines(plotFile, plotList);
  });
}

// The converter's meshes for ParaView and Gmsh; either name may be empty.
EMSCRIPTEN_KEEPALIVE const char* section3d_export(const char* vtuFile, const char* mshFile) {
  return Answering([&](Reply& reply) {
    if (*vtuFile != '\0')
      AddWrittenFileLines(reply, WriteVtkUnstructuredGrid(Store(), vtuFile), vtuFile);
    if (*mshFile != '\0') AddWrittenFileLines(reply, WriteGmshMesh(Store(), mshFile), mshFile);
  });
}

// The layered mesh for the 3-D view: points 1..Node3DCount as x, y, z, the section node that
// each copies, and every solid that has all its corners as [number, layer, section element,
// corners…].
EMSCRIPTEN_KEEPALIVE const char* section3d_layered_mesh() {
  return Answering([&](Reply& reply) {
    const MeshStore& store = Store();
    JsonWriter& json = reply.Data;
    json.Key("points").BeginArray();
    for (std::int32_t node = 1; node <= store.Node3DCount; ++node) {
      json.Real(store.NodeX.At(node)).Real(store.NodeY.At(node)).Real(store.NodeZ.At(node));
    }
    json.EndArray().Key("sectionNodes").BeginArray();
    for (std::int32_t node = 1; node <= store.Node3DCount; ++node) {
      json.Integer(SectionNodeOf(store, node));
    }
    json.EndArray().Key("solids").BeginArray();
    for (std::int32_t solid = 1; solid <= store.Elem3DCount; ++solid) {
      ExportedSolid exported = ExportSolid(store, solid);
      if (!exported.Outside.empty()) continue;
      json.BeginArray().Integer(exported.Number).Integer(exported.Layer);
      json.Integer(exported.SectionElement);
      for (std::int32_t corner : exported.Corners) json.Integer(corner);
      json.EndArray();
    }
    json.EndArray();
  });
}

}  // extern "C"
