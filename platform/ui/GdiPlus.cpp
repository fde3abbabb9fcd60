// The GDI+ bitmap over the drawing layer's images.
#include "platform/ui/GdiPlus.h"

namespace Gdiplus {

Bitmap::Bitmap(const void* pngBytes, size_t size) : m_image(platform::DecodePngIcon(pngBytes, size)) {}

Bitmap::~Bitmap() {
  if (m_image) DestroyIcon(m_image);
}

UINT Bitmap::GetWidth() const {
  SIZE s{};
  return GetImageSize(m_image, &s) ? static_cast<UINT>(s.cx) : 0;
}

UINT Bitmap::GetHeight() const {
  SIZE s{};
  return GetImageSize(m_image, &s) ? static_cast<UINT>(s.cy) : 0;
}

Status Bitmap::GetHICON(HICON* icon) const {
  if (!icon || !m_image) return InvalidParameter;
  *icon = CopyIcon(m_image);
  return *icon ? Ok : GenericError;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* bitmap) const {
  if (!bitmap || !m_image) return InvalidParameter;
  SIZE s{};
  GetImageSize(m_image, &s);
  HBITMAP b = CreateBitmap(s.cx, s.cy, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  DWORD c = background.GetValue();
  HBRUSH brush = CreateSolidBrush(RGB(static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c)));
  RECT r{0, 0, s.cx, s.cy};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  DrawImage(dc, m_image, 0, 0, 0, 0, 0, false);
  SelectObject(dc, old);
  DeleteDC(dc);
  *bitmap = b;
  return Ok;
}

}  // namespace Gdiplus
