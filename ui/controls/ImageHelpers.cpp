// Image helpers.
#include "ui/controls/ImageHelpers.h"

#include <string_view>

#include "foundation/text/Encoding.h"
#include "foundation/text/UrlEncoding.h"
#include "platform/SystemError.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

namespace {
constexpr DWORD kErrorFunctionFailed = 1627;  // ERROR_FUNCTION_FAILED
}  // namespace

Gdiplus::Bitmap* LoadPngResource(UINT id) {
  std::string_view bytes;
  if (!platform::FindResourceBytes(u"PNG", id, &bytes)) return nullptr;
  auto* bitmap = new Gdiplus::Bitmap(bytes.data(), bytes.size());
  if (bitmap->GetLastStatus() != Gdiplus::Ok) {
    delete bitmap;
    SetLastError(kErrorFunctionFailed);
    return nullptr;
  }
  return bitmap;
}

bool LoadHtmlResourceText(UINT id, CString& text) {
  std::string_view bytes;
  if (!platform::FindResourceBytes(platform::ResourceTypeName(RT_HTML), id, &bytes)) return false;
  text = Utf8ToCString(CStringA(bytes));
  return true;
}

CString GetHtmlResourceText(UINT id) {
  CString text;
  LoadHtmlResourceText(id, text);
  return text;
}

CString GetImageFileUrl(const CString& baseFolder, const CString& fileName) {
  CString path = baseFolder + u"\\images\\" + fileName;
  path.Replace(u'\\', u'/');
  CString url = u"file:///" + UrlEncode(path, true);
  url.Replace(u"%2F", u"/");
  url.Replace(u"%3A", u":");
  url.Replace(u"+", u"%20");
  return url;
}

HBITMAP CreateMenuBitmapFromIcon(UINT iconId, CWnd* window) {
  HICON icon = platform::LoadIconResource(iconId);
  HWND hwnd = window ? window->m_hWnd : nullptr;
  HDC screen = GetDC(hwnd);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(hwnd, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, 16, 16};
  FillRect(memory, &all, GetSysColorBrush(COLOR_MENU));
  if (icon) DrawIconEx(memory, 0, 0, icon, 16, 16, 0, GetSysColorBrush(COLOR_MENU), DI_NORMAL);
  SelectObject(memory, old);
  DeleteDC(memory);
  if (icon) DestroyIcon(icon);
  return bitmap;
}
