#include "Main/Fonts.h"

#include <QStringList>
#include <cstdlib>

namespace section3d {

QFont GothicFont(int pixelHeight) {
  QFont font;
  // IPAPGothic is drawn to the same advance widths, so the table's sizes still fit the texts.
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("IPAPGothic")});
  font.setPixelSize(pixelHeight);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

int PointsToPixels(int points) {
  constexpr long long PixelsPerInch = 96;
  constexpr long long PointsPerInch = 72;
  long long product = static_cast<long long>(points) * PixelsPerInch;
  long long magnitude = (std::llabs(product) + PointsPerInch / 2) / PointsPerInch;
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

}  // namespace section3d
