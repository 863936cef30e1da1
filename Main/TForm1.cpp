#include "Main/TForm1.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QString>
#include <QToolButton>
#include <string>

#include "Main/DoubleClickEdit.h"
#include "Main/FileDialog.h"
#include "Main/Fonts.h"
#include "Main/ImageCanvas.h"
#include "Main/ImageWidget.h"
#include "Main/MessageBoxes.h"
#include "Main/Utf8Text.h"
#include "mesh/texts/Messages.h"

// The pictures are compiled into this library; a static library has to ask for them by name.
static void LoadPictures() {
  Q_INIT_RESOURCE(section3d);
}

namespace section3d {

namespace {

// The size of the client area, and where the window with its frame stands on the screen; the
// frame itself belongs to the window manager.
constexpr QRect WindowGeometry(192, 107, 638, 433);

std::string Utf8(const QString& text) {
  return text.toUtf8().toStdString();
}

template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

QLabel* NewLabel(QWidget* parent, const char* name, QRect geometry, const QString& text,
                 int pixelHeight) {
  auto* label = Place(new QLabel(text, parent), name, geometry);
  label->setFont(GothicFont(pixelHeight));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

template <typename Edit>
Edit* NewEdit(QWidget* parent, const char* name, QRect geometry, const QString& text) {
  auto* edit = Place(new Edit(parent), name, geometry);
  edit->setFont(GothicFont(15));
  edit->setText(text);
  return edit;
}

// A raised button with its picture left of the caption that never takes the keyboard focus.
QToolButton* NewSpeedButton(QWidget* parent, const char* name, QRect geometry,
                            const QString& caption, const QString& picture) {
  auto* button = Place(new QToolButton(parent), name, geometry);
  button->setText(caption);
  button->setIcon(QIcon(picture));
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(false);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

TForm1::TForm1() : QWidget(nullptr), behaviour_(*this) {
  LoadPictures();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(FromUtf8(Messages::WindowCaption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QIcon icon;
  icon.addFile(QStringLiteral(":/pictures/window-16.png"), QSize(16, 16));
  icon.addFile(QStringLiteral(":/pictures/window-32.png"), QSize(32, 32));
  setWindowIcon(icon);
  // The window keeps Qt's Window colour, which is what Windows calls the button face.
  setFont(GothicFont(12));
  resize(WindowGeometry.size());
  move(WindowGeometry.topLeft());
  CreateControls();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  // Created bottom to top: a control created later lies above the ones before it.
  Label1 = NewLabel(this, "Label1", {4, 10, 70, 16}, QStringLiteral("ファイル名"), 16);
  Label2 = NewLabel(this, "Label2", {313, 11, 45, 15}, QStringLiteral("列の数"), 15);
  SpeedButton1 = NewSpeedButton(this, "SpeedButton1", {499, 7, 60, 31}, QStringLiteral("変換"),
                                QStringLiteral(":/pictures/convert.png"));
  Label3 = NewLabel(this, "Label3", {397, 13, 37, 15}, QStringLiteral("ピッチ"), 15);
  Label4 = NewLabel(this, "Label4", {172, 34, 149, 12},
                    QStringLiteral("ファイル選択はダブルクリック"), 12);
  QPalette blueText = Label4->palette();
  blueText.setColor(QPalette::WindowText, Qt::blue);
  Label4->setPalette(blueText);
  Label5 = NewLabel(this, "Label5", {482, 10, 12, 16}, QStringLiteral("m"), 16);
  SpeedButton2 = NewSpeedButton(this, "SpeedButton2", {563, 7, 62, 31}, QStringLiteral("図化用"),
                                QStringLiteral(":/pictures/plot.png"));
  EditFileName = NewEdit<DoubleClickEdit>(this, "EditFileName", {82, 7, 226, 23}, QString());
  EditInc = NewEdit<QLineEdit>(this, "EditInc", {361, 7, 31, 23}, QStringLiteral("1"));
  EditPitch = NewEdit<QLineEdit>(this, "EditPitch", {436, 8, 39, 23}, QStringLiteral("1.0"));
  setTabOrder(EditFileName, EditInc);
  setTabOrder(EditInc, EditPitch);

  ScrollBox1 = Place(new QScrollArea(this), "ScrollBox1", {-1, 50, 638, 381});
  ScrollBox1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  ScrollBox1->setFocusPolicy(Qt::NoFocus);
  ScrollBox1->viewport()->setBackgroundRole(QPalette::Light);
  ScrollBox1->viewport()->setAutoFillBackground(true);
  Image1 = new ImageWidget(ScrollBox1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(634, 377);
  ScrollBox1->setWidget(Image1);

  connect(EditFileName, &DoubleClickEdit::DoubleClicked, this, &TForm1::EditFileNameDblClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
}

std::optional<std::string> TForm1::Choose(FileDialog*& dialog, FileDialog::Purpose purpose,
                                          const char* name, const FileDialogRequest& request) {
  // A file dialog costs more to build than the rest of the window; the start does not wait for
  // the two of them.
  if (dialog == nullptr) {
    dialog = new FileDialog(this, purpose);
    dialog->setObjectName(QString::fromLatin1(name));
  }
  dialog->setDefaultSuffix(FromUtf8(request.DefaultExtension));
  // Qt takes the names listed from the brackets of the type's name.
  dialog->setNameFilter(FromUtf8(request.FilterName));
  dialog->StartFrom(FromUtf8(request.StartName));
  dialog->OpenInFolderUntilChosen(FromUtf8(request.StartFolder));
  if (!dialog->Execute()) return std::nullopt;
  return Utf8(dialog->FileName());
}

std::string TForm1::FileNameText() const {
  return Utf8(EditFileName->text());
}

void TForm1::SetFileNameText(std::string_view text) {
  EditFileName->setText(FromUtf8(text));
}

std::string TForm1::LayerText() const {
  return Utf8(EditInc->text());
}

std::string TForm1::PitchText() const {
  return Utf8(EditPitch->text());
}

std::optional<std::string> TForm1::ChooseFileToOpen(const FileDialogRequest& request) {
  return Choose(OpenDialog1, FileDialog::Purpose::Open, "OpenDialog1", request);
}

std::optional<std::string> TForm1::ChooseFileToSave(const FileDialogRequest& request) {
  return Choose(SaveDialog1, FileDialog::Purpose::Save, "SaveDialog1", request);
}

void TForm1::ShowInformationBox(std::string_view message) {
  section3d::ShowInformationBox(message);
}

void TForm1::ShowErrorBox(std::string_view message) {
  section3d::ShowErrorBox(message);
}

std::unique_ptr<SectionCanvas> TForm1::PreviewCanvas() {
  return std::make_unique<ImageCanvas>(*Image1);
}

void TForm1::EditFileNameDblClick() {
  behaviour_.EditFileNameDblClick();
}

void TForm1::OpenFromCommandLine(const QString& fileName) {
  behaviour_.OpenFromCommandLine(Utf8(fileName));
}

void TForm1::SpeedButton1Click() {
  behaviour_.SpeedButton1Click();
}

void TForm1::SpeedButton2Click() {
  behaviour_.SpeedButton2Click();
}

}  // namespace section3d
