// Pictures drawn in memory and stored as PNG: 32-bit surfaces with alpha
// (premultiplied, as the drawing library keeps them), a painter that fills
// and outlines one path on such a surface, and reading a PNG back.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

// One pixel with its alpha taken out: red, green, blue as they would show
// over nothing.
struct PixelArgb {
  BYTE a = 0;
  BYTE r = 0;
  BYTE g = 0;
  BYTE b = 0;
};

class ImageSurface {
 public:
  ImageSurface() = default;
  // A fully transparent surface; a zero-sized one is valid and holds no pixel.
  ImageSurface(int width, int height);
  ~ImageSurface();
  ImageSurface(ImageSurface&& other) noexcept;
  ImageSurface& operator=(ImageSurface&& other) noexcept;
  ImageSurface(const ImageSurface&) = delete;
  ImageSurface& operator=(const ImageSurface&) = delete;

  // An invalid surface when the file cannot be read as PNG.
  static ImageSurface ReadPng(const CString& path);

  // False when the surface could not be made (or read).
  bool IsValid() const;
  int GetWidth() const;
  int GetHeight() const;
  // Bytes per row of the pixel data; rows may be padded.
  int GetStride() const;
  // Raw pixel memory, four bytes a pixel; null for an invalid or empty
  // surface. Call Flush before and MarkDirty after changing it directly.
  unsigned char* GetData();
  const unsigned char* GetData() const;
  void Flush();
  void MarkDirty();

  PixelArgb GetPixel(int x, int y) const;
  // False when the file could not be written.
  bool WriteToPng(const CString& path) const;

 private:
  friend class ShapePainter;
  void* m_surface = nullptr;  // cairo_surface_t*
};

struct GradientStop {
  double offset;
  double red;
  double green;
  double blue;
};

// Draws on a surface: build one path, fill it, stroke it. Colours are
// channels from 0 to 1.
class ShapePainter {
 public:
  explicit ShapePainter(ImageSurface& surface);
  ~ShapePainter();
  ShapePainter(const ShapePainter&) = delete;
  ShapePainter& operator=(const ShapePainter&) = delete;

  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  // A circular arc, clockwise on the screen from angle1 to angle2 (radians).
  void Arc(double cx, double cy, double radius, double angle1, double angle2);
  void ClosePath();
  void UseSubpixelAntialias();
  void SetSourceRgb(double red, double green, double blue);
  void SetLinearGradient(double x0, double y0, double x1, double y1, const std::vector<GradientStop>& stops);
  // Fills the path and keeps it for a stroke.
  void FillPreserve();
  void Stroke(double lineWidth, double red, double green, double blue);
  // False when the drawing library reported an error on the way.
  bool IsOk() const;

 private:
  void* m_context = nullptr;  // cairo_t*
};

}  // namespace platform
