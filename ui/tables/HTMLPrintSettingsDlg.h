// The printer-friendly page settings of a table: print all records or page by
// page, orientation, fit to page or scale, and records or report groups per
// printed page, on an HTML page that the dialog fills and reads back.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/ui/Controls.h"
#include "project/tables/TableInfo.h"
#include "ui/common/MyDialog.h"

class IPageScript;

class CHTMLPrintSettingsDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 10233;
  static constexpr int kBrowser = 2638;
  // Extra height of the window below the page, for its buttons.
  static constexpr int kButtonBand = 70;

  // The table may be null: the page keeps its own values and OK stores nothing.
  explicit CHTMLPrintSettingsDlg(TableInfo* table, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  // Fills the page from the table once it has loaded.
  void RegisterJSHandlers();
  // Fits the window's height to the page; false without a page to measure.
  bool FitToPage();

  // The file the dialog shows, below the installation folder.
  static CString PagePath();

  DECLARE_MESSAGE_MAP()

 protected:
  IPageScript* Page() const;

  TableInfo* m_table;
  CWnd m_browser;
};
