// Text measurement with Pango over a cairo image surface, one per thread.
#include "platform/TextMetrics.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr int kDefaultHeight = 13;

// A layout needs a cairo context; Pango objects are not shared between
// threads, so each thread keeps its own, freed when the thread ends.
class ThreadLayout {
 public:
  ThreadLayout() {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    m_cairo = cairo_create(m_surface);
    m_layout = pango_cairo_create_layout(m_cairo);
  }
  ~ThreadLayout() {
    if (m_layout) g_object_unref(m_layout);
    if (m_cairo) cairo_destroy(m_cairo);
    if (m_surface) cairo_surface_destroy(m_surface);
  }
  ThreadLayout(const ThreadLayout&) = delete;
  ThreadLayout& operator=(const ThreadLayout&) = delete;

  PangoLayout* get() const { return m_layout; }

 private:
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cairo = nullptr;
  PangoLayout* m_layout = nullptr;
};

}  // namespace

SIZE MeasureText(const FontSpec& font, const CString& text) {
  thread_local ThreadLayout layout;
  if (!layout.get()) return SIZE{};

  PangoFontDescription* description = pango_font_description_new();
  if (!font.face.IsEmpty()) pango_font_description_set_family(description, ToUtf8String(font.face).c_str());
  int height = font.height == 0 ? kDefaultHeight : std::abs(font.height);
  pango_font_description_set_absolute_size(description, static_cast<double>(height) * PANGO_SCALE);
  int weight = font.weight == 0 ? 400 : std::clamp(font.weight, 100, 1000);
  pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);

  std::string utf8 = ToUtf8String(text);
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  int width = 0;
  int lineHeight = 0;
  pango_layout_get_pixel_size(layout.get(), &width, &lineHeight);
  return SIZE{static_cast<LONG>(width), static_cast<LONG>(lineHeight)};
}

}  // namespace platform

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its configuration and font caches for the life of the
// process and frees them only in FcFini, which Pango never calls; the leak
// checker would otherwise report them at every exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
