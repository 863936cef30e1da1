#include "Main/WindowBehaviour.h"

#include <exception>

#include "mesh/formats/PlaneDataReader.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/platform/Platform.h"
#include "mesh/preview/SectionPreview.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/session/FileIdentity.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"

namespace section3d {

namespace {

constexpr std::string_view PlotDataFilter = "プロットデータ(*.PLT)";
constexpr std::string_view PlotDataPattern = "*.PLT";
constexpr std::string_view PlotDataExtension = "PLT";

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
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
    : skin_(skin), store_(std::make_unique<MeshStore>()) {}

template <typename Action>
void WindowBehaviour::Run(Action action) {
  try {
    action();
  } catch (const Failure& failure) {
    skin_.ShowErrorBox(Messages::WithFullStop(failure.Message()));
  } catch (const std::exception& error) {
    skin_.ShowErrorBox(Messages::WithFullStop(error.what()));
  }
}

void WindowBehaviour::ReadPlaneData() {
  const std::string fileName = skin_.FileNameText();
  // A new section leaves no layered mesh behind: 図化用 before its 変換 writes no solids of an
  // earlier one over its corners.
  ReadNewSection(*store_, fileName, [this](std::int32_t, std::string_view message) {
    skin_.ShowInformationBox(message);
  });
  // An empty box reads nothing; a relative name was read from the current folder.
  if (!fileName.empty()) sectionFolder_ = FolderOf(fileName);
}

void WindowBehaviour::ExtrudeAndWrite() {
  section3d::ExtrudeAndWrite(*store_, settings_, skin_.FileNameText(), skin_.LayerText(),
                             skin_.PitchText());
}

void WindowBehaviour::DrawSection() {
  const std::unique_ptr<SectionCanvas> canvas = skin_.PreviewCanvas();
  section3d::DrawSection(*store_, *canvas);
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
    // Before the read: a solver file read as plane data gives a box for nearly every line.
    RefuseToConvertOntoItself(skin_.FileNameText());
    ReadPlaneData();
    ExtrudeAndWrite();
  });
}

void WindowBehaviour::SpeedButton2Click() {
  Run([this] {
    const LineList plotList = BuildPlotList(*store_);
    // Where the typical use types a bare name: it lands beside the section and its solver file,
    // not in whatever folder the program was started from.
    const std::optional<std::string> chosen = skin_.ChooseFileToSave(
        {PlotDataFilter, PlotDataPattern, PlotDataExtension, saveName_, sectionFolder_});
    if (!chosen) return;
    saveName_ = *chosen;
    RefuseToOverwrite(skin_.FileNameText(), saveName_);
    SaveLines(saveName_, plotList);
  });
}

}  // namespace section3d
