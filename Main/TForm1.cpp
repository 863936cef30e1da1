#include "Main/TForm1.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QString>
#include <QToolButton>
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Main/DoubleClickEdit.h"
#include "Main/FileDialog.h"
#include "Main/Fonts.h"
#include "Main/ImageCanvas.h"
#include "Main/ImageWidget.h"
#include "Main/MessageBoxes.h"
#include "Main/Utf8Text.h"
#include "mesh/window/WindowDescription.h"

// The pictures are compiled into this library; a static library has to ask for them by name.
static void LoadPictures() {
  Q_INIT_RESOURCE(section3d);
}

namespace section3d {

namespace {

using WindowDescription::ButtonPicture;
using WindowDescription::ControlKind;

std::string Utf8(const QString& text) {
  return text.toUtf8().toStdString();
}

QString NameOf(const WindowDescription::Control& control) {
  return QString::fromLatin1(control.Name.data(), static_cast<qsizetype>(control.Name.size()));
}

QString PictureFile(ButtonPicture picture) {
  return picture == ButtonPicture::Convert ? QStringLiteral(":/pictures/convert.png")
                                           : QStringLiteral(":/pictures/plot.png");
}

// A raised button with its picture left of the caption that never takes the keyboard focus.
QToolButton* NewSpeedButton(QWidget* parent, const WindowDescription::Control& control) {
  auto* button = new QToolButton(parent);
  button->setText(FromUtf8(control.Text));
  button->setIcon(QIcon(PictureFile(control.Picture)));
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(false);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// A sunken border two pixels wide in the button-highlight colour, which shows until the image
// has a picture; Tab passes it by.
QScrollArea* NewScrollBox(QWidget* parent) {
  auto* box = new QScrollArea(parent);
  box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  box->setFocusPolicy(Qt::NoFocus);
  box->viewport()->setBackgroundRole(QPalette::Light);
  box->viewport()->setAutoFillBackground(true);
  return box;
}

QWidget* NewControl(QWidget* parent, const WindowDescription::Control& control) {
  const WindowDescription::Rectangle& place = control.Place;
  QWidget* widget = nullptr;
  switch (control.Kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(FromUtf8(control.Text), parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case ControlKind::EditBox: {
      // Only a box with a handler for it reports its double click.
      QLineEdit* edit =
          control.Handler.empty() ? new QLineEdit(parent) : new DoubleClickEdit(parent);
      edit->setText(FromUtf8(control.Text));
      widget = edit;
      break;
    }
    case ControlKind::SpeedButton:
      widget = NewSpeedButton(parent, control);
      break;
    case ControlKind::ScrollBox:
      widget = NewScrollBox(parent);
      break;
    case ControlKind::Image: {
      auto* image = new ImageWidget(parent);
      image->setFixedSize(place.Width, place.Height);
      widget = image;
      break;
    }
  }
  widget->setObjectName(NameOf(control));
  widget->setGeometry(place.Left, place.Top, place.Width, place.Height);
  if (control.FontPixels != 0) widget->setFont(GothicFont(control.FontPixels));
  if (control.TextColour) {
    const Rgb colour = *control.TextColour;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.Red, colour.Green, colour.Blue));
    widget->setPalette(palette);
  }
  // The image fills the scroll box's client area, where the box keeps it.
  if (auto* box = qobject_cast<QScrollArea*>(parent)) box->setWidget(widget);
  return widget;
}

// A control made so far, by its name, as the class that its kind makes.
template <typename Widget>
Widget* Made(const std::vector<QWidget*>& made, std::string_view name) {
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (WindowDescription::Controls[i].Name == name) {
      if (auto* widget = dynamic_cast<Widget*>(made[i])) return widget;
    }
  }
  throw std::logic_error("the window has no such control of that kind");
}

}  // namespace

TForm1::TForm1() : QWidget(nullptr), behaviour_(*this) {
  LoadPictures();
  const WindowDescription::Form& window = WindowDescription::Window;
  setObjectName(FromUtf8(window.Name));
  setWindowTitle(FromUtf8(window.Caption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QIcon icon;
  icon.addFile(QStringLiteral(":/pictures/window-16.png"), QSize(16, 16));
  icon.addFile(QStringLiteral(":/pictures/window-32.png"), QSize(32, 32));
  setWindowIcon(icon);
  // The window keeps Qt's Window colour, which is what Windows calls the button face.
  setFont(GothicFont(window.FontPixels));
  // The frame belongs to the window manager: the client area is sized, and the frame placed.
  resize(window.ClientWidth, window.ClientHeight);
  move(window.Left, window.Top);
  CreateControls();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  // Created bottom to top: a control created later lies above the ones before it.
  std::vector<QWidget*> made;
  for (const WindowDescription::Control& control : WindowDescription::Controls) {
    QWidget* parent = control.Parent.empty() ? this : Made<QWidget>(made, control.Parent);
    made.push_back(NewControl(parent, control));
  }
  EditFileName = Made<DoubleClickEdit>(made, "EditFileName");
  Label1 = Made<QLabel>(made, "Label1");
  EditInc = Made<QLineEdit>(made, "EditInc");
  Label2 = Made<QLabel>(made, "Label2");
  SpeedButton1 = Made<QToolButton>(made, "SpeedButton1");
  EditPitch = Made<QLineEdit>(made, "EditPitch");
  Label3 = Made<QLabel>(made, "Label3");
  Label4 = Made<QLabel>(made, "Label4");
  Label5 = Made<QLabel>(made, "Label5");
  ScrollBox1 = Made<QScrollArea>(made, "ScrollBox1");
  Image1 = Made<ImageWidget>(made, "Image1");
  SpeedButton2 = Made<QToolButton>(made, "SpeedButton2");

  const std::vector<std::size_t> tabStops = WindowDescription::TabStops();
  for (std::size_t i = 1; i < tabStops.size(); ++i) {
    setTabOrder(made[tabStops[i - 1]], made[tabStops[i]]);
  }

  const struct {
    std::string_view Name;
    void (TForm1::*Slot)();
  } handlers[] = {
      {"EditFileNameDblClick", &TForm1::EditFileNameDblClick},
      {"SpeedButton1Click", &TForm1::SpeedButton1Click},
      {"SpeedButton2Click", &TForm1::SpeedButton2Click},
  };
  for (std::size_t i = 0; i < made.size(); ++i) {
    const std::string_view handler = WindowDescription::Controls[i].Handler;
    if (handler.empty()) continue;
    const auto* binding = std::find_if(std::begin(handlers), std::end(handlers),
                                       [&](const auto& h) { return h.Name == handler; });
    if (binding == std::end(handlers)) throw std::logic_error("the window has no such handler");
    if (auto* edit = dynamic_cast<DoubleClickEdit*>(made[i])) {
      connect(edit, &DoubleClickEdit::DoubleClicked, this, binding->Slot);
    } else if (auto* button = dynamic_cast<QToolButton*>(made[i])) {
      connect(button, &QToolButton::clicked, this, binding->Slot);
    }
  }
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
