// Drawing objects and device contexts over cairo, text through Pango.
#include "platform/ui/Gdi.h"

#include <cairo.h>
#include <pango/pangocairo.h>
// GLib defines TRUE and FALSE as macros; ours are the Windows constants.
#undef TRUE
#undef FALSE

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <utility>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct GdiObject {
  enum class Kind { Font, Pen, Brush, Bitmap, Icon };
  Kind kind = Kind::Brush;
  LOGFONTW font;
  int penStyle = PS_SOLID;
  int penWidth = 1;
  COLORREF colour = 0;
  bool nullBrush = false;
  bool stock = false;
  cairo_surface_t* surface = nullptr;  // bitmaps and icons
  ~GdiObject() {
    if (surface) cairo_surface_destroy(surface);
  }
};

struct DcState {
  HFONT font = nullptr;
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  COLORREF text = 0;
  COLORREF bk = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT org{};
};

struct Dc {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  HWND hwnd = nullptr;
  bool memory = false;
  HBITMAP bitmap = nullptr;
  POINT base{};  // offset of the window's client origin on the surface
  RECT clip{};   // on the surface
  bool clipped = false;
  DcState state;
  POINT pos{};
  std::vector<DcState> saved;
  ~Dc() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

struct GdiTable {
  std::recursive_mutex lock;
  std::unordered_map<void*, std::unique_ptr<GdiObject>> objects;
  std::unordered_map<HDC, std::unique_ptr<Dc>> dcs;
  std::uintptr_t next = 0x70000000;
  void* stock[20] = {};
  void* sysBrushes[31] = {};
};

GdiTable& Table() {
  static GdiTable* table = new GdiTable;
  return *table;
}

void* NewHandle() { return reinterpret_cast<void*>(Table().next += 8); }

GdiObject* FindObject(void* h) {
  auto& t = Table();
  auto it = t.objects.find(h);
  return it == t.objects.end() ? nullptr : it->second.get();
}

Dc* FindDc(HDC h) {
  auto& t = Table();
  auto it = t.dcs.find(h);
  return it == t.dcs.end() ? nullptr : it->second.get();
}

void* AddObject(std::unique_ptr<GdiObject> o) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  void* h = NewHandle();
  Table().objects.emplace(h, std::move(o));
  return h;
}

constexpr COLORREF kSysColors[31] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(67, 78, 84),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};

void* MakeStock(int which) {
  auto o = std::make_unique<GdiObject>();
  o->stock = true;
  switch (which) {
    case WHITE_BRUSH: o->colour = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: o->colour = RGB(192, 192, 192); break;
    case GRAY_BRUSH: o->colour = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: o->colour = RGB(64, 64, 64); break;
    case BLACK_BRUSH: o->colour = RGB(0, 0, 0); break;
    case NULL_BRUSH: o->nullBrush = true; break;
    case WHITE_PEN:
      o->kind = GdiObject::Kind::Pen;
      o->colour = RGB(255, 255, 255);
      break;
    case BLACK_PEN: o->kind = GdiObject::Kind::Pen; break;
    case NULL_PEN:
      o->kind = GdiObject::Kind::Pen;
      o->penStyle = PS_NULL;
      break;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
      o->kind = GdiObject::Kind::Font;
      o->font.lfHeight = -11;
      o->font.lfWeight = FW_NORMAL;
      o->font.lfCharSet = DEFAULT_CHARSET;
      const char16_t face[] = u"MS Shell Dlg";
      std::copy(std::begin(face), std::end(face), o->font.lfFaceName);
      break;
    }
    default:
      return nullptr;
  }
  return AddObject(std::move(o));
}

double Channel(COLORREF c, int shift) { return ((c >> shift) & 0xFF) / 255.0; }

void SetColour(cairo_t* cr, COLORREF c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, Channel(c, 0), Channel(c, 8), Channel(c, 16), alpha);
}

// The faces Windows dialogs ask for, mapped to the fonts a Debian system has.
std::string FaceFor(const LOGFONTW& lf) {
  std::u16string face(lf.lfFaceName, std::find(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0'));
  CString f(face.c_str());
  CString key(f);
  key.MakeLower();
  if (key.IsEmpty() || key == u"ms shell dlg" || key == u"ms shell dlg 2" || key == u"tahoma" || key == u"segoe ui" ||
      key == u"ms sans serif" || key == u"arial" || key == u"verdana" || key == u"helvetica" || key == u"system") {
    return "DejaVu Sans";
  }
  if (key.Find(u"courier") >= 0 || key == u"consolas" || key == u"lucida console" || key == u"fixedsys") {
    return "DejaVu Sans Mono";
  }
  if (key.Find(u"times") >= 0 || key == u"georgia") return "DejaVu Serif";
  return ToUtf8String(f) + ",DejaVu Sans";
}

PangoFontDescription* Describe(const LOGFONTW& lf) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, FaceFor(lf).c_str());
  double px = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight * 0.8 : 11.0);
  pango_font_description_set_absolute_size(d, px * PANGO_SCALE);
  int weight = lf.lfWeight <= 0 ? 400 : std::clamp<int>(static_cast<int>(lf.lfWeight), 100, 1000);
  pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
  if (lf.lfItalic) pango_font_description_set_style(d, PANGO_STYLE_ITALIC);
  return d;
}

LOGFONTW FontOf(HFONT f) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  GdiObject* o = FindObject(f);
  if (o && o->kind == GdiObject::Kind::Font) return o->font;
  GdiObject* d = FindObject(GetStockObject(DEFAULT_GUI_FONT));
  return d->font;
}

// A layout of the text in the context's font; the caller unrefs it.
PangoLayout* MakeLayout(cairo_t* cr, HFONT font, const CString& text) {
  LOGFONTW lf = FontOf(font);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* d = Describe(lf);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  std::string utf8 = ToUtf8String(text);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  if (lf.lfUnderline || lf.lfStrikeOut) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (lf.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (lf.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  return layout;
}

thread_local const platform::detail::PaintTarget* t_paintTarget = nullptr;

void ApplyMatrix(Dc& dc) {
  cairo_identity_matrix(dc.cr);
  cairo_translate(dc.cr, dc.base.x + dc.state.org.x, dc.base.y + dc.state.org.y);
}

HDC AddDc(std::unique_ptr<Dc> dc) {
  dc->cr = cairo_create(dc->surface);
  if (dc->clipped) {
    cairo_rectangle(dc->cr, dc->clip.left, dc->clip.top, dc->clip.right - dc->clip.left, dc->clip.bottom - dc->clip.top);
    cairo_clip(dc->cr);
  }
  ApplyMatrix(*dc);
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  HDC h = static_cast<HDC>(NewHandle());
  dc->state.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  dc->state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  Table().dcs.emplace(h, std::move(dc));
  return h;
}

// A context for a window: on the renderer's picture when one is being taken,
// else on a scratch surface that only serves measuring.
HDC WindowDc(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  auto dc = std::make_unique<Dc>();
  dc->hwnd = hwnd;
  const platform::detail::PaintTarget* target = t_paintTarget;
  if (target && hwnd) {
    dc->surface = cairo_surface_reference(static_cast<cairo_surface_t*>(target->surface));
    POINT client{};
    ClientToScreen(hwnd, &client);
    dc->base = POINT{client.x - target->origin.x, client.y - target->origin.y};
    // Clip to the window and every ancestor's client area.
    RECT clip{};
    GetClientRect(hwnd, &clip);
    OffsetRect(&clip, dc->base.x, dc->base.y);
    for (HWND up = (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) ? GetParent(hwnd) : nullptr; up;
         up = (GetWindowLongW(up, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) ? GetParent(up) : nullptr) {
      RECT r{};
      GetClientRect(up, &r);
      POINT o{};
      ClientToScreen(up, &o);
      OffsetRect(&r, o.x - target->origin.x, o.y - target->origin.y);
      IntersectRect(&clip, &clip, &r);
    }
    dc->clip = clip;
    dc->clipped = true;
  } else {
    dc->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  }
  return AddDc(std::move(dc));
}

template <typename F>
auto WithDc(HDC h, F&& f) -> decltype(f(std::declval<Dc&>())) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* dc = FindDc(h);
  if (!dc) return decltype(f(std::declval<Dc&>()))();
  return f(*dc);
}

// Strips the '&' that marks a mnemonic ("&&" stands for one '&').
CString StripPrefix(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    char16_t c = text[i];
    if (c == u'&') {
      if (text[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += c;
  }
  return out;
}

void FillWith(cairo_t* cr, const RECT& r, COLORREF c) {
  SetColour(cr, c);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

cairo_surface_t* SurfaceOf(HGDIOBJ image) {
  GdiObject* o = FindObject(image);
  if (!o || (o->kind != GdiObject::Kind::Bitmap && o->kind != GdiObject::Kind::Icon)) return nullptr;
  return o->surface;
}

void* NewImage(GdiObject::Kind kind, cairo_surface_t* surface) {
  auto o = std::make_unique<GdiObject>();
  o->kind = kind;
  o->surface = surface;
  return AddObject(std::move(o));
}

}  // namespace

COLORREF GetSysColor(int index) { return (index >= 0 && index < 31) ? kSysColors[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= 31) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  void*& slot = Table().sysBrushes[index];
  if (!slot) {
    auto o = std::make_unique<GdiObject>();
    o->stock = true;
    o->colour = kSysColors[index];
    slot = AddObject(std::move(o));
  }
  return static_cast<HBRUSH>(slot);
}

HGDIOBJ GetStockObject(int which) {
  if (which < 0 || which >= 20) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  void*& slot = Table().stock[which];
  if (!slot) slot = MakeStock(which);
  return slot;
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  auto o = std::make_unique<GdiObject>();
  o->kind = GdiObject::Kind::Font;
  o->font = *font;
  return static_cast<HFONT>(AddObject(std::move(o)));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  auto o = std::make_unique<GdiObject>();
  o->kind = GdiObject::Kind::Pen;
  o->penStyle = style;
  o->penWidth = std::max(width, 1);
  o->colour = colour;
  return static_cast<HPEN>(AddObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto o = std::make_unique<GdiObject>();
  o->colour = colour;
  return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  return static_cast<HBITMAP>(
      NewImage(GdiObject::Kind::Bitmap, cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)));
}

HBITMAP CreateBitmap(int width, int height, UINT, UINT, const void* bits) {
  HBITMAP b = CreateCompatibleBitmap(nullptr, width, height);
  if (!b || !bits) return b;
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  cairo_surface_t* s = SurfaceOf(b);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y) {
    std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                static_cast<const char*>(bits) + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                static_cast<size_t>(width) * 4);
  }
  cairo_surface_mark_dirty(s);
  return b;
}

BOOL DeleteObject(HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  GdiObject* o = FindObject(object);
  if (!o) return FALSE;
  if (!o->stock) Table().objects.erase(object);
  return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, void* out) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  GdiObject* o = FindObject(object);
  if (!o) return 0;
  if (o->kind == GdiObject::Kind::Font) {
    if (!out) return sizeof(LOGFONTW);
    if (size < static_cast<int>(sizeof(LOGFONTW))) return 0;
    std::memcpy(out, &o->font, sizeof(LOGFONTW));
    return sizeof(LOGFONTW);
  }
  if (o->kind == GdiObject::Kind::Bitmap || o->kind == GdiObject::Kind::Icon) {
    if (!out) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP bm;
    bm.bmWidth = cairo_image_surface_get_width(o->surface);
    bm.bmHeight = cairo_image_surface_get_height(o->surface);
    bm.bmWidthBytes = cairo_image_surface_get_stride(o->surface);
    std::memcpy(out, &bm, sizeof(BITMAP));
    return sizeof(BITMAP);
  }
  return 0;
}

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  cairo_surface_t* colour = SurfaceOf(info->hbmColor);
  if (!colour) return nullptr;
  int w = cairo_image_surface_get_width(colour);
  int h = cairo_image_surface_get_height(colour);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, colour, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return static_cast<HICON>(NewImage(GdiObject::Kind::Icon, copy));
}

HICON CopyIcon(HICON icon) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  GdiObject* o = FindObject(icon);
  if (!o || o->kind != GdiObject::Kind::Icon) return nullptr;
  return static_cast<HICON>(NewImage(GdiObject::Kind::Icon, cairo_surface_reference(o->surface)));
}

BOOL DestroyIcon(HICON icon) { return DeleteObject(icon); }

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  if (!info) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  GdiObject* o = FindObject(icon);
  if (!o || o->kind != GdiObject::Kind::Icon) return FALSE;
  info->fIcon = TRUE;
  info->hbmMask = nullptr;
  info->hbmColor = static_cast<HBITMAP>(NewImage(GdiObject::Kind::Bitmap, cairo_surface_reference(o->surface)));
  return TRUE;
}

bool GetImageSize(HGDIOBJ image, SIZE* size) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  cairo_surface_t* s = SurfaceOf(image);
  if (!s || !size) return false;
  *size = SIZE{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  return true;
}

HDC GetDC(HWND hwnd) { return WindowDc(hwnd); }

HDC GetWindowDC(HWND hwnd) { return WindowDc(hwnd); }

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  HDC dc = WindowDc(hwnd);
  if (paint) {
    paint->hdc = dc;
    paint->fErase = FALSE;
    GetClientRect(hwnd, &paint->rcPaint);
  }
  ValidateRect(hwnd, nullptr);
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return paint ? DeleteDC(paint->hdc) : FALSE; }

HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<Dc>();
  dc->memory = true;
  dc->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  return AddDc(std::move(dc));
}

BOOL DeleteDC(HDC dc) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  return Table().dcs.erase(dc) ? TRUE : FALSE;
}

HWND WindowFromDC(HDC dc) {
  return WithDc(dc, [](Dc& d) { return d.hwnd; });
}

int SaveDC(HDC dc) {
  return WithDc(dc, [](Dc& d) {
    cairo_save(d.cr);
    d.saved.push_back(d.state);
    return static_cast<int>(d.saved.size());
  });
}

BOOL RestoreDC(HDC dc, int saved) {
  return WithDc(dc, [&](Dc& d) {
    int n = static_cast<int>(d.saved.size());
    int target = saved < 0 ? n + saved + 1 : saved;
    if (target < 1 || target > n) return FALSE;
    while (static_cast<int>(d.saved.size()) >= target) {
      d.state = d.saved.back();
      d.saved.pop_back();
      cairo_restore(d.cr);
    }
    ApplyMatrix(d);
    return TRUE;
  });
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* d = FindDc(dc);
  GdiObject* o = FindObject(object);
  if (!d || !o) return nullptr;
  HGDIOBJ old = nullptr;
  switch (o->kind) {
    case GdiObject::Kind::Font:
      old = d->state.font;
      d->state.font = static_cast<HFONT>(object);
      break;
    case GdiObject::Kind::Pen:
      old = d->state.pen;
      d->state.pen = static_cast<HPEN>(object);
      break;
    case GdiObject::Kind::Brush:
      old = d->state.brush;
      d->state.brush = static_cast<HBRUSH>(object);
      break;
    case GdiObject::Kind::Bitmap:
    case GdiObject::Kind::Icon: {
      if (!d->memory) return nullptr;
      old = d->bitmap;
      d->bitmap = static_cast<HBITMAP>(object);
      cairo_destroy(d->cr);
      cairo_surface_destroy(d->surface);
      d->surface = cairo_surface_reference(o->surface);
      d->cr = cairo_create(d->surface);
      ApplyMatrix(*d);
      break;
    }
  }
  return old;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
  return WithDc(dc, [&](Dc& d) -> HGDIOBJ {
    switch (kind) {
      case OBJ_PEN: return d.state.pen;
      case OBJ_BRUSH: return d.state.brush;
      case OBJ_FONT: return d.state.font;
      case OBJ_BITMAP: return d.bitmap;
      default: return nullptr;
    }
  });
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  return WithDc(dc, [&](Dc& d) { return std::exchange(d.state.text, colour); });
}
COLORREF GetTextColor(HDC dc) {
  return WithDc(dc, [](Dc& d) { return d.state.text; });
}
COLORREF SetBkColor(HDC dc, COLORREF colour) {
  return WithDc(dc, [&](Dc& d) { return std::exchange(d.state.bk, colour); });
}
COLORREF GetBkColor(HDC dc) {
  return WithDc(dc, [](Dc& d) { return d.state.bk; });
}
int SetBkMode(HDC dc, int mode) {
  return WithDc(dc, [&](Dc& d) { return std::exchange(d.state.bkMode, mode); });
}
int GetBkMode(HDC dc) {
  return WithDc(dc, [](Dc& d) { return d.state.bkMode; });
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
  return WithDc(dc, [&](Dc& d) {
    if (old) *old = d.state.org;
    d.state.org = POINT{x, y};
    ApplyMatrix(d);
    return TRUE;
  });
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old) {
  return WithDc(dc, [&](Dc& d) {
    if (old) *old = d.state.org;
    d.state.org.x += dx;
    d.state.org.y += dy;
    ApplyMatrix(d);
    return TRUE;
  });
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return WithDc(dc, [&](Dc& d) {
    cairo_rectangle(d.cr, left, top, right - left, bottom - top);
    cairo_clip(d.cr);
    return 2;  // a simple region
  });
}

int GetDeviceCaps(HDC, int index) {
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case HORZRES: return 1920;
    case VERTRES: return 1080;
    default: return 0;
  }
}

BOOL TextOutW(HDC dc, int x, int y, const CString& text) {
  return WithDc(dc, [&](Dc& d) {
    PangoLayout* layout = MakeLayout(d.cr, d.state.font, text);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (d.state.bkMode == OPAQUE) FillWith(d.cr, RECT{x, y, x + w, y + h}, d.state.bk);
    SetColour(d.cr, d.state.text);
    cairo_move_to(d.cr, x, y);
    pango_cairo_show_layout(d.cr, layout);
    g_object_unref(layout);
    return TRUE;
  });
}

int DrawTextW(HDC dc, const CString& source, RECT* rect, UINT format) {
  if (!rect) return 0;
  return WithDc(dc, [&](Dc& d) {
    CString text = (format & DT_NOPREFIX) ? source : StripPrefix(source);
    PangoLayout* layout = MakeLayout(d.cr, d.state.font, text);
    int width = rect->right - rect->left;
    bool single = (format & DT_SINGLELINE) != 0;
    bool wrap = (format & DT_WORDBREAK) && !single;
    if (single) pango_layout_set_single_paragraph_mode(layout, TRUE);
    if (width > 0 && (wrap || (format & (DT_CENTER | DT_RIGHT)) ||
                      (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)))) {
      pango_layout_set_width(layout, width * PANGO_SCALE);
    }
    if (wrap) pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (!wrap && (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    if (!wrap && (format & DT_PATH_ELLIPSIS)) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
    if (format & DT_CENTER) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (format & DT_RIGHT) pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (text.IsEmpty()) w = 0;
    if (format & DT_CALCRECT) {
      PangoRectangle ink;
      PangoRectangle logical;
      pango_layout_get_pixel_extents(layout, &ink, &logical);
      int textWidth = logical.width;
      if (wrap || !(format & (DT_CENTER | DT_RIGHT))) {
        rect->right = rect->left + (wrap ? std::min(textWidth, std::max(width, 0)) : textWidth);
        if (wrap && width <= 0) rect->right = rect->left + textWidth;
      }
      rect->bottom = rect->top + h;
      g_object_unref(layout);
      return h;
    }
    int y = rect->top;
    if (single && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - h) / 2;
    if (single && (format & DT_BOTTOM)) y = rect->bottom - h;
    cairo_save(d.cr);
    if (!(format & DT_NOCLIP)) {
      cairo_rectangle(d.cr, rect->left, rect->top, width, rect->bottom - rect->top);
      cairo_clip(d.cr);
    }
    if (d.state.bkMode == OPAQUE) {
      int x = rect->left;
      if (format & DT_CENTER) x = rect->left + (width - w) / 2;
      if (format & DT_RIGHT) x = rect->right - w;
      FillWith(d.cr, RECT{x, y, x + w, y + h}, d.state.bk);
    }
    SetColour(d.cr, d.state.text);
    cairo_move_to(d.cr, rect->left, y);
    pango_cairo_show_layout(d.cr, layout);
    cairo_restore(d.cr);
    g_object_unref(layout);
    return h;
  });
}

BOOL GetTextExtentPoint32W(HDC dc, const CString& text, SIZE* size) {
  if (!size) return FALSE;
  return WithDc(dc, [&](Dc& d) {
    PangoLayout* layout = MakeLayout(d.cr, d.state.font, text.IsEmpty() ? CString(u" ") : text);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    *size = SIZE{text.IsEmpty() ? 0 : w, h};
    return TRUE;
  });
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  if (!metrics) return FALSE;
  return WithDc(dc, [&](Dc& d) {
    PangoLayout* layout = MakeLayout(d.cr, d.state.font, CString(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    int baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
    g_object_unref(layout);
    LOGFONTW lf = FontOf(d.state.font);
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = h;
    metrics->tmAscent = baseline;
    metrics->tmDescent = h - baseline;
    int em = lf.lfHeight < 0 ? -lf.lfHeight : h;
    metrics->tmInternalLeading = std::max(0, h - em);
    metrics->tmAveCharWidth = (w + 26) / 52;
    metrics->tmMaxCharWidth = metrics->tmAveCharWidth * 2;
    metrics->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    return TRUE;
  });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* d = FindDc(dc);
  GdiObject* b = FindObject(brush);
  if (!d || !b || b->kind != GdiObject::Kind::Brush) return 0;
  if (!b->nullBrush) FillWith(d->cr, *rect, b->colour);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* d = FindDc(dc);
  GdiObject* b = FindObject(brush);
  if (!d || !b || b->nullBrush) return 0;
  const RECT& r = *rect;
  FillWith(d->cr, RECT{r.left, r.top, r.right, r.top + 1}, b->colour);
  FillWith(d->cr, RECT{r.left, r.bottom - 1, r.right, r.bottom}, b->colour);
  FillWith(d->cr, RECT{r.left, r.top, r.left + 1, r.bottom}, b->colour);
  FillWith(d->cr, RECT{r.right - 1, r.top, r.right, r.bottom}, b->colour);
  return 1;
}

namespace {

// Strokes the current path with the context's pen; false for the null pen.
bool StrokeWithPen(Dc& d) {
  GdiObject* p = FindObject(d.state.pen);
  if (!p || p->penStyle == PS_NULL) {
    cairo_new_path(d.cr);
    return false;
  }
  SetColour(d.cr, p->colour);
  cairo_set_line_width(d.cr, p->penWidth);
  if (p->penStyle == PS_DOT || p->penStyle == PS_DASH) {
    double dash = p->penStyle == PS_DOT ? 1.0 : 4.0;
    cairo_set_dash(d.cr, &dash, 1, 0);
  } else {
    cairo_set_dash(d.cr, nullptr, 0, 0);
  }
  cairo_stroke(d.cr);
  return true;
}

double PenOffset(Dc& d) {
  GdiObject* p = FindObject(d.state.pen);
  return (p && p->penWidth % 2 == 0) ? 0.0 : 0.5;
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* d = FindDc(dc);
  if (!d) return FALSE;
  GdiObject* b = FindObject(d->state.brush);
  if (b && !b->nullBrush) FillWith(d->cr, RECT{left, top, right, bottom}, b->colour);
  cairo_rectangle(d->cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
  StrokeWithPen(*d);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* d = FindDc(dc);
  if (!d || right <= left || bottom <= top) return FALSE;
  auto path = [&] {
    cairo_save(d->cr);
    cairo_translate(d->cr, (left + right) / 2.0, (top + bottom) / 2.0);
    cairo_scale(d->cr, (right - left - 1) / 2.0, (bottom - top - 1) / 2.0);
    cairo_arc(d->cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(d->cr);
  };
  GdiObject* b = FindObject(d->state.brush);
  if (b && !b->nullBrush) {
    path();
    SetColour(d->cr, b->colour);
    cairo_fill(d->cr);
  }
  path();
  StrokeWithPen(*d);
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
  return WithDc(dc, [&](Dc& d) {
    if (old) *old = d.pos;
    d.pos = POINT{x, y};
    return TRUE;
  });
}

BOOL LineTo(HDC dc, int x, int y) {
  return WithDc(dc, [&](Dc& d) {
    double o = PenOffset(d);
    cairo_move_to(d.cr, d.pos.x + o, d.pos.y + o);
    cairo_line_to(d.cr, x + o, y + o);
    StrokeWithPen(d);
    d.pos = POINT{x, y};
    return TRUE;
  });
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  if (!rect) return FALSE;
  return WithDc(dc, [&](Dc& d) {
    SetColour(d.cr, RGB(0, 0, 0));
    cairo_set_line_width(d.cr, 1);
    double dash = 1.0;
    cairo_set_dash(d.cr, &dash, 1, 0);
    cairo_rectangle(d.cr, rect->left + 0.5, rect->top + 0.5, rect->right - rect->left - 1, rect->bottom - rect->top - 1);
    cairo_stroke(d.cr);
    cairo_set_dash(d.cr, nullptr, 0, 0);
    return TRUE;
  });
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT) {
  if (!rect) return FALSE;
  return WithDc(dc, [&](Dc& d) {
    bool sunken = (edge & (BDR_SUNKENOUTER | BDR_SUNKENINNER)) != 0;
    COLORREF tl = sunken ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF br = sunken ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_3DDKSHADOW);
    const RECT& r = *rect;
    FillWith(d.cr, RECT{r.left, r.top, r.right, r.top + 1}, tl);
    FillWith(d.cr, RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
    FillWith(d.cr, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    FillWith(d.cr, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
    return TRUE;
  });
}

namespace {
// A pixel of the surface a context draws on, in the context's coordinates.
bool PixelAddress(Dc& d, int x, int y, uint32_t** px) {
  cairo_surface_t* s = d.surface;
  if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  int sx = x + d.base.x + d.state.org.x;
  int sy = y + d.base.y + d.state.org.y;
  if (sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(s) || sy >= cairo_image_surface_get_height(s)) return false;
  cairo_surface_flush(s);
  *px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                    static_cast<size_t>(sy) * static_cast<size_t>(cairo_image_surface_get_stride(s))) +
        sx;
  return true;
}
}  // namespace

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  return WithDc(dc, [&](Dc& d) -> COLORREF {
    uint32_t* px = nullptr;
    if (!PixelAddress(d, x, y, &px)) return CLR_INVALID;
    *px = 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
          (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
    cairo_surface_mark_dirty(d.surface);
    return colour;
  });
}

COLORREF GetPixel(HDC dc, int x, int y) {
  return WithDc(dc, [&](Dc& d) -> COLORREF {
    uint32_t* px = nullptr;
    if (!PixelAddress(d, x, y, &px)) return CLR_INVALID;
    return RGB(static_cast<BYTE>(*px >> 16), static_cast<BYTE>(*px >> 8), static_cast<BYTE>(*px));
  });
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* d = FindDc(dst);
  Dc* s = FindDc(src);
  if (!d || !s) return FALSE;
  cairo_save(d->cr);
  cairo_rectangle(d->cr, x, y, width, height);
  cairo_clip(d->cr);
  cairo_set_source_surface(d->cr, s->surface, x - srcX - s->base.x - s->state.org.x, y - srcY - s->base.y - s->state.org.y);
  cairo_set_operator(d->cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(d->cr);
  cairo_restore(d->cr);
  return TRUE;
}

BOOL DrawImage(HDC dc, HGDIOBJ image, int x, int y, int width, int height, COLORREF blend, bool halfBlend) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Dc* d = FindDc(dc);
  cairo_surface_t* s = SurfaceOf(image);
  if (!d || !s) return FALSE;
  int w = cairo_image_surface_get_width(s);
  int h = cairo_image_surface_get_height(s);
  if (width <= 0) width = w;
  if (height <= 0) height = h;
  cairo_save(d->cr);
  cairo_translate(d->cr, x, y);
  cairo_scale(d->cr, static_cast<double>(width) / w, static_cast<double>(height) / h);
  cairo_set_source_surface(d->cr, s, 0, 0);
  cairo_paint(d->cr);
  if (halfBlend) {
    SetColour(d->cr, blend, 0.5);
    cairo_mask_surface(d->cr, s, 0, 0);
  }
  cairo_restore(d->cr);
  return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH background, UINT) {
  if (background) {
    SIZE size{};
    if (!GetImageSize(icon, &size)) return FALSE;
    RECT r{x, y, x + (width > 0 ? width : size.cx), y + (height > 0 ? height : size.cy)};
    FillRect(dc, &r, background);
  }
  return DrawImage(dc, icon, x, y, width, height, 0, false);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawImage(dc, icon, x, y, 0, 0, 0, false); }

namespace platform {

std::vector<CString> ListFontFamilies() {
  std::vector<CString> names;
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &families, &count);
  for (int i = 0; i < count; ++i) names.push_back(FromUtf8String(pango_font_family_get_name(families[i])));
  g_free(families);
  return names;
}

bool ReadImagePixels(HGDIOBJ image, SIZE* size, std::vector<DWORD>* pixels) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  cairo_surface_t* s = SurfaceOf(image);
  if (!s) return false;
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s);
  int h = cairo_image_surface_get_height(s);
  if (size) *size = SIZE{w, h};
  if (pixels) {
    pixels->resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
      std::memcpy(pixels->data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                  data + static_cast<size_t>(y) * static_cast<size_t>(stride), static_cast<size_t>(w) * 4);
    }
  }
  return true;
}

HICON DecodePngIcon(const void* bytes, size_t size) {
  struct Reader {
    const unsigned char* p;
    size_t left;
  } reader{static_cast<const unsigned char*>(bytes), size};
  if (!bytes || size < 8) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* out, unsigned int length) -> cairo_status_t {
        auto* r = static_cast<Reader*>(closure);
        if (length > r->left) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->p, length);
        r->p += length;
        r->left -= length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* argb =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    s = argb;
  }
  return static_cast<HICON>(NewImage(GdiObject::Kind::Icon, s));
}

std::string EncodePng(HGDIOBJ image) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  cairo_surface_t* s = SurfaceOf(image);
  std::string out;
  if (!s) return out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  return out;
}

namespace detail {

void SetPaintTarget(const PaintTarget* target) { t_paintTarget = target; }
const PaintTarget* GetPaintTarget() { return t_paintTarget; }

void EraseBackground(HWND hwnd, HDC dc, int colourIndex) {
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, GetSysColorBrush(colourIndex));
}

LRESULT DefaultControlColor(UINT message, HDC dc) {
  bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  int back = field ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(back));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

}  // namespace detail

}  // namespace platform
