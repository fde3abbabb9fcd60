// C3StateButton: an image button that works as a check box with two or three
// states and shows, for each state, its own image, caption and tooltip.
#pragma once

#include "ui/controls/ButtonST.h"

class C3StateButton : public CButtonST {
 public:
  // The state as given (0, 1 or 2), its image and texts; only in check-box mode.
  DWORD SetCheck(int check, BOOL repaint = TRUE) override;
  void SetTooltipText(const CString& text, BOOL activate = TRUE) override;
  // One image per state from a bitmap strip (or one icon or PNG image, which
  // leaves the button with the base's single image).
  DWORD SetImage(UINT id) override;
  virtual void SetStateCaptions(const CString& checked, const CString& unchecked);
  virtual void SetStateTooltips(const CString& checked, const CString& unchecked);

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  CString m_strUncheckedCaption;
  CString m_strCheckedCaption;
  CString m_strUncheckedTooltip;
  CString m_strCheckedTooltip;
  CImageList m_imageList;
  int m_nImageSize = 32;
  bool m_bThreeState = false;

  DECLARE_MESSAGE_MAP()

 protected:
  BOOL OnClicked() override;
  LRESULT OnSetCheckMessage(WPARAM wParam, LPARAM);
  DWORD ShowStateImage(int state);
  void ApplyStateTexts(int state);
};
