// The window's typeface.
#pragma once

#include <QFont>

namespace section3d {

// The window's face where it is installed, else a face drawn to the same advance widths.
QFont GothicFont(int pixelHeight);

}  // namespace section3d
