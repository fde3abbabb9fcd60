// Windows without a screen: handles with parents, owners, ids, styles, text,
// positions, visibility and a window procedure, and the Win32 calls the program
// makes on them. The framework classes (CWnd and its family) are built on these.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;
// Messages registered by name take numbers from this range on.
constexpr UINT kFirstRegisteredMessage = 0xC000;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos.
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// GetWindow.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Get/SetWindowLong.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_ID = -12;
constexpr int GWLP_USERDATA = -21;
constexpr int GWLP_HWNDPARENT = -8;  // the owner of a top-level window

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition{};
  POINT ptMaxPosition{};
  RECT rcNormalPosition{};
};

namespace platform {

using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct WindowCreateParams {
  CString className;
  CString text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};          // in the parent's client coordinates; screen coordinates for a top-level window
  HWND parent = nullptr;  // for a child window (WS_CHILD)
  HWND owner = nullptr;   // for a top-level window
  int id = 0;             // control id of a child window
  WindowProc proc;        // may be empty: the class's procedure, else DefWindowProcW
  // Called with the new handle before the window gets any message, so that a
  // window object can take the window's messages from the first one on.
  std::function<void(HWND)> onCreating;
};

// Creates a window and sends it WM_CREATE. The window belongs to the calling
// thread. Without a procedure of its own the window takes the procedure of its
// registered class (a control), else DefWindowProcW.
HWND CreateWindowHandle(const WindowCreateParams& params);

// A window class: a procedure made for each new window of the class (it keeps
// that window's state, as a control keeps its items) and the colour its
// background is erased with (-1: not erased; else a system colour index).
struct WindowClass {
  std::function<WindowProc()> makeProc;
  int background = -1;
};
// Class names compare without regard to case, as Win32 does.
void RegisterWindowClass(const CString& name, WindowClass windowClass);
bool IsWindowClassRegistered(const CString& name);
// The system colour index a window's background is erased with, or -1.
int ClassBackground(HWND hwnd);

// Named values kept with a window (the program's window properties); 0 when unset.
void SetWindowProp(HWND hwnd, const char* name, LONG_PTR value);
LONG_PTR GetWindowProp(HWND hwnd, const char* name);
LONG_PTR RemoveWindowProp(HWND hwnd, const char* name);

// Replaces a window's procedure; returns the old one. Used to subclass controls.
WindowProc SetWindowProc(HWND hwnd, WindowProc proc);

// Identifier of the calling thread, as GetWindowThreadProcessId reports it.
DWORD CurrentThreadId();

// Hands a text to a caller's buffer of size units the way window messages
// do: cut to size - 1 units and terminated. Returns the units copied; 0 for
// no buffer.
int CopyTextToBuffer(const CString& text, char16_t* out, int size);

}  // namespace platform

BOOL IsWindow(HWND hwnd);
// Sends WM_DESTROY to the window, destroys its children and the windows it owns,
// sends WM_NCDESTROY and frees the handle.
BOOL DestroyWindow(HWND hwnd);

// The parent of a child window; the owner of a top-level window.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);

CString GetWindowTextString(HWND hwnd);
int GetWindowTextLengthW(HWND hwnd);
BOOL SetWindowTextW(HWND hwnd, const CString& text);

// Positions: a child window's rectangle is kept in its parent's client
// coordinates; the client area is the whole window (there is no frame).
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // origin 0,0
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);

// Visibility and enabling. A window is visible when it and all its parents
// have WS_VISIBLE.
BOOL ShowWindow(HWND hwnd, int cmdShow);  // previous visibility
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // true when the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);

// Top-level windows of the process in Z order (topmost first), and the
// children of a window (and theirs) in Z order.
BOOL EnumWindows(const std::function<BOOL(HWND)>& callback);
BOOL EnumChildWindows(HWND parent, const std::function<BOOL(HWND)>& callback);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// The default handling of a message: stores and reports the window text and
// font, erases the background with the class colour, closes on WM_CLOSE.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

CString GetClassNameString(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
// GA_PARENT (1), GA_ROOT (2) or GA_ROOTOWNER (3).
HWND GetAncestor(HWND hwnd, UINT flags);
BOOL IsZoomed(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// Keyboard focus and mouse capture of the calling thread's windows. Moving the
// focus sends WM_KILLFOCUS to the old and WM_SETFOCUS to the new window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

// The deepest visible window at a screen point. Group boxes and static texts
// without SS_NOTIFY let the point through to what lies under them, as they do
// on Windows.
HWND WindowFromPoint(POINT screenPoint);
// The direct child at a point in the parent's client coordinates (hidden ones
// included), the parent itself when no child is there, none outside it.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

// Invalidation: nothing is painted here; the window's observers are told that it
// needs repainting and a renderer or presentation paints it when it looks.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags);
// Whether the window was invalidated since it was last painted.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);

// Messages registered by name share one number space, whichever call registers
// them; names compare without regard to case. 0 for an empty name.
UINT RegisterWindowMessageW(const CString& name);
UINT RegisterClipboardFormatW(const CString& name);

// SendMessageW, PostMessageW and the message loop are in MessageQueue.h.
#include "platform/MessageQueue.h"

namespace platform::detail {
// Calls the window's procedure on the calling thread; 0 for a window that is gone.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The thread a window belongs to; 0 for a window that is gone.
DWORD WindowThread(HWND hwnd);
// Makes the calling thread's message queue, as creating a window does.
void EnsureThreadQueue();
}  // namespace platform::detail
