#include "Main/win32/BitmapCanvas.h"

#include <algorithm>
#include <cstdlib>

#include "Main/win32/GothicFont.h"
#include "Main/win32/Wide.h"
#include "mesh/preview/LinePixels.h"
#include "mesh/preview/SectionPreview.h"
#include "mesh/window/WindowDescription.h"

namespace section3d::win32 {

namespace {

COLORREF ToColour(Rgb colour) {
  return RGB(colour.Red, colour.Green, colour.Blue);
}

// GDI draws coordinates only up to about 2^27 correctly; a corner of a far node lies further.
constexpr std::int64_t FarthestExact = std::int64_t{1} << 26;

bool Far(std::int32_t x, std::int32_t y) {
  return std::llabs(x) > FarthestExact || std::llabs(y) > FarthestExact;
}

}  // namespace

Picture::~Picture() {
  if (surface_ != nullptr) {
    ::SelectObject(surface_, previous_);
    ::DeleteDC(surface_);
  }
  if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
}

void Picture::Make(HDC reference, int width, int height) {
  if (Exists()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first, as the pixels are numbered
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = ::CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  surface_ = ::CreateCompatibleDC(reference);
  previous_ = ::SelectObject(surface_, bitmap_);
  width_ = width;
  height_ = height;
  const RECT all{0, 0, width, height};
  ::FillRect(surface_, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

BitmapCanvas::BitmapCanvas(HWND image, Picture& picture) : image_(image), picture_(picture) {
  RECT client{};
  ::GetClientRect(image_, &client);
  width_ = client.right - client.left;
  height_ = client.bottom - client.top;
}

BitmapCanvas::~BitmapCanvas() {
  if (picture_.Exists()) ::SelectObject(picture_.Surface(), ::GetStockObject(SYSTEM_FONT));
  if (font_ != nullptr) ::DeleteObject(font_);
  ::InvalidateRect(image_, nullptr, FALSE);
  ::UpdateWindow(image_);
}

HDC BitmapCanvas::Surface() {
  if (!picture_.Exists()) {
    const HDC screen = ::GetDC(image_);
    picture_.Make(screen, width_, height_);
    ::ReleaseDC(image_, screen);
  }
  return picture_.Surface();
}

void BitmapCanvas::SetFillColour(Rgb colour) {
  fill_ = ToColour(colour);
}

void BitmapCanvas::FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom) {
  const HDC surface = Surface();
  const RECT area{std::max(left, 0), std::max(top, 0), std::min(right, picture_.Width()),
                  std::min(bottom, picture_.Height())};
  if (area.left >= area.right || area.top >= area.bottom) return;
  const HBRUSH brush = ::CreateSolidBrush(fill_);
  ::FillRect(surface, &area, brush);
  ::DeleteObject(brush);
}

void BitmapCanvas::SetTextStyle(std::int32_t points, Rgb colour) {
  const HDC surface = Surface();
  // Points at the window's 96 pixels per inch by the preview's one rule: 7 → 9, 10 → 13. The
  // face is the window's own, in plain pixels as on a 16-colour picture.
  const int pixels = PointsToPixels(points);
  const HFONT font = CreateGothicFont(pixels, NONANTIALIASED_QUALITY);
  ::SelectObject(surface, font);
  if (font_ != nullptr) ::DeleteObject(font_);
  font_ = font;
  ::SetTextColor(surface, ToColour(colour));
}

void BitmapCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view text) {
  const HDC surface = Surface();
  if (Far(x, y)) return;  // a text's cell is a few pixels: none of it reaches the picture
  const std::wstring wide = Wide(text);
  ::SetBkMode(surface, OPAQUE);
  ::SetBkColor(surface, fill_);
  ::SetTextAlign(surface, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  ::TextOutW(surface, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

void BitmapCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  penX_ = x;
  penY_ = y;
}

void BitmapCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const HDC surface = Surface();
  // Pixel by pixel by the Qt window's rule: GDI's own lines take the other of two pixels where a
  // sloping line passes half-way between them, and leave out the last pixel.
  ForEachLinePixel(
      penX_, penY_, x, y, picture_.Width(), picture_.Height(),
      [surface](std::int32_t px, std::int32_t py) { ::SetPixelV(surface, px, py, RGB(0, 0, 0)); });
  penX_ = x;
  penY_ = y;
}

}  // namespace section3d::win32
