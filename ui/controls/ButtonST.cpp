// The image button.
#include "ui/controls/ButtonST.h"

#include <memory>

#include "ui/controls/ImageHelpers.h"
#include "platform/ui/Resources.h"

CButtonST::~CButtonST() {
  if (m_hIcon) DestroyIcon(m_hIcon);
}

const platform::MessageMap* CButtonST::GetThisMessageMap() {
  using T = CButtonST;
  static const platform::MessageMap map{CButton::GetThisMessageMap(),
                                        {
                                            platform::on::ReflectCommandEx(BN_CLICKED, &T::OnClicked),
                                            platform::on::Message(BM_GETCHECK, &T::OnGetCheck),
                                            platform::on::Message(BM_SETCHECK, &T::OnSetCheckMessage),
                                        }};
  return &map;
}

void CButtonST::PreSubclassWindow() {
  DWORD type = GetStyle() & BS_TYPEMASK;
  m_bIsCheckBox = (type & 2) != 0 && type != BS_GROUPBOX && type != BS_OWNERDRAW;
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

DWORD CButtonST::SetIcon(HICON icon) {
  if (m_hIcon && m_hIcon != icon) DestroyIcon(m_hIcon);
  m_hIcon = icon;
  if (m_hWnd) Invalidate();
  return BTNST_OK;
}

void CButtonST::SetTooltipText(const CString& text, BOOL activate) {
  m_strTooltip = text;
  m_bTooltipActive = activate;
}

DWORD CButtonST::SetImage(UINT id) {
  HICON icon = platform::LoadIconResource(id);
  if (!icon) {
    if (HBITMAP bitmap = platform::LoadBitmapResource(id)) {
      ICONINFO info;
      info.hbmColor = bitmap;
      icon = CreateIconIndirect(&info);
      DeleteObject(bitmap);
    }
  }
  if (!icon) {
    std::unique_ptr<Gdiplus::Bitmap> png(LoadPngResource(id));
    if (png) png->GetHICON(&icon);
  }
  if (!icon) return BTNST_INVALIDRESOURCE;
  return SetIcon(icon);
}

DWORD CButtonST::SetCheck(int check, BOOL repaint) {
  if (!m_bIsCheckBox) return BTNST_OK;
  m_nCheck = check ? 1 : 0;
  if (repaint && m_hWnd) Invalidate();
  return BTNST_OK;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM) { return m_nCheck; }

LRESULT CButtonST::OnSetCheckMessage(WPARAM wParam, LPARAM) {
  SetCheck(static_cast<int>(wParam), TRUE);
  return 0;
}

BOOL CButtonST::OnClicked() {
  if (m_bIsCheckBox) SetCheck(m_nCheck ? 0 : 1, TRUE);
  return FALSE;
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect r(item->rcItem);
  bool pressed = (item->itemState & ODS_SELECTED) || (m_bIsCheckBox && m_nCheck);
  dc->FillSolidRect(&r, GetSysColor(pressed ? COLOR_3DLIGHT : COLOR_BTNFACE));
  dc->Draw3dRect(&r, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                 GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
  CString text;
  GetWindowText(text);
  int x = r.left + 4;
  if (m_hIcon) {
    SIZE s{};
    GetImageSize(m_hIcon, &s);
    if (text.IsEmpty()) x = r.left + (r.Width() - s.cx) / 2;
    DrawIconEx(dc->m_hDC, x, r.top + (r.Height() - s.cy) / 2, m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
    x += s.cx + 4;
  }
  if (!text.IsEmpty()) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor((item->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    CRect t(m_hIcon ? x : r.left, r.top, r.right, r.bottom);
    dc->DrawText(text, &t, DT_SINGLELINE | DT_VCENTER | (m_hIcon ? DT_LEFT : DT_CENTER));
  }
  if (item->itemState & ODS_FOCUS) {
    CRect f(r);
    f.DeflateRect(3, 3);
    dc->DrawFocusRect(&f);
  }
}
