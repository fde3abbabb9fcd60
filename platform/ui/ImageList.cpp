// Image lists.
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/ui/Dc.h"

namespace {

struct ImageListData {
  int cx = 16;
  int cy = 16;
  UINT flags = 0;
  std::vector<HICON> images;
  ~ImageListData() {
    for (HICON i : images) DestroyIcon(i);
  }
};

std::mutex g_lock;
std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListData>>& Lists() {
  static auto* lists = new std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListData>>;
  return *lists;
}
std::uintptr_t g_next = 0x60000000;

ImageListData* Find(HIMAGELIST list) {
  auto it = Lists().find(list);
  return it == Lists().end() ? nullptr : it->second.get();
}

// A cx by cy image from part of a pixel array (0xAARRGGBB, premultiplied).
HICON Tile(const std::vector<DWORD>& pixels, int width, int height, int left, int cx, int cy, bool masked,
           COLORREF mask) {
  std::vector<DWORD> out(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0);
  DWORD maskPixel = 0xFF000000u | (static_cast<DWORD>(GetRValue(mask)) << 16) | (static_cast<DWORD>(GetGValue(mask)) << 8) |
                    GetBValue(mask);
  for (int y = 0; y < cy && y < height; ++y) {
    for (int x = 0; x < cx && left + x < width; ++x) {
      DWORD p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(left + x)];
      out[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] = (masked && p == maskPixel) ? 0 : p;
    }
  }
  HBITMAP b = CreateBitmap(cx, cy, 1, 32, out.data());
  ICONINFO info;
  info.hbmColor = b;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(b);
  return icon;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  std::lock_guard<std::mutex> hold(g_lock);
  auto list = reinterpret_cast<HIMAGELIST>(g_next += 8);
  auto data = std::make_unique<ImageListData>();
  data->cx = cx;
  data->cy = cy;
  data->flags = flags;
  Lists().emplace(list, std::move(data));
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  std::lock_guard<std::mutex> hold(g_lock);
  return Lists().erase(list) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  std::lock_guard<std::mutex> hold(g_lock);
  ImageListData* d = Find(list);
  return d ? static_cast<int>(d->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  std::lock_guard<std::mutex> hold(g_lock);
  ImageListData* d = Find(list);
  if (!d) return FALSE;
  if (cx) *cx = d->cx;
  if (cy) *cy = d->cy;
  return TRUE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask) {
  SIZE size{};
  std::vector<DWORD> pixels;
  if (!platform::ReadImagePixels(bitmap, &size, &pixels)) return -1;
  std::lock_guard<std::mutex> hold(g_lock);
  ImageListData* d = Find(list);
  if (!d) return -1;
  int first = static_cast<int>(d->images.size());
  int tiles = std::max(1, static_cast<int>(size.cx) / d->cx);
  bool masked = (d->flags & ILC_MASK) && mask != CLR_NONE;
  for (int t = 0; t < tiles; ++t) {
    d->images.push_back(Tile(pixels, size.cx, size.cy, t * d->cx, d->cx, d->cy, masked, mask));
  }
  return first;
}

int ImageList_Add(HIMAGELIST list, HBITMAP bitmap, HBITMAP) { return ImageList_AddMasked(list, bitmap, CLR_NONE); }

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  int cx = 0;
  int cy = 0;
  if (!ImageList_GetIconSize(list, &cx, &cy) || !icon) return -1;
  // Scale the icon to the list's size by drawing it into a new image.
  HBITMAP b = CreateBitmap(cx, cy, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  DrawImage(dc, icon, 0, 0, cx, cy, 0, false);
  SelectObject(dc, old);
  DeleteDC(dc);
  ICONINFO info;
  info.hbmColor = b;
  HICON scaled = CreateIconIndirect(&info);
  DeleteObject(b);
  std::lock_guard<std::mutex> hold(g_lock);
  ImageListData* d = Find(list);
  if (!d || !scaled) return -1;
  if (index < 0) {
    d->images.push_back(scaled);
    return static_cast<int>(d->images.size()) - 1;
  }
  if (index >= static_cast<int>(d->images.size())) {
    DestroyIcon(scaled);
    return -1;
  }
  DestroyIcon(d->images[static_cast<size_t>(index)]);
  d->images[static_cast<size_t>(index)] = scaled;
  return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  std::lock_guard<std::mutex> hold(g_lock);
  ImageListData* d = Find(list);
  if (!d) return FALSE;
  if (index == -1) {
    for (HICON i : d->images) DestroyIcon(i);
    d->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  DestroyIcon(d->images[static_cast<size_t>(index)]);
  d->images.erase(d->images.begin() + index);
  return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
  std::lock_guard<std::mutex> hold(g_lock);
  ImageListData* d = Find(list);
  if (!d || index < 0 || index >= static_cast<int>(d->images.size())) return nullptr;
  return CopyIcon(d->images[static_cast<size_t>(index)]);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  HICON image;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    ImageListData* d = Find(list);
    if (!d || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
    image = d->images[static_cast<size_t>(index)];
  }
  return DrawImage(dc, image, x, y, 0, 0, GetSysColor(COLOR_HIGHLIGHT), (style & ILD_BLEND50) != 0);
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return TRUE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  return bitmap ? ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(*bitmap), mask) : -1;
}

int CImageList::Add(CBitmap* bitmap, CBitmap*) {
  return bitmap ? ImageList_Add(m_hImageList, static_cast<HBITMAP>(*bitmap), nullptr) : -1;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT p, UINT style) {
  return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, p.x, p.y, style) : FALSE;
}
