// Image surfaces and shape painting over cairo.
#include "platform/ImageSurface.h"

#include <cairo.h>

#include <utility>

#include "platform/NativePath.h"
#include "platform/internal/FolderListings.h"

namespace platform {

namespace {
cairo_surface_t* Surface(void* p) { return static_cast<cairo_surface_t*>(p); }
cairo_t* Context(void* p) { return static_cast<cairo_t*>(p); }
}  // namespace

ImageSurface::ImageSurface(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width < 0 ? 0 : width, height < 0 ? 0 : height)) {}

ImageSurface::~ImageSurface() {
  if (m_surface) cairo_surface_destroy(Surface(m_surface));
}

ImageSurface::ImageSurface(ImageSurface&& other) noexcept : m_surface(std::exchange(other.m_surface, nullptr)) {}

ImageSurface& ImageSurface::operator=(ImageSurface&& other) noexcept {
  if (this != &other) {
    if (m_surface) cairo_surface_destroy(Surface(m_surface));
    m_surface = std::exchange(other.m_surface, nullptr);
  }
  return *this;
}

ImageSurface ImageSurface::ReadPng(const CString& path) {
  ImageSurface image;
  std::optional<std::string> native = ResolveNativePath(path);
  if (!native) return image;
  image.m_surface = cairo_image_surface_create_from_png(native->c_str());
  return image;
}

bool ImageSurface::IsValid() const {
  return m_surface && cairo_surface_status(Surface(m_surface)) == CAIRO_STATUS_SUCCESS;
}

int ImageSurface::GetWidth() const { return IsValid() ? cairo_image_surface_get_width(Surface(m_surface)) : 0; }
int ImageSurface::GetHeight() const { return IsValid() ? cairo_image_surface_get_height(Surface(m_surface)) : 0; }
int ImageSurface::GetStride() const { return IsValid() ? cairo_image_surface_get_stride(Surface(m_surface)) : 0; }

unsigned char* ImageSurface::GetData() {
  return IsValid() ? cairo_image_surface_get_data(Surface(m_surface)) : nullptr;
}

const unsigned char* ImageSurface::GetData() const {
  return IsValid() ? cairo_image_surface_get_data(Surface(m_surface)) : nullptr;
}

void ImageSurface::Flush() {
  if (IsValid()) cairo_surface_flush(Surface(m_surface));
}

void ImageSurface::MarkDirty() {
  if (IsValid()) cairo_surface_mark_dirty(Surface(m_surface));
}

PixelArgb ImageSurface::GetPixel(int x, int y) const {
  PixelArgb pixel;
  const unsigned char* data = GetData();
  if (!data || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return pixel;
  cairo_surface_flush(Surface(m_surface));
  // ARGB32 is one native-endian 32-bit word a pixel, colours premultiplied.
  const auto word = *reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * GetStride() + x * 4);
  pixel.a = static_cast<BYTE>(word >> 24);
  auto unmultiply = [&](uint32_t channel) {
    return pixel.a == 0 ? BYTE{0} : static_cast<BYTE>((channel * 255 + pixel.a / 2) / pixel.a);
  };
  pixel.r = unmultiply((word >> 16) & 0xFF);
  pixel.g = unmultiply((word >> 8) & 0xFF);
  pixel.b = unmultiply(word & 0xFF);
  return pixel;
}

bool ImageSurface::WriteToPng(const CString& path) const {
  if (!IsValid()) return false;
  std::optional<std::string> native = ResolveNativePath(path);
  if (!native) return false;
  if (cairo_surface_write_to_png(Surface(m_surface), native->c_str()) != CAIRO_STATUS_SUCCESS) return false;
  internal::NoteEntryAdded(*native);
  return true;
}

ShapePainter::ShapePainter(ImageSurface& surface)
    : m_context(surface.m_surface ? cairo_create(Surface(surface.m_surface)) : nullptr) {}

ShapePainter::~ShapePainter() {
  if (m_context) cairo_destroy(Context(m_context));
}

void ShapePainter::MoveTo(double x, double y) {
  if (m_context) cairo_move_to(Context(m_context), x, y);
}
void ShapePainter::LineTo(double x, double y) {
  if (m_context) cairo_line_to(Context(m_context), x, y);
}
void ShapePainter::Arc(double cx, double cy, double radius, double angle1, double angle2) {
  if (m_context) cairo_arc(Context(m_context), cx, cy, radius, angle1, angle2);
}
void ShapePainter::ClosePath() {
  if (m_context) cairo_close_path(Context(m_context));
}
void ShapePainter::UseSubpixelAntialias() {
  if (m_context) cairo_set_antialias(Context(m_context), CAIRO_ANTIALIAS_SUBPIXEL);
}
void ShapePainter::SetSourceRgb(double red, double green, double blue) {
  if (m_context) cairo_set_source_rgb(Context(m_context), red, green, blue);
}

void ShapePainter::SetLinearGradient(double x0, double y0, double x1, double y1,
                                     const std::vector<GradientStop>& stops) {
  if (!m_context) return;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const GradientStop& stop : stops) {
    cairo_pattern_add_color_stop_rgb(pattern, stop.offset, stop.red, stop.green, stop.blue);
  }
  cairo_set_source(Context(m_context), pattern);
  cairo_pattern_destroy(pattern);
}

void ShapePainter::FillPreserve() {
  if (m_context) cairo_fill_preserve(Context(m_context));
}

void ShapePainter::Stroke(double lineWidth, double red, double green, double blue) {
  if (!m_context) return;
  cairo_set_line_width(Context(m_context), lineWidth);
  cairo_set_source_rgb(Context(m_context), red, green, blue);
  cairo_stroke(Context(m_context));
}

bool ShapePainter::IsOk() const { return m_context && cairo_status(Context(m_context)) == CAIRO_STATUS_SUCCESS; }

}  // namespace platform
