// A field's per-page settings as older project files kept them in the field
// element, read under the page designer's names for the project upgrade.
#include "foundation/system/DocumentProperties.h"
#include "project/tables/TableInfo.h"

namespace {

enum class Read { Flag, Integer, Text };

struct OlderSetting {
  const char* element;
  const char* name;
  Read read;
};

// In the order the designer receives them.
constexpr OlderSetting kOlderSettings[] = {
    {"m_bAddPage", "AddPage", Read::Flag},
    {"m_bEditPage", "EditPage", Read::Flag},
    {"m_bViewPage", "ViewPage", Read::Flag},
    {"m_bListPage", "ListPage", Read::Flag},
    {"m_nListPageOrder", "ListPageOrder", Read::Integer},
    {"m_bExportPage", "ExportPage", Read::Flag},
    {"m_nExportPageOrder", "ExportPageOrder", Read::Integer},
    {"m_bPrinterPage", "PrinterPage", Read::Flag},
    {"m_nPrinterPageOrder", "PrinterPageOrder", Read::Integer},
    {"m_bInlineAdd", "InlineAdd", Read::Flag},
    {"m_bInlineEdit", "InlineEdit", Read::Flag},
    {"m_bAdvancedSearch", "AdvancedSearch", Read::Flag},
    {"m_bAdvancedSearchPage", "AdvancedSearchPage", Read::Flag},
    {"m_nAdvSearchPageOrder", "AdvancedSearchPageOrder", Read::Integer},
    {"m_bMasterListPage", "MasterListPage", Read::Flag},
    {"m_nMasterListOrder", "MasterListPageOrder", Read::Integer},
    {"m_bMasterPrintPage", "MasterPrintPage", Read::Flag},
    {"m_nMasterPrintOrder", "MasterPrintPageOrder", Read::Integer},
    {"m_bMasterChartPage", "MasterChartPage", Read::Flag},
    {"m_bMasterReportPage", "MasterReportPage", Read::Flag},
    {"m_nMasterReportOrder", "MasterReportPageOrder", Read::Integer},
    {"m_bMasterReportPrintPage", "MasterReportPrintPage", Read::Flag},
    {"m_nMasterReportPrintOrder", "MasterReportPrintPageOrder", Read::Integer},
    {"m_bReportPage", "ReportPage", Read::Flag},
    {"m_nReportPageOrder", "ReportPageOrder", Read::Integer},
    {"m_bFiltered", "Filtered", Read::Flag},
    {"m_bUpdateOnEdit", "UpdateOnEdit", Read::Flag},
    {"m_bImportPage", "ImportPage", Read::Flag},
    {"m_strTotalsType", "TotalsType", Read::Text},
    {"m_bSearch", "AlwaysOnSearchPanel", Read::Text},
    {"m_bSearchRequired", "SearchRequired", Read::Text},
};

}  // namespace

nlohmann::json CField::GetPropertyValues() {
  std::unique_ptr<TableInfo> table = GetTableInfo();
  // An older table setting, no longer declared: the search panel was switched per table.
  bool searchPanel = table && ReadBoolChild(table->GetNodeAddress(), "m_searchPanel", false);

  nlohmann::json values = PropertyContainer::GetPropertyValues();
  pugi::xml_node field = GetNodeAddress();
  for (const OlderSetting& setting : kOlderSettings) {
    switch (setting.read) {
      case Read::Flag:
        values[setting.name] = ReadBoolChild(field, setting.element, false);
        break;
      case Read::Integer:
        values[setting.name] = ReadIntChild(field, setting.element, 0);
        break;
      case Read::Text:
        values[setting.name] = field.child(setting.element).child_value();
        break;
    }
  }
  if (!searchPanel) values["AdvancedSearch"] = false;
  return values;
}
