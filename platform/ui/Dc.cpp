// The framework's drawing classes.
#include "platform/ui/Dc.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

namespace {

// Wrappers of handles the caller does not own: one per handle, kept for the
// life of the process (the framework frees them when idle; handles are few).
template <typename Wrapper, typename Handle>
Wrapper* TemporaryWrapper(Handle h) {
  if (!h) return nullptr;
  static std::mutex lock;
  static auto* wrappers = new std::unordered_map<void*, std::unique_ptr<Wrapper>>;
  std::lock_guard<std::mutex> hold(lock);
  auto& slot = (*wrappers)[h];
  if (!slot) {
    slot = std::make_unique<Wrapper>();
    slot->m_hObject = h;
  }
  return slot.get();
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  DeleteObject();
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(std::exchange(m_hObject, nullptr));
}

CFont* CFont::FromHandle(HFONT font) {
  // A temporary wrapper must never delete the font it wraps.
  struct Borrowed : CFont {
    ~Borrowed() override { Detach(); }
  };
  return TemporaryWrapper<Borrowed>(font);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) { return Attach(CreateFontIndirectW(font)); }

BOOL CFont::CreatePointFont(int pointSizeTenths, const CString& face, CDC*) {
  LOGFONTW lf;
  lf.lfHeight = -static_cast<LONG>(std::lround(pointSizeTenths * 96.0 / 720.0));
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; i < face.GetLength() && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirect(&lf);
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
  struct Borrowed : CBrush {
    ~Borrowed() override { Detach(); }
  };
  return TemporaryWrapper<Borrowed>(brush);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
  struct Borrowed : CBitmap {
    ~Borrowed() override { Detach(); }
  };
  return TemporaryWrapper<Borrowed>(bitmap);
}

BOOL CBitmap::LoadBitmap(UINT id) { return Attach(platform::LoadBitmapResource(id)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(m_hDC);
}

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  struct Borrowed : CDC {
    ~Borrowed() override { m_hDC = nullptr; }
  };
  static std::mutex lock;
  static auto* wrappers = new std::unordered_map<HDC, std::unique_ptr<Borrowed>>;
  std::lock_guard<std::mutex> hold(lock);
  auto& slot = (*wrappers)[dc];
  if (!slot) slot = std::make_unique<Borrowed>();
  slot->m_hDC = dc;
  return slot.get();
}

BOOL CDC::Attach(HDC dc) {
  if (!dc) return FALSE;
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach() { return std::exchange(m_hDC, nullptr); }

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(std::exchange(m_hDC, nullptr));
}

CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CPen* CDC::SelectObject(CPen* pen) {
  HGDIOBJ old = ::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr);
  struct Borrowed : CPen {
    ~Borrowed() override { Detach(); }
  };
  return old ? TemporaryWrapper<Borrowed>(old) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

CSize CDC::GetTextExtent(const CString& text) const {
  SIZE s{};
  GetTextExtentPoint32W(m_hDC, text, &s);
  return CSize(s);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour) {
  if (!rect) return;
  ::SetBkColor(m_hDC, colour);
  HBRUSH b = ::CreateSolidBrush(colour);
  ::FillRect(m_hDC, rect, b);
  ::DeleteObject(b);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, colour);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!rect) return;
  const RECT& r = *rect;
  COLORREF bk = GetBkColor();
  FillSolidRect(r.left, r.top, r.right - r.left - 1, 1, topLeft);
  FillSolidRect(r.left, r.top, 1, r.bottom - r.top - 1, topLeft);
  FillSolidRect(r.right - 1, r.top, 1, r.bottom - r.top, bottomRight);
  FillSolidRect(r.left, r.bottom - 1, r.right - r.left, 1, bottomRight);
  SetBkColor(bk);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  ::ReleaseDC(m_hWnd, m_hDC);
  m_hDC = nullptr;
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
  ::ReleaseDC(m_hWnd, m_hDC);
  m_hDC = nullptr;
}
