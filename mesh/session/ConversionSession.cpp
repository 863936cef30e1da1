#include "mesh/session/ConversionSession.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "mesh/formats/PlaneDataReader.h"
#include "mesh/formats/SolverInputWriter.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/session/OutputFiles.h"
#include "mesh/session/ReaderLineSummary.h"
#include "mesh/solids/FaultReport.h"
#include "mesh/store/Capacity.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"
#include "mesh/texts/ReportTexts.h"
#include "mesh/texts/Translation.h"

namespace section3d {

FailureKind KindOfFailure(std::string_view message) {
  if (message == Messages::RangeError) return FailureKind::Range;
  if (message == Messages::StreamWriteError) return FailureKind::StreamWrite;
  if (message == Translate(ReportTexts::NoFileChosen)) return FailureKind::NoFileChosen;
  return FailureKind::Other;
}

// One call of the session: its report, and where the work stands when a failure ends it.
class ConversionSession::Run {
 public:
  using Step = ConversionStep;

  Run(ConversionSession& session, const EventSink& sink) : session_(session), sink_(sink) {}

  void Tell(EventKind kind, std::string text, std::int32_t line = 0) {
    ConversionEvent event{kind, std::move(text), line};
    if (sink_) sink_(event);
    report_.Events.push_back(std::move(event));
  }
  void TellEach(EventKind kind, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Tell(kind, line);
  }

  // The file loaded once and read into the store; every unreadable number told as the settings
  // ask, and after the read, however it ended, how many lines were not shown.
  void ReadSection(MeshStore& store, const std::string& fileName) {
    step_ = Step::Reading;
    const LineList lines = LoadLines(fileName);
    if (lines.Empty()) {
      Tell(EventKind::NoLines, {});
    } else if (!OpensWithNodes(lines)) {
      Tell(EventKind::NoNodesHeader, {});
    }
    ReaderLineSummary summary;
    const bool everyLine = session_.settings_.EveryReaderLine;
    const auto closeSummary = [&] {
      TellEach(EventKind::LinesNotShown, summary.ClosingLines(fileName));
    };
    MisnumberedNodeLines misnumbered;
    try {
      ReadPlaneLines(
          store, lines,
          [&](std::int32_t line, std::string_view message) {
            if (everyLine || summary.Show(message)) {
              Tell(EventKind::UnreadableNumber, std::string(message), line);
            }
          },
          &misnumbered);
    } catch (...) {
      closeSummary();
      throw;
    }
    closeSummary();
    if (misnumbered.Count > 0) {
      Tell(EventKind::MisnumberedNodes,
           ReportTexts::MisnumberedNodes(fileName, misnumbered.FirstLine, misnumbered.FirstNumber,
                                         misnumbered.FirstNode, misnumbered.Count));
    }
  }

  // The failure that ended the run, with what the session can say about it: a range error of the
  // read or the extrusion of a request says which capacity would hold the layers asked for (or
  // the read alone, where none were).
  void Fail(std::string message, const ConversionRequest* request,
            std::optional<std::int32_t> layers) {
    ConversionFailure failure{KindOfFailure(message), step_, std::move(message), {}};
    const MeshStore* store = session_.store_.get();
    const SessionSettings& settings = session_.settings_;
    // The capacity lines only where the store holds what was asked for: beyond a store's limit
    // the front end says that it cannot.
    if (failure.Kind == FailureKind::Range && request && store &&
        store->MaxNodes() == request->Capacity) {
      std::optional<std::string> line;
      if (step_ == Step::Reading) {
        line = ReadCapacityLine(request->PlaneDataFile, store->MaxNodes(), layers,
                                settings.CapacitySetting, settings.LargestCapacity);
      } else if (step_ == Step::Extruding) {
        line = CapacityLine(*store, session_.extrusion_.LayerCount, settings.CapacitySetting,
                            settings.LargestCapacity);
      }
      if (line) failure.Explanations.push_back({EventKind::CapacityNeeded, *line, 0});
    }
    // Only a write raises it, and the described text names no file.
    if (failure.Kind == FailureKind::StreamWrite && !writing_.empty()) {
      failure.Explanations.push_back({EventKind::IncompleteFile, IncompleteFileLine(writing_), 0});
    }
    report_.Failure = std::move(failure);
  }

  static std::optional<std::int32_t> LayersAsked(const ConversionRequest& request) {
    return request.HeightsText ? LayerCountOfHeights(*request.HeightsText)
                               : LayerCountOf(request.LayerText, request.PitchText);
  }

  void Writing(std::string fileName) { writing_ = std::move(fileName); }
  void Wrote() { report_.FilesWritten.push_back(writing_); }
  void At(Step step) { step_ = step; }
  ConversionReport& Report() { return report_; }

 private:
  ConversionSession& session_;
  const EventSink& sink_;
  ConversionReport report_;
  Step step_ = Step::Checking;
  std::string writing_;  // the file being written
};

ConversionSession::ConversionSession(SessionSettings settings) : settings_(std::move(settings)) {
  // The window's store exists from the start, zeroed, and is never made anew.
  if (settings_.OneStore) store_ = std::make_unique<MeshStore>();
}

ConversionSession::~ConversionSession() = default;

void ConversionSession::Forget() {
  converted_ = false;
  if (!settings_.OneStore) store_.reset();
}

MeshStore& ConversionSession::StoreFor(std::int32_t capacity) {
  if (!settings_.OneStore) {
    store_.reset();  // the earlier store's memory comes back before the next is taken
    store_ = std::make_unique<MeshStore>(std::min(capacity, settings_.StoreLimit));
  }
  return *store_;
}

ConversionReport ConversionSession::Read(const ConversionRequest& request, const EventSink& sink) {
  converted_ = false;
  Run run(*this, sink);
  try {
    MeshStore& store = StoreFor(request.Capacity);
    // An empty name reads nothing: the store as the last action left it.
    if (!request.PlaneDataFile.empty()) {
      run.ReadSection(store, request.PlaneDataFile);
      // A new section has no layered mesh until its own conversion.
      store.Node3DCount = 0;
      store.Elem3DCount = 0;
    }
  } catch (const std::exception& error) {
    run.Fail(error.what(), &request, std::nullopt);
  }
  return std::move(run.Report());
}

ConversionReport ConversionSession::Convert(const ConversionRequest& request,
                                            const EventSink& sink) {
  converted_ = false;
  Run run(*this, sink);
  const std::string& file = request.PlaneDataFile;
  try {
    // An empty name would convert what the store holds: in the window, the layers of the last
    // conversion layered once more, as a file named ".TXT" in the current folder.
    if (file.empty()) throw Failure(Translate(ReportTexts::NoFileChosen));
    // Every refusal comes before the read, which would tell of numbers of a file never
    // converted; and every file the conversion writes can be created, so that a wrong name for
    // one output does not end the conversion after the solver input file has been replaced.
    const std::string solverFile = SolverInputFileName(file);
    std::vector<OutputFile> outputs = {
        {solverFile, Translate(FormatOf(OutputKind::SolverInput).Role)}};
    for (const RequestedOutput& output : request.Outputs) {
      const OutputFormat& format = FormatOf(output.Kind);
      outputs.push_back({OutputFileName(format, output.FileName), Translate(format.Role)});
    }
    RefuseOutputsThatMeet(file, outputs);
    CheckOutputsCanBeCreated({outputs.begin() + 1, outputs.end()});

    MeshStore& store = StoreFor(request.Capacity);
    run.ReadSection(store, file);

    run.At(Run::Step::Extruding);
    run.Writing(solverFile);
    if (request.HeightsText) {
      ExtrudeAndWriteHeights(store, extrusion_, file, *request.HeightsText, request.Digits);
    } else {
      ExtrudeAndWrite(store, extrusion_, file, request.LayerText, request.PitchText,
                      request.Digits);
    }
    run.Wrote();
    digits_ = request.Digits;

    run.At(Run::Step::Writing);
    const std::vector<ElementShape> shapes = ShapesOfSectionElements(store);
    run.TellEach(EventKind::SolidFaults,
                 WrittenFileLines(ClassifySolids(store, shapes), store, extrusion_, solverFile));
    run.TellEach(EventKind::BentSolids, RoundedSolidLines(store, shapes, solverFile, request.Digits,
                                                          settings_.PreciseSetting));
    const ConvertedMesh mesh{store, extrusion_, request.Digits};
    for (std::size_t i = 1; i < outputs.size(); ++i) {
      run.Writing(outputs[i].Name);
      const OutputFormat& format = FormatOf(request.Outputs[i - 1].Kind);
      run.TellEach(EventKind::SolidFaults, format.Write(mesh, outputs[i].Name));
      run.Wrote();
    }
    converted_ = true;
  } catch (const std::exception& error) {
    // The program's failures and whatever else ends the conversion (no memory, say) end it the
    // same way, as the window's error box shows them all.
    run.Fail(error.what(), &request, Run::LayersAsked(request));
  }
  return std::move(run.Report());
}

ConversionReport ConversionSession::Write(OutputKind kind, std::string_view fileName,
                                          const EventSink& sink) {
  Run run(*this, sink);
  const OutputFormat& format = FormatOf(kind);
  try {
    // A front end offers the outputs of a complete conversion only.
    if (!converted_ || !store_ || !format.Write) {
      throw std::logic_error("no complete conversion to write from");
    }
    run.At(Run::Step::Writing);
    const std::string written = OutputFileName(format, fileName);
    run.Writing(written);
    run.TellEach(EventKind::SolidFaults, format.Write({*store_, extrusion_, digits_}, written));
    run.Wrote();
  } catch (const std::exception& error) {
    run.Fail(error.what(), nullptr, std::nullopt);
  }
  return std::move(run.Report());
}

}  // namespace section3d
