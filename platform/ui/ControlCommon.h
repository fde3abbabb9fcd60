// What the built-in controls share: notifying the parent, asking it for
// colours, painting helpers and the registration of their window classes.
// Internal to the window layer.
#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Input.h"

namespace platform::controls {

// The id of the check-state messages of list boxes (check list boxes keep a
// check per item inside the list box); registered by name.
UINT ListBoxGetCheckMessage();
UINT ListBoxSetCheckMessage();

// WM_COMMAND with the control's id and the code, to its parent.
void NotifyParent(HWND hwnd, UINT code);
// WM_NOTIFY to the parent; fills the header's sender fields.
LRESULT NotifyParent(HWND hwnd, NMHDR* header, UINT code);

// Asks the parent (or the given window) for the control's colours; the
// context then holds them and the brush to fill with is returned.
HBRUSH RequestColours(HWND hwnd, HDC dc, UINT message);

// The window's font selected into the context.
void SelectWindowFont(HWND hwnd, HDC dc);
// The height of a line of text in the window's font.
int LineHeight(HWND hwnd);
int TextWidth(HWND hwnd, const CString& text);

// Whether the window and every parent is enabled.
bool IsEnabledChain(HWND hwnd);
DWORD StyleOf(HWND hwnd);

// Sends the owner-draw request of one item to the parent.
void SendDrawItem(HWND notifyTo, HWND control, HDC dc, UINT type, UINT item, UINT action, UINT state, RECT rect,
                  ULONG_PTR data);

// A sunken one-pixel frame as the edit fields and lists have.
void DrawFieldFrame(HDC dc, const RECT& r);
// The drop-down arrow of a combo box.
void DrawArrowButton(HDC dc, const RECT& r, bool enabled);
void DrawCheckMark(HDC dc, const RECT& box, int state, bool enabled);

// The items of list boxes and combo boxes: a text and item data each.
enum class ItemQuery { Text, TextLength, Data, SetData };

// Answers the text and item-data messages of item w (LB_GETTEXT, CB_GETLBTEXT
// and the like); -1 (LB_ERR, CB_ERR) for no such item, 0 after setting data.
// A text goes to the caller's buffer at l, which holds the item's length.
template <typename Item>
LRESULT QueryItem(std::vector<Item>& items, ItemQuery query, WPARAM w, LPARAM l) {
  if (w >= items.size()) return -1;
  Item& item = items[w];
  switch (query) {
    case ItemQuery::Text:
      return l ? CopyTextToBuffer(item.text, reinterpret_cast<char16_t*>(l), INT_MAX) : -1;
    case ItemQuery::TextLength:
      return item.text.GetLength();
    case ItemQuery::Data:
      return static_cast<LRESULT>(item.data);
    case ItemQuery::SetData:
      item.data = static_cast<ULONG_PTR>(l);
      return 0;
  }
  return -1;
}

// The first item after start (-1: from the top, going on from the top after
// the last) whose text equals the text, or begins with it, ignoring case; -1
// when none does.
template <typename Item>
int FindItem(const std::vector<Item>& items, int start, const CString& text, bool exact) {
  int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const CString& t = items[static_cast<size_t>(i)].text;
    bool match = exact ? t.CompareNoCase(text) == 0
                       : (t.GetLength() >= text.GetLength() && t.Left(text.GetLength()).CompareNoCase(text) == 0);
    if (match) return i;
  }
  return -1;
}

// Where a new item goes: an added item of a sorted control after the items
// that do not sort after it, an added one at the end, an inserted one at its
// position (the end for -1); -1 for an insertion past the end.
template <typename Item>
int ItemInsertPosition(const std::vector<Item>& items, int at, const CString& text, bool add, bool sorted) {
  int n = static_cast<int>(items.size());
  if (add && sorted) {
    at = 0;
    while (at < n && items[static_cast<size_t>(at)].text.CompareNoCase(text) <= 0) ++at;
    return at;
  }
  if (at < 0 || at > n) return !add && at > n ? -1 : n;
  return at;
}

// Registers every built-in control class (once).
void RegisterButton();
void RegisterStatic();
void RegisterEdit();
void RegisterComboBox();
void RegisterListBox();
void RegisterListView();
void RegisterTreeView();
void RegisterDialogClass();
void RegisterBrowser();
void RegisterUpDown();

// Makes a window class whose windows each get a fresh State object; the
// State's Handle(HWND, UINT, WPARAM, LPARAM) is the window procedure.
template <typename State>
void RegisterStateful(const CString& name, int background) {
  WindowClass cls;
  cls.background = background;
  cls.makeProc = [] {
    auto state = std::make_shared<State>();
    return WindowProc([state](HWND h, UINT m, WPARAM w, LPARAM l) { return state->Handle(h, m, w, l); });
  };
  RegisterWindowClass(name, std::move(cls));
}

}  // namespace platform::controls

namespace platform::detail {
void EnsureStandardControls();
}  // namespace platform::detail
