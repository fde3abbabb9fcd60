// The error reporting dialog: detailed error messages in the generated
// application, or one custom message in every language of the project.
//
// The settings belong to the open project's builder settings; the project
// model provides them through IErrorReportingSettings. The custom message is
// edited in the multilanguage editor of the labels subsystem, which provides
// itself through IMultilanguageEditor; until one is installed a plain edit
// box with a label button stands in.
#pragma once

#include <functional>
#include <memory>

#include "ui/common/MyDialog.h"

// A text that is either literal (nameType 0) or the name of a custom label (1),
// as the project keeps the custom error message.
struct MultilanguageValue {
  CString text;
  int nameType = 0;
  friend bool operator==(const MultilanguageValue& a, const MultilanguageValue& b) {
    return a.text == b.text && a.nameType == b.nameType;
  }
};

class IErrorReportingSettings {
 public:
  virtual ~IErrorReportingSettings() = default;
  virtual bool GetShowDetailedError() const = 0;                   // m_bShowDetailedError
  virtual void SetShowDetailedError(bool show) = 0;
  virtual MultilanguageValue GetCustomErrorMessage() const = 0;    // m_strCustomErrorMessage
  virtual void SetCustomErrorMessage(const MultilanguageValue& message) = 0;
  virtual int GetProjectLanguageCount() const = 0;
};

// The settings of the open project; null while no project is open.
using ErrorReportingSettingsSource = std::function<IErrorReportingSettings*()>;
void SetErrorReportingSettingsSource(ErrorReportingSettingsSource source);
IErrorReportingSettings* GetErrorReportingSettings();

class IMultilanguageEditor {
 public:
  virtual ~IMultilanguageEditor() = default;
  // Takes the place of a placeholder control of a dialog (its id and
  // rectangle) and destroys it.
  virtual bool ReplacePlaceholder(CWnd* placeholder, bool visible) = 0;
  virtual void ShowLabelButton(bool show) = 0;
  virtual void EnableWindow(bool enable) = 0;
  virtual void SetValue(const MultilanguageValue& value) = 0;
  virtual MultilanguageValue GetValue() const = 0;
  // The window the focus goes to.
  virtual CWnd* GetFocusTarget() = 0;
};

using MultilanguageEditorFactory = std::function<std::unique_ptr<IMultilanguageEditor>()>;
void SetMultilanguageEditorFactory(MultilanguageEditorFactory factory);
std::unique_ptr<IMultilanguageEditor> CreateMultilanguageEditor();

class CErrorReportingDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 10274;
  static constexpr int kDetailedCheck = 1132;
  static constexpr int kMessagePlaceholder = 1059;

  explicit CErrorReportingDlg(CWnd* parent = nullptr);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_bShowDetailedError = 0;
  std::unique_ptr<IMultilanguageEditor> m_customMessage;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnDetailedClicked();
  // The editor is enabled exactly when detailed messages are off; the focus
  // then moves to it. True when the focus was moved.
  bool UpdateEditor();
};
