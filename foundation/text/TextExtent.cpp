// The size of a text in a window's font.
#include "foundation/text/TextExtent.h"

#include "platform/ui/Dc.h"

CSize GetTextExtent(CWnd* window, const CString& text) {
  if (!window || !::IsWindow(window->m_hWnd)) return CSize(0, 0);
  CClientDC dc(window);
  auto font = reinterpret_cast<HGDIOBJ>(window->SendMessage(WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
  CSize size = dc.GetTextExtent(text);
  if (old) dc.SelectObject(old);
  return size;
}
