// Form1's behaviour with a skin that records every box, dialog and drawing in order and answers
// the dialogs from a script: what the Qt and Win32 windows both do, without either toolkit.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Main/WindowBehaviour.h"
#include "mesh/formats/SolverInputWriter.h"
#include "mesh/texts/ReportTexts.h"
#include "mesh/window/WindowDescription.h"
#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d::tests {
namespace {

constexpr std::string_view Square =
    "NODES\r\n1,0,0\r\n2,10,0\r\n3,10,5\r\n4,0,5\r\nELEMENTS\r\n1,1,2,3,4\r\n";

// The pen's path on the picture, enough to tell one drawing from another.
class RecordingCanvas : public SectionCanvas {
 public:
  explicit RecordingCanvas(std::vector<std::string>& events) : events_(events) {}
  ~RecordingCanvas() override { events_.push_back("drawn " + lines_); }
  std::int32_t Width() const override { return WindowDescription::PictureWidth; }
  std::int32_t Height() const override { return WindowDescription::PictureHeight; }
  void SetFillColour(Rgb) override {}
  void FillRectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void SetTextStyle(std::int32_t, Rgb) override {}
  void DrawText(std::int32_t, std::int32_t, std::string_view) override {}
  void MoveTo(std::int32_t x, std::int32_t y) override { lines_ += Point('M', x, y); }
  void LineTo(std::int32_t x, std::int32_t y) override { lines_ += Point('L', x, y); }

 private:
  static std::string Point(char what, std::int32_t x, std::int32_t y) {
    return what + std::to_string(x) + "," + std::to_string(y);
  }
  std::vector<std::string>& events_;
  std::string lines_;
};

class RecordingSkin : public WindowSkin {
 public:
  std::string FileName, Layers = "1", Pitch = "1.0";
  // What the user answers in the dialogs, one after the other; nullopt cancels.
  std::deque<std::optional<std::string>> Answers;
  std::vector<FileDialogRequest> Requests;
  std::vector<std::string> Events;

  std::string FileNameText() const override { return FileName; }
  void SetFileNameText(std::string_view text) override { FileName = text; }
  std::string LayerText() const override { return Layers; }
  std::string PitchText() const override { return Pitch; }
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override {
    return Answer("open dialog", request);
  }
  std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override {
    return Answer("save dialog", request);
  }
  void ShowInformationBox(std::string_view message) override {
    Events.push_back("information: " + std::string(message));
  }
  void ShowErrorBox(std::string_view message) override {
    Events.push_back("error: " + std::string(message));
  }
  std::unique_ptr<SectionCanvas> PreviewCanvas() override {
    return std::make_unique<RecordingCanvas>(Events);
  }

 private:
  std::optional<std::string> Answer(const char* dialog, const FileDialogRequest& request) {
    Events.push_back(dialog);
    Requests.push_back(request);
    EXPECT_FALSE(Answers.empty()) << "no answer left for the " << dialog;
    if (Answers.empty()) return std::nullopt;
    std::optional<std::string> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

using Events = std::vector<std::string>;
const std::string SquareDrawn = "drawn M31,330L602,330M602,330L602,45M602,45L31,45M31,45L31,330";

class WindowBehaviourTest : public ::testing::Test {
 protected:
  std::string Write(std::string_view name, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(folder_.File(name)).parent_path());
    WriteBytes(folder_.File(name), bytes);
    return folder_.File(name);
  }
  // The events of one action, which are then forgotten.
  Events Act(void (WindowBehaviour::*action)()) {
    skin_.Events.clear();
    (form_.*action)();
    EXPECT_TRUE(skin_.Answers.empty()) << "the action asked fewer dialogs than expected";
    return skin_.Events;
  }

  TemporaryFolder folder_;
  RecordingSkin skin_;
  WindowBehaviour form_{skin_};
};

TEST_F(WindowBehaviourTest, DoubleClickReadsTheChosenFileThenDrawsAndCancelOnlyEmptiesTheBox) {
  const std::string square = Write("square.dtr", Square);
  skin_.Answers = {square};
  EXPECT_EQ(Act(&WindowBehaviour::EditFileNameDblClick), (Events{"open dialog", SquareDrawn}));
  EXPECT_EQ(skin_.FileName, square);
  const FileDialogRequest& first = skin_.Requests.back();
  EXPECT_EQ(first.FilterName, "平面データ(*.dtr)");
  EXPECT_EQ(first.FilterPattern, "*.dtr");
  EXPECT_EQ(first.DefaultExtension, "");
  EXPECT_EQ(first.StartName, "");

  skin_.Answers = {std::nullopt};
  EXPECT_EQ(Act(&WindowBehaviour::EditFileNameDblClick), (Events{"open dialog"}));
  EXPECT_EQ(skin_.Requests.back().StartName, square) << "starts from the name chosen last";
  EXPECT_EQ(skin_.FileName, "");
  EXPECT_EQ(form_.Store().NodeCount, 4) << "the section read stays";

  // A name typed by hand is read again by "変換", which draws nothing and asks nothing.
  skin_.FileName = square;
  skin_.Layers = "2";
  skin_.Pitch = "0.5";
  EXPECT_EQ(Act(&WindowBehaviour::SpeedButton1Click), Events{});
  EXPECT_EQ(form_.LayerCount(), 2);
  EXPECT_EQ(form_.Pitch(), 0.5);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("square.TXT")));
}

// The box emptied by a cancelled open dialog, or by hand: "変換" would layer the last conversion's
// layers once more into a file named ".TXT" in the current folder. It is refused in the page's
// words, with nothing read or written, and the store keeps the last conversion for "図化用".
TEST_F(WindowBehaviourTest, ConvertWithAnEmptyBoxIsRefusedAndNothingChanges) {
  const std::string square = Write("square.dtr", Square);
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  skin_.Answers = {square};
  Act(&WindowBehaviour::EditFileNameDblClick);
  skin_.Layers = "2";
  ASSERT_EQ(Act(&WindowBehaviour::SpeedButton1Click), Events{});
  const std::int32_t nodes = form_.Store().Node3DCount;
  const std::int32_t solids = form_.Store().Elem3DCount;
  ASSERT_EQ(solids, 2);

  const auto before = FolderEntries(folder_);
  skin_.Answers = {std::nullopt};
  Act(&WindowBehaviour::EditFileNameDblClick);
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(Act(&WindowBehaviour::SpeedButton1Click),
              Events{"error: " + std::string(Translate(ReportTexts::NoFileChosen))});
  }
  std::filesystem::current_path(start);
  EXPECT_EQ(FolderEntries(folder_), before);
  EXPECT_EQ(form_.Store().Node3DCount, nodes);
  EXPECT_EQ(form_.Store().Elem3DCount, solids);
  EXPECT_EQ(skin_.FileName, "");
}

TEST_F(WindowBehaviourTest, BoxesComeInTheOrderOfTheReadAndFailuresEndTheAction) {
  const std::string unreadable = Write("unreadable.dtr",
                                       "NODES\n1,0,0\n2,10,0\n3,10,5\n4,0,5\n5,abc\nELEMENTS\n"
                                       "1,1,2,3,4\n2,1,2,3,q\n");
  const std::string missing = folder_.File("missing/none.dtr");
  const std::string single = Write("single.dtr", "NODES\n1,5,5\nELEMENTS\n1,1,1,1,1\n");
  const std::string empty = Write("empty.dtr", "");
  auto store = FreshStore();
  const std::string cannotOpen = ReadInto(*store, missing).Failure;
  ASSERT_FALSE(cannotOpen.empty());

  struct Case {
    std::string Chosen;
    Events Shown;
  };
  const Case cases[] = {
      {unreadable,
       {"open dialog", "information: Ｘ座標が読めません", "information: Ｙ座標が読めません",
        "information: 囲みが読めません",
        // Element 2 lost its fourth corner: a triangle.
        SquareDrawn + "M31,330L602,330M602,330L602,45M602,45L31,330"}},
      // The read fails: nothing is drawn, and the box shows the name all the same.
      {missing, {"open dialog", "error: " + cannotOpen + "."}},
      // The drawing fails before it clears the picture.
      {single, {"open dialog", "drawn ", "error: 0 による浮動小数点数除算."}},
      // A text that ends in a mark gets no full stop.
      {empty, {"open dialog", "error: リストのインデックスが範囲を超えています (0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Chosen);
    skin_.Answers = {c.Chosen};
    EXPECT_EQ(Act(&WindowBehaviour::EditFileNameDblClick), c.Shown);
    EXPECT_EQ(skin_.FileName, c.Chosen);
  }
}

TEST_F(WindowBehaviourTest, NothingIsOverwrittenThatWasJustReadAndTheRefusalComesFirst) {
  const std::string square = Write("square.dtr", Square);
  skin_.FileName = square;
  Act(&WindowBehaviour::SpeedButton1Click);
  const std::string solverText = ReadBytes(folder_.File("square.TXT"));
  ASSERT_FALSE(solverText.empty());

  // A solver file read as plane data would give a box for nearly every line.
  const std::string solver = Write("solver.TXT", solverText);
  skin_.FileName = solver;
  EXPECT_EQ(
      Act(&WindowBehaviour::SpeedButton1Click),
      Events{"error: ファイル \"" + solver + "\" は読み込んだファイルなので上書きできません."});
  EXPECT_EQ(ReadBytes(solver), solverText);

  // The plot data chosen over the section just read: the dialog first, then the refusal.
  skin_.FileName = square;
  skin_.Answers = {square};
  EXPECT_EQ(Act(&WindowBehaviour::SpeedButton2Click),
            (Events{"save dialog", "error: ファイル \"" + square +
                                       "\" は読み込んだファイルなので上書きできません."}));
  EXPECT_EQ(ReadBytes(square), Square);
}

TEST_F(WindowBehaviourTest, TheSaveDialogOpensBesideTheSectionAndThenFromTheNameChosen) {
  const std::string section = Write("section/sec.dtr", Square);
  const std::string other = Write("other/next.dtr", Square);
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());

  // Before any read the dialog opens wherever the skin likes; the list is empty before "変換".
  skin_.Answers = {folder_.File("empty.PLT")};
  EXPECT_EQ(Act(&WindowBehaviour::SpeedButton2Click), Events{"save dialog"});
  FileDialogRequest request = skin_.Requests.back();
  EXPECT_EQ(request.FilterName, "プロットデータ(*.PLT)");
  EXPECT_EQ(request.FilterPattern, "*.PLT");
  EXPECT_EQ(request.DefaultExtension, "PLT");
  EXPECT_EQ(request.StartFolder, "");
  EXPECT_EQ(request.StartName, "");
  EXPECT_EQ(ReadBytes(folder_.File("empty.PLT")), "");

  // A section typed relative to the current folder and converted.
  skin_.FileName = "section/../section/sec.dtr";
  Act(&WindowBehaviour::SpeedButton1Click);
  skin_.Answers = {folder_.File("section/sec.PLT")};
  Act(&WindowBehaviour::SpeedButton2Click);
  EXPECT_EQ(skin_.Requests.back().StartFolder, folder_.File("section"));
  EXPECT_EQ(ReadBytes(folder_.File("section/sec.PLT")).size(), 1032u) << "one hexahedron";

  // A section read later elsewhere: the name chosen last wins over its folder.
  skin_.Answers = {other};
  Act(&WindowBehaviour::EditFileNameDblClick);
  skin_.Answers = {std::nullopt};
  Act(&WindowBehaviour::SpeedButton2Click);
  EXPECT_EQ(skin_.Requests.back().StartFolder, folder_.File("other"));
  EXPECT_EQ(skin_.Requests.back().StartName, folder_.File("section/sec.PLT"));
  std::filesystem::current_path(start);
}

TEST_F(WindowBehaviourTest, CommandLineFileIsOpenedAsIfChosenAndTheDialogStartsFromIt) {
  Write("square.dtr", Square);
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  skin_.Events.clear();
  form_.OpenFromCommandLine("./square.dtr");
  std::filesystem::current_path(start);
  EXPECT_EQ(skin_.Events, Events{SquareDrawn});
  EXPECT_EQ(skin_.FileName, folder_.File("square.dtr"));
  skin_.Answers = {std::nullopt};
  Act(&WindowBehaviour::EditFileNameDblClick);
  EXPECT_EQ(skin_.Requests.back().StartName, folder_.File("square.dtr"));
}

// The sections of tests/fixtures/reports, converted by 変換 in a window of their own (the window
// keeps one store for the process; a fresh one per section is what the converter has) and by
// the converter with the same settings, the window's first texts. The window shows each
// unreadable number in an information box and no other line of the report: no warnings, no
// capacity that would fit. Where the converter shows the first lines of a message and counts
// the rest, the window shows every one of them.
TEST(WindowAgainstConverter, InformationBoxesAreTheConvertersReaderLinesEveryOne) {
  const std::filesystem::path table = std::filesystem::path(SECTION3D_FIXTURES) / "reports";
  std::int32_t sections = 0;
  for (const auto& entry : std::filesystem::directory_iterator(table)) {
    if (entry.path().extension() != ".dtr") continue;
    ++sections;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    TemporaryFolder folder;
    WriteBytes(folder.File(name), ReadBytes(entry.path().string()));

    // In English, so that the count of the lines not shown is read from one known text.
    const tests::ProcessResult converted = tests::RunProcess(
        "/usr/bin/env", {"LC_ALL=C.UTF-8", "LANGUAGE=", SECTION3D_CONVERT, name}, folder.Path());
    const std::regex readerLine("^" + name + R"(:\d+: (.*)$)");
    const std::regex notShown("^section3d-convert: " + name +
                              R"(: (\d+) more lines? with '(.*)' (?:was|were) not shown$)");
    std::vector<std::string> shown;
    std::map<std::string, std::int32_t> shownOf, counted;
    std::vector<std::string> errorLines;
    std::istringstream errors(converted.Errors);
    for (std::string line; std::getline(errors, line);) {
      errorLines.push_back(line);
      std::smatch match;
      if (std::regex_match(line, match, readerLine)) {
        shown.push_back(match[1]);
        ++shownOf[match[1]];
      } else if (std::regex_match(line, match, notShown)) {
        counted[match[2]] += std::stoi(match[1]);
      }
    }

    RecordingSkin skin;
    WindowBehaviour form(skin);
    skin.FileName = folder.File(name);
    form.SpeedButton1Click();
    // Each message's boxes beyond the converter's lines of it are the ones that it counted.
    std::vector<std::string> boxesShownByTheConverter;
    std::map<std::string, std::int32_t> boxesOf, beyond;
    std::optional<std::string> error;
    for (const std::string& event : skin.Events) {
      constexpr std::string_view Information = "information: ", Error = "error: ";
      if (event.starts_with(Information)) {
        const std::string message = event.substr(Information.size());
        if (++boxesOf[message] <= shownOf[message]) {
          boxesShownByTheConverter.push_back(message);
        } else {
          ++beyond[message];
        }
      } else if (event.starts_with(Error)) {
        error = event.substr(Error.size());
      }
    }
    EXPECT_EQ(boxesShownByTheConverter, shown) << converted.Errors;
    EXPECT_EQ(beyond, counted) << converted.Errors;
    // The failure, when there is one, is the converter's, full stop and all.
    EXPECT_EQ(error.has_value(), converted.ExitStatus == 1) << converted.Errors;
    if (error) {
      EXPECT_NE(std::find(errorLines.begin(), errorLines.end(), "section3d-convert: " + *error),
                errorLines.end())
          << *error << "\n"
          << converted.Errors;
    }
  }
  EXPECT_GT(sections, 0) << table;
}

TEST(FolderOf, KeepsTheRootsSeparator) {
  const std::string here = std::filesystem::current_path().string();
  const struct {
    const char* Name;
    std::string Folder;
  } cases[] = {
      {"/a/b/sec.dtr", "/a/b"}, {"/sec.dtr", "/"}, {"/a/../b/sec.dtr", "/b"}, {"sec.dtr", here}};
  for (const auto& c : cases) EXPECT_EQ(FolderOf(c.Name), c.Folder) << c.Name;
}

}  // namespace
}  // namespace section3d::tests
