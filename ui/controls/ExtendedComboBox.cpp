// Combo and list boxes with unavailable items.
#include "ui/controls/ExtendedComboBox.h"

#include <algorithm>

#include "ui/controls/WindowFunctions.h"

const UINT WM_COMBOSELENDOK = RegisterClipboardFormatW(u"ComboSelEndOK");

const platform::MessageMap* CListBoxInsideComboBox::GetThisMessageMap() {
  using T = CListBoxInsideComboBox;
  static const platform::MessageMap map{CWnd::GetThisMessageMap(), {platform::on::Mouse(WM_LBUTTONUP, &T::OnLButtonUp)}};
  return &map;
}

void CListBoxInsideComboBox::OnLButtonUp(UINT, CPoint) {
  // Any item, an unavailable one included, closes the list and is chosen; the
  // combo box's check undoes a choice that may not stand.
  Default();
}

CExtendedComboBox::CExtendedComboBox(bool checkSelection) : m_listBox(this), m_bCheckSelection(checkSelection) {}

const platform::MessageMap* CExtendedComboBox::GetThisMessageMap() {
  using T = CExtendedComboBox;
  static const platform::MessageMap map{
      CComboBox::GetThisMessageMap(),
      {
          platform::on::Message(WM_CHARTOITEM, &T::OnCharToItem),
          platform::on::ReflectCommandEx(CBN_SELENDOK, &T::OnSelEndOk),
          platform::on::Registered(WM_COMBOSELENDOK, &T::OnComboSelEndOk),
          platform::on::Message(WM_CTLCOLORLISTBOX, &T::OnCtlColorListBox),
      }};
  return &map;
}

void CExtendedComboBox::EnableItem(int index, bool enable) {
  int count = GetCount();
  if (count > static_cast<int>(m_arrDisabled.size())) m_arrDisabled.resize(static_cast<size_t>(count), 0);
  if (index < 0 || index >= count) return;
  m_arrDisabled[static_cast<size_t>(index)] = enable ? 0 : 1;
  if (m_hWnd && IsWindowVisible()) Invalidate();
}

BOOL CExtendedComboBox::IsItemEnabled(int index) const {
  if (index < 0 || index >= GetCount() || index >= static_cast<int>(m_arrDisabled.size())) return TRUE;
  return m_arrDisabled[static_cast<size_t>(index)] == 0;
}

void CExtendedComboBox::ResetContent() {
  CComboBox::ResetContent();
  m_arrDisabled.clear();
}

void CExtendedComboBox::SetItemImages(UINT bitmapId, bool forEnabledItems) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(bitmapId)) return;
  CImageList& list = forEnabledItems ? m_imageList : m_imageListDisabled;
  list.Create(16, 16, ILC_COLOR16 | ILC_MASK, 15, 5);
  list.Add(&bitmap, RGB(255, 0, 0));
  if (forEnabledItems && m_hWnd) SetDroppedWidth(static_cast<UINT>(GetDroppedWidth() + 15));
}

void CExtendedComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (item) item->itemHeight = static_cast<UINT>(m_nItemHeight);
}

LRESULT CExtendedComboBox::OnCharToItem(WPARAM, LPARAM) {
  LRESULT answer = Default();
  if (answer >= 0 && !IsItemEnabled(static_cast<int>(answer))) return -2;
  return answer;
}

BOOL CExtendedComboBox::OnSelEndOk() {
  GetWindowText(m_strText);
  if (m_bCheckSelection) PostMessage(WM_COMBOSELENDOK, 0, 0);
  return FALSE;  // the parent hears of it too
}

LRESULT CExtendedComboBox::OnComboSelEndOk(WPARAM, LPARAM) {
  CString text;
  GetWindowText(text);
  int index = FindStringExact(-1, text);
  if (index >= 0 && !IsItemEnabled(index)) {
    SetWindowText(m_strText);
    if (CWnd* parent = GetParent()) {
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID()), CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(m_hWnd));
    }
  }
  return 0;
}

LRESULT CExtendedComboBox::OnCtlColorListBox(WPARAM, LPARAM lParam) {
  HWND list = reinterpret_cast<HWND>(lParam);
  if (!m_listBox.m_hWnd && list && list != m_hWnd) {
    m_listBox.SubclassWindow(list);
    int count = GetCount();
    if (count > 0) {
      CRect client;
      GetClientRect(&client);
      int height = GetItemHeight(0) * std::min(15, count + 1);
      m_listBox.SetWindowPos(nullptr, 0, 0, client.Width(), height, SWP_NOMOVE);
      ::SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  return Default();
}

void CExtendedComboBox::PostNcDestroy() {
  if (m_listBox.m_hWnd) m_listBox.UnsubclassWindow();
  CComboBox::PostNcDestroy();
}

CRect CExtendedComboBox::DrawItemBackground(LPDRAWITEMSTRUCT item, CDC* dc, bool& unavailable, bool& selected) {
  CRect r(item->rcItem);
  int index = static_cast<int>(item->itemID);
  unavailable = !IsWindowEnabled() || !IsItemEnabled(index);
  selected = (item->itemState & ODS_SELECTED) && !unavailable;
  COLORREF text = unavailable ? RGB(192, 192, 192) : GetSysColor(COLOR_WINDOWTEXT);
  COLORREF back = GetSysColor(COLOR_WINDOW);
  if (selected) {
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    back = GetSysColor(COLOR_HIGHLIGHT);
  }
  dc->SetTextColor(text);
  dc->SetBkColor(back);
  dc->FillSolidRect(&r, back);
  CImageList& images = IsItemEnabled(index) ? m_imageList : m_imageListDisabled;
  if (images.m_hImageList) {
    images.Draw(dc, index, CPoint(r.left + 2, r.top + 1), ILD_TRANSPARENT | (selected ? ILD_BLEND50 : 0));
    r.left += 20;
  }
  return r;
}

void CExtendedComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  COLORREF oldText = dc->GetTextColor();
  COLORREF oldBack = dc->GetBkColor();
  int index = static_cast<int>(item->itemID);
  if (index >= 0 && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    bool unavailable = false;
    bool selected = false;
    CRect r = DrawItemBackground(item, dc, unavailable, selected);
    CString text = GetLBText(index);
    CRect t(r.left + 2, r.top + 2, r.right, r.bottom);
    dc->DrawText(text, &t, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  } else if (index < 0) {
    // The selection field of an empty combo box.
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CRect r(item->rcItem);
    dc->FillSolidRect(&r, dc->GetBkColor());
    CString text;
    GetWindowText(text);
    CRect t(r.left + 2, r.top + 2, r.right, r.bottom);
    dc->DrawText(text, &t, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (item->itemAction & ODA_FOCUS) dc->DrawFocusRect(&item->rcItem);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

int CExtendedComboBoxWithTwoPartOption::AddItem(const CString& text, const CString& secondText) {
  int index = AddString(text);
  m_mapSecondText[text] = secondText;
  return index;
}

void CExtendedComboBoxWithTwoPartOption::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || static_cast<int>(item->itemID) < 0) {
    CExtendedComboBox::DrawItem(item);
    return;
  }
  CDC* dc = CDC::FromHandle(item->hDC);
  COLORREF oldText = dc->GetTextColor();
  COLORREF oldBack = dc->GetBkColor();
  bool unavailable = false;
  bool selected = false;
  CRect r = DrawItemBackground(item, dc, unavailable, selected);
  r.DeflateRect(2, 0);
  CString text = GetLBText(static_cast<int>(item->itemID));
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  auto second = m_mapSecondText.find(text);
  if (second != m_mapSecondText.end()) {
    // One unit smaller than the combo box's font, towards zero.
    LOGFONTW lf;
    GetFont()->GetLogFont(&lf);
    lf.lfHeight += lf.lfHeight > 0 ? -1 : (lf.lfHeight < 0 ? 1 : 0);
    CFont small;
    small.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&small);
    dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc->DrawText(second->second, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(old);
  }
  if (item->itemAction & ODA_FOCUS) dc->DrawFocusRect(&item->rcItem);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

BOOL CExtendedListBox::IsItemEnabled(int index) const {
  if (index >= GetCount()) return TRUE;
  return (GetItemData(index) & 1) != 0;
}

void CExtendedListBox::PreSubclassWindow() {
  ModifyStyle(0, LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT);
  CListBox::PreSubclassWindow();
}

void CExtendedListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CExtendedListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || static_cast<int>(item->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  int index = static_cast<int>(item->itemID);
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    bool unavailable = !IsWindowEnabled() || !IsItemEnabled(index);
    bool selected = (item->itemState & ODS_SELECTED) && !unavailable;
    COLORREF oldText = dc->SetTextColor(unavailable ? RGB(128, 128, 128)
                                                    : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    COLORREF oldBack = dc->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    int oldMode = dc->SetBkMode(OPAQUE);
    // Only the text cells are coloured; the rest of the item stays as it is.
    CRect t(item->rcItem.left + 2, item->rcItem.top + 2, item->rcItem.right, item->rcItem.bottom);
    dc->DrawText(GetText(index), &t, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
  }
  if (item->itemAction & ODA_FOCUS) dc->DrawFocusRect(&item->rcItem);
}

void CExtListBox::SetItemEnabled(int index, bool enabled) { SetItemData(index, enabled ? 0 : 1); }

BOOL CExtListBox::IsItemEnabled(int index) const { return GetItemData(index) == 0; }

void CExtListBox::ResetContent() {
  while (GetCount() > 0) DeleteString(0);
}

void CExtListBox::MoveItemToTop(int index) {
  int count = GetCount();
  if (count <= 1 || index < 0 || index >= count) return;
  CString text = GetText(index);
  DWORD_PTR data = GetItemData(index);
  DeleteString(static_cast<UINT>(index));
  int at = 0;
  while (at < count - 1 && GetItemData(at) == 1) ++at;
  int inserted = InsertString(at, text);
  SetItemData(inserted, data);
}

void CExtListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (item) item->itemHeight = 13;
}

int CExtListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

void CExtListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  int index = static_cast<int>(item->itemID);
  COLORREF oldText = dc->GetTextColor();
  COLORREF oldBack = dc->GetBkColor();
  COLORREF back = oldBack;
  bool header = GetItemData(index) != 0;
  CFont bold;
  CFont* oldFont = nullptr;
  if (header) {
    LOGFONTW lf;
    dc->GetCurrentFont()->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
    oldFont = dc->SelectObject(&bold);
  } else if (item->itemState & ODS_SELECTED) {
    dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    back = GetSysColor(COLOR_HIGHLIGHT);
  }
  CRect r(item->rcItem);
  dc->FillSolidRect(&r, back);
  r.left += 2;
  int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(GetText(index), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  if (oldFont) dc->SelectObject(oldFont);
}
