// One conversion as every front end runs it: a request goes in (the section, the layers, the
// capacity, the digits and the outputs), a report comes out (what happened, as events of a kind,
// the failure with its kind and its described text, the files written). The window, the
// converter and the page only present the report; where they differ on purpose, that is a
// setting of the session.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/layers/LayerExtrusion.h"
#include "mesh/session/Outputs.h"
#include "mesh/store/MeshStore.h"
#include "mesh/text/CoordinateText.h"
#include "mesh/window/WindowDescription.h"

namespace section3d {

struct RequestedOutput {
  OutputKind Kind;
  std::string FileName;  // as the user gave it; the format's extension rule is applied to it

  bool operator==(const RequestedOutput&) const = default;
};

struct ConversionRequest {
  std::string PlaneDataFile;
  // The window's texts at the start.
  std::string LayerText{WindowDescription::InitialLayerText};
  std::string PitchText{WindowDescription::InitialPitchText};
  // Layers of their own thickness ("0.5*4,1*2,5") in place of the two texts.
  std::optional<std::string> HeightsText;
  std::int32_t Capacity = MeshStore::DefaultCapacity;
  CoordinateDigits Digits = CoordinateDigits::Three;
  // Written after the solver input file, in this order.
  std::vector<RequestedOutput> Outputs;
};

enum class EventKind {
  UnreadableNumber,  // a field the reader could not read: Line and the reader's message
  LinesNotShown,     // how many more lines of one reader message there were
  NoNodesHeader,     // the file does not open with its nodes, so every line was an element
  NoLines,           // the file has no line at all
  MisnumberedNodes,  // node lines numbered otherwise than their place
  SolidFaults,       // solids that a written file holds wrongly, one event a kind and file
  BentSolids,        // solids that the solver file's digits bend, and what to do
  CapacityNeeded,    // after the range error: what the section needs and which capacity fits
  IncompleteFile,    // after the write error: the file not written, or holding only a part
};

struct ConversionEvent {
  EventKind Kind;
  std::string Text;       // the line, whole, in the user's language (or the reader's message)
  std::int32_t Line = 0;  // of the plane-data file, for an unreadable number
};

// NoFileChosen: 変換 with an empty name, refused before anything is read or written; its text is
// a whole sentence of ours, shown as it stands.
enum class FailureKind { Range, StreamWrite, NoFileChosen, Other };

// Where the work stood: the refusals and checks before the read, the read, the extrusion with
// the solver input file, the other outputs.
enum class ConversionStep { Checking, Reading, Extruding, Writing };

struct ConversionFailure {
  FailureKind Kind = FailureKind::Other;
  ConversionStep Step = ConversionStep::Checking;
  std::string Message;  // the described text, as raised, without the full stop of the boxes
  // What follows it: the capacity that would fit, the file not written.
  std::vector<ConversionEvent> Explanations;
};

struct ConversionReport {
  std::vector<ConversionEvent> Events;
  std::optional<ConversionFailure> Failure;
  std::vector<std::string> FilesWritten;
};

// How a front end wants the session to run.
struct SessionSettings {
  // The capacity as the user sets it, as the capacity lines name it, and its largest value.
  std::string CapacitySetting = "--capacity";
  std::int32_t LargestCapacity = MeshStore::LargestCapacity;
  // The way to more digits, as the lines of bent solids name it.
  std::string PreciseSetting = "--precise";
  // Whether every unreadable number is told (the window's boxes), rather than the first lines of
  // each message and then their count (ReaderLineSummary).
  bool EveryReaderLine = false;
  // The window's one store for the process, which a read never clears: the description's
  // store. Otherwise each read and conversion has a store of its own, so that nothing of an
  // earlier file can reach a new file's output.
  bool OneStore = false;
  // The most nodes and element rows a store may have, whatever capacity is asked for.
  std::int32_t StoreLimit = MeshStore::LargestCapacity;
};

// Called as each event happens, before the next step: the window's boxes are modal.
using EventSink = std::function<void(const ConversionEvent&)>;

class ConversionSession {
 public:
  explicit ConversionSession(SessionSettings settings = {});
  ~ConversionSession();
  ConversionSession(const ConversionSession&) = delete;
  ConversionSession& operator=(const ConversionSession&) = delete;

  // The section read, as a double click reads it; the last conversion is then gone.
  ConversionReport Read(const ConversionRequest& request, const EventSink& sink = {});
  // "変換": every refusal first (an empty name among them: there is no section to convert), then
  // the read, the extrusion and the solver input file, then every output asked for.
  ConversionReport Convert(const ConversionRequest& request, const EventSink& sink = {});
  // One more output of the last complete conversion; the report fails when there is none.
  ConversionReport Write(OutputKind kind, std::string_view fileName, const EventSink& sink = {});

  // Nothing of the last read or conversion stays on offer.
  void Forget();

  // The store of the last read or conversion, as it ended; nothing before the first.
  const MeshStore* Store() const { return store_.get(); }
  // Whether the last conversion ended well, and with which settings and digits.
  bool Converted() const { return converted_; }
  const ExtrusionSettings& Settings() const { return extrusion_; }
  CoordinateDigits Digits() const { return digits_; }

 private:
  class Run;
  MeshStore& StoreFor(std::int32_t capacity);

  SessionSettings settings_;
  std::unique_ptr<MeshStore> store_;
  ExtrusionSettings extrusion_;
  CoordinateDigits digits_ = CoordinateDigits::Three;
  bool converted_ = false;
};

// The failure's kind, told from its text by the core that raised it.
FailureKind KindOfFailure(std::string_view message);

}  // namespace section3d
