// The tables of the project and the page data of designed pages as the page
// designer reads them.
#include "builder/designer/TableInfoFetcher.h"

#include <mutex>

#include "builder/designer/FetcherSupport.h"
#include "builder/designer/FieldsFetcher.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/vocabulary/Identifiers.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TableInfo.h"
#include "styles/manager/StyleManager.h"

using designerFetchers::Text;

namespace {

constexpr const char16_t* kGlobalTable = u"<global>";
enum : int { kRegisterPage = 3, kSearchPage = 16 };

project::Workspace* OpenOf(project::IWorkspace* workspace) { return workspace ? workspace->GetWorkspace() : nullptr; }

TableHandle FindTable(project::IWorkspace* workspace, const CString& name) {
  project::Workspace* open = OpenOf(workspace);
  CBuilderStorage* tables = open ? open->GetTables() : nullptr;
  return tables ? tables->FindTable(name) : TableHandle();
}

// The connection list makes a connection's description on first use and
// keeps it in a map of its own; the build's workers export tables at the
// same time, so the first uses are taken one at a time here.
int DatabaseTypeOf(project::IWorkspace* workspace, const TableInfo& table) {
  static std::mutex mutex;
  project::Workspace* open = OpenOf(workspace);
  ConnectionManager* connections = open ? open->GetConnectionManager() : nullptr;
  if (!connections) return -1;
  std::lock_guard lock(mutex);
  std::shared_ptr<project::IDatabaseInfo> database = connections->GetDatabaseInfo(table.GetConnectionID());
  return database ? database->GetDatabaseType() : -1;
}

// The name under which page data of "<global>" is kept: the empty name.
CString StoredTableName(const CString& tableName) { return tableName == kGlobalTable ? CString() : tableName; }

// The page name of each Bootstrap override of the table's pages, in stored
// order, with the override. Keys are read as the style manager writes them,
// its escapes undone, so that a table whose name holds "_" finds its pages
// and one whose name begins another table's name does not take them.
template <class Visit>
void ForEachPageOverride(styleManager::StyleManager& manager, const CString& table, Visit visit) {
  auto overrides = manager.GetBootstrapOverrides();
  for (auto it = overrides.Begin(); it.IsValid(); it.Next()) {
    std::optional<project::PageDescriptor> page = manager.ReadOverrideKey(it.Get()->GetPage(), false);
    if (!page || page->GetTableName() != table) continue;
    const CString name = page->GetPageName();
    if (!name.IsEmpty()) visit(name, *it.Get());
  }
}

}  // namespace

nlohmann::json TableInfoFetcher::Get(const nlohmann::json& request) {
  const CString name = designerFetchers::FromText(request.at("name").get<std::string>());
  const bool tableInfo = name.CompareNoCase(u"tableinfo") == 0;
  const bool master = name.CompareNoCase(u"master") == 0;
  const bool details = name.CompareNoCase(u"details") == 0;
  if (!tableInfo && !master && !details) return nlohmann::json::object();
  const CString table = designerFetchers::FromText(request.at("table").get<std::string>());
  if (tableInfo) return table == kGlobalTable ? ExportGlobalTableInfo() : ExportTableInfo(table);
  return master ? ExportMasters(table) : ExportDetails(table);
}

nlohmann::json TableInfoFetcher::ExportTableInfo(const CString& tableName) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  TableHandle found = FindTable(m_pWorkspace, tableName);
  if (!found.IsValid()) return false;
  TableInfo& table = *found.Get();
  const CString name = table.GetDataSourceTable();
  nlohmann::json info = nlohmann::json::object();
  info["name"] = Text(name);
  info["shortName"] = Text(table.GetShortTableName());
  info["goodTableName"] = Text(ToIdentifier(name));
  info["type"] = table.GetType();
  info["databaseType"] = DatabaseTypeOf(m_pWorkspace, table);
  info["keys"] = designerFetchers::TextArray(table.GetKeyFields());
  info["fields"] = FieldsFetcher(m_pWorkspace).ExportFields(name);
  info["master"] = ExportMasters(name);
  info["details"] = ExportDetails(name);
  if (table.GetType() == TableInfo::kReport) info["reportSettings"] = ExportReportSettings(table);
  if (table.GetType() == TableInfo::kDashboard) info["dashboard"] = ExportDashboard(table);
  return info;
}

nlohmann::json TableInfoFetcher::ExportGlobalTableInfo() {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  nlohmann::json info = nlohmann::json::object();
  project::Workspace* open = OpenOf(m_pWorkspace);
  CScriptBuilder* builder = open ? open->GetBuilder() : nullptr;
  if (builder) {
    auto login = builder->GetLoginTable();
    if (login.IsValid()) {
      nlohmann::json table = ExportTableInfo(login.Get()->GetDataSourceTable());
      if (table.is_object()) info = std::move(table);
    }
  }
  info["name"] = Text(kGlobalTable);
  info["type"] = 5;
  info["shortName"] = ".global";
  info["goodTableName"] = "_global";
  return info;
}

nlohmann::json TableInfoFetcher::ExportMasters(const CString& tableName) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  nlohmann::json links = nlohmann::json::array();
  TableHandle table = FindTable(m_pWorkspace, tableName);
  if (!table.IsValid()) return links;
  auto masters = table.Get()->GetMasterTables();
  for (auto it = masters.Begin(); it.IsValid(); it.Next()) {
    nlohmann::json link = ExportLinkKeys(it.Get());
    if (link.empty()) continue;
    link["table"] = Text(it.Get()->GetMasterTable());
    links.push_back(std::move(link));
  }
  return links;
}

nlohmann::json TableInfoFetcher::ExportDetails(const CString& tableName) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  nlohmann::json links = nlohmann::json::array();
  TableHandle table = FindTable(m_pWorkspace, tableName);
  if (!table.IsValid()) return links;
  const CString masterName = table.Get()->GetDataSourceTable();
  for (const CString& detailsName : table.Get()->GetDetailTables()) {
    TableHandle details = FindTable(m_pWorkspace, detailsName);
    if (!details.IsValid()) continue;
    auto entry = details.Get()->GetMasterTables().Find(masterName);
    nlohmann::json link = ExportLinkKeys(entry.GetIfValid());
    if (link.empty()) continue;
    link["table"] = Text(detailsName);
    links.push_back(std::move(link));
  }
  return links;
}

nlohmann::json TableInfoFetcher::ExportLinkKeys(project::MasterTable* link) {
  nlohmann::json keys = nlohmann::json::object();
  if (!link) return keys;
  const std::vector<CString> masterKeys = link->GetMasterKeys();
  if (!masterKeys.empty()) keys["masterKeys"] = designerFetchers::TextArray(masterKeys);
  const std::vector<CString> detailKeys = link->GetDetailKeys();
  if (!detailKeys.empty()) keys["detailsKeys"] = designerFetchers::TextArray(detailKeys);
  return keys;
}

nlohmann::json TableInfoFetcher::ExportReportSettings(TableInfo& table) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  using GroupKey = ReportGroupField::Key;
  nlohmann::json groups = nlohmann::json::array();
  auto list = table.GetReportGroupFields();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    ReportGroupField& group = *it.Get();
    groups.push_back({{"groupField", Text(group.GetString(GroupKey::m_strGroupField))},
                      {"groupInterval", group.GetInt(GroupKey::m_nGroupInterval)},
                      {"showGroupSummary", group.GetBool(GroupKey::m_bShowGroupSummary)},
                      {"color", Text(group.GetString(GroupKey::m_strColor))},
                      {"headerColor", Text(group.GetString(GroupKey::m_strHeaderColor))},
                      {"groupOrder", group.GetInt(GroupKey::m_nGroupOrder)},
                      {"crossTabAxis", group.GetInt(GroupKey::m_nCrossTabAxis)}});
  }
  return {{"reportGroupFields", std::move(groups)},
          {"showDetailsAndSummary", table.GetReportShowDetails()},
          {"layout", table.GetReportLayout()},
          {"pageSummary", table.GetReportPageSummary()},
          {"reportGlobalSummary", table.GetReportGlobalSummary()},
          {"crossTab", table.IsReportCrossTab()}};
}

nlohmann::json TableInfoFetcher::ExportDashboard(TableInfo& table) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  using ElementKey = CDashboardElement::Key;
  using CellKey = CDashboardCell::Key;
  CDashboard dashboard = table.GetDashboard();
  nlohmann::json elements = nlohmann::json::array();
  auto elementList = dashboard.GetElements();
  for (auto it = elementList.Begin(); it.IsValid(); it.Next()) {
    CDashboardElement& element = *it.Get();
    nlohmann::json entry = {{"table", Text(element.GetString(ElementKey::m_strTableName))},
                            {"cellName", Text(element.GetString(ElementKey::m_strCellName))},
                            {"name", Text(element.GetString(ElementKey::m_strName))},
                            {"type", element.GetType()}};
    if (!element.GetBool(ElementKey::m_bAutoWidth)) entry["width"] = element.GetInt(ElementKey::m_nWidth);
    if (!element.GetBool(ElementKey::m_bAutoHeight)) entry["height"] = element.GetInt(ElementKey::m_nHeight);
    elements.push_back(std::move(entry));
  }
  nlohmann::json cells = nlohmann::json::array();
  auto grid = dashboard.GetLayoutGrid();
  for (auto it = grid.Begin(); it.IsValid(); it.Next()) {
    CDashboardCell& cell = *it.Get();
    cells.push_back({{"name", Text(cell.GetString(CellKey::m_strName))},
                     {"row", cell.GetRow()},
                     {"col", cell.GetCol()},
                     {"colspan", cell.GetColspan()},
                     {"rowspan", cell.GetRowspan()}});
  }
  return {{"width", dashboard.GetColumnCount()},
          {"height", dashboard.GetRowCount()},
          {"elements", std::move(elements)},
          {"cells", std::move(cells)}};
}

nlohmann::json TableInfoFetcher::ExportCustomPages(const CString& tableName) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  nlohmann::json pages = nlohmann::json::array();
  const CString table = StoredTableName(tableName);
  if (!table.IsEmpty() && !FindTable(m_pWorkspace, table).IsValid()) return pages;
  project::Workspace* open = OpenOf(m_pWorkspace);
  SubVersionManager* versions = open ? open->GetSubVersionManager() : nullptr;
  if (!versions) return pages;
  auto files = versions->GetCustomFiles();
  for (auto it = files.Begin(); it.IsValid(); it.Next()) {
    CCustomFile& file = *it.Get();
    if (file.GetString(CCustomFile::Key::m_strTable) != table) continue;
    const AbsolutePath copy = file.GetPath(false, false);
    if (copy.IsEmpty() || !FileExists(copy)) continue;
    pages.push_back(Text(file.GetString(CCustomFile::Key::m_strPageID)));
  }
  return pages;
}

nlohmann::json TableInfoFetcher::ExportCustomCss(const CString& tableName) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  nlohmann::json css = nlohmann::json::object();
  const CString table = StoredTableName(tableName);
  if (!table.IsEmpty() && !FindTable(m_pWorkspace, table).IsValid()) return css;
  styleManager::StyleManager* manager = styleManager::StyleManager::Of(m_pWorkspace);
  if (!manager) return css;
  ForEachPageOverride(*manager, table, [&](const CString& page, styleManager::BootstrapThemeOverride& item) {
    css[Text(page)] = Text(item.GetCSS());
  });
  return css;
}

nlohmann::json TableInfoFetcher::ExportPageStyles(const CString& tableName) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  styleManager::StyleManager* manager = styleManager::StyleManager::Of(m_pWorkspace);
  nlohmann::json project = {{"theme", ""}, {"size", ""}};
  if (manager) {
    project["theme"] = Text(manager->GetEffectiveProjectBootstrapTheme());
    project["size"] = Text(manager->GetProjectBootstrapSize());
  }
  nlohmann::json styles = {{"project", std::move(project)}};
  const CString table = StoredTableName(tableName);
  if (!table.IsEmpty() && !FindTable(m_pWorkspace, table).IsValid()) return styles;
  nlohmann::json pages = nlohmann::json::object();
  if (manager) {
    ForEachPageOverride(*manager, table, [&](const CString& page, styleManager::BootstrapThemeOverride& item) {
      pages[Text(page)] = {{"theme", Text(item.GetTheme())}, {"size", Text(item.GetSize())}};
    });
  }
  styles["pages"] = std::move(pages);
  return styles;
}

nlohmann::json TableInfoFetcher::ExportFieldFormats(const project::PageDescriptor& page) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  nlohmann::json formats = nlohmann::json::object();
  CString tableName = page.GetTableName();
  if (tableName.IsEmpty()) {
    if (page.GetEffectiveType() != kRegisterPage) return formats;
    project::Workspace* open = OpenOf(m_pWorkspace);
    CScriptBuilder* builder = open ? open->GetBuilder() : nullptr;
    if (builder) tableName = builder->GetLoginDataSource();
  }
  TableHandle table = FindTable(m_pWorkspace, tableName);
  if (!table.IsValid()) return formats;
  if (table.Get()->GetType() == TableInfo::kDashboard) {
    auto fields = table.Get()->GetDashboard().GetFields();
    for (auto it = fields.Begin(); it.IsValid(); it.Next()) {
      // The field that the dashboard field's first reference names stands
      // for it; a reference to a table or field that went gives defaults.
      auto refs = it.Get()->GetFieldRefs();
      auto first = refs.Begin();
      TableHandle source;
      project::IndexedPropertyVector<CField, true>::Iterator target;
      if (first.IsValid()) source = FindTable(m_pWorkspace, first.Get()->GetString(CDashboardFieldRef::Key::m_strTableName));
      if (source.IsValid()) {
        target = source.Get()->GetFields().Find(first.Get()->GetString(CDashboardFieldRef::Key::m_strFieldName));
      }
      CField* field = target.GetIfValid();
      nlohmann::json& entry = formats[Text(it.Get()->GetString(CDashboardField::Key::m_strName))];
      ExportFieldFormat(field, page, entry);
    }
    return formats;
  }
  auto fields = table.Get()->GetFields();
  for (auto it = fields.Begin(); it.IsValid(); it.Next()) {
    ExportFieldFormat(it.Get(), page, formats[Text(it.Get()->GetName())]);
  }
  return formats;
}

void TableInfoFetcher::ExportFieldFormat(CField* field, const project::PageDescriptor& page, nlohmann::json& out) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  CString editFormat = u"Text field";
  CString viewFormat;
  CString searchFormat = u"Text field";
  CString filterFormat = u"Values list";
  if (field) {
    const int type = page.GetEffectiveType();
    auto edit = field->GetEditFormat(type);
    if (edit.IsValid()) editFormat = edit.Get()->GetEditFormat();
    auto view = field->GetViewFormat(type);
    if (view.IsValid()) viewFormat = view.Get()->GetViewFormat();
    auto search = field->GetEditFormat(kSearchPage);
    if (search.IsValid()) searchFormat = search.Get()->GetEditFormat();
    // A field without filter settings of its own has no filter format.
    filterFormat = field->GetFilterFormat().GetFilterFormat();
  }
  out = {{"editFormat", Text(editFormat)},
         {"viewFormat", Text(viewFormat)},
         {"searchFormat", Text(searchFormat)},
         {"filterFormat", Text(filterFormat)}};
}
