// Dialogs: the dialog window class, creation from templates, the dialog keys
// and the modal loop.
#include "platform/ui/Dialog.h"

#include <cstdio>

#include "platform/App.h"
#include "platform/Screen.h"
#include "platform/ui/ControlCommon.h"
#include "platform/ui/DialogDriver.h"

namespace {

bool IsControlParent(HWND h) {
  return (GetWindowLongW(h, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CONTROLPARENT)) ||
         (GetWindowLongW(h, GWL_STYLE) & static_cast<LONG>(DS_CONTROL));
}

void CollectTabStops(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    LONG style = GetWindowLongW(c, GWL_STYLE);
    if (!(style & static_cast<LONG>(WS_VISIBLE)) || (style & static_cast<LONG>(WS_DISABLED))) continue;
    if (IsControlParent(c)) {
      CollectTabStops(c, out);
    } else if (style & static_cast<LONG>(WS_TABSTOP)) {
      out.push_back(c);
    }
  }
}

// The dialog a key is meant for: child dialogs (DS_CONTROL) belong to their parent.
HWND OutermostDialog(HWND dialog) {
  while (dialog && (GetWindowLongW(dialog, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) && IsControlParent(dialog) &&
         GetParent(dialog)) {
    dialog = GetParent(dialog);
  }
  return dialog;
}

HWND NextTabStop(HWND dialog, HWND from, bool previous) {
  std::vector<HWND> stops;
  CollectTabStops(dialog, stops);
  if (stops.empty()) return nullptr;
  auto it = std::find_if(stops.begin(), stops.end(), [&](HWND h) { return h == from || IsChild(h, from); });
  if (it == stops.end()) return previous ? stops.back() : stops.front();
  size_t i = static_cast<size_t>(it - stops.begin());
  size_t n = stops.size();
  return stops[previous ? (i + n - 1) % n : (i + 1) % n];
}

void FocusAsTheKeyboardDoes(HWND control) {
  if (!control) return;
  SetFocus(control);
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

HWND FindDefaultButton(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetClassNameString(c).CompareNoCase(u"Button") == 0 &&
        (static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      return c;
    }
  }
  return nullptr;
}

// The dialog window class's own handling.
LRESULT DefDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case DM_GETDEFID: {
      LONG_PTR id = platform::GetWindowProp(h, "defid");
      if (!id) {
        HWND def = FindDefaultButton(h);
        if (!def) return 0;
        id = GetDlgCtrlID(def);
      }
      return static_cast<LRESULT>(MAKELPARAM(static_cast<int>(id), DC_HASDEFID));
    }
    case DM_SETDEFID: {
      for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetClassNameString(c).CompareNoCase(u"Button") != 0) continue;
        DWORD type = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE)) & BS_TYPEMASK;
        bool wanted = GetDlgCtrlID(c) == static_cast<int>(w);
        if (type == BS_DEFPUSHBUTTON && !wanted) SendMessageW(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (type == BS_PUSHBUTTON && wanted) SendMessageW(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      platform::SetWindowProp(h, "defid", static_cast<LONG_PTR>(w));
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(static_cast<ULONG_PTR>(l)) ? reinterpret_cast<HWND>(w)
                                                      : NextTabStop(h, GetFocus(), w != 0);
      FocusAsTheKeyboardDoes(target);
      return 0;
    }
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(h, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel)) {
        SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case WM_SETFOCUS: {
      HWND f = GetFocus();
      if (f == h || !IsChild(h, f)) {
        if (HWND first = NextTabStop(h, nullptr, false)) FocusAsTheKeyboardDoes(first);
      }
      return 0;
    }
    case WM_NCDESTROY: {
      if (LONG_PTR font = platform::RemoveWindowProp(h, "dlgfont")) DeleteObject(reinterpret_cast<HGDIOBJ>(font));
      return 0;
    }
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

namespace platform::controls {
void RegisterDialogClass() {
  WindowClass cls;
  cls.background = COLOR_BTNFACE;
  cls.makeProc = [] { return WindowProc(DefDlgProc); };
  RegisterWindowClass(u"#32770", std::move(cls));
}
}  // namespace platform::controls

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!msg || !dialog || platform::IsTaskMessage(*msg)) return FALSE;
  dialog = OutermostDialog(dialog);
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return FALSE;
  UINT code = static_cast<UINT>(SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)));
  if (code & DLGC_WANTALLKEYS) return FALSE;
  if (msg->message == WM_CHAR) {
    // The characters of the keys the dialog used do not reach the control.
    return (msg->wParam == u'\r' || msg->wParam == 0x1B || (msg->wParam == u'\t' && !(code & DLGC_WANTTAB))) ? TRUE : FALSE;
  }
  switch (msg->wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return FALSE;
      SendMessageW(dialog, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) < 0) ? 1 : 0, 0);
      return TRUE;
    case VK_RETURN: {
      int id;
      if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        id = GetDlgCtrlID(msg->hwnd);
      } else {
        LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        id = HIWORD(static_cast<ULONG_PTR>(def)) == DC_HASDEFID ? LOWORD(static_cast<ULONG_PTR>(def)) : IDOK;
      }
      bool focusedButton = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
      HWND button = focusedButton ? msg->hwnd : GetDlgItem(dialog, id);
      if (button && !IsWindowEnabled(button)) return TRUE;
      // A focused push button tells its own parent, as a click would.
      HWND target = focusedButton ? GetParent(button) : dialog;
      SendMessageW(target, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return TRUE;
    }
    case VK_ESCAPE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return TRUE;
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

namespace platform {

void ProcessMessage(MSG& msg, HWND stop) {
  if (!IsTaskMessage(msg)) {
    for (HWND h = msg.hwnd; h; h = (GetWindowLongW(h, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) ? GetParent(h) : nullptr) {
      CWnd* w = CWnd::FromHandlePermanent(h);
      if (w && w->PreTranslateMessage(&msg)) return;
      if (h == stop) break;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void CreateTemplateControls(HWND dialog, const DialogTemplate& tmpl, const DialogLayout& layout) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  for (size_t i = 0; i < tmpl.controls.size(); ++i) {
    const DialogControl& c = tmpl.controls[i];
    WindowCreateParams p;
    p.className = c.className;
    p.text = c.text;
    p.style = c.style | WS_CHILD;
    p.exStyle = c.exStyle;
    p.rect = layout.controls[i];
    p.parent = dialog;
    p.id = c.id;
    HWND control = CreateWindowHandle(p);
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
}

}  // namespace platform

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_nIDTemplate(templateId) {}

const platform::MessageMap* CDialog::GetThisMessageMap() {
  using T = CDialog;
  static const platform::MessageMap map{CWnd::GetThisMessageMap(),
                                        {
                                            platform::on::Message(WM_INITDIALOG, &T::HandleInitDialog),
                                            platform::on::Command(IDOK, &T::OnOK),
                                            platform::on::Command(IDCANCEL, &T::OnCancel),
                                        }};
  return &map;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_bEnded = true;
  if (!m_bModal && m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR && m_hWnd) return IsDialogMessageW(m_hWnd, msg);
  return FALSE;
}

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}
void CDialog::SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

BOOL CDialog::CreateFromTemplate(const platform::DialogTemplate& tmpl, HWND relative) {
  platform::DialogLayout layout = platform::LayoutDialog(tmpl);
  bool child = (tmpl.style & WS_CHILD) != 0;
  RECT rect{0, 0, layout.client.cx, layout.client.cy};
  if (!child) {
    RECT area{};
    if (relative && ::IsWindowVisible(relative)) {
      ::GetWindowRect(relative, &area);
    } else {
      MONITORINFOEXW info;
      GetMonitorInfoW(MonitorFromRect(&area, MONITOR_DEFAULTTOPRIMARY), &info);
      area = info.rcWork;
    }
    int x = area.left + (area.right - area.left - layout.client.cx) / 2;
    int y = area.top + (area.bottom - area.top - layout.client.cy) / 2;
    rect = RECT{x, y, x + layout.client.cx, y + layout.client.cy};
  }
  if (!CreateEx(tmpl.exStyle, u"#32770", tmpl.caption.GetString(), tmpl.style & ~WS_VISIBLE, rect,
                CWnd::FromHandle(relative), 0)) {
    return FALSE;
  }
  LOGFONTW lf;
  lf.lfHeight = -((tmpl.fontPoints * 96 + 36) / 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; i < tmpl.fontFace.GetLength() && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = tmpl.fontFace[i];
  HFONT font = CreateFontIndirectW(&lf);
  platform::SetWindowProp(m_hWnd, "dlgfont", reinterpret_cast<LONG_PTR>(font));
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  platform::CreateTemplateControls(m_hWnd, tmpl, layout);
  HWND first = NextTabStop(m_hWnd, nullptr, false);
  HWND self = m_hWnd;
  LRESULT focus = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
  if (!::IsWindow(self)) return FALSE;
  if (focus && !child) FocusAsTheKeyboardDoes(NextTabStop(m_hWnd, nullptr, false));
  if (tmpl.style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  const platform::DialogTemplate* tmpl = platform::FindDialogTemplate(templateId);
  if (!tmpl) return FALSE;
  m_bModal = false;
  m_bEnded = false;
  return CreateFromTemplate(*tmpl, parent ? parent->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal() {
  const platform::DialogTemplate* tmpl = platform::FindDialogTemplate(m_nIDTemplate);
  if (!tmpl) return -1;
  HWND owner = platform::GetSafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr);
  bool disabledOwner = owner && ::IsWindowEnabled(owner);
  if (disabledOwner) ::EnableWindow(owner, FALSE);
  bool modeless = platform::IsModelessEnabled();
  platform::EnableModeless(false);
  m_bModal = true;
  m_bEnded = false;
  m_nModalResult = -1;
  bool created = CreateFromTemplate(*tmpl, owner) != FALSE;
  if (created && !m_bEnded) {
    ShowWindow(SW_SHOW);
    HWND self = m_hWnd;
    platform::IDialogDriver* driver = platform::GetDialogDriver();
    while (!m_bEnded && ::IsWindow(self)) {
      MSG msg;
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          // The loop ends and leaves the quit to the loop outside it.
          PostQuitMessage(static_cast<int>(msg.wParam));
          EndDialog(IDCANCEL);
          break;
        }
        platform::ProcessMessage(msg);
        continue;
      }
      if (m_bEnded || !::IsWindow(self)) break;
      CWnd::DeleteTempMap();
      if (driver && driver->Step(self)) continue;
      if (m_bEnded || !::IsWindow(self)) break;
      // Nobody is there to answer: the dialog takes its default answer.
      std::string caption = ToUtf8String(GetWindowTextString(self));
      std::fprintf(stderr, "%s: the dialog \"%s\" (%u) has no user to answer it; it was closed with Cancel.\n",
                   ToUtf8String(platform::GetAppName()).c_str(), caption.c_str(), m_nIDTemplate);
      HWND cancel = ::GetDlgItem(self, IDCANCEL);
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      if (!m_bEnded) EndDialog(IDCANCEL);
    }
  }
  int result = created ? m_nModalResult : -1;
  if (m_hWnd) DestroyWindow();
  if (disabledOwner && ::IsWindow(owner)) {
    ::EnableWindow(owner, TRUE);
    ::SetActiveWindow(owner);
  }
  platform::EnableModeless(modeless);
  m_bModal = false;
  return result;
}
