// The face of the window's texts and the preview's numbers: "ＭＳ Ｐゴシック" where the system
// has it, else the first proportional Japanese Gothic face that it has.
#pragma once

#include <windows.h>

#include <string>

namespace section3d::win32 {

// The face chosen once for the run.
const std::wstring& GothicFace();

// The face at a character height of pixelHeight pixels, in Shift-JIS, regular.
HFONT CreateGothicFont(int pixelHeight, DWORD quality);

}  // namespace section3d::win32
