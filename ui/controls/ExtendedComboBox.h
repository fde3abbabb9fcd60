// Combo and list boxes whose items can be shown as unavailable: grey, not
// highlighted when selected, and in the combo box not selectable for good (a
// choice of an unavailable item is undone once the selection has ended).
#pragma once

#include <map>
#include <vector>

#include "platform/ui/Controls.h"

// "ComboSelEndOK", registered by name at start-up: posted by a combo box to
// itself to check a choice once the selection has ended.
extern const UINT WM_COMBOSELENDOK;

class CExtendedComboBox;

// The drop-down list of a CExtendedComboBox.
class CListBoxInsideComboBox : public CWnd {
 public:
  explicit CListBoxInsideComboBox(CExtendedComboBox* combo) : m_pCombo(combo) {}
  CExtendedComboBox* m_pCombo;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnLButtonUp(UINT flags, CPoint point);
};

class CExtendedComboBox : public CComboBox {
 public:
  // checkSelection: a selection that ends on an unavailable item is undone.
  explicit CExtendedComboBox(bool checkSelection = true);

  void EnableItem(int index, bool enable);
  virtual BOOL IsItemEnabled(int index) const;
  virtual void ResetContent();
  // Images for available (flag set) or unavailable items, 16 by 16, red as mask.
  void SetItemImages(UINT bitmapId, bool forEnabledItems);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  void PostNcDestroy() override;

  CString m_strText;
  CListBoxInsideComboBox m_listBox;
  std::vector<UINT> m_arrDisabled;
  CImageList m_imageList;
  CImageList m_imageListDisabled;
  int m_nItemHeight = 16;
  bool m_bCheckSelection;

  DECLARE_MESSAGE_MAP()

 protected:
  LRESULT OnCharToItem(WPARAM wParam, LPARAM lParam);
  BOOL OnSelEndOk();
  LRESULT OnComboSelEndOk(WPARAM, LPARAM);
  LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
  // The part of DrawItem up to the image, shared with the two-part variant:
  // fills the item, draws its image and returns the rectangle left for text.
  CRect DrawItemBackground(LPDRAWITEMSTRUCT item, CDC* dc, bool& unavailable, bool& selected);
};

// Each item with a second, grey, right-aligned text.
class CExtendedComboBoxWithTwoPartOption : public CExtendedComboBox {
 public:
  using CExtendedComboBox::CExtendedComboBox;
  int AddItem(const CString& text, const CString& secondText);
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  std::map<CString, CString> m_mapSecondText;
};

// A list box whose items are available when the lowest bit of their item data
// is set, so an item whose data was never set is unavailable.
class CExtendedListBox : public CListBox {
 public:
  virtual BOOL IsItemEnabled(int index) const;
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
};

// A list box that shows marked items (item data not 0) in bold as headers.
class CExtListBox : public CListBox {
 public:
  void SetItemEnabled(int index, bool enabled);
  BOOL IsItemEnabled(int index) const;
  void ResetContent();
  void MoveItemToTop(int index);
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;
};
