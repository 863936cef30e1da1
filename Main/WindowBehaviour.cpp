#include "Main/WindowBehaviour.h"

#include <exception>

#include "mesh/formats/PlaneDataReader.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/platform/Platform.h"
#include "mesh/preview/SectionPreview.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/session/FileIdentity.h"
#include "mesh/session/OutputFiles.h"
#include "mesh/session/Outputs.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"

namespace section3d {

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// What the error box shows of a failure: the described text with the full stop of its rule, then
// the lines that the core puts beside it (the file that a failed write did not replace); a
// sentence of ours keeps its own full stop.
std::string ErrorBoxText(std::string_view message, const std::vector<std::string>& beside,
                         bool ownSentence) {
  if (ownSentence) return std::string(message);
  std::string text = Messages::WithFullStop(message);
  for (const std::string& line : beside) {
    text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

std::string FolderOf(std::string_view fileName) {
  std::string path = SystemAbsolutePath(fileName);
  std::size_t afterLast = path.size();
  while (afterLast > 0 && !IsSeparator(path[afterLast - 1])) --afterLast;
  if (afterLast == 0) return path;
  std::size_t first = 0;
  while (!IsSeparator(path[first])) ++first;
  // The root keeps its separator: "/a" lies in "/", "C:\a" in "C:\".
  path.resize(afterLast - 1 == first ? afterLast : afterLast - 1);
  return path;
}

WindowBehaviour::WindowBehaviour(WindowSkin& skin)
    : skin_(skin), session_({.EveryReaderLine = true, .OneStore = true}) {}

template <typename Action>
void WindowBehaviour::Run(Action action) {
  besideFailure_.clear();
  failureOwnSentence_ = false;
  try {
    action();
  } catch (const Failure& failure) {
    skin_.ShowErrorBox(ErrorBoxText(failure.Message(), besideFailure_, failureOwnSentence_));
  } catch (const std::exception& error) {
    skin_.ShowErrorBox(ErrorBoxText(error.what(), besideFailure_, failureOwnSentence_));
  }
}

EventSink WindowBehaviour::InformationBoxes() {
  return [this](const ConversionEvent& event) {
    if (event.Kind == EventKind::UnreadableNumber) skin_.ShowInformationBox(event.Text);
  };
}

void WindowBehaviour::Present(const ConversionReport& report) {
  if (!report.Failure) return;
  for (const ConversionEvent& line : report.Failure->Explanations) {
    if (line.Kind == EventKind::IncompleteFile) besideFailure_.push_back(line.Text);
  }
  failureOwnSentence_ = report.Failure->Kind == FailureKind::NoFileChosen;
  throw Failure(report.Failure->Message);
}

void WindowBehaviour::ReadPlaneData() {
  ConversionRequest request;
  request.PlaneDataFile = skin_.FileNameText();
  // A new section leaves no layered mesh behind: 図化用 before its 変換 writes no solids of an
  // earlier one over its corners.
  Present(session_.Read(request, InformationBoxes()));
  // An empty box reads nothing; a relative name was read from the current folder.
  if (!request.PlaneDataFile.empty()) sectionFolder_ = FolderOf(request.PlaneDataFile);
}

void WindowBehaviour::DrawSection() {
  const std::unique_ptr<SectionCanvas> canvas = skin_.PreviewCanvas();
  section3d::DrawSection(*session_.Store(), *canvas);
}

void WindowBehaviour::EditFileNameDblClick() {
  Run([this] {
    const std::optional<std::string> chosen = skin_.ChooseFileToOpen(
        {Messages::PlaneDataFilter, Messages::PlaneDataPattern, {}, openName_, {}});
    if (!chosen) {
      skin_.SetFileNameText({});
      return;
    }
    openName_ = *chosen;
    OpenChosenFile(openName_);
  });
}

void WindowBehaviour::OpenChosenFile(const std::string& fileName) {
  skin_.SetFileNameText(fileName);
  ReadPlaneData();
  DrawSection();
}

void WindowBehaviour::OpenFromCommandLine(std::string_view fileName) {
  openName_ = SystemAbsolutePath(fileName);
  Run([this] { OpenChosenFile(openName_); });
}

void WindowBehaviour::SpeedButton1Click() {
  Run([this] {
    ConversionRequest request;
    request.PlaneDataFile = skin_.FileNameText();
    request.LayerText = skin_.LayerText();
    request.PitchText = skin_.PitchText();
    // The refusal to convert the solver file onto itself comes before the read, which would give
    // a box for nearly every line; then the read, the extrusion and the solver input file.
    const ConversionReport report = session_.Convert(request, InformationBoxes());
    // A section read whole is where the plot data belongs, as after a double click.
    const bool readWhole = !report.Failure || report.Failure->Step == ConversionStep::Extruding ||
                           report.Failure->Step == ConversionStep::Writing;
    if (!request.PlaneDataFile.empty() && readWhole) {
      sectionFolder_ = FolderOf(request.PlaneDataFile);
    }
    Present(report);
  });
}

void WindowBehaviour::SpeedButton2Click() {
  Run([this] {
    const LineList plotList = BuildPlotList(*session_.Store());
    // Where the typical use types a bare name: it lands beside the section and its solver file,
    // not in whatever folder the program was started from.
    const std::optional<std::string> chosen = skin_.ChooseFileToSave(
        {Messages::PlotDataFilter, Messages::PlotDataPattern,
         FormatOf(OutputKind::PlotData).Extension, saveName_, sectionFolder_});
    if (!chosen) return;
    saveName_ = *chosen;
    RefuseToOverwrite(skin_.FileNameText(), saveName_);
    try {
      SaveLines(saveName_, plotList);
    } catch (const Failure& failure) {
      if (KindOfFailure(failure.Message()) == FailureKind::StreamWrite) {
        besideFailure_.push_back(IncompleteFileLine(saveName_));
      }
      throw;
    }
  });
}

}  // namespace section3d
