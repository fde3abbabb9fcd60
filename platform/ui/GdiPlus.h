// The image class of GDI+ as the program uses it: a bitmap decoded from PNG
// bytes, its size and its conversions to an icon or a bitmap handle.
#pragma once

#include <cstddef>

#include "platform/ui/Gdi.h"

namespace Gdiplus {

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2 };

class Color {
 public:
  Color() = default;
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb((DWORD{a} << 24) | (DWORD{r} << 16) | (DWORD{g} << 8) | b) {}
  DWORD GetValue() const { return m_argb; }

 private:
  DWORD m_argb = 0xFF000000;
};

class Bitmap {
 public:
  // Decodes PNG bytes; GetLastStatus tells whether it worked.
  Bitmap(const void* pngBytes, size_t size);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  Status GetLastStatus() const { return m_image ? Ok : GenericError; }
  UINT GetWidth() const;
  UINT GetHeight() const;
  // New handles owned by the caller.
  Status GetHICON(HICON* icon) const;
  Status GetHBITMAP(const Color& background, HBITMAP* bitmap) const;

 private:
  HICON m_image = nullptr;
};

}  // namespace Gdiplus
