// CDialog: a window built from a dialog template, with its controls, data
// exchange, the dialog keys (Enter, Esc, Tab) and a modal loop run through
// the dialog driver (see DialogDriver.h).
#pragma once

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog modally: IDOK, IDCANCEL or what EndDialog gave; -1 when the
  // template is missing or the window could not be made.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless (a child of the parent when the template has WS_CHILD).
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;

  BOOL PreTranslateMessage(MSG* msg) override;

  UINT GetTemplateId() const { return m_nIDTemplate; }
  CWnd* m_pParentWnd = nullptr;

  DECLARE_MESSAGE_MAP()

 protected:
  UINT m_nIDTemplate = 0;
  bool m_bModal = false;
  bool m_bEnded = false;
  int m_nModalResult = -1;

 private:
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  BOOL CreateFromTemplate(const platform::DialogTemplate& dialog, HWND relative);
};

// The dialog keys for a message meant for the dialog or one of its controls:
// Enter presses the default (or focused) push button, Esc presses Cancel, Tab
// moves the focus. True when the message was used.
BOOL IsDialogMessageW(HWND dialog, MSG* msg);

namespace platform {

// Handles one message as a message loop does: the PreTranslateMessage of the
// window objects from the message's window up to stop (or its top-level
// window), then TranslateMessage and DispatchMessageW.
void ProcessMessage(MSG& msg, HWND stop = nullptr);

// Makes the windows of a template inside a window: the controls with the
// template's fonts and rectangles. Used by CDialog and by tests.
void CreateTemplateControls(HWND dialog, const DialogTemplate& tmpl, const DialogLayout& layout);

}  // namespace platform
