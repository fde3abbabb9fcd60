// The dialog drivers.
#include "platform/ui/DialogDriver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"

namespace platform {

namespace {

std::atomic<IDialogDriver*> g_driver{nullptr};

// Handles what the previous input caused before the next input comes, as a
// user's next action follows what the screen shows.
void Settle() {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ProcessMessage(msg);
  }
}

HWND FindDeep(HWND parent, int id) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(c) == id) return c;
    if (HWND d = FindDeep(c, id)) return d;
  }
  return nullptr;
}

POINT ScreenPoint(HWND h, int x, int y) {
  POINT p{x, y};
  ClientToScreen(h, &p);
  return p;
}

void Missing(int id, const char* action) {
  std::fprintf(stderr, "dialog script: no control %d to %s\n", id, action);
}

}  // namespace

IDialogDriver* SetDialogDriver(IDialogDriver* driver) { return g_driver.exchange(driver); }

IDialogDriver* GetDialogDriver() { return g_driver.load(); }

bool LiveDialogDriver::Step(HWND) {
  WaitForMessage(-1);
  return true;
}

HWND FindDialogControl(HWND dialog, int id) {
  if (HWND direct = GetDlgItem(dialog, id)) return direct;
  return FindDeep(dialog, id);
}

ScriptedDialogDriver::ScriptedDialogDriver() { m_previous = SetDialogDriver(this); }

ScriptedDialogDriver::~ScriptedDialogDriver() { SetDialogDriver(m_previous); }

ScriptedDialogDriver& ScriptedDialogDriver::Do(std::function<void(HWND)> action) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_steps.push_back(std::move(action));
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::Inspect(std::function<void(HWND)> inspect) { return Do(std::move(inspect)); }

ScriptedDialogDriver& ScriptedDialogDriver::Click(int id) {
  return Do([id](HWND dialog) {
    HWND c = FindDialogControl(dialog, id);
    if (!c) return Missing(id, "click");
    input::Click(input::CenterOf(c));
  });
}

ScriptedDialogDriver& ScriptedDialogDriver::Type(int id, const CString& text) {
  return Do([id, text](HWND dialog) {
    HWND c = FindDialogControl(dialog, id);
    if (!c) return Missing(id, "type into");
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c), TRUE);
    input::Type(text);
  });
}

ScriptedDialogDriver& ScriptedDialogDriver::Key(UINT virtualKey) {
  return Do([virtualKey](HWND) { input::Key(virtualKey); });
}

ScriptedDialogDriver& ScriptedDialogDriver::Check(int id, bool checked) {
  return Do([id, checked](HWND dialog) {
    HWND c = FindDialogControl(dialog, id);
    if (!c) return Missing(id, "check");
    if ((SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED) != checked) input::Click(input::CenterOf(c));
  });
}

ScriptedDialogDriver& ScriptedDialogDriver::Select(int id, int index) {
  return Do([id, index](HWND dialog) {
    HWND c = FindDialogControl(dialog, id);
    if (!c) return Missing(id, "select in");
    CString cls = GetClassNameString(c);
    if (cls.CompareNoCase(u"ComboBox") == 0) {
      COMBOBOXINFO info;
      SendMessageW(c, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
      bool simple = (static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE)) & CBS_TYPEMASK) == CBS_SIMPLE;
      if (!simple && !SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0)) {
        // Open the list with its arrow, then click the item in it.
        input::Click(ScreenPoint(c, (info.rcButton.left + info.rcButton.right) / 2,
                                 (info.rcButton.top + info.rcButton.bottom) / 2));
        Settle();
      }
      HWND list = info.hwndList;
      int height = static_cast<int>(SendMessageW(c, CB_GETITEMHEIGHT, 0, 0));
      int top = static_cast<int>(SendMessageW(c, CB_GETTOPINDEX, 0, 0));
      input::Click(ScreenPoint(list, 5, (index - top) * height + height / 2));
    } else if (cls.CompareNoCase(u"ListBox") == 0) {
      RECT r{};
      SendMessageW(c, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
      input::Click(ScreenPoint(c, r.left + 5, (r.top + r.bottom) / 2));
    } else if (cls.CompareNoCase(u"SysListView32") == 0) {
      RECT r{};
      r.left = LVIR_BOUNDS;
      SendMessageW(c, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
      input::Click(ScreenPoint(c, r.left + 5, (r.top + r.bottom) / 2));
    } else if (cls.CompareNoCase(u"SysTreeView32") == 0) {
      auto item = reinterpret_cast<HTREEITEM>(SendMessageW(c, TVM_GETNEXTITEM, TVGN_ROOT, 0));
      for (int i = 0; i < index && item; ++i) {
        item = reinterpret_cast<HTREEITEM>(SendMessageW(c, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
      }
      if (!item) return Missing(id, "select the item of");
      RECT r{};
      std::memcpy(static_cast<void*>(&r), &item, sizeof item);  // the item goes in the rectangle's first bytes
      SendMessageW(c, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
      input::Click(ScreenPoint(c, r.left + 3, (r.top + r.bottom) / 2));
    } else {
      Missing(id, "select in (not a list)");
    }
  });
}

ScriptedDialogDriver& ScriptedDialogDriver::AdvanceClock(ULONGLONG ms) {
  return Do([ms](HWND) { platform::AdvanceClock(ms); });
}

ScriptedDialogDriver& ScriptedDialogDriver::ChooseMenu(UINT command) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_menuAnswers.push_back(command);
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::AnswerFolder(const CString& folder) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_folderAnswers.push_back(folder);
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::AnswerFiles(std::vector<CString> paths) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_fileAnswers.push_back(std::move(paths));
  return *this;
}

bool ScriptedDialogDriver::ChooseFolder(FolderRequest& request) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_folderRequests.push_back(request);
  if (m_folderAnswers.empty()) return false;
  request.chosen = m_folderAnswers.front();
  m_folderAnswers.pop_front();
  return !request.chosen.IsEmpty();
}

bool ScriptedDialogDriver::ChooseFiles(FileRequest& request) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_fileRequests.push_back(request);
  if (m_fileAnswers.empty()) return false;
  request.chosen = m_fileAnswers.front();
  m_fileAnswers.pop_front();
  return !request.chosen.empty();
}

std::vector<FolderRequest> ScriptedDialogDriver::FolderRequests() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_folderRequests;
}

std::vector<FileRequest> ScriptedDialogDriver::FileRequests() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_fileRequests;
}

bool ScriptedDialogDriver::Step(HWND dialog) {
  std::function<void(HWND)> step;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (std::find(m_known.begin(), m_known.end(), dialog) == m_known.end()) {
      m_known.push_back(dialog);
      m_seen.push_back(GetWindowTextString(dialog));
    }
    if (m_steps.empty()) return false;
    step = std::move(m_steps.front());
    m_steps.pop_front();
  }
  step(dialog);
  return true;
}

UINT ScriptedDialogDriver::ChooseMenuCommand(HMENU, HWND) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_menuAnswers.empty()) return 0;
  UINT c = m_menuAnswers.front();
  m_menuAnswers.pop_front();
  return c;
}

size_t ScriptedDialogDriver::Remaining() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_steps.size();
}

std::vector<CString> ScriptedDialogDriver::DialogsSeen() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_seen;
}

}  // namespace platform
