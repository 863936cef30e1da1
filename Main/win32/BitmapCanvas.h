// The section preview's drawing surface on Windows: GDI on a bitmap of Image1's size, which the
// image shows.
#pragma once

#include <windows.h>

#include "mesh/preview/SectionPreview.h"

namespace section3d::win32 {

// Image1's picture: made at the first drawing, kept for the life of the window.
class Picture {
 public:
  Picture() = default;
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Exists() const { return bitmap_ != nullptr; }
  // Made white with the given size if it does not exist yet.
  void Make(HDC reference, int width, int height);
  HDC Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HDC surface_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Draws on image's picture; the image is repainted when the canvas goes, also after a failure.
class BitmapCanvas : public SectionCanvas {
 public:
  BitmapCanvas(HWND image, Picture& picture);
  ~BitmapCanvas() override;
  BitmapCanvas(const BitmapCanvas&) = delete;
  BitmapCanvas& operator=(const BitmapCanvas&) = delete;

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  void SetFillColour(Rgb colour) override;
  void FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) override;
  void SetTextStyle(std::int32_t points, Rgb colour) override;
  void DrawText(std::int32_t x, std::int32_t y, std::string_view text) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;

 private:
  HDC Surface();

  HWND image_;
  Picture& picture_;
  std::int32_t width_;
  std::int32_t height_;
  COLORREF fill_ = RGB(255, 255, 255);
  HFONT font_ = nullptr;
  std::int32_t penX_ = 0;
  std::int32_t penY_ = 0;
};

}  // namespace section3d::win32
