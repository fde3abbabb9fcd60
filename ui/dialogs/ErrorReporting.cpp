// The error reporting dialog.
#include "ui/dialogs/ErrorReporting.h"

#include <mutex>

#include "project/WorkspaceHolder.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"

namespace {

std::mutex g_lock;
MultilanguageEditorFactory& EditorFactory() {
  static auto* f = new MultilanguageEditorFactory;
  return *f;
}

// The stand-in editor: an edit box in the placeholder's place, with a label
// button at its right that narrows it while shown.
class PlainMultilanguageEditor : public IMultilanguageEditor {
 public:
  bool ReplacePlaceholder(CWnd* placeholder, bool visible) override {
    PlaceholderPlace place;
    if (!RemovePlaceholder(placeholder, &place) || !place.parent) return false;
    CWnd* parent = place.parent;
    int id = place.id;
    CRect r = place.rect;
    CFont* font = parent->GetFont();
    m_rect = r;
    DWORD show = visible ? WS_VISIBLE : 0;
    m_edit.Create(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | show, r, parent, static_cast<UINT>(id));
    m_label.Create(u"...", WS_TABSTOP | BS_PUSHBUTTON, CRect(r.right - kButtonWidth, r.top, r.right, r.bottom), parent,
                   static_cast<UINT>(id) + 1);
    m_edit.SetFont(font);
    m_label.SetFont(font);
    m_edit.SetWindowText(m_value.GetText());
    return true;
  }
  void ShowLabelButton(bool show) override {
    if (!m_edit.m_hWnd) return;
    m_label.ShowWindow(show ? SW_SHOW : SW_HIDE);
    CRect r = m_rect;
    if (show) r.right -= kButtonWidth + 4;
    m_edit.MoveWindow(&r);
  }
  void EnableWindow(bool enable) override {
    if (m_edit.m_hWnd) m_edit.EnableWindow(enable);
    if (m_label.m_hWnd) m_label.EnableWindow(enable);
  }
  void SetValue(const MultilanguageString& value) override {
    m_value = value;
    if (m_edit.m_hWnd) m_edit.SetWindowText(value.GetText());
  }
  MultilanguageString GetValue() const override {
    MultilanguageString v = m_value;
    if (m_edit.m_hWnd) {
      CString text;
      m_edit.GetWindowText(text);
      // Editing the text makes it a literal again.
      if (text != v.GetText()) v.Set(text, MultilanguageString::kLiteral);
    }
    return v;
  }
  CWnd* GetFocusTarget() override { return &m_edit; }

 private:
  static constexpr int kButtonWidth = 24;
  CEdit m_edit;
  CButton m_label;
  CRect m_rect;
  MultilanguageString m_value;
};

}  // namespace

CScriptBuilder* GetOpenProjectBuilder() {
  project::Workspace* workspace = project::WorkspaceHolder::Instance().GetWorkspace();
  return workspace ? workspace->GetBuilder() : nullptr;
}

void SetMultilanguageEditorFactory(MultilanguageEditorFactory factory) {
  std::lock_guard<std::mutex> hold(g_lock);
  EditorFactory() = std::move(factory);
}

std::unique_ptr<IMultilanguageEditor> CreateMultilanguageEditor() {
  MultilanguageEditorFactory factory;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    factory = EditorFactory();
  }
  std::unique_ptr<IMultilanguageEditor> editor = factory ? factory() : nullptr;
  if (!editor) editor = std::make_unique<PlainMultilanguageEditor>();
  return editor;
}

CErrorReportingDlg::CErrorReportingDlg(CWnd* parent)
    : CMyDialog(kTemplate, parent), m_customMessage(CreateMultilanguageEditor()) {}

const platform::MessageMap* CErrorReportingDlg::GetThisMessageMap() {
  using T = CErrorReportingDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {platform::on::Command(kDetailedCheck, &T::OnDetailedClicked)}};
  return &map;
}

void CErrorReportingDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Check(dx, kDetailedCheck, m_bShowDetailedError);
}

BOOL CErrorReportingDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_customMessage->ReplacePlaceholder(GetDlgItem(kMessagePlaceholder), true);
  CScriptBuilder* builder = GetOpenProjectBuilder();
  // The label button only serves a project in several languages.
  project::LanguageInfo* languages = builder ? builder->GetLanguageSettings() : nullptr;
  m_customMessage->ShowLabelButton(languages && languages->HasSeveralLanguages());
  if (builder) {
    m_customMessage->SetValue(builder->GetMultilanguageString(CScriptBuilder::Key::m_strCustomErrorMessage));
    m_bShowDetailedError = builder->GetBool(CScriptBuilder::Key::m_bShowDetailedError) ? 1 : 0;
  }
  bool focused = UpdateEditor();
  UpdateData(FALSE);
  return focused ? FALSE : TRUE;
}

bool CErrorReportingDlg::UpdateEditor() {
  bool enable = m_bShowDetailedError == 0;
  m_customMessage->EnableWindow(enable);
  if (enable) GotoDlgCtrl(m_customMessage->GetFocusTarget());
  return enable;
}

void CErrorReportingDlg::OnDetailedClicked() {
  UpdateData(TRUE);
  UpdateEditor();
}

void CErrorReportingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CScriptBuilder* builder = GetOpenProjectBuilder();
  if (!builder) {
    // Without an open project there is nowhere to store the settings, and
    // the caller must not read IDOK as "stored".
    EndDialog(IDCANCEL);
    return;
  }
  builder->SetMultilanguageString(CScriptBuilder::Key::m_strCustomErrorMessage, m_customMessage->GetValue());
  builder->SetBool(CScriptBuilder::Key::m_bShowDetailedError, m_bShowDetailedError == 1);
  CMyDialog::OnOK();
}
