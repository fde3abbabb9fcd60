// What a click on a row or a field of a table's list page does, edited on the
// page wizard\clickAction.htm; code actions run snippets edited in the
// events subsystem's code editor (see SnippetEditor.h).
#pragma once

#include "project/tables/ClickActionSettings.h"
#include "ui/tables/TablePageDialog.h"

class CDHTMLClickActionsDlg : public CTablePageDialog {
 public:
  static constexpr UINT kTemplate = 10311;

  explicit CDHTMLClickActionsDlg(const TableInfo& table, CWnd* parent = nullptr);

  // What the page gets besides the model: the fields, the detail tables,
  // whether details show inline, and the project's snippets.
  nlohmann::json BuildWizardData();

  // The page's requests.
  nlohmann::json OnEditSnippet(const nlohmann::json& params);
  nlohmann::json GetSnippenName(const nlohmann::json& params);

 protected:
  void RegisterJSHandlers() override;
  void StorePage() override;

 private:
  TableInfo m_itTable;
};
