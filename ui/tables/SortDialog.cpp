// The sort settings dialog: the fields and the stored settings go to the page
// once it has loaded, and OK stores the page's answer.
#include "ui/tables/SortDialog.h"

CDHTMLSortDlg::CDHTMLSortDlg(const TableInfo& table, CWnd* parent)
    : CTablePageDialog(kTemplate, u"wizard\\sort.htm", parent, u"CDHTMLSortDlg"), m_itSortTable(table) {}

void CDHTMLSortDlg::RegisterJSHandlers() {
  IPageScript* script = Script();
  if (!script) return;
  // The page's label button has nothing to open here yet.
  script->RegisterJSMethod(u"OnShowLabelEditor", [](const nlohmann::json&) { return nlohmann::json(true); });
  SortControlSettings settings(m_itSortTable);
  nlohmann::json fields = nlohmann::json::array();
  for (const CString& name : settings.GetFieldNames()) fields.push_back(ToUtf8String(name));
  CallPage(u"initFields", fields);
  nlohmann::json data = settings.BuildDataWizard();
  if (!data.is_null()) CallPage(u"setDataWizard", data);
  m_bPageReady = true;
}

void CDHTMLSortDlg::StorePage() {
  SortControlSettings settings(m_itSortTable);
  settings.Store(CallPage(u"getDataWizard", nlohmann::json::object()));
}
