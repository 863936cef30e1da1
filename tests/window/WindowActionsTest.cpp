// The three user actions as a user performs them: the double click with the open dialog, "変換"
// and "図化用" with the save dialog, and the boxes through which the window reports.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <filesystem>
#include <functional>

#include "Main/DoubleClickEdit.h"
#include "Main/ImageWidget.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"
#include "mesh/texts/ReportTexts.h"
#include "mesh/texts/Translation.h"
#include "tests/window/WindowTesting.h"

namespace section3d::tests {
namespace {

const QString ApplicationTitle = QStringLiteral("断面データを立体的にコピーする");

void ExpectErrorBox(const BoxSeen& box, const QString& text) {
  EXPECT_TRUE(box.Opened);
  EXPECT_EQ(box.Title, ApplicationTitle);
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(box.Text, text);
}

// What the core itself writes for a plane-data file copied into a folder of its own: the window
// must hand it the texts unchanged and add nothing.
struct CoreResult {
  std::string SolverInput;
  std::string PlotData;
};

CoreResult ConvertedByTheCore(std::string_view section, std::string_view layers,
                              std::string_view pitch) {
  TemporaryFolder folder;
  auto store = FreshStore();
  EXPECT_EQ(ReadText(*store, folder, section).Failure, "");
  ExtrusionSettings settings;
  ExtrudeAndWrite(*store, settings, folder.File("section.dtr"), layers, pitch);
  SaveLines(folder.File("section.PLT"), BuildPlotList(*store));
  return {ReadBytes(folder.File("section.TXT")), ReadBytes(folder.File("section.PLT"))};
}

using WindowActionsTest = WindowTest;

TEST_F(WindowActionsTest, DoubleClickChoosesReadsAndDrawsAndCancelOnlyEmptiesTheBox) {
  const QString square = WriteFile("square.dtr", SquareSection);
  FileDialogSeen first;
  ModalScript().ChooseFile(square, &first).Run([&] { DoubleClickFileName(); });
  EXPECT_TRUE(first.Opened);
  EXPECT_FALSE(first.Native);
  EXPECT_FALSE(first.Saving);
  EXPECT_EQ(first.NameFilters, QStringList{QStringLiteral("平面データ(*.dtr)")});
  EXPECT_EQ(first.DefaultSuffix, QString());
  EXPECT_EQ(form_->EditFileName->text(), square);
  ASSERT_FALSE(Picture().isNull());
  const QImage drawn = Picture().copy();

  FileDialogSeen second;
  ModalScript().CancelFileDialog(&second).Run([&] { DoubleClickFileName(); });
  EXPECT_EQ(QDir(second.Directory), QDir(folder_.Path()));
  EXPECT_EQ(second.TypedName, QStringLiteral("square.dtr")) << "starts from the name chosen last";
  EXPECT_EQ(form_->EditFileName->text(), QString());
  EXPECT_EQ(Picture(), drawn);

  // With the box empty "変換" is refused: it would layer the section once more into ".TXT" in
  // the current folder. Nothing is read or written, and the box stays empty.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder_.Path().string())));
  const auto before = FolderEntries(folder_);
  BoxSeen refusal;
  ModalScript().CloseBox(&refusal).Run([&] { ClickConvert(); });
  QDir::setCurrent(previous);
  ExpectErrorBox(refusal, ToQString(Translate(ReportTexts::NoFileChosen)));
  EXPECT_EQ(FolderEntries(folder_), before);
  EXPECT_EQ(form_->EditFileName->text(), QString());
  EXPECT_EQ(Picture(), drawn);
}

// A disk that fills up while a file is written: the file is written beside its place, so the
// earlier one stays as it was and nothing is left beside it; the box names the file not written.
TEST_F(WindowActionsTest, AFullDiskKeepsTheEarlierFilesAndTheBoxNamesTheFileNotWritten) {
  const QString square = WriteFile("square.dtr", SquareSection);
  OpenThroughDialog(square);
  Type(form_->EditInc, QStringLiteral("3"));
  ModalScript().Run([&] { ClickConvert(); });
  const std::string solverInput = ReadBytes(folder_.File("square.TXT"));
  WriteBytes(folder_.File("square.TXT"), "earlier solver input\r\n");
  WriteBytes(folder_.File("mesh.PLT"), "earlier plot data\r\n");
  const auto before = FolderEntries(folder_);
  const std::string notWritten =
      " was not written; an earlier file of that name, if any, is kept as it was";

  BoxSeen convertBox;
  {
    FileSizeLimit full(solverInput.size() / 2);
    ModalScript().CloseBox(&convertBox).Run([&] { ClickConvert(); });
  }
  ExpectErrorBox(convertBox, ToQString("ストリームへの書き込みエラー.\n" +
                                       folder_.File("square.TXT") + notWritten));
  BoxSeen plotBox;
  {
    FileSizeLimit full(100);
    ModalScript().ChooseFile(PathOf("mesh.PLT")).CloseBox(&plotBox).Run([&] { ClickPlot(); });
  }
  ExpectErrorBox(plotBox, ToQString("ストリームへの書き込みエラー.\n" + folder_.File("mesh.PLT") +
                                    notWritten));
  EXPECT_EQ(FolderEntries(folder_), before);
}

TEST_F(WindowActionsTest, ConvertReadsTheTypedNameAndWritesTheSolverInputBesideIt) {
  struct Case {
    const char* Layers;
    const char* Pitch;
    std::int32_t LayerCount;
    double Pitch_;
    const char* FirstLayerDepth;  // with a point whatever the locale
  };
  const Case cases[] = {{"2", "0.5", 2, 0.5, " 5.00E-001"},
                        {"", "", 1, 1.0, " 1.00E+000"},
                        {"$3", " 2.5E-1", 3, 0.25, " 2.50E-001"}};
  const QString square = WriteFile("square.dtr", SquareSection);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("layers '") + c.Layers + "', pitch '" + c.Pitch + "'");
    std::filesystem::remove(folder_.File("square.TXT"));
    Type(form_->EditFileName, square);
    Type(form_->EditInc, QString::fromUtf8(c.Layers));
    Type(form_->EditPitch, QString::fromUtf8(c.Pitch));
    ModalScript().Run([&] { ClickConvert(); });
    EXPECT_EQ(form_->LayerCount(), c.LayerCount);
    EXPECT_EQ(form_->Pitch(), c.Pitch_);
    const std::string written = ReadBytes(folder_.File("square.TXT"));
    EXPECT_EQ(written, ConvertedByTheCore(SquareSection, c.Layers, c.Pitch).SolverInput);
    EXPECT_NE(written.find(c.FirstLayerDepth), std::string::npos);
  }
  EXPECT_TRUE(Picture().isNull()) << "\"変換\" draws nothing";
}

TEST_F(WindowActionsTest, PlotAsksForTheFileAfterBuildingItAndGivesABareNameItsExtension) {
  // Before any conversion there are no solids: the file is empty.
  FileDialogSeen first;
  ModalScript().ChooseFile(PathOf("empty"), &first).Run([&] { ClickPlot(); });
  EXPECT_TRUE(first.Opened);
  EXPECT_FALSE(first.Native);
  EXPECT_TRUE(first.Saving);
  EXPECT_EQ(first.NameFilters, QStringList{QStringLiteral("プロットデータ(*.PLT)")});
  EXPECT_EQ(first.DefaultSuffix, QStringLiteral("PLT"));
  EXPECT_FALSE(first.ConfirmsOverwrite);
  EXPECT_EQ(ReadBytes(folder_.File("empty.PLT")), "");

  OpenThroughDialog(WriteFile("square.dtr", SquareSection));
  Type(form_->EditInc, QStringLiteral("2"));
  Type(form_->EditPitch, QStringLiteral("0.5"));
  ModalScript().Run([&] { ClickConvert(); });

  // A bare name, typed where the dialog starts, replaces an existing file without a question;
  // a folder of that name in the current folder must not keep it from its extension.
  WriteBytes(folder_.File("mesh.PLT"), "an older plot");
  std::filesystem::create_directories(folder_.Path() / "work" / "mesh");
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString((folder_.Path() / "work").string())));
  FileDialogSeen second;
  ModalScript().ChooseFile(QStringLiteral("mesh"), &second).Run([&] { ClickPlot(); });
  QDir::setCurrent(previous);
  EXPECT_EQ(QDir(second.Directory), QDir(folder_.Path()));
  EXPECT_EQ(second.TypedName, QStringLiteral("empty.PLT"));
  const std::string plot = ConvertedByTheCore(SquareSection, "2", "0.5").PlotData;
  EXPECT_EQ(ReadBytes(folder_.File("mesh.PLT")), plot);
  EXPECT_EQ(plot.size(), 2u * 1032u) << "two hexahedra";

  ModalScript().CancelFileDialog().Run([&] { ClickPlot(); });
  EXPECT_EQ(ReadBytes(folder_.File("mesh.PLT")), plot);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("mesh.PLT.PLT")));
}

// A new section has no layered mesh until its own 変換: 図化用 in between writes no solids of the
// earlier conversion over the new section's corners, as before the first 変換.
TEST_F(WindowActionsTest, PlotAfterANewSectionIsReadHoldsNoSolidsUntilItIsConverted) {
  constexpr std::string_view Triangle =
      "NODES\r\n1,0,0\r\n2,4,0\r\n3,0,3\r\nELEMENTS\r\n1,1,2,3,0\r\n";
  OpenThroughDialog(WriteFile("square.dtr", SquareSection));
  Type(form_->EditInc, QStringLiteral("2"));
  ModalScript().Run([&] { ClickConvert(); });
  OpenThroughDialog(WriteFile("triangle.dtr", Triangle));

  ModalScript().ChooseFile(PathOf("between"), nullptr).Run([&] { ClickPlot(); });
  EXPECT_EQ(ReadBytes(folder_.File("between.PLT")), "");

  ModalScript().Run([&] { ClickConvert(); });
  ModalScript().ChooseFile(PathOf("after"), nullptr).Run([&] { ClickPlot(); });
  const std::string plot = ConvertedByTheCore(Triangle, "2", "1.0").PlotData;
  EXPECT_EQ(ReadBytes(folder_.File("after.PLT")), plot);
  EXPECT_EQ(plot.size(), 2u * 792u) << "two wedges";
}

TEST_F(WindowActionsTest, UnreadableNumbersShowInformationBoxesInTheirOrder) {
  const QString file = WriteFile("unreadable.dtr",
                                 "NODES\n1,0,0\n2,10,0\n3,10,5\n4,0,5\n5,abc\nELEMENTS\n"
                                 "1,1,2,3,4\n2,1,2,3,q\n3,2,3,4\n");
  struct Expected {
    const char* Text;
    Closing ClosedBy;
  };
  const Expected expected[] = {{"Ｘ座標が読めません", Closing::EnterKey},
                               {"Ｙ座標が読めません", Closing::EscapeKey},
                               {"囲みが読めません", Closing::CloseBox},
                               {"囲みが読めません", Closing::ButtonClick}};
  BoxSeen boxes[std::size(expected)];
  ModalScript script;
  script.ChooseFile(file);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    script.CloseBox(&boxes[i], expected[i].ClosedBy);
  }
  script.Run([&] { DoubleClickFileName(); });

  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boxes[i].Title, QStringLiteral("情報"));
    EXPECT_EQ(boxes[i].Icon, QMessageBox::Information);
    EXPECT_EQ(boxes[i].Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(boxes[i].Text, QString::fromUtf8(expected[i].Text));
  }
  EXPECT_FALSE(Picture().isNull()) << "reading goes on after each box, then the section is drawn";
}

QString Canonical(const QString& folder) {
  return QFileInfo(folder).canonicalFilePath();
}

// Started from one folder, with the section in another: the plot data typed as a bare name goes
// beside the section and its solver file, however the section was read, until a name is chosen.
TEST_F(WindowActionsTest, TheSaveDialogOpensBesideTheSectionUntilANameIsChosen) {
  std::filesystem::create_directories(folder_.Path() / "start");
  std::filesystem::create_directories(folder_.Path() / "section");
  std::filesystem::create_directories(folder_.Path() / "other");
  const QString section = WriteFile("section/sec.dtr", SquareSection);
  const QString other = WriteFile("other/next.dtr", SquareSection);
  const struct {
    const char* Name;
    std::function<void()> Read;
  } ways[] = {
      {"chosen in the open dialog", [&] { OpenThroughDialog(section); }},
      {"named on the command line", [&] { form_->OpenFromCommandLine(section); }},
      {"typed relative to the current folder and converted",
       [&] {
         Type(form_->EditFileName, QStringLiteral("../section/sec.dtr"));
         ModalScript().Run([&] { ClickConvert(); });
       }},
  };
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString((folder_.Path() / "start").string())));
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    std::filesystem::remove(folder_.File("section/sec.PLT"));
    form_ = std::make_unique<TForm1>();
    form_->show();
    way.Read();
    FileDialogSeen first;
    ModalScript().ChooseFile(QStringLiteral("sec"), &first).Run([&] { ClickPlot(); });
    EXPECT_EQ(Canonical(first.Directory), Canonical(PathOf("section")));
    EXPECT_TRUE(std::filesystem::exists(folder_.File("section/sec.PLT")));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("start/sec.PLT")));

    // A section read later elsewhere: the name chosen is proposed again, in its own folder.
    OpenThroughDialog(other);
    FileDialogSeen again;
    ModalScript().AcceptFileDialog(&again).Run([&] { ClickPlot(); });
    EXPECT_EQ(Canonical(again.Directory), Canonical(PathOf("section")));
    EXPECT_EQ(again.TypedName, QStringLiteral("sec.PLT"));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("other/sec.PLT")));
  }
  QDir::setCurrent(previous);
}

// A failing action shows the core's text in the error box, with the full stop where the rule
// asks for one, and leaves the window ready for the next action.
TEST_F(WindowActionsTest, FailingActionsShowTheErrorBoxAndTheWindowGoesOn) {
  const QString square = WriteFile("square.dtr", SquareSection);
  const QString missingFolder = PathOf("missing/none.dtr");
  const QString empty = WriteFile("empty.dtr", "");
  // A real solver file, read as plane data, would give information boxes before the refusal.
  const std::string solverText = ConvertedByTheCore(SquareSection, "1", "1.0").SolverInput;
  const QString solverFile = WriteFile("solver.TXT", solverText);
  const QString farCorner = WriteFile("far.dtr",
                                      "NODES\n1,0,0\n2,10,0\n3,10,5\nELEMENTS\n"
                                      "1,1,2,3,2001\n");
  auto store = FreshStore();
  const std::string cannotOpen = ReadInto(*store, missingFolder.toStdString()).Failure;
  const std::string cannotCreate =
      FailureText([&] { SaveLines(PathOf("missing/mesh.PLT").toStdString(), {}); });
  ASSERT_TRUE(cannotOpen.ends_with("は開けません")) << cannotOpen;
  ASSERT_TRUE(cannotCreate.ends_with("を作成できません")) << cannotCreate;
  ASSERT_FALSE(ReadInto(*store, solverFile.toStdString()).Boxes.empty());

  struct Case {
    const char* Name;
    std::function<void()> Prepare;  // with no box expected
    std::function<void(ModalScript&)> StepsBeforeTheBox;
    std::function<void()> Act;
    std::string Shown;
  };
  const auto nothing = [] {};
  const auto noSteps = [](ModalScript&) {};
  const auto convert = [&](const QString& file) {
    return [&, file] {
      Type(form_->EditFileName, file);
      ModalScript().Run([&] { ClickConvert(); });
    };
  };
  const auto choose = [](const QString& file) {
    return [file](ModalScript& script) { script.ChooseFile(file); };
  };
  const Case cases[] = {
      {"a missing file chosen in the open dialog", nothing, choose(missingFolder),
       [&] {
         DoubleClickFileName();
         EXPECT_EQ(form_->EditFileName->text(), missingFolder) << "the box shows the name";
       },
       cannotOpen + "."},
      {"an empty file, whose text ends in a mark that takes no full stop", nothing, choose(empty),
       [&] { DoubleClickFileName(); }, "リストのインデックスが範囲を超えています (0)"},
      {"a pitch that is not a number",
       [&] {
         Type(form_->EditFileName, square);
         Type(form_->EditPitch, QStringLiteral("abc"));
       },
       noSteps,
       [&] {
         ClickConvert();
         EXPECT_FALSE(std::filesystem::exists(folder_.File("square.TXT")));
       },
       "'abc' は浮動小数点数ではありません."},
      {"a corner beyond the node table, found before the save dialog", convert(farCorner), noSteps,
       [&] { ClickPlot(); }, "範囲チェックエラー."},
      {"a plot file in a missing folder", convert(square), choose(PathOf("missing/mesh")),
       [&] { ClickPlot(); }, cannotCreate + "."},
      {"the solver file converted by mistake, refused before any box of its read",
       [&] { Type(form_->EditFileName, solverFile); }, noSteps,
       [&] {
         ClickConvert();
         EXPECT_EQ(ReadBytes(solverFile.toStdString()), solverText) << "left as it was";
       },
       "ファイル \"" + solverFile.toStdString() + "\" は読み込んだファイルなので上書きできません."},
      {"the plot data saved over the section just read", convert(square), choose(square),
       [&] {
         ClickPlot();
         EXPECT_EQ(ReadBytes(square.toStdString()), SquareSection) << "left as it was";
       },
       "ファイル \"" + square.toStdString() + "\" は読み込んだファイルなので上書きできません."},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(folder_.File("square.TXT"));
    form_ = std::make_unique<TForm1>();
    form_->show();
    c.Prepare();
    BoxSeen error;
    ModalScript script;
    c.StepsBeforeTheBox(script);
    script.CloseBox(&error).Run(c.Act);
    ExpectErrorBox(error, ToQString(c.Shown));
    EXPECT_TRUE(Picture().isNull()) << "nothing was drawn";

    OpenThroughDialog(square);
    EXPECT_FALSE(Picture().isNull()) << "the window goes on working";
  }
}

}  // namespace
}  // namespace section3d::tests
