// CButtonST, the owner-drawn image button that the program's buttons build
// on: an icon and a text, a tooltip, and a check-box mode in which a click
// toggles the check and the button shows pressed while checked.
#pragma once

#include "platform/ui/Controls.h"

class CButtonST : public CButton {
 public:
  // Result codes of the image calls.
  static constexpr DWORD BTNST_OK = 0;
  static constexpr DWORD BTNST_INVALIDRESOURCE = 2;

  ~CButtonST() override;

  // The button's icon for every hover state; the button owns it from now on.
  DWORD SetIcon(HICON icon);
  HICON GetIconHandle() const { return m_hIcon; }
  virtual void SetTooltipText(const CString& text, BOOL activate = TRUE);
  const CString& GetTooltipText() const { return m_strTooltip; }
  BOOL IsTooltipActive() const { return m_bTooltipActive; }
  // An icon resource, else a bitmap resource, else a PNG resource.
  virtual DWORD SetImage(UINT id);
  // In check-box mode the state is kept as 0 or 1.
  virtual DWORD SetCheck(int check, BOOL repaint = TRUE);
  int GetCheck() const { return m_nCheck; }
  void SetDropDown(bool dropDown) { m_bDropDown = dropDown; }
  // A flat button shows its edge only while pressed or hovered.
  void SetFlat(BOOL flat) { m_bIsFlat = flat != FALSE; }
  BOOL GetFlat() const { return m_bIsFlat ? TRUE : FALSE; }

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  DECLARE_MESSAGE_MAP()

 protected:
  // The click: in check-box mode the check is toggled. FALSE: the parent hears of it too.
  virtual BOOL OnClicked();
  LRESULT OnGetCheck(WPARAM, LPARAM);
  LRESULT OnSetCheckMessage(WPARAM wParam, LPARAM);

  bool m_bIsCheckBox = false;
  int m_nCheck = 0;
  bool m_bDropDown = false;
  bool m_bIsFlat = false;
  HICON m_hIcon = nullptr;
  CString m_strTooltip;
  BOOL m_bTooltipActive = FALSE;
};
