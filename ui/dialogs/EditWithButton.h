// CEditWithButton: a small child dialog holding a label, a combo box and a
// "..." button that hands the text to an exchangeable editor. A dialog draws a
// placeholder control in its template and replaces it with this control when
// it opens (CreateInPlace).
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "ui/controls/ExtendedComboBox.h"
#include "ui/common/MyDialog.h"

class CEditWithButton : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 10158;
  static constexpr int kButtonId = 1226;
  static constexpr int kComboId = 1652;
  static constexpr int kLabelId = -1;

  // What the button does with the text; the base returns it unchanged.
  class ExternalEditor {
   public:
    virtual ~ExternalEditor() = default;
    virtual CString Edit(const CString& current, const CString& value);
  };

  CEditWithButton();

  // Replaces a placeholder of a dialog: takes its id and place, destroys it.
  BOOL CreateInPlace(CWnd* placeholder, bool show = true);
  virtual BOOL CreateAt(CWnd* parent, UINT id, const CRect& rect, bool show);
  virtual BOOL CreateChild(UINT templateId, CWnd* parent, UINT id);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void SetText(const CString& text);
  CString GetText();
  const CString& GetValue() const { return m_strValue; }
  void SetValue(const CString& value) { m_strValue = value; }
  void SetCueBanner(const CString& text);
  int InsertString(int index, const CString& text) { return m_combo.InsertString(index, text); }
  int DeleteString(int index) { return m_combo.DeleteString(static_cast<UINT>(index)); }
  int SetCurSel(int index) { return m_combo.SetCurSel(index); }
  int GetCurSel() const { return m_combo.GetCurSel(); }
  int FindString(int start, const CString& text) const { return m_combo.FindString(start, text); }
  CString GetLBText(int index) const { return m_combo.GetLBText(index); }
  int GetCount() const { return m_combo.GetCount(); }
  void SetItemsWithState(const std::vector<std::pair<CString, bool>>& items, const CString& current);
  void FillAutoCompleteCombo(const std::vector<CString>& items, const CString& current);
  void FillAutoCompleteComboFromSet(const std::set<CString>& items, const CString& current);
  void ExchangeText(CDataExchange* dx, CString& text);

  // Widths in pixels; a negative limit is no limit.
  void SetLabelText(const CString& text, int minWidth = -1, int maxWidth = -1);
  void SetButtonText(const CString& text, int minWidth = -1, int maxWidth = -1);
  void ShowButton(bool show);
  void ShowLabel(bool show);
  // 1 simple, 2 drop-down, 3 drop-down list.
  void SetComboStyle(UINT type);
  void SetButtonStyle(UINT type);
  void SetReadOnly(bool readOnly);
  void SetEnabled(bool enabled);
  void SetButtonCheck(int state);
  int GetButtonCheck() const { return m_button.GetCheck(); }
  void SetExternalEditor(std::shared_ptr<ExternalEditor> editor) { m_pEditor = std::move(editor); }
  std::shared_ptr<ExternalEditor> GetExternalEditor() const { return m_pEditor; }
  void SetNotifyOnChange(bool notify) { m_bNotifyOnChange = notify; }

  CWnd* GetLabel() const { return GetDlgItem(kLabelId); }
  CExtendedComboBox* GetCombo() { return &m_combo; }
  CButton* GetButton() { return &m_button; }

  int m_nCtrlID = 0;
  bool m_bEnabled = true;
  bool m_bShowButton = true;
  bool m_bShowLabel = true;
  CString m_strText;
  CString m_strValue;
  std::shared_ptr<ExternalEditor> m_pEditor;
  CExtendedComboBox m_combo{false};
  CButton m_button;
  bool m_bNotifyOnChange = false;
  CString m_strCueBanner;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnButtonClicked();
  void OnEnable(BOOL enable);

 private:
  CRect ChildRect(CWnd* child) const;
  void NotifyParent(UINT code);
};
