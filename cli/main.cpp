// section3d-convert: what the button "変換" does, for batch work and scripts.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <libintl.h>
#include <malloc.h>
#endif

#include "cli/ConsoleOutput.h"
#include "cli/ConvertOptions.h"
#include "mesh/formats/GmshWriter.h"
#include "mesh/formats/GroupListWriter.h"
#include "mesh/formats/NodeTableWriter.h"
#include "mesh/formats/PlaneDataReader.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/formats/SolverInputWriter.h"
#include "mesh/formats/VtkWriter.h"
#include "mesh/platform/Platform.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/session/OutputFiles.h"
#include "mesh/session/ReaderLineSummary.h"
#include "mesh/solids/FaultReport.h"
#include "mesh/store/Capacity.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/Messages.h"
#include "mesh/texts/ReportTexts.h"
#include "mesh/texts/Translation.h"

namespace {

using namespace section3d;

constexpr std::string_view Program = "section3d-convert: ";

void PrintError(const std::string& line) {
  Print(OutputStream::Error, line);
}

void PrintWarnings(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    PrintError(std::string(Program) + Format(Translate("warning: {warning}"), {{"warning", line}}) +
               '\n');
}

// The faults of a file written from the layered mesh, and its flatness at a pitch of 0.
void ReportFaults(const std::vector<SolidFault>& faults, const MeshStore& store,
                  const ExtrusionSettings& settings, std::string_view fileName) {
  PrintWarnings(WrittenFileLines(faults, store, settings, fileName));
}

// Which faces a file of boundary groups lacks for the faults of its solids.
void ReportGroupFaults(const std::vector<SolidFault>& faults, std::string_view fileName) {
  if (std::optional<std::string> line = GroupFaultLine(faults, fileName)) PrintWarnings({*line});
}

// After a range error of the extrusion, what the layers would need, what fits and which
// --capacity holds them.
void ExplainCapacity(const MeshStore& store, const ExtrusionSettings& settings) {
  if (std::optional<std::string> line =
          CapacityLine(store, settings.LayerCount, "--capacity", MeshStore::LargestCapacity)) {
    PrintError(std::string(Program) + *line + '\n');
  }
}

CoordinateDigits DigitsOf(const ConvertOptions& options) {
  return options.Precise ? CoordinateDigits::Precise : CoordinateDigits::Three;
}

void Extrude(MeshStore& store, ExtrusionSettings& settings, const ConvertOptions& options) {
  if (options.HeightsText) {
    ExtrudeAndWriteHeights(store, settings, options.PlaneDataFile, *options.HeightsText,
                           DigitsOf(options));
  } else {
    ExtrudeAndWrite(store, settings, options.PlaneDataFile, options.LayerText, options.PitchText,
                    DigitsOf(options));
  }
}

// Every file that the conversion writes, the solver input file first, each with what it holds.
std::vector<OutputFile> OutputsOf(const ConvertOptions& options,
                                  const std::optional<std::string>& plotFile) {
  std::vector<OutputFile> outputs = {
      {SolverInputFileName(options.PlaneDataFile), Translate("the solver input file")}};
  const std::pair<const std::optional<std::string>*, const char*> extras[] = {
      {&plotFile, Marked("the plot data (--plot)")},
      {&options.VtuFile, Marked("the VTK grid (--vtu)")},
      {&options.MshFile, Marked("the Gmsh mesh (--msh)")},
      {&options.GroupsFile, Marked("the boundary groups (--groups)")},
      {&options.NodesFile, Marked("the node table (--nodes)")},
  };
  for (const auto& [name, role] : extras) {
    if (*name) outputs.push_back({**name, Translate(role)});
  }
  return outputs;
}

// After the read, however it ended: how many lines of each message were not shown.
void CloseReaderLines(const ReaderLineSummary& readerLines, std::string_view file) {
  for (const std::string& line : readerLines.ClosingLines(file)) {
    PrintError(std::string(Program) + line + '\n');
  }
}

// The range error of a read whose node lines outrun the store: what the file has and which
// --capacity holds the conversion asked for.
void ExplainReadCapacity(const MeshStore& store, const ConvertOptions& options) {
  const std::optional<std::int32_t> layers =
      options.HeightsText ? LayerCountOfHeights(*options.HeightsText)
                          : LayerCountOf(options.LayerText, options.PitchText);
  if (std::optional<std::string> line =
          ReadCapacityLine(options.PlaneDataFile, store.MaxNodes(), layers, "--capacity",
                           MeshStore::LargestCapacity)) {
    PrintError(std::string(Program) + *line + '\n');
  }
}

int Convert(const ConvertOptions& options) {
  auto store = std::make_unique<MeshStore>(options.Capacity);
  ExtrusionSettings settings;
  const std::string& file = options.PlaneDataFile;
  // The reader's lines, the warnings and the failure come one after another: unbuffered, each
  // would be a write of its own. Leaving main flushes the buffer.
  std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
  enum class Step { Checking, Reading, Extruding, Writing } step = Step::Checking;
  std::string writing;  // the file being written
  ReaderLineSummary readerLines;
  try {
    // Every refusal comes before the read, which would print lines for a file never converted;
    // and every file the conversion writes can be created, so that a wrong name given for the
    // plot data does not end it after the solver input file has been replaced.
    const std::optional<std::string> plotFile =
        options.PlotFile ? std::optional(WithPlotExtension(*options.PlotFile)) : std::nullopt;
    const std::vector<OutputFile> outputs = OutputsOf(options, plotFile);
    RefuseOutputsThatMeet(file, outputs);
    CheckOutputsCanBeCreated({outputs.begin() + 1, outputs.end()});
    step = Step::Reading;
    MisnumberedNodeLines misnumbered;
    ReadPlaneData(
        *store, file,
        [&](std::int32_t lineNumber, std::string_view message) {
          if (!readerLines.Show(message)) return;
          PrintError(file + ':' + PlainIntegerText(lineNumber) + ": " + std::string(message) +
                     '\n');
        },
        &misnumbered);
    CloseReaderLines(readerLines, file);
    if (misnumbered.Count > 0) {
      PrintWarnings(
          {ReportTexts::MisnumberedNodes(file, misnumbered.FirstLine, misnumbered.FirstNumber,
                                         misnumbered.FirstNode, misnumbered.Count)});
    }
    step = Step::Extruding;
    writing = outputs.front().Name;
    Extrude(*store, settings, options);
    step = Step::Writing;
    const std::vector<SolidFault> faults = ClassifySolids(*store);
    const std::string solverFile = SolverInputFileName(file);
    ReportFaults(faults, *store, settings, solverFile);
    PrintWarnings(RoundedSolidLines(*store, solverFile, DigitsOf(options), "--precise"));
    if (plotFile) {
      writing = *plotFile;
      WritePlotData(*store, *plotFile, DigitsOf(options));
    }
    if (options.VtuFile) {
      writing = *options.VtuFile;
      ReportFaults(WriteVtkUnstructuredGrid(*store, *options.VtuFile), *store, settings,
                   *options.VtuFile);
    }
    if (options.MshFile) {
      writing = *options.MshFile;
      ReportFaults(WriteGmshMesh(*store, *options.MshFile), *store, settings, *options.MshFile);
      ReportGroupFaults(faults, *options.MshFile);
    }
    if (options.GroupsFile) {
      writing = *options.GroupsFile;
      WriteGroupList(*store, *options.GroupsFile);
      ReportGroupFaults(faults, *options.GroupsFile);
    }
    if (options.NodesFile) {
      writing = *options.NodesFile;
      WriteNodeTable(*store, *options.NodesFile);
    }
  } catch (const std::exception& error) {
    // The program's failures and whatever else ends the conversion (no memory, say) end it the
    // same way, as the window's error box shows them all.
    if (step == Step::Reading) CloseReaderLines(readerLines, file);
    PrintError(std::string(Program) + Messages::WithFullStop(error.what()) + '\n');
    if (error.what() == Messages::RangeError) {
      if (step == Step::Reading) ExplainReadCapacity(*store, options);
      if (step == Step::Extruding) ExplainCapacity(*store, settings);
    }
    // Only a write raises it, and the described text names no file.
    if (error.what() == Messages::StreamWriteError && !writing.empty()) {
      PrintError(std::string(Program) + IncompleteFileLine(writing) + '\n');
    }
    return 1;
  }
  return 0;
}

// The exit status once the texts are out, as GNU's tools end: a text that did not reach the
// standard output or error (a full disk, a pipe whose reader has gone) ends even a conversion
// that wrote every file with 1, after a line on the standard error where that still takes one.
// A wrong command line keeps its 2.
int Finished(int status) {
  bool lost = false;
  if (const std::optional<SystemError> error = FinishConsoleOutput(OutputStream::Output)) {
    lost = true;
    PrintError(std::string(Program) +
               // TRANSLATORS: {reason} is the system's text for the error, as "No space left on
               // device" or "Broken pipe".
               Format(Translate("cannot write to standard output: {reason}"),
                      {{"reason", SystemErrorText(*error)}}) +
               '\n');
  }
  if (FinishConsoleOutput(OutputStream::Error)) lost = true;
  return lost && status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The texts of one conversion come and go one after another (the file read, the solver text,
  // the plot data's pieces): kept on the heap rather than mapped and unmapped each, every text
  // reuses the pages of the one before it, and each page a process touches first costs a fault.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
  // Our own texts and the system's in the failures (why a file cannot be opened) follow the
  // user's language; numbers never pass through the locale, so nothing else is taken from it.
  StartTranslation();
#if defined(__GLIBC__)
  // Without the user's character type the C library would spell its texts in ASCII ("???");
  // every text of this program is UTF-8.
  bind_textdomain_codeset("libc", "UTF-8");
#endif
  StartConsoleOutput();
  ParsedCommandLine parsed = ParseConvertCommandLine(ProgramArguments(argc, argv));
  switch (parsed.Request) {
    case CommandLineRequest::Help:
      Print(OutputStream::Output, ConvertHelpText());
      return Finished(0);
    case CommandLineRequest::Version:
      Print(OutputStream::Output, "section3d-convert " SECTION3D_VERSION "\n");
      return Finished(0);
    case CommandLineRequest::Usage:
      PrintError(std::string(Program) + parsed.Problem + '\n' +
                 Format(Translate("Try '{program} --help'."), {{"program", "section3d-convert"}}) +
                 '\n');
      return Finished(2);
    case CommandLineRequest::Convert:
      break;
  }
  return Finished(Convert(parsed.Options));
}
