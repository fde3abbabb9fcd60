// The three-state image button.
#include "ui/controls/ThreeStateButton.h"

#include <memory>

#include "ui/controls/ImageHelpers.h"
#include "platform/ui/Resources.h"

const platform::MessageMap* C3StateButton::GetThisMessageMap() {
  using T = C3StateButton;
  static const platform::MessageMap map{CButtonST::GetThisMessageMap(),
                                        {
                                            platform::on::Message(BM_SETCHECK, &T::OnSetCheckMessage),
                                            platform::on::ReflectCommandEx(BN_CLICKED, &T::OnClicked),
                                        }};
  return &map;
}

void C3StateButton::PreSubclassWindow() {
  // Read before the base makes the button owner-drawn.
  DWORD type = GetStyle() & 0xF;
  m_bThreeState = (type & 2) && (type & 4);
  if (m_strUncheckedCaption.IsEmpty()) GetWindowText(m_strUncheckedCaption);
  CButtonST::PreSubclassWindow();
}

DWORD C3StateButton::SetCheck(int check, BOOL repaint) {
  if (!m_bIsCheckBox) return 0;
  m_nCheck = check;
  ShowStateImage(check);
  ApplyStateTexts(check);
  if (repaint && m_hWnd) Invalidate();
  return 0;
}

LRESULT C3StateButton::OnSetCheckMessage(WPARAM wParam, LPARAM) {
  SetCheck(static_cast<int>(wParam), TRUE);
  return 0;
}

BOOL C3StateButton::OnClicked() {
  if (m_bDropDown || !m_bIsCheckBox) return CButtonST::OnClicked();
  if (m_bThreeState) {
    if (m_nCheck >= 0 && m_nCheck <= 2) SetCheck((m_nCheck + 1) % 3, TRUE);
  } else {
    SetCheck(m_nCheck == 0 ? 1 : 0, TRUE);
  }
  return FALSE;
}

void C3StateButton::SetStateCaptions(const CString& checked, const CString& unchecked) {
  if (!unchecked.IsEmpty()) m_strUncheckedCaption = unchecked;
  m_strCheckedCaption = checked.IsEmpty() ? m_strUncheckedCaption : checked;
  ApplyStateTexts(m_nCheck);
}

void C3StateButton::SetStateTooltips(const CString& checked, const CString& unchecked) {
  if (!unchecked.IsEmpty()) m_strUncheckedTooltip = unchecked;
  m_strCheckedTooltip = checked.IsEmpty() ? m_strUncheckedTooltip : checked;
  ApplyStateTexts(m_nCheck);
}

void C3StateButton::SetTooltipText(const CString& text, BOOL activate) {
  m_strUncheckedTooltip = text;
  CButtonST::SetTooltipText(text, activate);
}

DWORD C3StateButton::SetImage(UINT id) {
  if (!m_bIsCheckBox) return CButtonST::SetImage(id);
  m_imageList.Create(m_nImageSize, m_nImageSize, ILC_COLOR32 | ILC_MASK, 0, 3);
  if (HICON icon = platform::LoadIconResource(id)) {
    m_imageList.Add(icon);
    DestroyIcon(icon);
  } else if (HBITMAP bitmap = platform::LoadBitmapResource(id)) {
    ImageList_AddMasked(m_imageList, bitmap, RGB(255, 255, 255));
    DeleteObject(bitmap);
  } else {
    std::unique_ptr<Gdiplus::Bitmap> png(LoadPngResource(id));
    HICON icon = nullptr;
    if (png && png->GetHICON(&icon) == Gdiplus::Ok) {
      m_imageList.Add(icon);
      DestroyIcon(icon);
    }
  }
  if (m_imageList.GetImageCount() > 1) return ShowStateImage(m_nCheck);
  return CButtonST::SetImage(id);
}

DWORD C3StateButton::ShowStateImage(int state) {
  int count = m_imageList.GetImageCount();
  if (count < 2) return 0;
  int index = ((state % count) + count) % count;
  // The base owns the icon it is given.
  return CButtonST::SetIcon(m_imageList.ExtractIcon(index));
}

void C3StateButton::ApplyStateTexts(int state) {
  const CString& caption = state == 0 ? m_strUncheckedCaption : m_strCheckedCaption;
  const CString& tooltip = state == 0 ? m_strUncheckedTooltip : m_strCheckedTooltip;
  if (!caption.IsEmpty() && m_hWnd) SetWindowText(caption);
  if (!tooltip.IsEmpty()) CButtonST::SetTooltipText(tooltip, TRUE);
}

void C3StateButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (m_bIsCheckBox && m_imageList.GetImageCount() > 1) {
    // Drawn as a plain button carrying the state's image, not as pressed.
    m_bIsCheckBox = false;
    CButtonST::DrawItem(item);
    m_bIsCheckBox = true;
    return;
  }
  CButtonST::DrawItem(item);
}
