// The section preview as painted on Image1: what a double click leaves on the picture, also when
// the drawing fails part way.
#include <QColor>
#include <QImage>

#include "Main/DoubleClickEdit.h"
#include "Main/ImageWidget.h"
#include "mesh/texts/Messages.h"
#include "tests/window/WindowTesting.h"

namespace section3d::tests {
namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

int CountOf(const QImage& picture, const QColor& colour, QRect area) {
  int count = 0;
  area = area.intersected(picture.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += picture.pixelColor(x, y) == colour;
  }
  return count;
}

using SectionPictureTest = WindowTest;

TEST_F(SectionPictureTest, WorkedExampleIsDrawnWithItsEdgesNumbersAndWhiteGround) {
  OpenThroughDialog(WriteFile("square.dtr", SquareSection));
  const QImage& picture = Picture();
  ASSERT_EQ(picture.size(), QSize(634, 377));

  struct Edge {
    QPoint From, To;
  };
  const Edge edges[] = {{{31, 330}, {602, 330}},
                        {{602, 330}, {602, 45}},
                        {{602, 45}, {31, 45}},
                        {{31, 45}, {31, 330}}};
  for (const Edge& edge : edges) {
    const QRect run = QRect(edge.From, edge.To).normalized();
    EXPECT_EQ(CountOf(picture, Black, run), run.width() * run.height())
        << "edge from (" << edge.From.x() << ", " << edge.From.y() << ")";
  }
  // Nothing black beside the edges: one pixel wide, no smoothing.
  EXPECT_EQ(CountOf(picture, Black, picture.rect()), 2 * (602 - 31) + 2 * (330 - 45));

  // Node 1's number just below and right of its corner, node 3's beyond the right edge, the
  // element's at the centre.
  EXPECT_GT(CountOf(picture, Red, {34, 333, 10, 12}), 0);
  EXPECT_EQ(CountOf(picture, Red, {20, 320, 14, 13}), 0);
  EXPECT_GT(CountOf(picture, Red, {605, 48, 10, 12}), 0);
  EXPECT_GT(CountOf(picture, Blue, {315, 186, 12, 16}), 0);
  EXPECT_EQ(CountOf(picture, Blue, picture.rect()), CountOf(picture, Blue, {315, 186, 12, 16}));
  for (QPoint corner : {QPoint(0, 0), QPoint(633, 376), QPoint(316, 100)}) {
    EXPECT_EQ(picture.pixelColor(corner), White);
  }
}

TEST_F(SectionPictureTest, FailureBeforeTheClearingKeepsThePreviousPicture) {
  OpenThroughDialog(WriteFile("square.dtr", SquareSection));
  const QImage before = Picture().copy();
  const QString single = WriteFile("single.dtr", "NODES\n1,5,5\nELEMENTS\n1,1,1,1,1\n");
  BoxSeen error;
  ModalScript().ChooseFile(single).CloseBox(&error).Run([&] { DoubleClickFileName(); });
  EXPECT_EQ(error.Text, QStringLiteral("0 による浮動小数点数除算."));
  EXPECT_EQ(form_->EditFileName->text(), single);
  EXPECT_EQ(Picture(), before);
}

TEST_F(SectionPictureTest, FailurePartWayLeavesWhatWasDrawnBeforeIt) {
  // Element 2 has no corner at all: its number cannot be placed, so no edge is drawn either.
  const QString file = WriteFile("corners.dtr", std::string(SquareSection) + "2,0,0,0,0\r\n");
  BoxSeen error;
  ModalScript().ChooseFile(file).CloseBox(&error).Run([&] { DoubleClickFileName(); });
  EXPECT_EQ(error.Text, QStringLiteral("不正な浮動小数点数演算命令."));
  const QImage& picture = Picture();
  ASSERT_EQ(picture.size(), QSize(634, 377));
  EXPECT_GT(CountOf(picture, Red, picture.rect()), 0) << "the node numbers";
  EXPECT_GT(CountOf(picture, Blue, {315, 186, 12, 16}), 0) << "element 1's number";
  EXPECT_EQ(CountOf(picture, Black, picture.rect()), 0) << "no edges";
}

TEST_F(SectionPictureTest, CornersFarOutsideThePictureAreClipped) {
  // Node 2000 was never written: it lies at (0, 0), millions of pixels away from this section.
  OpenThroughDialog(WriteFile("far.dtr",
                              "NODES\n1,90000,90000\n2,90010,90000\n3,90010,90005\n"
                              "ELEMENTS\n1,1,2,3,2000\n"));
  const QImage& picture = Picture();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(CountOf(picture, Black, {31, 330, 572, 1}), 572);
  EXPECT_EQ(CountOf(picture, Black, {602, 45, 1, 286}), 286);
  EXPECT_EQ(CountOf(picture, Blue, picture.rect()), 0) << "the element's number lies far off";
}

}  // namespace
}  // namespace section3d::tests
