// Painting a window tree into a cairo image.
#include "platform/ui/Render.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#undef TRUE
#undef FALSE

#include <algorithm>
#include <vector>

#include "platform/ui/Gdi.h"

namespace platform {

namespace {

constexpr int kTitleHeight = 26;

bool HasTitleBar(HWND h) {
  DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  return (style & WS_CAPTION) == WS_CAPTION && !(style & WS_CHILD);
}

void PaintTree(HWND h) {
  if (!IsWindow(h)) return;
  HDC dc = GetDC(h);
  SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(h, dc);
  SendMessageW(h, WM_PAINT, 0, 0);
  std::vector<HWND> children;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  // Bottom of the Z order first, so that the windows on top paint last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (GetWindowLongW(*it, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) PaintTree(*it);
  }
}

std::vector<HWND> OwnedPopups(HWND owner) {
  std::vector<HWND> popups;
  EnumWindows([&](HWND w) {
    if (w != owner && IsWindowVisible(w)) {
      for (HWND o = GetWindow(w, GW_OWNER); o; o = GetWindow(o, GW_OWNER)) {
        if (o == owner || IsChild(owner, o)) {
          popups.push_back(w);
          break;
        }
      }
    }
    return TRUE;
  });
  std::reverse(popups.begin(), popups.end());  // topmost last
  return popups;
}

void DrawTitleBar(cairo_t* cr, int width, HWND h) {
  COLORREF c = GetSysColor(COLOR_ACTIVECAPTION);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_rectangle(cr, 0, 0, width, kTitleHeight);
  cairo_fill(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* d = pango_font_description_from_string("DejaVu Sans");
  pango_font_description_set_absolute_size(d, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  std::string text = ToUtf8String(GetWindowTextString(h));
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_width(layout, std::max(0, width - 50) * PANGO_SCALE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 8, 5);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  // The close box.
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, width - 19, 8);
  cairo_line_to(cr, width - 9, 18);
  cairo_move_to(cr, width - 9, 8);
  cairo_line_to(cr, width - 19, 18);
  cairo_stroke(cr);
}

}  // namespace

WindowImage::~WindowImage() {
  if (m_surface) cairo_surface_destroy(static_cast<cairo_surface_t*>(m_surface));
}

int WindowImage::Width() const { return cairo_image_surface_get_width(static_cast<cairo_surface_t*>(m_surface)); }

int WindowImage::Height() const { return cairo_image_surface_get_height(static_cast<cairo_surface_t*>(m_surface)); }

COLORREF WindowImage::Pixel(int x, int y) const {
  auto* s = static_cast<cairo_surface_t*>(m_surface);
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * static_cast<size_t>(cairo_image_surface_get_stride(s));
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

bool WindowImage::SavePng(const std::string& path) const {
  return cairo_surface_write_to_png(static_cast<cairo_surface_t*>(m_surface), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::unique_ptr<WindowImage> RenderWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  RECT bounds{};
  GetWindowRect(hwnd, &bounds);
  int title = HasTitleBar(hwnd) ? kTitleHeight : 0;
  bounds.top -= title;
  std::vector<HWND> popups = OwnedPopups(hwnd);
  for (HWND p : popups) {
    RECT r{};
    GetWindowRect(p, &r);
    UnionRect(&bounds, &bounds, &r);
  }
  int width = std::max<int>(1, bounds.right - bounds.left);
  int height = std::max<int>(1, bounds.bottom - bounds.top);
  std::unique_ptr<WindowImage> image(new WindowImage);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  image->m_surface = surface;
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  image->m_client = POINT{wr.left - bounds.left, wr.top - bounds.top};
  if (title) {
    cairo_save(cr);
    cairo_translate(cr, wr.left - bounds.left, wr.top - title - bounds.top);
    DrawTitleBar(cr, wr.right - wr.left, hwnd);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  detail::PaintTarget target{surface, POINT{bounds.left, bounds.top}};
  detail::SetPaintTarget(&target);
  PaintTree(hwnd);
  for (HWND p : popups) PaintTree(p);
  detail::SetPaintTarget(nullptr);
  return image;
}

bool SaveWindowPng(HWND hwnd, const std::string& path) {
  auto image = RenderWindow(hwnd);
  return image && image->SavePng(path);
}

}  // namespace platform
