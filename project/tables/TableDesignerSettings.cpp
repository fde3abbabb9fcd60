// The table settings that the page designer keeps, the default page sets of
// each kind of table and the table's pages as the designer lists them.
#include "project/tables/TableInfo.h"

#include <climits>

#include "project/builder/SubVersions.h"
#include "project/items/ScriptBuilder.h"

namespace {

enum : int { kListPage = 11, kPrintPage = 17, kMasterListPage = 22, kMasterPrintPage = 23 };

// A relation flag: a boolean, or an integer read as non-zero; else the default.
bool RelationFlag(const nlohmann::json& value, bool defaultValue) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<long long>() != 0;
  return defaultValue;
}

int IntegerOr(const nlohmann::json& value, int defaultValue) {
  if (!value.is_number_integer()) return defaultValue;
  long long n = value.get<long long>();
  return n < INT_MIN || n > INT_MAX ? defaultValue : static_cast<int>(n);
}

}  // namespace

nlohmann::json TableInfo::GetExtraValues() { return GetDesignerItem()->getTablePropsBulk({}); }

void TableInfo::SetExtraValues(const nlohmann::json& values) { GetDesignerItem()->setTablePropsBulk(values); }

bool TableInfo::GetMoveNext() { return GetBoolValue(u"MoveNext", false); }

void TableInfo::SetMoveNext(bool moveNext) { SetPropertyValue(u"MoveNext", moveNext); }

int TableInfo::GetRecordsPerRow(int pageType) {
  if (pageType == kListPage) return GetIntValue(u"RecordsPerRowList", 0);
  if (pageType == kPrintPage) return GetIntValue(u"RecordsPerRowPrint", 0);
  return 1;
}

int TableInfo::GetGridLayout(int pageType) {
  switch (pageType) {
    case kListPage:
      return GetIntValue(u"ListGridLayout", 0);
    case kPrintPage:
      return GetIntValue(u"PrintGridLayout", 0);
    case kMasterListPage:
      return GetIntValue(u"MasterListGridLayout", 0);
    case kMasterPrintPage:
      return GetIntValue(u"MasterPrintGridLayout", 0);
    default:
      return 0;
  }
}

int TableInfo::GetLinksOnList() { return IntegerOr(GetDesignerItem()->getMasterDetailsProp(u"", u"LinksOnList"), 0); }

bool TableInfo::IsDisplayChildCountUsed() {
  return RelationFlag(GetDesignerItem()->getMasterDetailsProp(u"", u"DisplayChildCountUsed"), false);
}

bool TableInfo::GetDisplayChildCount(const CString& detailsTable) {
  return RelationFlag(GetDesignerItem()->getMasterDetailsProp(detailsTable, u"DisplayChildCount"), false);
}

void TableInfo::SetDisplayChildCount(const CString& detailsTable, bool display) {
  GetDesignerItem()->setMasterDetailsProp(detailsTable, u"DisplayChildCount", display);
}

const std::vector<int>& TableInfo::GetDefaultPageTypes(int kind) {
  static const std::vector<int> table{11, 9, 10, 12, 17, 16, 14, 15, 22, 23};
  static const std::vector<int> report{18, 9, 10, 12, 17, 16, 14, 35, 36};
  static const std::vector<int> chart{20, 9, 10, 12, 17, 16, 37};
  static const std::vector<int> dashboard{38, 16};
  static const std::vector<int> project{21, 2, 3, 4, 5};
  static const std::vector<int> none;
  switch (kind) {
    case kTable:
    case kCustomView:
      return table;
    case kReport:
      return report;
    case kChart:
      return chart;
    case kDashboard:
      return dashboard;
    case 5:
      return project;
    default:
      return none;
  }
}

void TableInfo::GetDesignerPages(std::vector<project::NamedPage>& pages, bool defaultPages) {
  // The generated tables of the users' administration have no designer pages.
  if (!IsOrdinaryTable()) return;
  CString table = GetDataSourceTable();
  for (const auto& [key, ids] : GetDesignerItem()->getPagesList(defaultPages)) {
    int type = project::PageKeyToPageType(key);
    if (type == 0) continue;
    for (const CString& id : ids) pages.push_back({table, type, id, CString()});
  }
}

void TableInfo::GetDesignerPageTypes(std::set<int>& types) {
  for (const CString& key : GetDesignerItem()->getPageTypes()) types.insert(project::PageKeyToPageType(key));
  types.erase(0);
}

void TableInfo::CollectCustomizedPages(std::vector<project::PageDescriptor>& result,
                                       const std::vector<project::NamedPage>& pages, bool mobile,
                                       const PageTemplates& templates) {
  CScriptBuilder* builder = GetBuilder();
  if (!builder) return;
  SubVersionManager versions(builder->GetNodeAddress(), GetIWorkspace());
  CString table = GetDataSourceTable();
  for (const project::NamedPage& entry : pages) {
    project::PageDescriptor page = entry.GetPage();
    CString name = entry.name;
    if (name.IsEmpty() && templates.fileName) name = templates.fileName(page);
    if (!name.IsEmpty() && versions.FindCustomFile(name, mobile).IsValid()) result.push_back(page);
    if (!templates.isCustomized) continue;
    project::PropertyContainerVector<FormFieldsTab> tabs = GetMainTabs(page.GetEffectiveType());
    for (auto tab = tabs.Begin(); tab.IsValid(); tab.Next()) {
      project::PageDescriptor tabPage(table, page.GetEffectiveType(), tab.Get()->GetTabId(), CString());
      if (templates.isCustomized(tabPage, mobile)) result.push_back(tabPage);
    }
  }
}

project::PropertyContainerVector<FormFieldsTab> TableInfo::GetMainTabs(int pageType) {
  switch (pageType) {
    case kRegisterPage:
      return GetRegisterTabsOwn();
    case kAddPage:
      return GetAddTabsOwn();
    case kEditPage:
      return GetEditTabsOwn();
    case kViewPage:
      return GetViewTabsOwn();
    default:
      return {};
  }
}
