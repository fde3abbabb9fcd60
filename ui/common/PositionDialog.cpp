// The placement-remembering dialog and the shared dialog keys.
#include "ui/common/PositionDialog.h"

#include <algorithm>
#include <cstring>

#include "platform/App.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "ui/common/DialogResources.h"

namespace {

// The key and the value name are fixed: other versions and tools read them.
const char16_t kVersionKey[] = u"SOFTWARE\\Tandrelix\\Quarnelle10.3";

CString ValueName(const CString& name) { return name + u"DialogWindowPosition"; }

void PutInt(BYTE* out, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(u >> (8 * i));
}

int32_t GetInt(const BYTE* in) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

bool IsRectOnVirtualScreen(const RECT& r, bool checkMinimum) {
  if (checkMinimum && (r.right - r.left < 600 || r.bottom - r.top < 400)) return false;
  RECT screen{};
  bool first = true;
  for (const platform::Monitor& m : platform::GetMonitors()) {
    if (first) {
      screen = m.rect;
      first = false;
    } else {
      UnionRect(&screen, &screen, &m.rect);
    }
  }
  return r.left >= screen.left - 10 && r.right <= screen.right + 10 && r.top >= screen.top - 10 &&
         r.bottom <= screen.bottom + 10;
}

CPositionDialog::CPositionDialog(UINT templateId, CWnd* parent, const CString& dialogName)
    : CDialog(templateId, parent), m_strDialogName(dialogName) {
  EnsureProgramResources();
}

const platform::MessageMap* CPositionDialog::GetThisMessageMap() {
  using T = CPositionDialog;
  static const platform::MessageMap map{CDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Message(WM_RESTORE_POSITION, &T::OnRestorePosition),
                                            platform::on::Plain(WM_CLOSE, &T::OnClose),
                                            platform::on::Command(ID_DIALOG_ESCAPE, &T::OnEscape),
                                        }};
  return &map;
}

bool CPositionDialog::RestorePosition(CWnd* wnd, const CString& name) {
  if (!wnd || !::IsWindow(wnd->m_hWnd) || name.IsEmpty()) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kVersionKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  BYTE data[20] = {};
  DWORD size = sizeof data;
  LSTATUS status = RegQueryValueExW(key, ValueName(name).GetString(), nullptr, nullptr, data, &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || size != sizeof data) return false;
  int left = GetInt(data);
  int top = GetInt(data + 4);
  int width = GetInt(data + 8);
  int height = GetInt(data + 12);
  if (GetInt(data + 16) != 0) {
    WINDOWPLACEMENT wp;
    wnd->GetWindowPlacement(&wp);
    wp.showCmd = SW_SHOWMAXIMIZED;
    wnd->SetWindowPlacement(&wp);
    return true;
  }
  RECT r{left, top, left + width, top + height};
  if (!IsRectOnVirtualScreen(r, false)) return false;
  HWND reference = ::GetParent(wnd->m_hWnd);
  if (!reference) reference = platform::GetMainWindow();
  HMONITOR refMonitor = MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST);
  HMONITOR rectMonitor = MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
  if (refMonitor != rectMonitor) {
    // Keep the size and centre it on the work area of the reference's monitor.
    MONITORINFOEXW info;
    GetMonitorInfoW(refMonitor, &info);
    const RECT& work = info.rcWork;
    left = work.left + (work.right - work.left - width) / 2;
    top = work.top + (work.bottom - work.top - height) / 2;
  }
  wnd->SetWindowPos(nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOOWNERZORDER);
  return true;
}

bool CPositionDialog::SavePosition(CWnd* wnd, const CString& name) {
  if (name.IsEmpty() || !wnd || !::IsWindow(wnd->m_hWnd)) return false;
  CRect r;
  wnd->GetWindowRect(&r);
  BYTE data[20];
  PutInt(data, r.left);
  PutInt(data + 4, r.top);
  PutInt(data + 8, r.Width());
  PutInt(data + 12, r.Height());
  PutInt(data + 16, wnd->IsZoomed() ? 1 : 0);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kVersionKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  RegSetValueExW(key, ValueName(name).GetString(), 0, REG_BINARY, data, sizeof data);
  RegCloseKey(key);
  return true;
}

BOOL CPositionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  PostMessage(WM_RESTORE_POSITION, 0, 0);
  return TRUE;
}

LRESULT CPositionDialog::OnRestorePosition(WPARAM, LPARAM) {
  RestorePosition(this, m_strDialogName);
  return 0;
}

void CPositionDialog::OnOK() {
  SavePosition(this, m_strDialogName);
  CDialog::OnOK();
}

void CPositionDialog::OnCancel() {
  // A dialog embedded as a page closes its host.
  if (GetStyle() & WS_CHILD) ::SendMessageW(::GetParent(m_hWnd), WM_CLOSE, 0, 0);
  if (!::IsWindow(m_hWnd)) return;
  SavePosition(this, m_strDialogName);
  CDialog::OnCancel();
}

void CPositionDialog::OnClose() {
  SavePosition(this, m_strDialogName);
  Default();
}

void CPositionDialog::OnEscape() { OnCancel(); }

BOOL TranslateDialogAccelerator(HWND hwnd, MSG* msg, UINT tableId) {
  if (!hwnd) return FALSE;
  EnsureProgramResources();
  if (!TranslateAcceleratorW(hwnd, platform::FindAcceleratorTable(tableId), msg)) return FALSE;
  MSG waiting;
  while (PeekMessageW(&waiting, hwnd, 0, 0, PM_REMOVE)) {
    if (waiting.message == 0x004D) continue;
    TranslateMessage(&waiting);
    DispatchMessageW(&waiting);
  }
  return TRUE;
}
