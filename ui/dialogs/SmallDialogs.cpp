// The foundation's small editor dialogs.
#include "ui/dialogs/SmallDialogs.h"

#include "ui/controls/ImageHelpers.h"
#include "foundation/text/IntegerText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/ui/PageHost.h"
#include "ui/common/HelpTopics.h"

namespace {


}  // namespace

CGotoLineDlg::CGotoLineDlg(CWnd* parent) : CMyDialog(kTemplate, parent) {}

void CGotoLineDlg::SetMaxLine(int maxLine) { m_strLabel = LoadFormatString(IDS_LINE_NUMBER_LABEL, maxLine); }

void CGotoLineDlg::SetLine(int line) { m_strLine = FormatString(u"%d", line); }

int CGotoLineDlg::GetLine() const { return ReadLeadingInt(m_strLine); }

void CGotoLineDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Text(dx, 1293, m_strLine);
  DDV_MaxChars(dx, m_strLine, 9);
}

BOOL CGotoLineDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SetDlgItemText(2627, m_strLabel);
  SetDlgItemText(1293, m_strLine);
  SendDlgItemMessage(1293, EM_SETSEL, 0, -1);
  SendDlgItemMessage(1293, EM_SCROLLCARET);
  return TRUE;
}

CFindTextDlg::CFindTextDlg(CWnd* ownerEditor) : CMyDialog(kTemplate, nullptr), m_pOwnerEditor(ownerEditor) {}

void CFindTextDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Radio(dx, 1978, m_nDirection);
  DDX_Check(dx, 1977, m_bMatchCase);
  DDX_Text(dx, 1975, m_strSearchText);
  DDX_Check(dx, 1292, m_bWholeWord);
}

DlgDropDown::DlgDropDown(CWnd* parent) : CMyDialog(kTemplate, parent) {}

DlgDropDown::DlgDropDown(std::vector<CString> items, CWnd* parent)
    : CMyDialog(kTemplate, parent), m_arrItems(std::move(items)) {}

const platform::MessageMap* DlgDropDown::GetThisMessageMap() {
  using T = DlgDropDown;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {platform::on::Control(CBN_SELCHANGE, 2084, &T::OnSelChange)}};
  return &map;
}

void DlgDropDown::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Control(dx, 2084, m_combo);
}

BOOL DlgDropDown::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (const CString& item : m_arrItems) m_combo.InsertString(-1, item);
  UpdateData(FALSE);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  return TRUE;
}

void DlgDropDown::OnSelChange() {
  UpdateData(TRUE);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_combo.GetCurSel() >= 0 ? TRUE : FALSE);
}

void DlgDropDown::OnOK() {
  m_strSelectedItem.Empty();
  int sel = m_combo.GetCurSel();
  if (sel >= 0) m_strSelectedItem = m_combo.GetLBText(sel);
  CMyDialog::OnOK();
}

CDisplayCustomExpressionDlg::CDisplayCustomExpressionDlg(UINT helpResourceId, const CString& caption, CWnd* parent)
    : CMyDialog(kTemplate, parent), m_strCaption(caption), m_nHelpResource(helpResourceId) {}

const platform::MessageMap* CDisplayCustomExpressionDlg::GetThisMessageMap() {
  using T = CDisplayCustomExpressionDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {platform::on::Command(ID_DIALOG_HELP, &T::OnHelpCommand)}};
  return &map;
}

void CDisplayCustomExpressionDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Text(dx, 1734, m_strExpression);
  DDX_Control(dx, 2638, m_helpPane);
}

BOOL CDisplayCustomExpressionDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SetControlAnchors(1734, 0, 0, 1, 0.8);
  SetControlAnchors(2638, 0, 0.8, 1, 1);
  SetControlAnchors(IDOK, 0.5, 1, 0.5, 1);
  SetControlAnchors(IDCANCEL, 0.5, 1, 0.5, 1);
  if (platform::IPageHost* pane = platform::GetPageHost(m_helpPane.m_hWnd)) {
    pane->LoadHtml(GetHtmlResourceText(m_nHelpResource));
  }
  GotoDlgCtrl(GetDlgItem(1734));
  if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
  return FALSE;
}

void CDisplayCustomExpressionDlg::OnHelpCommand() { ShowHelpTopic(u"_Edit_as__settings.htm"); }

CFixMasterDetailsDlg::CFixMasterDetailsDlg(CWnd* parent) : CMyDialog(kTemplate, parent) {}

const platform::MessageMap* CFixMasterDetailsDlg::GetThisMessageMap() {
  using T = CFixMasterDetailsDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Command(kAddTables, &T::OnAddTables),
                                            platform::on::Command(kDeleteRelationships, &T::OnDeleteRelationships),
                                            platform::on::Command(kFixManually, &T::OnFixManually),
                                        }};
  return &map;
}

void CFixMasterDetailsDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Control(dx, kAddTables, m_btnAdd);
  DDX_Control(dx, kDeleteRelationships, m_btnDelete);
  DDX_Control(dx, kFixManually, m_btnManual);
  DDX_Text(dx, 1516, m_strMessage);
}

void CFixMasterDetailsDlg::OnAddTables() { EndDialog(IDOK); }
void CFixMasterDetailsDlg::OnDeleteRelationships() { EndDialog(IDCANCEL); }
void CFixMasterDetailsDlg::OnFixManually() { EndDialog(0); }
