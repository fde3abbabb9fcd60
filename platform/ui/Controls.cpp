// The control classes' longer members.
#include "platform/ui/Controls.h"

#include <cstring>
#include <functional>
#include <string>

#include "platform/ui/ControlCommon.h"

namespace {

CString ReadBuffer(size_t length, const std::function<void(char16_t*)>& fill) {
  std::u16string buffer(length + 1, u'\0');
  fill(buffer.data());
  return CString(buffer.c_str());
}

}  // namespace

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0;
  DWORD e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

CString CEdit::GetCueBanner() const {
  return ReadBuffer(512, [&](char16_t* b) { SendMessage(EM_GETCUEBANNER, reinterpret_cast<WPARAM>(b), 512); });
}

int CComboBox::GetLBText(int index, CString& text) const {
  int n = GetLBTextLen(index);
  if (n < 0) {
    text.Empty();
    return CB_ERR;
  }
  text = ReadBuffer(static_cast<size_t>(n), [&](char16_t* b) {
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(b));
  });
  return text.GetLength();
}

CString CComboBox::GetLBText(int index) const {
  CString t;
  GetLBText(index, t);
  return t;
}

CString CComboBox::GetCueBanner() const {
  return ReadBuffer(512, [&](char16_t* b) { SendMessage(CB_GETCUEBANNER, reinterpret_cast<WPARAM>(b), 512); });
}

int CListBox::GetText(int index, CString& text) const {
  int n = GetTextLen(index);
  if (n < 0) {
    text.Empty();
    return LB_ERR;
  }
  text = ReadBuffer(static_cast<size_t>(n), [&](char16_t* b) {
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(b));
  });
  return text.GetLength();
}

CString CListBox::GetText(int index) const {
  CString t;
  GetText(index, t);
  return t;
}

UINT CListBox::ItemFromPoint(CPoint p, BOOL& outside) const {
  auto r = static_cast<ULONG_PTR>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y)));
  outside = HIWORD(r) ? TRUE : FALSE;
  return LOWORD(r);
}

// Check states live in the list box's items (low byte: the state, 0x100: unavailable).
void CCheckListBox::SetCheck(int index, int check) {
  LRESULT now = SendMessage(platform::controls::ListBoxGetCheckMessage(), static_cast<WPARAM>(index));
  if (now == LB_ERR) return;
  SendMessage(platform::controls::ListBoxSetCheckMessage(), static_cast<WPARAM>(index), (now & 0x100) | (check & 0xFF));
}

int CCheckListBox::GetCheck(int index) const {
  LRESULT now = SendMessage(platform::controls::ListBoxGetCheckMessage(), static_cast<WPARAM>(index));
  return now == LB_ERR ? LB_ERR : static_cast<int>(now & 0xFF);
}

void CCheckListBox::Enable(int index, BOOL enabled) {
  LRESULT now = SendMessage(platform::controls::ListBoxGetCheckMessage(), static_cast<WPARAM>(index));
  if (now == LB_ERR) return;
  SendMessage(platform::controls::ListBoxSetCheckMessage(), static_cast<WPARAM>(index),
              enabled ? (now & 0xFF) : ((now & 0xFF) | 0x100));
}

BOOL CCheckListBox::IsEnabled(int index) const {
  LRESULT now = SendMessage(platform::controls::ListBoxGetCheckMessage(), static_cast<WPARAM>(index));
  return now != LB_ERR && !(now & 0x100);
}

const platform::MessageMap* CCheckListBox::GetThisMessageMap() {
  using T = CCheckListBox;
  static const platform::MessageMap map{CListBox::GetThisMessageMap(),
                                        {platform::on::Mouse(WM_LBUTTONDOWN, &T::OnLButtonDown)}};
  return &map;
}

void CCheckListBox::OnLButtonDown(UINT, CPoint point) {
  Default();
  if (point.x >= kCheckAreaWidth) return;
  BOOL outside = FALSE;
  int index = static_cast<int>(ItemFromPoint(point, outside));
  if (outside || index < 0 || !IsEnabled(index)) return;
  int check = GetCheck(index);
  bool threeState = (m_nStyle & 0xF) == 6 || (m_nStyle & 0xF) == 5;
  SetCheck(index, threeState ? (check + 1) % 3 : (check ? 0 : 1));
  platform::controls::NotifyParent(m_hWnd, CLBN_CHKCHANGE);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (item) item->itemHeight = static_cast<UINT>(std::max(platform::controls::LineHeight(m_hWnd), 14) + 2);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || static_cast<int>(item->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect r(item->rcItem);
  int index = static_cast<int>(item->itemID);
  bool enabled = IsWindowEnabled() && IsEnabled(index);
  bool selected = (item->itemState & ODS_SELECTED) != 0;
  dc->FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
  RECT box{r.left + 1, r.top + (r.Height() - 11) / 2, r.left + 12, r.top + (r.Height() - 11) / 2 + 11};
  platform::controls::DrawCheckMark(dc->m_hDC, box, GetCheck(index), enabled);
  CRect text(r.left + kCheckAreaWidth + 2, r.top, r.right, r.bottom);
  if (selected) dc->FillSolidRect(&text, GetSysColor(COLOR_HIGHLIGHT));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : (enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)));
  CRect t(text.left + 2, text.top, text.right, text.bottom);
  dc->DrawText(GetText(index), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

int CListCtrl::InsertColumn(int column, const CString& heading, int format, int width, int subItem) {
  LVCOLUMNW c;
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.pszText = const_cast<char16_t*>(heading.GetString());
  c.fmt = format;
  if (width >= 0) {
    c.mask |= LVCF_WIDTH;
    c.cx = width;
  }
  if (subItem >= 0) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = subItem;
  }
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

int CListCtrl::InsertItem(int item, const CString& text, int image) {
  LVITEMW it;
  it.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
  it.iItem = item;
  it.pszText = const_cast<char16_t*>(text.GetString());
  it.iImage = image;
  return InsertItem(&it);
}

BOOL CListCtrl::SetItemText(int item, int subItem, const CString& text) {
  LVITEMW it;
  it.iSubItem = subItem;
  it.pszText = const_cast<char16_t*>(text.GetString());
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  std::u16string buffer(4096, u'\0');
  LVITEMW it;
  it.iSubItem = subItem;
  it.pszText = buffer.data();
  it.cchTextMax = static_cast<int>(buffer.size());
  SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  return CString(buffer.c_str());
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  LVITEMW it;
  it.mask = LVIF_PARAM;
  it.iItem = item;
  it.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEMW it;
  it.mask = LVIF_PARAM;
  it.iItem = item;
  SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  return static_cast<DWORD_PTR>(it.lParam);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEMW it;
  it.state = state;
  it.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}

BOOL CListCtrl::GetItemRect(int item, RECT* rect, UINT code) const {
  if (!rect) return FALSE;
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

int CListCtrl::HitTest(CPoint p, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = p;
  int i = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  if (flags) *flags = info.flags;
  return i;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int which) {
  SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
  return nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW in;
  in.hParent = parent;
  in.hInsertAfter = after;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<char16_t*>(text.GetString());
  return InsertItem(&in);
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW in;
  in.hParent = parent;
  in.hInsertAfter = after;
  in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  in.item.pszText = const_cast<char16_t*>(text.GetString());
  in.item.iImage = image;
  in.item.iSelectedImage = selectedImage;
  return InsertItem(&in);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  std::u16string buffer(4096, u'\0');
  TVITEMW it;
  it.mask = TVIF_TEXT;
  it.hItem = item;
  it.pszText = buffer.data();
  it.cchTextMax = static_cast<int>(buffer.size());
  if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return CString();
  return CString(buffer.c_str());
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const CString& text) {
  TVITEMW it;
  it.mask = TVIF_TEXT;
  it.hItem = item;
  it.pszText = const_cast<char16_t*>(text.GetString());
  return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMW it;
  it.mask = TVIF_PARAM;
  it.hItem = item;
  SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  return static_cast<DWORD_PTR>(it.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEMW it;
  it.mask = TVIF_PARAM;
  it.hItem = item;
  it.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  TVITEMW it;
  it.mask = TVIF_STATE;
  it.hItem = item;
  it.state = state;
  it.stateMask = mask;
  return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  TVITEMW it;
  it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  it.hItem = item;
  it.iImage = image;
  it.iSelectedImage = selectedImage;
  return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const {
  if (!rect) return FALSE;
  std::memcpy(static_cast<void*>(rect), &item, sizeof item);
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint p, UINT* flags) const {
  TVHITTESTINFO info;
  info.pt = p;
  auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  if (flags) *flags = info.flags;
  return item;
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int which) {
  SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
  return nullptr;
}
