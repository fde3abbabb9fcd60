// The add and edit page settings dialogs of a table: what the page does after
// a record is saved, the details table of the detail actions, whether a popup
// page just closes and whether the page shows a captcha.
#pragma once

#include <optional>

#include "platform/ui/Controls.h"
#include "project/tables/PageActionSettings.h"
#include "ui/common/MyDialog.h"

// What the two dialogs share; they differ in their template, texts and page.
class CPageActionSettingsDlg : public CMyDialog {
 public:
  static constexpr int kActionList = 1310;
  static constexpr int kDetailsLabel = 3007;
  static constexpr int kDetailsList = 2084;
  static constexpr int kApplyToAllTables = 2724;
  static constexpr int kClosePopupCheck = 3004;
  static constexpr int kCaptchaCheck = 2996;
  static constexpr int kCaptchaSettings = 2997;

  CPageActionSettingsDlg(UINT templateId, PageActionSettings::Page page, TableInfo& table, CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  void FillActions();
  void FillDetailTables();
  void UpdateControls();

  void OnActionChanged();
  void OnDisplayCaptcha();
  void OnApplyToAllTables();
  void OnCaptchaSettings();

  DECLARE_MESSAGE_MAP()

 protected:
  // The choices of the controls go into the settings.
  void ReadControls();

  TableInfo& m_table;
  PageActionSettings::Page m_page;
  // Read from the table when the dialog opens, not before.
  std::optional<PageActionSettings> m_settings;
  CComboBox m_actions;
  CComboBox m_details;
};

class CAddPageSettingsDlg : public CPageActionSettingsDlg {
 public:
  static constexpr UINT kTemplate = 10263;
  explicit CAddPageSettingsDlg(TableInfo& table, CWnd* parent = nullptr)
      : CPageActionSettingsDlg(kTemplate, PageActionSettings::kAdd, table, parent) {}
};

class CEditPageSettingsDlg : public CPageActionSettingsDlg {
 public:
  static constexpr UINT kTemplate = 10262;
  explicit CEditPageSettingsDlg(TableInfo& table, CWnd* parent = nullptr)
      : CPageActionSettingsDlg(kTemplate, PageActionSettings::kEdit, table, parent) {}
};
