#include "Main/win32/GothicFont.h"

#include <algorithm>
#include <iterator>

#include "Main/win32/Wide.h"
#include "mesh/window/WindowDescription.h"

namespace section3d::win32 {

namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool SystemHasFace(HDC surface, const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  if (face.size() >= std::size(wanted.lfFaceName)) return false;
  std::copy(face.begin(), face.end(), wanted.lfFaceName);
  bool found = false;
  ::EnumFontFamiliesExW(surface, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

// Where the described face is missing, the system's own choice for it goes by the character set
// alone: Wine takes a fixed-pitch Gothic (IPAGothic), whose wider "ピッチ" is clipped under the
// pitch box, or, in English, a face without Latin letters, where "m" shows an empty box. A
// proportional Gothic face of Windows, or of the system under Wine, fits the labels as the
// described one does.
const std::wstring& GothicFace() {
  static const std::wstring face = [] {
    const std::wstring described = Wide(WindowDescription::FontFamily);
    const wchar_t* const proportional[] = {L"MS PGothic",      L"Meiryo UI",  L"Yu Gothic UI",
                                           L"IPAPGothic",      L"VL PGothic", L"TakaoPGothic",
                                           L"Noto Sans CJK JP"};
    const HDC screen = ::GetDC(nullptr);
    std::wstring chosen = described;
    if (!SystemHasFace(screen, described)) {
      for (const wchar_t* other : proportional) {
        if (SystemHasFace(screen, other)) {
          chosen = other;
          break;
        }
      }
    }
    ::ReleaseDC(nullptr, screen);
    return chosen;
  }();
  return face;
}

HFONT CreateGothicFont(int pixelHeight, DWORD quality) {
  return ::CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, VARIABLE_PITCH | FF_SWISS,
                       GothicFace().c_str());
}

}  // namespace section3d::win32
