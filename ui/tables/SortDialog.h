// The settings of the "Sort by" dropdown of a table's list page, edited on
// the page wizard\sort.htm.
#pragma once

#include "project/tables/SortControlSettings.h"
#include "ui/tables/TablePageDialog.h"

class CDHTMLSortDlg : public CTablePageDialog {
 public:
  static constexpr UINT kTemplate = 10310;

  explicit CDHTMLSortDlg(const TableInfo& table, CWnd* parent = nullptr);

 protected:
  void RegisterJSHandlers() override;
  void StorePage() override;

 private:
  TableInfo m_itSortTable;
};
