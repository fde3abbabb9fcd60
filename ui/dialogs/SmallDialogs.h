// The foundation's small editor dialogs: "Goto line", the "Find" dialog's
// construction, "Select item", "Display Custom Expression" with its help pane,
// and the "Master-details relationship setup" question.
#pragma once

#include <vector>

#include "ui/controls/ButtonST.h"
#include "ui/common/MyDialog.h"

class CGotoLineDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 708;
  explicit CGotoLineDlg(CWnd* parent = nullptr);

  // The label becomes "Line Number (1 - n):".
  void SetMaxLine(int maxLine);
  void SetLine(int line);
  // The line text as a number: leading blanks skipped, up to the first other
  // character; 0 without a digit.
  int GetLine() const;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  CButtonST m_btnCancel;
  CButtonST m_btnOK;
  CString m_strLine;
  CString m_strLabel;
};

class CFindTextDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 706;
  // No parent window; the editor that owns the dialog holds its handlers.
  explicit CFindTextDlg(CWnd* ownerEditor);
  void DoDataExchange(CDataExchange* dx) override;

  CWnd* m_pOwnerEditor;
  int m_nDirection = 1;  // 0 up, 1 down
  BOOL m_bMatchCase = FALSE;
  CString m_strSearchText;
  BOOL m_bWholeWord = FALSE;
};

class DlgDropDown : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 147;
  explicit DlgDropDown(CWnd* parent = nullptr);
  DlgDropDown(std::vector<CString> items, CWnd* parent = nullptr);

  CString GetSelectedItem() const { return m_strSelectedItem; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  CComboBox m_combo;
  CString m_strSelectedItem;
  std::vector<CString> m_arrItems;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnSelChange();
};

class CDisplayCustomExpressionDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 491;
  CDisplayCustomExpressionDlg(UINT helpResourceId, const CString& caption, CWnd* parent = nullptr);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  CString m_strExpression;
  CWnd m_helpPane;  // the browser control of the template
  CString m_strCaption;
  UINT m_nHelpResource;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnHelpCommand();
};

class CFixMasterDetailsDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 630;
  static constexpr int kAddTables = 1286;
  static constexpr int kDeleteRelationships = 1091;
  static constexpr int kFixManually = 1097;
  explicit CFixMasterDetailsDlg(CWnd* parent = nullptr);
  void SetMessage(const CString& text) { m_strMessage = text; }
  void DoDataExchange(CDataExchange* dx) override;

  CButtonST m_btnAdd;
  CButtonST m_btnDelete;
  CButtonST m_btnManual;
  CString m_strMessage;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnAddTables();
  void OnDeleteRelationships();
  void OnFixManually();
};
