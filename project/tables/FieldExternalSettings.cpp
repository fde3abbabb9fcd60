// A field's per-page settings as older project files kept them in the field
// element, read under the page designer's names for the project upgrade.
#include "foundation/system/DocumentProperties.h"
#include "project/tables/TableInfo.h"

namespace {

enum class Read { Flag, Integer, Text };

struct OlderSetting {
  const PropertyName& element;
  const char* name;
  Read read;
};

// In the order the designer receives them.
constexpr OlderSetting kOlderSettings[] = {
    {CField::Key::m_bAddPage, "AddPage", Read::Flag},
    {CField::Key::m_bEditPage, "EditPage", Read::Flag},
    {CField::Key::m_bViewPage, "ViewPage", Read::Flag},
    {CField::Key::m_bListPage, "ListPage", Read::Flag},
    {CField::Key::m_nListPageOrder, "ListPageOrder", Read::Integer},
    {CField::Key::m_bExportPage, "ExportPage", Read::Flag},
    {CField::Key::m_nExportPageOrder, "ExportPageOrder", Read::Integer},
    {CField::Key::m_bPrinterPage, "PrinterPage", Read::Flag},
    {CField::Key::m_nPrinterPageOrder, "PrinterPageOrder", Read::Integer},
    {CField::Key::m_bInlineAdd, "InlineAdd", Read::Flag},
    {CField::Key::m_bInlineEdit, "InlineEdit", Read::Flag},
    {CField::Key::m_bAdvancedSearch, "AdvancedSearch", Read::Flag},
    {CField::Key::m_bAdvancedSearchPage, "AdvancedSearchPage", Read::Flag},
    {CField::Key::m_nAdvSearchPageOrder, "AdvancedSearchPageOrder", Read::Integer},
    {CField::Key::m_bMasterListPage, "MasterListPage", Read::Flag},
    {CField::Key::m_nMasterListOrder, "MasterListPageOrder", Read::Integer},
    {CField::Key::m_bMasterPrintPage, "MasterPrintPage", Read::Flag},
    {CField::Key::m_nMasterPrintOrder, "MasterPrintPageOrder", Read::Integer},
    {CField::Key::m_bMasterChartPage, "MasterChartPage", Read::Flag},
    {CField::Key::m_bMasterReportPage, "MasterReportPage", Read::Flag},
    {CField::Key::m_nMasterReportOrder, "MasterReportPageOrder", Read::Integer},
    {CField::Key::m_bMasterReportPrintPage, "MasterReportPrintPage", Read::Flag},
    {CField::Key::m_nMasterReportPrintOrder, "MasterReportPrintPageOrder", Read::Integer},
    {CField::Key::m_bReportPage, "ReportPage", Read::Flag},
    {CField::Key::m_nReportPageOrder, "ReportPageOrder", Read::Integer},
    {CField::Key::m_bFiltered, "Filtered", Read::Flag},
    {CField::Key::m_bUpdateOnEdit, "UpdateOnEdit", Read::Flag},
    {CField::Key::m_bImportPage, "ImportPage", Read::Flag},
    {CField::Key::m_strTotalsType, "TotalsType", Read::Text},
    {CField::Key::m_bSearch, "AlwaysOnSearchPanel", Read::Text},
    {CField::Key::m_bSearchRequired, "SearchRequired", Read::Text},
};

}  // namespace

nlohmann::json CField::GetPropertyValues() {
  std::unique_ptr<TableInfo> table = GetTableInfo();
  // An older table setting, no longer declared: the search panel was switched per table.
  bool searchPanel = table && ReadBoolChild(table->GetNodeAddress(), TableInfo::Key::m_searchPanel.GetText(), false);

  nlohmann::json values = PropertyContainer::GetPropertyValues();
  pugi::xml_node field = GetNodeAddress();
  for (const OlderSetting& setting : kOlderSettings) {
    switch (setting.read) {
      case Read::Flag:
        values[setting.name] = ReadBoolChild(field, setting.element.GetText(), false);
        break;
      case Read::Integer:
        values[setting.name] = ReadIntChild(field, setting.element.GetText(), 0);
        break;
      case Read::Text:
        values[setting.name] = field.child(setting.element.GetText()).child_value();
        break;
    }
  }
  if (!searchPanel) values["AdvancedSearch"] = false;
  return values;
}
