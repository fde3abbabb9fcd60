// Two combo boxes with one added behaviour each: Enter and F3 accept the entry
// at once (with an optional italic cue banner), and a drop-down list as wide
// as its widest item.
#pragma once

#include "platform/ui/Controls.h"

class CComboBoxWithEnterKeyHandler : public CComboBox {
 public:
  BOOL PreTranslateMessage(MSG* msg) override;
  // True makes an italic copy of the font for the cue banner; any other call
  // removes it again.
  void SetCueBannerItalic(bool italic);
  bool HasItalicCueBanner() const { return m_fontCueBanner.m_hObject != nullptr; }
  CFont m_fontCueBanner;

  DECLARE_MESSAGE_MAP()

 protected:
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
};

class CExtendedComboBox2 : public CComboBox {
 public:
  // The widest item's text becomes the drop-down width.
  void FitDroppedWidth();
};
