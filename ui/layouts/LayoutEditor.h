// CLayoutEditor, the editor of a page layout's text description inside a
// host window: a strip of buttons over the code editor. It reads the text
// again one second after the last keystroke, tells the host when the layout
// changed, where the caret stands, and when the user is done; the host can
// point at an element to have its lines selected.
#pragma once

#include "layouts/editor/LayoutEditorSelection.h"
#include "layouts/model/Layout.h"
#include "ui/codeedit/ScriptEditDlg.h"
#include "ui/common/MyDialog.h"
#include "ui/controls/BrenikRebar.h"

class CLayoutEditor : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 10052;
  static constexpr UINT kEditorId = 1000;
  static constexpr UINT kStripId = 1001;
  static constexpr UINT ID_LAYOUT_DONE = 2743;
  static constexpr UINT ID_LAYOUT_RESET = 1879;
  static constexpr UINT ID_LAYOUT_FIND = 1039;
  static constexpr UINT ID_DIALOG_ESCAPE = 34038;
  static constexpr UINT_PTR kReparseTimer = 1;
  static constexpr UINT kReparseDelay = 1000;

  explicit CLayoutEditor(CWnd* parent);
  ~CLayoutEditor() override;
  // Makes the editor as a child window of its parent.
  BOOL Create();

  // Loads a layout's text; the page type chooses the bricks offered.
  void SetLayoutText(const CString& text, int pageType);
  // The text of the layout accepted last.
  const CString& GetLayoutText() const { return m_strCurrentText; }
  const layoutBuilder::Layout& GetLayout() const { return m_currentLayout; }
  bool IsModified() const { return m_bModified; }
  // The line the last reading reported; -1 when it read.
  int GetErrorLine() const { return m_nErrorLine; }
  void SetReadOnly(bool readOnly);
  // Takes the code editor's text when it reads to a changed layout; true then.
  bool ApplyText();
  void FindNext();
  void FindPrevious();

  // Where the caret stands (the record sent with the select message).
  LayoutEditorSelection BuildSelection();
  // Selects the lines of the block, container and brick (name and ordinal)
  // the selection names.
  void ShowElement(LayoutEditorSelection selection);

  CScriptEditDlg& GetCodeEditor() { return m_editor; }
  CBrenikRebar& GetStrip() { return m_strip; }
  bool IsReparsePending() const { return m_nTimer != 0; }

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnDone();
  void OnReset();
  void OnFind();
  void OnEscapeCommand() {}
  void OnTimer(UINT_PTR id);
  LRESULT OnEditorNotify(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void SendToParent(UINT message, WPARAM wParam = 0);

  CBrenikRebar m_strip;
  CScriptEditDlg m_editor;
  UINT_PTR m_nTimer = 0;
  CString m_strCurrentText;
  layoutBuilder::Layout m_currentLayout;
  CString m_strInitialText;
  layoutBuilder::Layout m_initialLayout;
  int m_nErrorLine = -1;
  bool m_bModified = false;
};
