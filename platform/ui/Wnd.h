// CWnd, the framework's window object, and its message maps: a window object
// receives the messages of its window, offers each to the entries of its class's
// message map (the most derived class first), passes notifications of child
// controls back to the control objects (reflection) and leaves everything else
// to the procedure below it (the control's own or DefWindowProcW).
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it as
//
//   const platform::MessageMap* CMyDlg::GetThisMessageMap() {
//     using T = CMyDlg;
//     static const platform::MessageMap map{CDialog::GetThisMessageMap(), {
//         platform::on::Command(IDOK, &T::OnOK),
//         platform::on::Control(CBN_SELCHANGE, 2084, &T::OnSelChange),
//         platform::on::Timer(&T::OnTimer),
//     }};
//     return &map;
//   }
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/WinUser.h"

class CWnd;
class CDataExchange;

namespace platform {

struct MessageMapEntry {
  enum class Kind {
    Message,         // a message (or a range of messages) sent to the window
    Registered,      // a message registered by name; its number is read at dispatch
    Command,         // WM_COMMAND from a menu, an accelerator or a BN_CLICKED, by id range
    Control,         // WM_COMMAND with a notification code from a control, by id range
    Notify,          // WM_NOTIFY with a code from a control, by id range
    ReflectCommand,  // a control's own WM_COMMAND notification, reflected back to it
    ReflectNotify,   // a control's own WM_NOTIFY, reflected back to it
    ReflectMessage,  // WM_DRAWITEM, WM_CTLCOLOR* and the like, reflected to the control
  };
  Kind kind = Kind::Message;
  UINT first = 0;  // message or control id
  UINT last = 0;
  UINT code = 0;
  const UINT* registered = nullptr;
  // Returns whether the entry handled the message; writes the result.
  std::function<bool(CWnd*, WPARAM, LPARAM, LRESULT*)> call;
};

struct MessageMap {
  const MessageMap* base = nullptr;
  std::vector<MessageMapEntry> entries;
};

}  // namespace platform

#define DECLARE_MESSAGE_MAP()                                   \
 public:                                                        \
  static const platform::MessageMap* GetThisMessageMap();       \
  const platform::MessageMap* GetMessageMap() const override { \
    return GetThisMessageMap();                                 \
  }

class CWnd {
 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

  // The object of a window: its own when it has one, else a plain wrapper.
  // When its window is destroyed a plain wrapper loses its handle but stays
  // usable until the destroying thread is next idle (DeleteTempMap), so code
  // that destroys a window through its wrapper may still look at the wrapper.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);
  // Frees the plain wrappers whose windows this thread destroyed; message
  // loops call it when their queue is empty.
  static void DeleteTempMap();

  // Attach gives the object the handle without its messages; SubclassWindow
  // puts the object's procedure in front of the window's own.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  virtual BOOL Create(const char16_t* className, const char16_t* windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id);
  virtual BOOL CreateEx(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style,
                        const RECT& rect, CWnd* parentOrOwner, UINT id);
  virtual BOOL DestroyWindow();

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // The default handling of the message being handled now.
  LRESULT Default();
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Commands by id and notification code (0 for menus, accelerators and clicks).
  virtual BOOL OnCmdMsg(UINT id, int code);
  // A notification of this control that its parent passed back to it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Before a message of this window or a descendant is dispatched by a message
  // loop; true consumes it.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();
  virtual void DoDataExchange(CDataExchange* dx);
  // Runs the data exchange; false when a field was refused.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // Owner drawing of a control, called through reflection.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item);

  static const platform::MessageMap* GetThisMessageMap();
  virtual const platform::MessageMap* GetMessageMap() const;

  // Text and style.
  void SetWindowText(const CString& text);
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id);
  CString GetClassName() const { return GetClassNameString(m_hWnd); }

  // Relatives.
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  CWnd* SetParent(CWnd* parent);
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetWindow(UINT cmd) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  BOOL IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

  // Geometry.
  void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
  void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
  void ScreenToClient(POINT* p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(RECT* r) const;
  void ClientToScreen(POINT* p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(RECT* r) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void CenterWindow(CWnd* alternateOwner = nullptr);
  BOOL GetWindowPlacement(WINDOWPLACEMENT* p) const { return ::GetWindowPlacement(m_hWnd, p); }
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* p) { return ::SetWindowPlacement(m_hWnd, p); }
  BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }

  // State.
  BOOL ShowWindow(int cmdShow) { return ::ShowWindow(m_hWnd, cmdShow); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(const RECT* rect = nullptr, void* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, rect, region, flags);
  }
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL big);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* timerProc = nullptr) {
    return ::SetTimer(m_hWnd, id, elapse, timerProc);
  }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  // Scroll bars of the window itself.
  BOOL SetScrollInfo(int bar, const SCROLLINFO* info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const;
  void ShowScrollBar(UINT bar, BOOL show = TRUE);
  void ScrollWindow(int dx, int dy, const RECT* scroll = nullptr, const RECT* clip = nullptr);

  // Dialog items.
  void SetDlgItemText(int id, const CString& text);
  int GetDlgItemText(int id, CString& text) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int check);
  int GetCheckedRadioButton(int first, int last) const;
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);

 protected:
  // The default answer to a colour request: the control's own (reflected) or
  // the window procedure's. A CtlColor handler of a class calls it for the
  // controls it does not colour itself.
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);

  // The message being handled, for Default().
  MSG m_currentMsg{};

 private:
  struct ProcSlot;
  // Links the window's procedure to this object; the procedure that was there
  // before stays in the slot for the default handling.
  std::shared_ptr<ProcSlot> m_slot;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

  void InstallProcedure();
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
};

// The message-map entries. The handler's class is taken from the member pointer.
namespace platform::on {

template <typename T>
MessageMapEntry Message(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::Message;
  e.first = e.last = message;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {
    *r = (static_cast<T*>(w)->*fn)(wp, lp);
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry Registered(const UINT& message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  MessageMapEntry e = Message(0, fn);
  e.kind = MessageMapEntry::Kind::Registered;
  e.registered = &message;
  return e;
}

template <typename T>
MessageMapEntry Command(UINT id, void (T::*fn)()) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::Command;
  e.first = e.last = id;
  e.call = [fn](CWnd* w, WPARAM, LPARAM, LRESULT*) {
    (static_cast<T*>(w)->*fn)();
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry CommandRange(UINT first, UINT last, void (T::*fn)(UINT)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::Command;
  e.first = first;
  e.last = last;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM, LRESULT*) {
    (static_cast<T*>(w)->*fn)(LOWORD(wp));
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry Control(UINT code, UINT id, void (T::*fn)()) {
  MessageMapEntry e = Command(id, fn);
  e.kind = MessageMapEntry::Kind::Control;
  e.code = code;
  return e;
}

template <typename T>
MessageMapEntry Notify(UINT code, UINT id, void (T::*fn)(NMHDR*, LRESULT*)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::Notify;
  e.code = code;
  e.first = e.last = id;
  e.call = [fn](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(reinterpret_cast<NMHDR*>(lp), r);
    return true;
  };
  return e;
}

// The control handles its own notification; the parent does not see it.
template <typename T>
MessageMapEntry ReflectCommand(UINT code, void (T::*fn)()) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::ReflectCommand;
  e.code = code;
  e.call = [fn](CWnd* w, WPARAM, LPARAM, LRESULT*) {
    (static_cast<T*>(w)->*fn)();
    return true;
  };
  return e;
}

// The control handles its own notification; when the handler returns FALSE the
// parent is notified too.
template <typename T>
MessageMapEntry ReflectCommandEx(UINT code, BOOL (T::*fn)()) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::ReflectCommand;
  e.code = code;
  e.call = [fn](CWnd* w, WPARAM, LPARAM, LRESULT*) { return (static_cast<T*>(w)->*fn)() != FALSE; };
  return e;
}

template <typename T>
MessageMapEntry ReflectNotify(UINT code, void (T::*fn)(NMHDR*, LRESULT*)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::ReflectNotify;
  e.code = code;
  e.call = [fn](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(reinterpret_cast<NMHDR*>(lp), r);
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry ReflectNotifyEx(UINT code, BOOL (T::*fn)(NMHDR*, LRESULT*)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::ReflectNotify;
  e.code = code;
  e.call = [fn](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) {
    return (static_cast<T*>(w)->*fn)(reinterpret_cast<NMHDR*>(lp), r) != FALSE;
  };
  return e;
}

// A message reflected to the control (WM_CHARTOITEM and the like), raw.
template <typename T>
MessageMapEntry ReflectMessage(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  MessageMapEntry e = Message(message, fn);
  e.kind = MessageMapEntry::Kind::ReflectMessage;
  return e;
}

// The colour request of the control, reflected to it: a non-null brush answers it.
template <typename T>
MessageMapEntry CtlColorReflect(HBRUSH (T::*fn)(CDC*, UINT)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::ReflectMessage;
  e.first = WM_CTLCOLORMSGBOX;
  e.last = WM_CTLCOLORSTATIC;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM, LRESULT* r) {
    HBRUSH b = 0;
    UINT kind = static_cast<UINT>(*r);  // the dispatcher passes the colour kind in
    b = (static_cast<T*>(w)->*fn)(CDC::FromHandle(reinterpret_cast<HDC>(wp)), kind);
    *r = reinterpret_cast<LRESULT>(b);
    return b != nullptr;
  };
  return e;
}

// The colour requests of the window's children, to the window.
template <typename T>
MessageMapEntry CtlColor(HBRUSH (T::*fn)(CDC*, CWnd*, UINT)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::Message;
  e.first = WM_CTLCOLORMSGBOX;
  e.last = WM_CTLCOLORSTATIC;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {
    UINT kind = static_cast<UINT>(*r);
    *r = reinterpret_cast<LRESULT>((static_cast<T*>(w)->*fn)(CDC::FromHandle(reinterpret_cast<HDC>(wp)),
                                                             CWnd::FromHandle(reinterpret_cast<HWND>(lp)), kind));
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry Timer(void (T::*fn)(UINT_PTR)) {
  MessageMapEntry e;
  e.first = e.last = WM_TIMER;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(wp);
    *r = 0;
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry Size(void (T::*fn)(UINT, int, int)) {
  MessageMapEntry e;
  e.first = e.last = WM_SIZE;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(static_cast<UINT>(wp), LOWORD(static_cast<ULONG_PTR>(lp)), HIWORD(static_cast<ULONG_PTR>(lp)));
    *r = 0;
    return true;
  };
  return e;
}

// A message without parameters worth cracking (WM_PAINT, WM_DESTROY, WM_CLOSE...).
template <typename T>
MessageMapEntry Plain(UINT message, void (T::*fn)()) {
  MessageMapEntry e;
  e.first = e.last = message;
  e.call = [fn](CWnd* w, WPARAM, LPARAM, LRESULT* r) {
    (static_cast<T*>(w)->*fn)();
    *r = 0;
    return true;
  };
  return e;
}

// Mouse messages: key flags and the point in client coordinates.
template <typename T>
MessageMapEntry Mouse(UINT message, void (T::*fn)(UINT, CPoint)) {
  MessageMapEntry e;
  e.first = e.last = message;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(static_cast<UINT>(wp), CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
    *r = 0;
    return true;
  };
  return e;
}

// Keys: virtual key, repeat count, flags.
template <typename T>
MessageMapEntry Key(UINT message, void (T::*fn)(UINT, UINT, UINT)) {
  MessageMapEntry e;
  e.first = e.last = message;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(static_cast<UINT>(wp), LOWORD(static_cast<ULONG_PTR>(lp)), HIWORD(static_cast<ULONG_PTR>(lp)));
    *r = 0;
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry Enable(void (T::*fn)(BOOL)) {
  MessageMapEntry e;
  e.first = e.last = WM_ENABLE;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(static_cast<BOOL>(wp));
    *r = 0;
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry EraseBkgnd(BOOL (T::*fn)(CDC*)) {
  MessageMapEntry e;
  e.first = e.last = WM_ERASEBKGND;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM, LRESULT* r) {
    *r = (static_cast<T*>(w)->*fn)(CDC::FromHandle(reinterpret_cast<HDC>(wp)));
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry VScroll(void (T::*fn)(UINT, UINT, CWnd*)) {
  MessageMapEntry e;
  e.first = e.last = WM_VSCROLL;
  e.call = [fn](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(LOWORD(wp), HIWORD(wp), CWnd::FromHandle(reinterpret_cast<HWND>(lp)));
    *r = 0;
    return true;
  };
  return e;
}

template <typename T>
MessageMapEntry GetMinMaxInfo(void (T::*fn)(MINMAXINFO*)) {
  MessageMapEntry e;
  e.first = e.last = WM_GETMINMAXINFO;
  e.call = [fn](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) {
    (static_cast<T*>(w)->*fn)(reinterpret_cast<MINMAXINFO*>(lp));
    *r = 0;
    return true;
  };
  return e;
}

}  // namespace platform::on
