#include "Main/Fonts.h"

#include <QStringList>

#include "Main/Utf8Text.h"
#include "mesh/window/WindowDescription.h"

namespace section3d {

QFont GothicFont(int pixelHeight) {
  QStringList families{FromUtf8(WindowDescription::FontFamily)};
  for (std::string_view standIn : WindowDescription::FontStandIns) families << FromUtf8(standIn);
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelHeight);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

}  // namespace section3d
