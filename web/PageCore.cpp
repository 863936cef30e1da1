// What the page asks of the core. The page puts the chosen section into the module's in-memory
// file system and takes the written files from there; every answer is a JSON text.
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mesh/formats/GmshWriter.h"
#include "mesh/formats/GroupListWriter.h"
#include "mesh/formats/NodeTableWriter.h"
#include "mesh/formats/PlaneDataReader.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/formats/SolverInputWriter.h"
#include "mesh/formats/VtkWriter.h"
#include "mesh/preview/LinePixels.h"
#include "mesh/preview/MeshEdges.h"
#include "mesh/preview/SectionPreview.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/session/ConversionSession.h"
#include "mesh/session/OutputFiles.h"
#include "mesh/session/Outputs.h"
#include "mesh/session/ReaderLineSummary.h"
#include "mesh/solids/BoundaryGroups.h"
#include "mesh/solids/FaultReport.h"
#include "mesh/solids/MeshExport.h"
#include "mesh/store/Capacity.h"
#include "mesh/text/CoordinateText.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"
#include "web/Json.h"
#include "web/PageTexts.h"
#include "web/WindowJson.h"

namespace section3d::web {
namespace {

// The most nodes and element rows the page holds, whatever capacity is asked for: the plot data
// of a layered mesh is built whole in the module's memory, which ends at 2 GB, and 250,000
// hexahedra already take 300 MB of it, and as much again as a file.
constexpr std::int32_t PageLimit = 250'000;

// A failure in the page's own words, which end as the page's texts end: the full stop that the
// window's error box adds is for the texts that the window has always shown.
class PageFailure : public Failure {
 public:
  using Failure::Failure;
};

// The capacity asked for in the page's box, or the failure that names the text.
std::int32_t CapacityOf(const char* capacityText) {
  const std::optional<std::int32_t> capacity = CapacityFromText(capacityText);
  if (!capacity) throw PageFailure(PageTexts::NotACapacity(capacityText));
  return *capacity;
}

// The page's two sessions, each with a store of its own for every read, as the converter has
// for each file: the preview's reads of the file on screen, and the 変換 whose conversion
// 図化用, the exports and the 3-D view use until a file is chosen again or a 変換 fails, so that
// no output mixes two files or shows a conversion that did not end.
SessionSettings PageSettings() {
  SessionSettings settings;
  settings.CapacitySetting = PageTexts::CapacityBox();
  settings.LargestCapacity = PageLimit;
  settings.PreciseSetting = PageTexts::PreciseBox();
  settings.StoreLimit = PageLimit;
  return settings;
}

ConversionSession& Previews() {
  static ConversionSession session(PageSettings());
  return session;
}

ConversionSession& Conversions() {
  static ConversionSession session(PageSettings());
  return session;
}

// A range error where the capacity asked for would have held the mesh but the page's limit did
// not: the page says that it cannot, rather than what the converter would not.
bool BeyondThePage(const ConversionFailure& failure, std::int32_t capacity,
                   const ConversionSession& session) {
  if (capacity <= PageLimit || failure.Kind != FailureKind::Range) return false;
  if (failure.Step == ConversionStep::Extruding && session.Store()) {
    const std::optional<LayerCapacity> needed =
        CapacityFor(*session.Store(), session.Settings().LayerCount);
    if (!needed || std::max(needed->NodesNeeded, needed->RowsNeeded) > capacity) return false;
  }
  return true;
}

// The folder of the module's file system that holds the chosen section and the written files,
// the working folder, so that the core's names are the user's own names.
constexpr const char* Folder = "/data";

// The failure as the user knows the files: the core names a file by its whole path, and the
// folder is the page's own invention.
void WithoutFolder(std::string& failure) {
  const std::string quotedFolder = "\"" + std::string(Folder) + "/";
  for (std::size_t at = failure.find(quotedFolder); at != std::string::npos;
       at = failure.find(quotedFolder, at + 1)) {
    failure.replace(at, quotedFolder.size(), "\"");
  }
}

std::string& Answer() {
  static std::string answer;
  return answer;
}

// What an action gives back besides a failure.
struct Reply {
  JsonWriter Unreadable;  // an array: the unreadable numbers, each with its line
  std::vector<std::string> Warnings;
  std::vector<std::string> Explanations;  // why the action failed: the capacity that would hold it
  JsonWriter Data;                        // an object: what the action made, dropped when it fails
  bool NoNodesHeader = false;             // the section read does not open with its nodes
  bool NoLines = false;                   // the file has no line at all
};

// Runs an action and answers {"messages", "warnings", "explanations", "failure": text or null,
// "data"}. Review may put another text in place of the failure.
template <typename Action>
const char* Answering(Action action,
                      const std::function<void(std::optional<std::string>&)>& review = {}) {
  Reply reply;
  reply.Unreadable.BeginArray();
  reply.Data.BeginObject();
  std::optional<std::string> failure;
  try {
    action(reply);
  } catch (const PageFailure& caught) {
    failure = caught.Message();
  } catch (const Failure& caught) {
    failure = Messages::WithFullStop(caught.Message());
  } catch (const std::exception& error) {
    // As the window's error box shows anything else that ends an action.
    failure = Messages::WithFullStop(error.what());
  }
  if (failure && review) review(failure);
  if (failure) WithoutFolder(*failure);
  JsonWriter json;
  json.BeginObject().Key("messages").Raw(reply.Unreadable.EndArray().Text());
  json.Key("warnings").BeginArray();
  for (const std::string& warning : reply.Warnings) json.String(warning);
  json.EndArray().Key("explanations").BeginArray();
  for (const std::string& explanation : reply.Explanations) json.String(explanation);
  json.EndArray().Key("noNodesHeader").Raw(reply.NoNodesHeader ? "true" : "false");
  json.Key("noLines").Raw(reply.NoLines ? "true" : "false");
  json.Key("failure");
  if (failure) {
    json.String(*failure).Key("data").Null();
  } else {
    json.Null().Key("data").Raw(reply.Data.EndObject().Text());
  }
  Answer() = json.EndObject().Text();
  return Answer().c_str();
}

// The session's report as the page shows it: the reader's lines in "messages", what the file's
// first lines are as flags, every other line in "warnings"; its failure ends the action.
void Present(Reply& reply, const ConversionReport& report, std::int32_t capacity,
             const ConversionSession& session) {
  for (const ConversionEvent& event : report.Events) {
    switch (event.Kind) {
      case EventKind::UnreadableNumber:
        reply.Unreadable.BeginObject()
            .Key("line")
            .Integer(event.Line)
            .Key("text")
            .String(event.Text)
            .EndObject();
        break;
      case EventKind::NoLines:
        reply.NoLines = true;
        break;
      case EventKind::NoNodesHeader:
        reply.NoNodesHeader = true;
        break;
      default:
        reply.Warnings.push_back(event.Text);
    }
  }
  if (!report.Failure) return;
  for (const ConversionEvent& event : report.Failure->Explanations) {
    reply.Explanations.push_back(event.Text);
  }
  if (BeyondThePage(*report.Failure, capacity, session)) {
    throw PageFailure(PageTexts::BeyondPageLimit(PageLimit));
  }
  throw Failure(report.Failure->Message);
}

// The place of the first NUL byte in the file as the reader counts lines (CR LF, LF and CR each
// end one), or none.
std::optional<std::int32_t> LineOfNulByte(const std::string& planeDataFile) {
  // Plain stdio: the streams' library would add a seventh to the page.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(planeDataFile.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return std::nullopt;
  std::int32_t line = 1;
  int previous = 0;
  for (int c; (c = std::fgetc(file.get())) != EOF; previous = c) {
    if (c == 0) return line;
    if (c == '\r' || (c == '\n' && previous != '\r')) ++line;
  }
  return std::nullopt;
}

// What the page can tell of a read that ran past the file's last line: the reader wanted an
// element line after the file's lines, which a NUL byte may have cut short.
void ExplainReading(Reply& reply, const ConversionReport& report,
                    const std::string& planeDataFile) {
  if (!report.Failure || report.Failure->Step != ConversionStep::Reading) return;
  const std::string& message = report.Failure->Message;
  const std::size_t open = message.rfind('(');
  if (open == std::string::npos) return;
  std::int32_t lines = 0;
  const auto read =
      std::from_chars(message.data() + open + 1, message.data() + message.size(), lines);
  if (read.ec != std::errc() || message != Messages::ListIndexOutOfBounds(lines)) return;
  // A file of no line has its own line (NoLines), unless a NUL byte is why.
  const std::optional<std::int32_t> nul = LineOfNulByte(planeDataFile);
  if (nul) {
    reply.Explanations.push_back(PageTexts::CutByNulByte(*nul));
  } else if (lines > 0) {
    reply.Explanations.push_back(PageTexts::EndsBeforeElements(lines));
  }
}

// Draws the section, and where the drawing fails for what the page can tell, says it.
void DrawWithReasons(Reply& reply, const MeshStore& store, SectionCanvas& canvas) {
  try {
    DrawSection(store, canvas);
  } catch (const Failure&) {
    if (const std::optional<FoundObstacle> found = FindPreviewObstacle(store)) {
      switch (found->Kind) {
        case PreviewObstacle::OneX:
          reply.Explanations.push_back(PageTexts::PreviewWithoutWidth());
          break;
        case PreviewObstacle::OneY:
          reply.Explanations.push_back(PageTexts::PreviewWithoutHeight());
          break;
        case PreviewObstacle::ElementWithoutCorners:
          reply.Explanations.push_back(PageTexts::ElementWithoutCorners(found->Element));
          break;
      }
    }
    throw;
  }
}

// The preview's drawing commands, an operation code and its numbers each, kept in the module's
// memory for the page to replay: a section of 100,000 nodes draws a million, which the page reads
// in place far faster than as a JSON text. Texts go in a list of their own, by their index. The
// page learns the codes from section3d_start.
enum class DrawingOperation : std::int32_t { Fill, Rectangle, Font, Text };

// The lines are not commands: the core sets their pixels by the window's rule into a picture of
// its own, one byte a pixel, 1 where a line passes, which the page lays over what the commands
// drew. The preview draws its edges after every number, so that nothing drawn later could
// cover them.
struct Drawing {
  std::vector<std::int32_t> Commands;
  std::vector<std::uint8_t> Lines;
};

Drawing& LastDrawing() {
  static Drawing drawing;
  return drawing;
}

// Records the drawing moved so that the section's centre falls on the centre of the canvas: the
// preview's own centre is that of the window's picture, and a zoomed picture twice as wide would
// otherwise put the section's left half outside it. At the window's size nothing moves.
class RecordingCanvas : public SectionCanvas {
 public:
  RecordingCanvas(std::int32_t width, std::int32_t height, Drawing& drawing, JsonWriter& texts)
      : width_(std::max(width, 0)),
        height_(std::max(height, 0)),
        shiftX_(std::max(width / 2 - PictureCentreX, 0)),
        shiftY_(std::max(height / 2 - PictureCentreY, 0)),
        drawing_(drawing),
        texts_(texts) {
    drawing_.Lines.assign(CheckedSize(std::int64_t{width_} * height_), 0);
  }

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  void SetFillColour(Rgb colour) override {
    Add(DrawingOperation::Fill, {colour.Red, colour.Green, colour.Blue});
  }
  void FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) override {
    Add(DrawingOperation::Rectangle, {X(left), Y(top), X(right), Y(bottom)});
  }
  // The font's size goes in pixels, as the window sizes it.
  void SetTextStyle(std::int32_t points, Rgb colour) override {
    Add(DrawingOperation::Font, {PointsToPixels(points), colour.Red, colour.Green, colour.Blue});
  }
  void DrawText(std::int32_t x, std::int32_t y, std::string_view text) override {
    Add(DrawingOperation::Text, {X(x), Y(y), textCount_++});
    texts_.String(text);
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { pen_ = {X(x), Y(y)}; }
  void LineTo(std::int32_t x, std::int32_t y) override {
    const std::array<std::int32_t, 2> to = {X(x), Y(y)};
    ForEachLinePixel(pen_[0], pen_[1], to[0], to[1], width_, height_,
                     [&](std::int32_t px, std::int32_t py) {
                       drawing_.Lines[static_cast<std::size_t>(py) * width_ + px] = 1;
                     });
    pen_ = to;
  }

 private:
  static std::size_t CheckedSize(std::int64_t pixels) {
    if (pixels > std::int64_t{INT32_MAX}) throw Failure(std::string(Messages::RangeError));
    return static_cast<std::size_t>(pixels);
  }
  // Saturated rather than wrapped: a pixel far outside stays far outside.
  std::int32_t X(std::int32_t x) const { return Shifted(x, shiftX_); }
  std::int32_t Y(std::int32_t y) const { return Shifted(y, shiftY_); }
  static std::int32_t Shifted(std::int32_t value, std::int32_t shift) {
    const std::int64_t moved = std::int64_t{value} + shift;
    return static_cast<std::int32_t>(std::min<std::int64_t>(moved, INT32_MAX));
  }

  void Add(DrawingOperation operation, std::initializer_list<std::int32_t> numbers) {
    drawing_.Commands.push_back(static_cast<std::int32_t>(operation));
    drawing_.Commands.insert(drawing_.Commands.end(), numbers);
  }

  std::int32_t width_;
  std::int32_t height_;
  std::int32_t shiftX_;
  std::int32_t shiftY_;
  Drawing& drawing_;
  JsonWriter& texts_;
  std::int32_t textCount_ = 0;
  std::array<std::int32_t, 2> pen_{};
};

// Reads the section into a store of its own and answers with its picture as drawing commands.
const char* ReadAndDraw(const char* planeDataFile, std::int32_t width, std::int32_t height,
                        const char* capacityText) {
  Drawing& drawing = LastDrawing();
  drawing = {};
  JsonWriter texts;
  texts.BeginArray();
  Answering([&](Reply& reply) {
    ConversionRequest request;
    request.PlaneDataFile = planeDataFile;
    request.Capacity = CapacityOf(capacityText);
    const ConversionReport report = Previews().Read(request);
    ExplainReading(reply, report, request.PlaneDataFile);
    Present(reply, report, request.Capacity, Previews());
    RecordingCanvas canvas(width, height, drawing, texts);
    DrawWithReasons(reply, *Previews().Store(), canvas);
  });
  texts.EndArray();
  // The drawing goes with the answer even after a failure: splice it in before the last brace.
  const auto address = [](const auto& table) {
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(table.data()));
  };
  JsonWriter json;
  json.BeginObject()
      .Key("commands")
      .Integer(address(drawing.Commands))
      .Key("length")
      .Integer(static_cast<std::int64_t>(drawing.Commands.size()))
      .Key("lines")
      .Integer(address(drawing.Lines))
      .Key("linesLength")
      .Integer(static_cast<std::int64_t>(drawing.Lines.size()))
      .Key("texts")
      .Raw(texts.Text())
      .EndObject();
  Answer().insert(Answer().size() - 1, ",\"drawing\":" + json.Text());
  return Answer().c_str();
}

// The tables of the 3-D view's answer, kept for the page to read after the call.
struct ViewTables {
  std::vector<double> Points;              // x, y, z of nodes 1..Node3DCount
  std::vector<std::int32_t> SectionNodes;  // the section node that each copies
  std::vector<std::int32_t> Solids;  // number, layer, section element, corner count, corners…
  MeshEdges Edges;
};

ViewTables& Tables() {
  static ViewTables tables;
  return tables;
}

// Every edge of every solid; where that is more than edgeLimit, only the outline's.
void AnswerLayeredMesh(JsonWriter& json, const MeshStore& store, std::int32_t edgeLimit) {
  ViewTables& tables = Tables();
  tables = ViewTables{};
  tables.Points.reserve(3 * static_cast<std::size_t>(std::max(store.Node3DCount, 0)));
  for (std::int32_t node = 1; node <= store.Node3DCount; ++node) {
    tables.Points.insert(tables.Points.end(),
                         {store.NodeX.At(node), store.NodeY.At(node), store.NodeZ.At(node)});
    tables.SectionNodes.push_back(SectionNodeOf(store, node));
  }
  EdgeGathering edges;
  std::vector<std::int32_t> layers;
  std::int32_t solidCount = 0;
  for (std::int32_t solid = 1; solid <= store.Elem3DCount; ++solid) {
    const ExportedSolid exported = ExportSolid(store, solid);
    if (!exported.Outside.empty()) continue;
    ++solidCount;
    if (layers.empty() || layers.back() != exported.Layer) layers.push_back(exported.Layer);
    tables.Solids.insert(tables.Solids.end(),
                         {exported.Number, exported.Layer, exported.SectionElement,
                          static_cast<std::int32_t>(exported.Corners.size())});
    tables.Solids.insert(tables.Solids.end(), exported.Corners.begin(), exported.Corners.end());
    edges.AddSolid(exported);
  }
  tables.Edges = edges.Finish();
  const auto allEdges = static_cast<std::int64_t>(tables.Edges.Layers.size());
  const bool outerOnly = allEdges > edgeLimit;
  if (outerOnly) tables.Edges = OutlineEdges(store);
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  const auto address = [](const auto& table) {
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(table.data()));
  };
  json.Key("nodeCount").Integer(std::max(store.Node3DCount, 0));
  json.Key("solidCount").Integer(solidCount);
  json.Key("layers").BeginArray();
  for (std::int32_t layer : layers) json.Integer(layer);
  json.EndArray();
  json.Key("allEdges").Integer(allEdges).Key("outerOnly").Raw(outerOnly ? "true" : "false");
  json.Key("edgeCount").Integer(static_cast<std::int64_t>(tables.Edges.Layers.size()));
  json.Key("points").Integer(address(tables.Points));
  json.Key("sectionNodes").Integer(address(tables.SectionNodes));
  json.Key("solids").Integer(address(tables.Solids));
  json.Key("solidsLength").Integer(static_cast<std::int64_t>(tables.Solids.size()));
  json.Key("edges").Integer(address(tables.Edges.Nodes));
  json.Key("edgeLayers").Integer(address(tables.Edges.Layers));
}

// The session of the last complete 変換, or the failure that says there is none.
ConversionSession& Converted() {
  if (!Conversions().Converted()) throw Failure(PageTexts::ConvertFirst());
  return Conversions();
}

// The outputs that the page offers as exports: all that a complete 変換 can write besides the
// plot data, which 図化用 saves.
bool IsExport(const OutputFormat& format) {
  return format.Write != nullptr && format.Kind != OutputKind::PlotData;
}

// One more output of the last complete 変換, its lines among the warnings.
void WriteOutput(Reply& reply, OutputKind kind, std::string_view fileName) {
  Present(reply, Converted().Write(kind, fileName), 0, Conversions());
}

}  // namespace
}  // namespace section3d::web

using namespace section3d;
using namespace section3d::web;

extern "C" {

// Once, before anything else: makes the page's folder the working folder and answers what the
// page shows and offers that the core defines, so that the page types none of it again: the
// titles, the open dialog's filter, the capacities, the texts of the page's scripts in the
// user's language, and the codes of the drawing commands.
EMSCRIPTEN_KEEPALIVE const char* section3d_start() {
  // Nothing else is in the module's file system: neither can fail.
  (void)mkdir(Folder, 0700);
  (void)chdir(Folder);
  JsonWriter json;
  json.BeginObject();
  json.Key("applicationTitle").String(Messages::ApplicationTitle);
  json.Key("windowCaption").String(Messages::WindowCaption);
  WriteWindowDescription(json.Key("window"));
  json.Key("planeDataFilter").String(Messages::PlaneDataFilter);
  json.Key("planeDataPattern").String(Messages::PlaneDataPattern);
  json.Key("smallestCapacity").Integer(MeshStore::SmallestCapacity);
  json.Key("defaultCapacity").Integer(MeshStore::DefaultCapacity);
  json.Key("largestCapacity").Integer(MeshStore::LargestCapacity);
  json.Key("pageLimit").Integer(PageLimit);
  // The exports' keys, which are the ids of the page's buttons.
  json.Key("exports").BeginArray();
  for (const OutputFormat& format : OutputFormats()) {
    if (IsExport(format)) json.String(format.Key);
  }
  json.EndArray();
  PageTexts::WriteScriptTexts(json.Key("texts"));
  json.Key("drawing").BeginObject();
  json.Key("fill").Integer(static_cast<std::int32_t>(DrawingOperation::Fill));
  json.Key("rectangle").Integer(static_cast<std::int32_t>(DrawingOperation::Rectangle));
  json.Key("font").Integer(static_cast<std::int32_t>(DrawingOperation::Font));
  json.Key("text").Integer(static_cast<std::int32_t>(DrawingOperation::Text));
  json.EndObject();
  Answer() = json.EndObject().Text();
  return Answer().c_str();
}

// The names under which the page offers 図化用 and the exports of a section file, by the keys of
// the table of outputs (変換's answer names the solver input file).
EMSCRIPTEN_KEEPALIVE const char* section3d_output_names(const char* sectionName) {
  JsonWriter json;
  json.BeginObject();
  for (const OutputFormat& format : OutputFormats()) {
    if (!format.Write) continue;  // 変換's answer names the solver input file
    json.Key(format.Key).String(FileNamedAfterSection(sectionName, format.Extension));
  }
  Answer() = json.EndObject().Text();
  return Answer().c_str();
}

// The double click's action once a file is chosen: read the section, then draw it. The file on
// screen is now another: nothing of an earlier 変換 stays on offer.
EMSCRIPTEN_KEEPALIVE const char* section3d_read_and_draw(const char* planeDataFile,
                                                         std::int32_t width, std::int32_t height,
                                                         const char* capacityText) {
  Conversions().Forget();
  return ReadAndDraw(planeDataFile, width, height, capacityText);
}

// The same picture at another size or capacity: what the last 変換 left stays.
EMSCRIPTEN_KEEPALIVE const char* section3d_draw(const char* planeDataFile, std::int32_t width,
                                                std::int32_t height, const char* capacityText) {
  return ReadAndDraw(planeDataFile, width, height, capacityText);
}

// "変換": read the section again into a store of its own, extrude it and write the solver input
// file beside it. A list of heights, when not empty, gives the layers in place of the two texts;
// precise (the page's check box) asks for the coordinates with as many digits as their columns
// hold, as the converter's --precise does.
EMSCRIPTEN_KEEPALIVE const char* section3d_convert(const char* planeDataFile, const char* layerText,
                                                   const char* pitchText, const char* heightsText,
                                                   const char* capacityText, std::int32_t precise) {
  return Answering([&](Reply& reply) {
    ConversionRequest request;
    request.PlaneDataFile = planeDataFile;
    request.LayerText = layerText;
    request.PitchText = pitchText;
    if (*heightsText != '\0') request.HeightsText = heightsText;
    request.Digits = precise != 0 ? CoordinateDigits::Precise : CoordinateDigits::Three;
    try {
      request.Capacity = CapacityOf(capacityText);
    } catch (const Failure&) {
      Conversions().Forget();
      throw;
    }
    const ConversionReport report = Conversions().Convert(request);
    ExplainReading(reply, report, request.PlaneDataFile);
    Present(reply, report, request.Capacity, Conversions());
    reply.Data.Key("solverFile").String(SolverInputFileName(planeDataFile));
  });
}

// "図化用": the plot data of the last complete 変換, saved as plotFile. Unlike the window's, it
// never plots what a later read left in the store: without a 変換 of the file on screen it saves
// nothing (data.written false) and says to convert first.
EMSCRIPTEN_KEEPALIVE const char* section3d_plot(const char* plotFile) {
  return Answering([&](Reply& reply) {
    const bool converted = Conversions().Converted();
    if (converted) {
      WriteOutput(reply, OutputKind::PlotData, plotFile);
    } else {
      reply.Warnings.push_back(PageTexts::ConvertFirst());
    }
    reply.Data.Key("written").Raw(converted ? "true" : "false");
  });
}

// An export of the last complete 変換 (every output of the table but the solver input file and
// the plot data, which 変換 and 図化用 write), by its key, which names the page's button.
EMSCRIPTEN_KEEPALIVE const char* section3d_export(const char* key, const char* fileName) {
  return Answering([&](Reply& reply) {
    for (const OutputFormat& format : OutputFormats()) {
      if (format.Key == key && IsExport(format)) WriteOutput(reply, format.Kind, fileName);
    }
  });
}

// The boundary groups for the 3-D view: each group's name in the files, its label in the user's
// language and its faces cut into triangles, three nodes of the layered mesh each, as "groups":
// [{"name", "label", "triangles": [a, b, c, …]}, …].
EMSCRIPTEN_KEEPALIVE const char* section3d_boundary_groups() {
  return Answering([&](Reply& reply) {
    const MeshStore& store = *Converted().Store();
    const std::vector<BoundaryGroup> groups = FindBoundaryGroups(store);
    const std::vector<OutlineRun> runs =
        groups.empty() ? std::vector<OutlineRun>{} : FindOutlineRuns(store);
    JsonWriter& json = reply.Data;
    json.Key("groups").BeginArray();
    for (const BoundaryGroup& group : groups) {
      json.BeginObject().Key("name").String(group.Name);
      json.Key("label").String(BoundaryGroupLabel(group));
      // The section's faces are bounded by its outline: its edges from node to node of the
      // section, with their elements on the left, outline after outline in walking order, from
      // which the view fills a big face at once.
      if (group.Kind != GroupKind::OutlineRun) {
        json.Key("outline").BeginArray();
        for (const OutlineRun& run : runs) {
          for (std::size_t i = 0; i + 1 < run.Nodes.size(); ++i) {
            json.Integer(run.Nodes[i]).Integer(run.Nodes[i + 1]);
          }
        }
        json.EndArray();
      }
      json.Key("triangles").BeginArray();
      for (const BoundaryFace& face : group.Faces) {
        const auto& c = face.Corners;
        json.Integer(c[0]).Integer(c[1]).Integer(c[2]);
        if (face.CornerCount == 4) json.Integer(c[0]).Integer(c[2]).Integer(c[3]);
      }
      json.EndArray().EndObject();
    }
    json.EndArray();
  });
}

// The layered mesh for the 3-D view, as tables in the module's memory that the page reads in
// place: a JSON text of a million solids would take the page longer to read than the core to
// make it. Each answer's tables stay until the next.
EMSCRIPTEN_KEEPALIVE const char* section3d_layered_mesh(std::int32_t edgeLimit) {
  return Answering(
      [&](Reply& reply) { AnswerLayeredMesh(reply.Data, *Converted().Store(), edgeLimit); });
}

}  // extern "C"
