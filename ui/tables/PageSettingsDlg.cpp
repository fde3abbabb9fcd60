// The add and edit page settings dialogs.
#include "ui/tables/PageSettingsDlg.h"

#include "ui/tables/CaptchaSettingsDialog.h"

CPageActionSettingsDlg::CPageActionSettingsDlg(UINT templateId, PageActionSettings::Page page, TableInfo& table,
                                               CWnd* parent)
    : CMyDialog(templateId, parent), m_table(table), m_page(page) {}

const platform::MessageMap* CPageActionSettingsDlg::GetThisMessageMap() {
  using T = CPageActionSettingsDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Control(CBN_SELCHANGE, kActionList, &T::OnActionChanged),
                                            platform::on::Command(kCaptchaCheck, &T::OnDisplayCaptcha),
                                            platform::on::Command(kApplyToAllTables, &T::OnApplyToAllTables),
                                            platform::on::Command(kCaptchaSettings, &T::OnCaptchaSettings),
                                        }};
  return &map;
}

void CPageActionSettingsDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Control(dx, kActionList, m_actions);
  DDX_Control(dx, kDetailsList, m_details);
}

BOOL CPageActionSettingsDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_settings.emplace(m_table, m_page);
  FillActions();
  FillDetailTables();
  CheckDlgButton(kClosePopupCheck, m_settings->GetClosePopup() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kCaptchaCheck, m_settings->GetCaptcha() ? BST_CHECKED : BST_UNCHECKED);
  UpdateControls();
  return TRUE;
}

void CPageActionSettingsDlg::FillActions() {
  m_actions.ResetContent();
  int selected = 0;
  for (const PageActionSettings::Entry& entry : m_settings->GetEntries()) {
    int index = m_actions.AddString(entry.text);
    m_actions.SetItemData(index, static_cast<DWORD_PTR>(entry.action));
    if (entry.action == m_settings->GetAction()) selected = index;
  }
  m_actions.SetCurSel(selected);
}

void CPageActionSettingsDlg::FillDetailTables() {
  m_details.ResetContent();
  for (const CString& name : m_settings->GetDetailChoices()) m_details.AddString(name);
  int selected = m_details.FindStringExact(-1, m_settings->GetDetailTable());
  m_details.SetCurSel(selected >= 0 ? selected : 0);
}

void CPageActionSettingsDlg::UpdateControls() {
  bool details = m_settings->ShowsDetailChoice();
  GetDlgItem(kDetailsList)->ShowWindow(details ? SW_SHOW : SW_HIDE);
  GetDlgItem(kDetailsLabel)->ShowWindow(details ? SW_SHOW : SW_HIDE);
  GetDlgItem(kApplyToAllTables)->EnableWindow(m_settings->CanApplyToAllTables());
  GetDlgItem(kCaptchaSettings)->EnableWindow(IsDlgButtonChecked(kCaptchaCheck) == BST_CHECKED);
  GetDlgItem(kClosePopupCheck)->ShowWindow(m_settings->ShowsClosePopup() ? SW_SHOW : SW_HIDE);
}

void CPageActionSettingsDlg::ReadControls() {
  int selected = m_actions.GetCurSel();
  m_settings->SelectAction(selected >= 0 ? static_cast<int>(m_actions.GetItemData(selected)) : 0);
  int detail = m_details.GetCurSel();
  if (detail >= 0) m_settings->SelectDetailTable(m_details.GetLBText(detail));
  m_settings->SetClosePopup(IsDlgButtonChecked(kClosePopupCheck) == BST_CHECKED);
  m_settings->SetCaptcha(IsDlgButtonChecked(kCaptchaCheck) == BST_CHECKED);
}

void CPageActionSettingsDlg::OnActionChanged() {
  ReadControls();
  UpdateControls();
}

void CPageActionSettingsDlg::OnDisplayCaptcha() {
  ReadControls();
  GetDlgItem(kCaptchaSettings)->EnableWindow(m_settings->GetCaptcha());
}

void CPageActionSettingsDlg::OnApplyToAllTables() {
  // The button is disabled while a detail action is chosen, and the settings
  // refuse the command then as well.
  m_settings->ApplyToAllTables();
}

void CPageActionSettingsDlg::OnCaptchaSettings() {
  // The button opens the project's general captcha settings, not the page's.
  if (ICaptchaSettingsDialog* dialog = GetCaptchaSettingsDialog()) dialog->Run(0, nullptr, nullptr);
}

void CPageActionSettingsDlg::OnOK() {
  ReadControls();
  m_settings->Store();
  CMyDialog::OnOK();
}
