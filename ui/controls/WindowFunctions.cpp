// Window, font and menu functions.
#include "ui/controls/WindowFunctions.h"

#include <functional>
#include <mutex>

namespace {

// A copy of the window's font with one change, set on the window.
void ChangeFont(CWnd* window, const std::function<void(LOGFONTW&)>& change) {
  if (!window || !window->m_hWnd || !::IsWindow(window->m_hWnd)) return;
  auto font = reinterpret_cast<HFONT>(window->SendMessage(WM_GETFONT));
  if (!font) return;
  LOGFONTW lf;
  if (!GetObjectW(font, sizeof lf, &lf)) return;
  change(lf);
  // The window keeps the new font for its lifetime.
  HFONT made = CreateFontIndirectW(&lf);
  window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(made), MAKELPARAM(TRUE, 0));
}

}  // namespace

void SetMenuNoCheck(HMENU menu, bool applyToSubmenus) {
  MENUINFO info;
  info.fMask = MIM_STYLE | (applyToSubmenus ? MIM_APPLYTOSUBMENUS : 0);
  info.dwStyle = MNS_NOCHECK;
  SetMenuInfo(menu, &info);
}

void SetWindowFontBold(CWnd* window, bool bold) {
  ChangeFont(window, [bold](LOGFONTW& lf) { lf.lfWeight = bold ? FW_BOLD : FW_NORMAL; });
}

void SetWindowFontUnderline(CWnd* window, bool underline) {
  ChangeFont(window, [underline](LOGFONTW& lf) { lf.lfUnderline = underline ? 1 : 0; });
}

void EnlargeWindowFont(CWnd* window, int units) {
  ChangeFont(window, [units](LOGFONTW& lf) { lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - units : lf.lfHeight + units; });
}

int ComboInsertSorted(CComboBox* combo, const CString& text, bool ignoreCase) {
  int count = combo->GetCount();
  int at = 0;
  for (; at < count; ++at) {
    CString item = combo->GetLBText(at);
    int c = ignoreCase ? item.CompareNoCase(text) : item.Compare(text);
    if (c > 0) break;
  }
  return combo->InsertString(at < count ? at : -1, text);
}

const std::set<CString>& GetFontFamilies() {
  static std::mutex lock;
  static auto* families = new std::set<CString>;
  std::lock_guard<std::mutex> hold(lock);
  if (families->empty()) {
    for (const CString& name : platform::ListFontFamilies()) families->insert(name);
    if (families->empty()) {
      for (const char16_t* name : {u"Arial", u"Courier", u"Tahoma", u"Times New Roman", u"Verdana", u"Wingdings"}) {
        families->insert(name);
      }
    }
  }
  return *families;
}

int BottomDistance(CWnd* parent, CWnd* first, CWnd* second) {
  if (!first || !second || !first->m_hWnd || !second->m_hWnd) return 0;
  CRect a;
  CRect b;
  first->GetWindowRect(&a);
  second->GetWindowRect(&b);
  if (parent && parent->m_hWnd) {
    parent->ScreenToClient(&a);
    parent->ScreenToClient(&b);
  }
  return b.bottom - a.bottom;
}

void FocusDialogControl(CWnd* dialog, CWnd* control) {
  if (!dialog || !control) return;
  dialog->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

namespace {
HTREEITEM Search(CTreeCtrl* tree, HTREEITEM item, const CString& text) {
  if (tree->GetItemText(item) == text) return item;
  for (HTREEITEM c = tree->GetChildItem(item); c; c = tree->GetNextSiblingItem(c)) {
    if (HTREEITEM found = Search(tree, c, text)) return found;
  }
  return nullptr;
}
}  // namespace

HTREEITEM FindTreeItemByText(CTreeCtrl* tree, HTREEITEM start, const CString& text) {
  if (!tree || !tree->m_hWnd) return nullptr;
  if (start) return Search(tree, start, text);
  for (HTREEITEM root = tree->GetRootItem(); root; root = tree->GetNextSiblingItem(root)) {
    if (HTREEITEM found = Search(tree, root, text)) return found;
  }
  return nullptr;
}
