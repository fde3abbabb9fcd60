// A group box whose caption is a check box (or a radio button): the controls
// lying on the box are enabled while it is checked; and a check list box whose
// items can also be toggled by a click on their text.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"

class CCheckableGroupBox : public CButton {
 public:
  // The id of the caption button, a child of the group box.
  static constexpr UINT kCaptionId = 0xFFFF;

  // BS_AUTOCHECKBOX (3) or BS_AUTORADIOBUTTON (9); any other style leaves the
  // box without a caption.
  void SetCheckStyle(UINT style);
  int GetCheck() const;
  void SetCheck(int state);
  void SetGroupID(int id) { m_nGroupID = id; }
  int GetGroupID() const { return m_nGroupID; }
  void SetAutoEnable(bool autoEnable) { m_bAutoEnable = autoEnable; }
  void ShowGroup(int cmdShow);
  // Enables the controls on the box when it is checked, disables them when not.
  void UpdateGroupControls();

  CButton m_captionButton;
  int m_nGroupID = 0;
  bool m_bAutoEnable = true;

  DECLARE_MESSAGE_MAP()

 protected:
  LRESULT OnGetCheck(WPARAM, LPARAM);
  LRESULT OnSetCheck(WPARAM, LPARAM);
  void OnEnable(BOOL enable);
  void OnCaptionClicked();
};

// Message sent to the owner when a click on an item's text toggled it.
constexpr UINT WM_CHECKLIST_TEXT_TOGGLED = WM_USER + 1001;

class CCheckListBoxEx : public CCheckListBox {
 public:
  void SetToggleOnTextClick(bool toggle) { m_bToggleOnTextClick = toggle; }
  bool m_bToggleOnTextClick = false;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
};
