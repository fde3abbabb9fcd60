// The click actions dialog: the page gets the table's data and the model once
// it has loaded; its snippet requests go to the installed code editor; OK
// stores the model and the links of the code actions.
#include "ui/tables/ClickActionsDialog.h"

#include "ui/tables/SnippetEditor.h"

namespace {

// A request's text member; nothing when it is missing or not a text.
std::optional<CString> TextMember(const nlohmann::json& params, const char* name) {
  if (!params.is_object()) return std::nullopt;
  auto it = params.find(name);
  if (it == params.end() || !it->is_string()) return std::nullopt;
  return FromUtf8String(it->get_ref<const std::string&>());
}

nlohmann::json TextArray(const std::vector<CString>& texts) {
  nlohmann::json array = nlohmann::json::array();
  for (const CString& text : texts) array.push_back(ToUtf8String(text));
  return array;
}

}  // namespace

CDHTMLClickActionsDlg::CDHTMLClickActionsDlg(const TableInfo& table, CWnd* parent)
    : CTablePageDialog(kTemplate, u"wizard\\clickAction.htm", parent, u"CDHTMLClickActionsDlg"), m_itTable(table) {}

nlohmann::json CDHTMLClickActionsDlg::BuildWizardData() {
  std::vector<CString> fields;
  auto list = m_itTable.GetFields();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) fields.push_back(it.Get()->GetName());
  std::shared_ptr<ISnippetEditor> editor = GetSnippetEditor();
  return {{"listFields", TextArray(fields)},
          {"detailsTables", TextArray(m_itTable.GetDetailTables())},
          {"inlineDetailsPreview", m_itTable.GetLinksOnList() != 2},
          {"snippets", TextArray(editor ? editor->GetSnippetNames() : std::vector<CString>())}};
}

void CDHTMLClickActionsDlg::RegisterJSHandlers() {
  // Only the first document counts: a reload must not overwrite what the
  // user has changed on the page.
  IPageScript* script = Script();
  if (m_bPageReady || !script) return;
  script->RegisterJSMethod(u"OnEditSnippet", [this](const nlohmann::json& p) { return OnEditSnippet(p); });
  script->RegisterJSMethod(u"GetSnippenName", [this](const nlohmann::json& p) { return GetSnippenName(p); });
  CallPage(u"setWizardData", BuildWizardData());
  ClickActionSettings settings(m_itTable);
  CallPage(u"setModel", settings.BuildModel());
  m_bPageReady = true;
}

nlohmann::json CDHTMLClickActionsDlg::OnEditSnippet(const nlohmann::json& params) {
  std::optional<CString> field = TextMember(params, "field");
  std::optional<CString> snippet = TextMember(params, "snippet");
  // A malformed request is refused rather than guessed at.
  if (!field || !snippet) return nullptr;
  std::shared_ptr<ISnippetEditor> editor = GetSnippetEditor();
  if (!editor) return false;
  std::optional<CString> saved = editor->EditSnippet(m_itTable, *field, *snippet);
  if (!saved) return false;
  nlohmann::json answer = params;
  answer["snippet"] = ToUtf8String(*saved);
  return answer;
}

nlohmann::json CDHTMLClickActionsDlg::GetSnippenName(const nlohmann::json& params) {
  if (!params.is_object()) return false;
  std::optional<CString> snippet = TextMember(params, "snippet");
  if (!snippet) return nullptr;
  std::shared_ptr<ISnippetEditor> editor = GetSnippetEditor();
  std::optional<CString> caption = editor ? editor->GetSnippetCaption(*snippet) : std::nullopt;
  if (!caption) return false;
  return ToUtf8String(*caption);
}

void CDHTMLClickActionsDlg::StorePage() {
  nlohmann::json model = CallPage(u"getModel", nlohmann::json::object());
  ClickActionSettings settings(m_itTable);
  settings.Store(model);
}
