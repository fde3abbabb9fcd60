// What the tests of dialogs and controls share: the test's own dialog
// templates, a dialog run while a check looks at it, its controls read as a
// user sees them, a parent window for a control made on its own, and pictures
// of a dialog (written to a temporary folder and, when QUARNELLE_KEEP_PICTURES
// names a folder, there too, for a person to look at) with what they show
// inside a control's rectangle.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Render.h"
#include "platform/ui/Wnd.h"
#include "tests/support/TestSupport.h"

namespace dialog_test {

// Registers dialog templates written as text; the test fails when they do not
// parse.
inline void AddTemplates(const char* text) {
  std::string error;
  ASSERT_TRUE(platform::AddDialogResources(text, &error)) << error;
}

// Runs the dialog with a script that only looks at it; the driver closes it
// afterwards. The dialog's result.
template <class Dialog>
INT_PTR InspectOpen(Dialog& dialog, const std::function<void(HWND)>& check) {
  platform::ScriptedDialogDriver driver;
  driver.Inspect(check);
  return dialog.DoModal();
}

// The controls of a dialog by their ids.
inline CString Text(HWND dialog, int id) { return GetWindowTextString(GetDlgItem(dialog, id)); }
inline bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
inline bool Checked(HWND dialog, int id) {
  return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A list box's items.
inline int ListCount(HWND dialog, int id) {
  return static_cast<int>(SendMessageW(GetDlgItem(dialog, id), LB_GETCOUNT, 0, 0));
}
inline CString ListText(HWND dialog, int id, int index) {
  HWND list = GetDlgItem(dialog, id);
  LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return CString();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');  // with room for the terminator
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.c_str());
}

// A combo box's items and its chosen one ("" for none).
inline CString ComboText(HWND combo, int index) {
  auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return CString();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.c_str());
}
inline std::vector<CString> ComboItems(HWND combo) {
  std::vector<CString> items;
  auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) items.push_back(ComboText(combo, i));
  return items;
}
inline CString ComboSelection(HWND combo) {
  auto sel = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return sel < 0 ? CString() : ComboText(combo, static_cast<int>(sel));
}

// Where a child window lies in its parent's client area.
inline CRect RectIn(HWND parent, HWND child) {
  CRect r;
  ::GetWindowRect(child, &r);
  ::ScreenToClient(parent, reinterpret_cast<POINT*>(&r.left));
  ::ScreenToClient(parent, reinterpret_cast<POINT*>(&r.right));
  return r;
}

// A visible top-level window for controls created on their own.
struct Host {
  CWnd parent;
  explicit Host(CRect rect = CRect(0, 0, 400, 300), DWORD style = WS_POPUP | WS_VISIBLE) {
    parent.CreateEx(0, nullptr, u"", style, rect, nullptr, 0);
  }
  ~Host() { parent.DestroyWindow(); }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
};

// A picture of the dialog and everything it shows, saved under the name.
inline std::unique_ptr<platform::WindowImage> Take(HWND dialog, const testing_support::TempDir& dir,
                                                   const std::string& name) {
  auto image = platform::RenderWindow(dialog);
  if (!image) return image;
  EXPECT_TRUE(image->SavePng((dir / name).string()));
  EXPECT_GT(testing_support::ReadBytes(dir / name).size(), 2000u);
  if (const char* keep = std::getenv("QUARNELLE_KEEP_PICTURES"); keep && *keep) {
    image->SavePng((std::filesystem::path(keep) / name).string());
  }
  return image;
}

// The rectangle of a window in the picture of the dialog (a pop-up the
// dialog owns, such as an open drop-down list, included).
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
// Text inside a control of the dialog.
inline int TextIn(const platform::WindowImage& image, HWND dialog, int id) {
  return CountText(image, ControlRect(image, dialog, GetDlgItem(dialog, id)));
}
// Text in the title bar: the dialog's caption.
inline int TitleText(const platform::WindowImage& image) {
  return CountText(image, RECT{0, 0, image.Width() - 30, 26});
}

}  // namespace dialog_test
