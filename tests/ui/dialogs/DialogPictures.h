// Pictures of dialogs in the tests: written to a temporary folder (and, when
// QUARNELLE_KEEP_PICTURES names a folder, there too, for a person to look at),
// with helpers that find what a picture shows inside a control's rectangle.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/Render.h"
#include "platform/ui/Wnd.h"
#include "tests/support/TestSupport.h"

namespace dialog_pictures {

inline std::unique_ptr<platform::WindowImage> Take(HWND dialog, const testing_support::TempDir& dir, const std::string& name) {
  auto image = platform::RenderWindow(dialog);
  if (!image) return image;
  EXPECT_TRUE(image->SavePng((dir / name).string()));
  EXPECT_GT(testing_support::ReadBytes(dir / name).size(), 2000u);
  if (const char* keep = std::getenv("QUARNELLE_KEEP_PICTURES"); keep && *keep) {
    image->SavePng((std::filesystem::path(keep) / name).string());
  }
  return image;
}

// The rectangle of a control in the picture.
inline RECT ControlRect(const platform::WindowImage& image, HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT origin{};
  ClientToScreen(dialog, &origin);
  POINT c = image.ClientOrigin();
  OffsetRect(&r, c.x - origin.x, c.y - origin.y);
  return r;
}

// How many pixels of the rectangle are close to the colour.
inline int CountColour(const platform::WindowImage& image, RECT r, COLORREF colour, int tolerance = 40) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      COLORREF p = image.Pixel(x, y);
      if (std::abs(GetRValue(p) - GetRValue(colour)) <= tolerance && std::abs(GetGValue(p) - GetGValue(colour)) <= tolerance &&
          std::abs(GetBValue(p) - GetBValue(colour)) <= tolerance) {
        ++n;
      }
    }
  }
  return n;
}

// Dark pixels: text drawn in the rectangle.
inline int CountText(const platform::WindowImage& image, RECT r) { return CountColour(image, r, RGB(0, 0, 0), 90); }

}  // namespace dialog_pictures
