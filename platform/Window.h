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
  WindowProc proc;        // may be empty: messages then return 0
};

// Creates a window and sends it WM_CREATE. The window belongs to the calling thread.
HWND CreateWindowHandle(const WindowCreateParams& params);

// Replaces a window's procedure; returns the old one. Used to subclass controls.
WindowProc SetWindowProc(HWND hwnd, WindowProc proc);

// Identifier of the calling thread, as GetWindowThreadProcessId reports it.
DWORD CurrentThreadId();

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
