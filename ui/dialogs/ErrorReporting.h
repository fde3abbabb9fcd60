// The error reporting dialog: detailed error messages in the generated
// application, or one custom message in every language of the project.
//
// The settings belong to the open project's builder settings. The custom
// message is edited in the multilanguage editor of the labels subsystem,
// which provides itself through IMultilanguageEditor; until one is installed
// a plain edit box with a label button stands in.
#pragma once

#include <functional>
#include <memory>

#include "project/properties/MultilanguageString.h"
#include "ui/common/MyDialog.h"

class CScriptBuilder;

// The builder settings of the open project; null while no project is open.
CScriptBuilder* GetOpenProjectBuilder();

class IMultilanguageEditor {
 public:
  virtual ~IMultilanguageEditor() = default;
  // Takes the place of a placeholder control of a dialog (its id and
  // rectangle) and destroys it.
  virtual bool ReplacePlaceholder(CWnd* placeholder, bool visible) = 0;
  virtual void ShowLabelButton(bool show) = 0;
  virtual void EnableWindow(bool enable) = 0;
  virtual void SetValue(const MultilanguageString& value) = 0;
  virtual MultilanguageString GetValue() const = 0;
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
