// Form1 as the user first sees it: its controls where the window description puts them, with
// their texts, fonts and stacking, and a layout that resizing leaves alone.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <string>
#include <vector>

#include "Main/DoubleClickEdit.h"
#include "Main/ImageWidget.h"
#include "Main/Utf8Text.h"
#include "mesh/texts/Messages.h"
#include "mesh/window/WindowDescription.h"
#include "tests/window/WindowTesting.h"

namespace section3d::tests {
namespace {

struct Control {
  const char* Name;
  const char* Kind;
  QRect Geometry;
  const char* Text;
  int PixelHeight;
};

// In the order the window creates them: later ones lie above earlier ones.
const Control Controls[] = {
    {"Label1", "QLabel", {4, 10, 70, 16}, "ファイル名", 16},
    {"Label2", "QLabel", {313, 11, 45, 15}, "列の数", 15},
    {"SpeedButton1", "QToolButton", {499, 7, 60, 31}, "変換", 12},
    {"Label3", "QLabel", {397, 13, 37, 15}, "ピッチ", 15},
    {"Label4", "QLabel", {172, 34, 149, 12}, "ファイル選択はダブルクリック", 12},
    {"Label5", "QLabel", {482, 10, 12, 16}, "m", 16},
    {"SpeedButton2", "QToolButton", {563, 7, 62, 31}, "図化用", 12},
    {"EditFileName", "QLineEdit", {82, 7, 226, 23}, "", 15},
    {"EditInc", "QLineEdit", {361, 7, 31, 23}, "1", 15},
    {"EditPitch", "QLineEdit", {436, 8, 39, 23}, "1.0", 15},
    {"ScrollBox1", "QScrollArea", {-1, 50, 638, 381}, nullptr, 12},
};

QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<QToolButton*>(widget)) return button->text();
  return {};
}

bool IsOfKind(QWidget* widget, WindowDescription::ControlKind kind) {
  switch (kind) {
    case WindowDescription::ControlKind::Label:
      return qobject_cast<QLabel*>(widget) != nullptr;
    case WindowDescription::ControlKind::EditBox:
      return qobject_cast<QLineEdit*>(widget) != nullptr;
    case WindowDescription::ControlKind::SpeedButton:
      return qobject_cast<QToolButton*>(widget) != nullptr;
    case WindowDescription::ControlKind::ScrollBox:
      return qobject_cast<QScrollArea*>(widget) != nullptr;
    case WindowDescription::ControlKind::Image:
      return dynamic_cast<ImageWidget*>(widget) != nullptr;
  }
  return false;
}

// Readable in a failure's message, as Qt's own types are not.
std::vector<std::string> Readable(const QStringList& names) {
  std::vector<std::string> readable;
  for (const QString& name : names) readable.push_back(name.toStdString());
  return readable;
}

std::string Readable(const QColor& colour) {
  return colour.name().toStdString();
}

using WindowLayoutTest = WindowTest;

TEST_F(WindowLayoutTest, ControlsStandWhereTheWindowDescriptionPutsThem) {
  QStringList stacking;
  for (QObject* child : form_->children()) {
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
      stacking << child->objectName();
    }
  }
  QStringList expectedStacking;
  for (const Control& control : Controls) {
    SCOPED_TRACE(control.Name);
    expectedStacking << control.Name;
    auto* widget = form_->findChild<QWidget*>(control.Name, Qt::FindDirectChildrenOnly);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits(control.Kind));
    EXPECT_EQ(widget->geometry(), control.Geometry);
    if (control.Text != nullptr) {
      EXPECT_EQ(TextOf(widget), QString::fromUtf8(control.Text));
    }
    EXPECT_EQ(widget->font().pixelSize(), control.PixelHeight);
    EXPECT_EQ(widget->font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_FALSE(widget->font().bold());
    EXPECT_FALSE(widget->font().italic());
  }
  EXPECT_EQ(stacking, expectedStacking);

  const QColor blue(0, 0, 255);
  EXPECT_EQ(form_->Label4->palette().color(form_->Label4->foregroundRole()), blue);
  EXPECT_NE(form_->Label1->palette().color(form_->Label1->foregroundRole()), blue);
}

TEST_F(WindowLayoutTest, TextsRenderInAJapaneseFaceWithEveryGlyph) {
  for (QWidget* widget : std::initializer_list<QWidget*>{
           form_->Label1, form_->Label2, form_->Label3, form_->Label4, form_->SpeedButton1,
           form_->SpeedButton2, form_->EditFileName}) {
    SCOPED_TRACE(widget->objectName().toStdString());
    // Either face of the same measures; the fallback is what a Debian machine has.
    QString family = QFontInfo(widget->font()).family();
    EXPECT_TRUE(family == QStringLiteral("ＭＳ Ｐゴシック") ||
                family == QStringLiteral("IPAPGothic"))
        << family.toStdString();
    const QFontMetrics metrics(widget->font());
    for (char32_t character : TextOf(widget).toUcs4()) {
      EXPECT_TRUE(metrics.inFontUcs4(character))
          << "no glyph for U+" << std::hex << static_cast<unsigned>(character);
    }
  }
}

TEST_F(WindowLayoutTest, WindowHasItsTitleGeometryFrameAndStartingTexts) {
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("断面のデータを立体的にコピーする"));
  // The frame, whatever the window manager makes it, starts at (192, 107).
  EXPECT_EQ(form_->frameGeometry().topLeft(), QPoint(192, 107));
  EXPECT_EQ(form_->size(), QSize(638, 433));
  const Qt::WindowFlags flags = form_->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(form_->windowIcon().isNull());
  EXPECT_NE(form_->minimumSize(), form_->maximumSize()) << "the window must stay resizable";

  EXPECT_EQ(form_->EditFileName->text(), QString());
  EXPECT_EQ(form_->EditInc->text(), QStringLiteral("1"));
  EXPECT_EQ(form_->EditPitch->text(), QStringLiteral("1.0"));
  EXPECT_TRUE(form_->Image1->Picture().isNull());
}

TEST_F(WindowLayoutTest, OnlyTheEditBoxesTakeTheFocusInTheirTabOrder) {
  QList<QWidget*> tabOrder;
  QWidget* widget = form_->EditFileName;
  do {
    if (widget->window() == form_.get() && (widget->focusPolicy() & Qt::TabFocus)) {
      tabOrder << widget;
    }
    widget = widget->nextInFocusChain();
  } while (widget != form_->EditFileName);
  EXPECT_EQ(tabOrder, (QList<QWidget*>{form_->EditFileName, form_->EditInc, form_->EditPitch}));

  for (QToolButton* button : {form_->SpeedButton1, form_->SpeedButton2}) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button->autoRaise());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_FALSE(button->icon().isNull());
  }
  EXPECT_EQ(form_->ScrollBox1->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowLayoutTest, ScrollBoxShowsItsColourThroughAnEmptyImage) {
  QScrollArea* box = form_->ScrollBox1;
  EXPECT_EQ(box->frameShape(), QFrame::WinPanel);
  EXPECT_EQ(box->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(box->frameWidth(), 2);
  EXPECT_EQ(box->widget(), form_->Image1);
  EXPECT_EQ(form_->Image1->geometry(), QRect(0, 0, 634, 377));
  EXPECT_EQ(box->viewport()->size(), QSize(634, 377)) << "the image fills the client area";

  const QImage shown = box->grab().toImage();
  const QColor highlight = box->palette().color(QPalette::Light);
  EXPECT_EQ(shown.pixelColor(2 + 317, 2 + 188), highlight);
  EXPECT_NE(highlight, box->palette().color(QPalette::Window));
}

TEST_F(WindowLayoutTest, ResizingMovesAndResizesNoControl) {
  QList<QRect> before;
  for (const Control& control : Controls) {
    before << form_->findChild<QWidget*>(control.Name)->geometry();
  }
  for (QSize size : {QSize(900, 700), QSize(300, 200)}) {
    form_->resize(size);
    QApplication::processEvents();
    QList<QRect> after;
    for (const Control& control : Controls) {
      after << form_->findChild<QWidget*>(control.Name)->geometry();
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(form_->Image1->size(), QSize(634, 377));
  }
}

// The window built from its description, read back from the widgets: each control of the table
// made of its kind, in its place, with its text, font and colour, stacked and tabbed in the
// table's order, in a window of the table's size, caption and font.
TEST_F(WindowLayoutTest, EveryControlIsMadeAsTheWindowDescriptionSays) {
  const WindowDescription::Form& window = WindowDescription::Window;
  EXPECT_EQ(form_->objectName(), FromUtf8(window.Name));
  EXPECT_EQ(form_->windowTitle(), FromUtf8(window.Caption));
  EXPECT_EQ(form_->frameGeometry().topLeft(), QPoint(window.Left, window.Top));
  EXPECT_EQ(form_->size(), QSize(window.ClientWidth, window.ClientHeight));
  EXPECT_EQ(form_->font().pixelSize(), window.FontPixels);

  QStringList families{FromUtf8(WindowDescription::FontFamily)};
  for (std::string_view standIn : WindowDescription::FontStandIns) families << FromUtf8(standIn);
  const QColor windowText = form_->palette().color(QPalette::WindowText);
  QStringList expectedStacking;
  for (const WindowDescription::Control& control : WindowDescription::Controls) {
    const QString name = FromUtf8(control.Name);
    SCOPED_TRACE(std::string(control.Name));
    auto* widget = form_->findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr);
    if (control.Parent.empty()) {
      EXPECT_EQ(widget->parentWidget(), form_.get());
      expectedStacking << name;
    } else {
      auto* box = form_->findChild<QScrollArea*>(FromUtf8(control.Parent));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->widget(), widget);
    }
    EXPECT_TRUE(IsOfKind(widget, control.Kind));
    const WindowDescription::Rectangle& place = control.Place;
    EXPECT_EQ(widget->geometry(), QRect(place.Left, place.Top, place.Width, place.Height));
    EXPECT_EQ(TextOf(widget), FromUtf8(control.Text));
    EXPECT_EQ(widget->font().pixelSize(),
              control.FontPixels != 0 ? control.FontPixels : window.FontPixels);
    EXPECT_EQ(Readable(widget->font().families()), Readable(families));
    const Rgb colour = control.TextColour.value_or(Rgb{});
    EXPECT_EQ(
        Readable(widget->palette().color(QPalette::WindowText)),
        Readable(control.TextColour ? QColor(colour.Red, colour.Green, colour.Blue) : windowText));
    EXPECT_EQ((widget->focusPolicy() & Qt::TabFocus) != 0, control.TabOrder >= 0);
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
      EXPECT_EQ(button->icon().isNull(), control.Picture == WindowDescription::ButtonPicture::None);
    }
    // A box with a double-click handler reports the double click; the others are plain boxes.
    if (control.Kind == WindowDescription::ControlKind::EditBox) {
      EXPECT_EQ(qobject_cast<DoubleClickEdit*>(widget) != nullptr, !control.Handler.empty());
    }
  }

  QStringList stacking;
  for (QObject* child : form_->children()) {
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
      stacking << child->objectName();
    }
  }
  EXPECT_EQ(Readable(stacking), Readable(expectedStacking));

  QStringList expectedTabOrder;
  for (std::size_t stop : WindowDescription::TabStops()) {
    expectedTabOrder << FromUtf8(WindowDescription::Controls[stop].Name);
  }
  ASSERT_FALSE(expectedTabOrder.empty());
  QWidget* first = form_->findChild<QWidget*>(expectedTabOrder.front());
  QStringList tabOrder;
  QWidget* widget = first;
  do {
    if (widget->window() == form_.get() && (widget->focusPolicy() & Qt::TabFocus)) {
      tabOrder << widget->objectName();
    }
    widget = widget->nextInFocusChain();
  } while (widget != first);
  EXPECT_EQ(Readable(tabOrder), Readable(expectedTabOrder));
}

}  // namespace
}  // namespace section3d::tests
