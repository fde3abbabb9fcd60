// Menus.
#include "platform/ui/Menu.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/ui/Wnd.h"

namespace {

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  HMENU sub = nullptr;
  CString text;
};

struct MenuData {
  std::vector<MenuItem> items;
  MENUINFO info;
  bool popup = false;
};

std::recursive_mutex g_lock;
std::unordered_map<HMENU, std::unique_ptr<MenuData>>& Menus() {
  static auto* menus = new std::unordered_map<HMENU, std::unique_ptr<MenuData>>;
  return *menus;
}
std::uintptr_t g_next = 0x50000000;

MenuData* Find(HMENU m) {
  auto it = Menus().find(m);
  return it == Menus().end() ? nullptr : it->second.get();
}

HMENU Make(bool popup) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  auto h = reinterpret_cast<HMENU>(g_next += 8);
  auto d = std::make_unique<MenuData>();
  d->popup = popup;
  Menus().emplace(h, std::move(d));
  return h;
}

// The item a position or command names; a command is searched in sub-menus too.
MenuItem* Locate(HMENU menu, UINT item, UINT flags) {
  MenuData* d = Find(menu);
  if (!d) return nullptr;
  if (flags & MF_BYPOSITION) return item < d->items.size() ? &d->items[item] : nullptr;
  for (auto& i : d->items) {
    if (!(i.flags & MF_POPUP) && !(i.flags & MF_SEPARATOR) && i.id == item) return &i;
    if (i.sub) {
      if (MenuItem* found = Locate(i.sub, item, flags)) return found;
    }
  }
  return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrSubmenu, const CString& text) {
  MenuItem i;
  i.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    i.sub = reinterpret_cast<HMENU>(idOrSubmenu);
  } else {
    i.id = static_cast<UINT>(idOrSubmenu);
  }
  i.text = text;
  return i;
}

}  // namespace

HMENU CreateMenu() { return Make(false); }
HMENU CreatePopupMenu() { return Make(true); }

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  std::vector<HMENU> subs;
  for (auto& i : d->items) {
    if (i.sub) subs.push_back(i.sub);
  }
  Menus().erase(menu);
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  return Find(menu) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const CString& text) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  d->items.push_back(MakeItem(flags, idOrSubmenu, text));
  return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const CString& text) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  size_t at = d->items.size();
  if (flags & MF_BYPOSITION) {
    at = std::min<size_t>(position, d->items.size());
  } else {
    for (size_t i = 0; i < d->items.size(); ++i) {
      if (d->items[i].id == position && !(d->items[i].flags & MF_POPUP)) {
        at = i;
        break;
      }
    }
  }
  d->items.insert(d->items.begin() + static_cast<long>(at), MakeItem(flags, idOrSubmenu, text));
  return TRUE;
}

namespace {
BOOL Erase(HMENU menu, UINT position, UINT flags, bool destroy) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  for (size_t i = 0; i < d->items.size(); ++i) {
    bool match = (flags & MF_BYPOSITION) ? i == position : (d->items[i].id == position && !(d->items[i].flags & MF_POPUP));
    if (!match) continue;
    HMENU sub = d->items[i].sub;
    d->items.erase(d->items.begin() + static_cast<long>(i));
    if (destroy && sub) DestroyMenu(sub);
    return TRUE;
  }
  return FALSE;
}
}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Erase(menu, position, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Erase(menu, position, flags, false); }

int GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  return d ? static_cast<int>(d->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d || position < 0 || position >= static_cast<int>(d->items.size())) return static_cast<UINT>(-1);
  const MenuItem& i = d->items[static_cast<size_t>(position)];
  return (i.flags & MF_POPUP) ? static_cast<UINT>(-1) : i.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d || position < 0 || position >= static_cast<int>(d->items.size())) return nullptr;
  return d->items[static_cast<size_t>(position)].sub;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuItem* i = Locate(menu, item, flags);
  return i ? (i->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_DEFAULT))
           : static_cast<UINT>(-1);
}

CString GetMenuString(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuItem* i = Locate(menu, item, flags);
  return i ? i->text : CString();
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuItem* i = Locate(menu, item, check);
  if (!i) return static_cast<DWORD>(-1);
  DWORD old = i->flags & MF_CHECKED;
  i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuItem* i = Locate(menu, item, enable);
  if (!i) return -1;
  BOOL old = static_cast<BOOL>(i->flags & (MF_GRAYED | MF_DISABLED));
  i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  for (auto& i : d->items) i.flags &= ~MF_DEFAULT;
  MenuItem* i = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!i) return FALSE;
  i->flags |= MF_DEFAULT;
  return TRUE;
}

BOOL SetMenuInfo(HMENU menu, const MENUINFO* info) {
  if (!info) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  if (info->fMask & MIM_STYLE) d->info.dwStyle = info->dwStyle;
  if (info->fMask & MIM_MAXHEIGHT) d->info.cyMax = info->cyMax;
  if (info->fMask & MIM_BACKGROUND) d->info.hbrBack = info->hbrBack;
  if (info->fMask & MIM_HELPID) d->info.dwContextHelpID = info->dwContextHelpID;
  if (info->fMask & MIM_MENUDATA) d->info.dwMenuData = info->dwMenuData;
  if (info->fMask & MIM_APPLYTOSUBMENUS) {
    for (auto& i : d->items) {
      if (i.sub) SetMenuInfo(i.sub, info);
    }
  }
  return TRUE;
}

BOOL GetMenuInfo(HMENU menu, MENUINFO* info) {
  if (!info) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  DWORD mask = info->fMask;
  *info = d->info;
  info->fMask = mask;
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, const RECT*) {
  if (!IsMenu(menu)) return FALSE;
  platform::IDialogDriver* driver = platform::GetDialogDriver();
  UINT chosen = driver ? driver->ChooseMenuCommand(menu, owner) : 0;
  if (chosen) {
    UINT state = GetMenuState(menu, chosen, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED))) chosen = 0;
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen ? TRUE : FALSE;
}

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  struct Borrowed : CMenu {
    ~Borrowed() { m_hMenu = nullptr; }
  };
  static std::mutex lock;
  static auto* wrappers = new std::unordered_map<HMENU, std::unique_ptr<Borrowed>>;
  std::lock_guard<std::mutex> hold(lock);
  auto& slot = (*wrappers)[menu];
  if (!slot) {
    slot = std::make_unique<Borrowed>();
    slot->m_hMenu = menu;
  }
  return slot.get();
}

BOOL CMenu::Attach(HMENU menu) {
  if (!menu || m_hMenu) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() { return std::exchange(m_hMenu, nullptr); }

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  return ::DestroyMenu(std::exchange(m_hMenu, nullptr));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
