// CPositionDialog, the root of the program's dialogs: a dialog with a name
// remembers its window placement per user (written when it closes, applied
// again when a dialog of the same name opens, if the place is still on the
// screens). TranslateDialogAccelerator gives every dialog the shared keys.
#pragma once

#include "platform/ui/Dialog.h"

// Posted by OnInitDialog; its handler restores the saved placement once the
// dialog's own initialisation is done.
constexpr UINT WM_RESTORE_POSITION = WM_APP + 16;
// The Esc key of the shared dialog keys.
constexpr UINT ID_DIALOG_ESCAPE = 34038;

class CPositionDialog : public CDialog {
 public:
  CPositionDialog(UINT templateId, CWnd* parent, const CString& dialogName);

  // True when a saved placement was found and applied.
  static bool RestorePosition(CWnd* wnd, const CString& dialogName);
  // True when the placement was written.
  static bool SavePosition(CWnd* wnd, const CString& dialogName);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  const CString& GetDialogName() const { return m_strDialogName; }

  DECLARE_MESSAGE_MAP()

 protected:
  LRESULT OnRestorePosition(WPARAM, LPARAM);
  void OnClose();
  void OnEscape();

 private:
  CString m_strDialogName;
};

// Translates a key of the accelerator table for the window; after a
// translation the window's waiting messages are handled at once (0x004D is
// dropped). TRUE when the key was translated.
BOOL TranslateDialogAccelerator(HWND hwnd, MSG* msg, UINT tableId);

// True when the rectangle lies on the screens (their bounding box widened by
// 10 pixels); with checkMinimum, also at least 600 by 400 pixels.
bool IsRectOnVirtualScreen(const RECT& rect, bool checkMinimum);
