// CMyDialog, the base of every dialog of the program: on top of the
// placement memory it replaces the text placeholders of its controls when it
// opens, keeps its controls laid out when resized (CResize), refuses to shrink
// below its opening size, translates the shared dialog keys (table 366),
// passes Help to its owner, can scroll content taller than itself, and can be
// told to ignore Cancel when it lives inside another dialog.
#pragma once

#include "ui/common/PositionDialog.h"
#include "ui/common/Resize.h"

// The shared dialog keys and their commands.
constexpr UINT IDR_DIALOG_ACCELERATORS = 366;
constexpr UINT ID_DIALOG_HELP = 1463;

class CMyDialog : public CPositionDialog, public CResize {
 public:
  explicit CMyDialog(UINT templateId, CWnd* parent = nullptr, BOOL verticalScroll = FALSE,
                     const CString& dialogName = CString());
  ~CMyDialog() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnCancel() override;

  void SetIgnoreCancel(bool ignore) { m_bIgnoreCancel = ignore; }
  bool GetIgnoreCancel() const { return m_bIgnoreCancel; }
  void SetScrollHeight(int contentHeight);
  void UpdateScrollBar();
  CWnd* GetParentWindow() const { return m_pParent; }
  int GetMinWidth() const { return m_nMinWidth; }
  int GetMinHeight() const { return m_nMinHeight; }
  int GetScrollPosition() const { return m_nScrollPos; }

  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnHelp();
  LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
  void OnEscape();
  void OnVScroll(UINT code, UINT position, CWnd* scrollBar);

  DECLARE_MESSAGE_MAP()

 protected:
  CWnd* m_pParent;
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  bool m_bIgnoreCancel = false;
  int m_nVisibleHeight = 0;
  int m_nContentHeight = 0;
  int m_nScrollPos = 0;
  BOOL m_bVerticalScroll;
};

// The enumeration callback of the opening: replaces the placeholders in one
// window's text and registers a direct child of the dialog for resizing.
BOOL ReplaceDialogPlaceholdersProc(HWND hwnd, LPARAM dialog);
// The text with the dialog placeholders replaced.
CString ReplaceDialogPlaceholders(const CString& text);
