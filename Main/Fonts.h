// The window's typeface and the conversion of point sizes at the window's 96 pixels per inch.
#pragma once

#include <QFont>

namespace section3d {

// "ＭＳ Ｐゴシック" where it is installed, else a gothic face that measures the same.
QFont GothicFont(int pixelHeight);

// Points to pixels at 96 pixels per inch, rounded half away from zero: 7 → 9, 10 → 13.
int PointsToPixels(int points);

}  // namespace section3d
