// Pictures of windows: a window and everything visible in it (children in
// their Z order, and the pop-ups it owns, such as an open drop-down list)
// painted by their own WM_PAINT into one image, with a title bar above a
// top-level window that has a caption. Used to look at a dialog and by a
// presentation that shows windows as images.
#pragma once

#include <memory>
#include <string>

#include "platform/WinTypes.h"

namespace platform {

class WindowImage {
 public:
  ~WindowImage();
  WindowImage(const WindowImage&) = delete;
  WindowImage& operator=(const WindowImage&) = delete;

  int Width() const;
  int Height() const;
  // The colour at a point of the picture; 0 outside it.
  COLORREF Pixel(int x, int y) const;
  // Where the window's client area starts in the picture (below the title bar).
  POINT ClientOrigin() const { return m_client; }
  bool SavePng(const std::string& path) const;

 private:
  friend std::unique_ptr<WindowImage> RenderWindow(HWND);
  WindowImage() = default;
  void* m_surface = nullptr;  // cairo_surface_t*
  POINT m_client{};
};

// Must run on the window's thread. Null for a window that is gone.
std::unique_ptr<WindowImage> RenderWindow(HWND hwnd);
bool SaveWindowPng(HWND hwnd, const std::string& path);

}  // namespace platform
