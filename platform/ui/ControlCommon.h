// What the built-in controls share: notifying the parent, asking it for
// colours, painting helpers and the registration of their window classes.
// Internal to the window layer.
#pragma once

#include <algorithm>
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
