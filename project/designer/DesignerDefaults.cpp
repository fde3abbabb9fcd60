// The designer data a table has before any was stored, read straight from the
// project document. Build workers call this while others read the same
// document, so only pugixml's reading calls are used: constructing the
// project's items would open missing child elements.
#include "project/designer/DesignerDefaults.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "foundation/system/DocumentProperties.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"

using json = nlohmann::json;

namespace designerDefaults {

namespace {

using TableKey = TableInfo::Key;
using FieldKey = CField::Key;

// A table switch and the key it puts into the page-type set when on.
struct Switch {
  const PropertyName& element;
  const char* key;
};

constexpr Switch kSwitches[] = {
    {TableKey::m_bList, "list"},
    {TableKey::m_bAdd, "add"},
    {TableKey::m_bEdit, "edit"},
    {TableKey::m_bView, "view"},
    {TableKey::m_bDelete, "delete"},
    {TableKey::m_bCopy, "copy"},
    {TableKey::m_bExportTo, "export"},
    {TableKey::m_bImport, "import"},
    {TableKey::m_bPrinterFriendly, "print"},
    {TableKey::m_bInlineAdd, "inline_add"},
    {TableKey::m_bInlineEdit, "inline_edit"},
    {TableKey::m_bEnableUpdateSelected, "list-update-selected"},
    {TableKey::m_bViewPagePDF, "view-pdf"},
    {TableKey::m_bPrinterPagePDF, "print-pdf"},
};

// The switches' names among the table settings, as the upgrade hands them over.
struct SwitchProp {
  const PropertyName& element;
  const char* name;
};

constexpr SwitchProp kSwitchProps[] = {
    {TableKey::m_bEdit, "Edit"},         {TableKey::m_bAdd, "Add"},
    {TableKey::m_bDelete, "Delete"},     {TableKey::m_bView, "View"},
    {TableKey::m_bCopy, "Copy"},         {TableKey::m_bList, "List"},
    {TableKey::m_bExportTo, "ExportTo"}, {TableKey::m_bImport, "Import"},
    {TableKey::m_bPrinterFriendly, "PrinterFriendly"}, {TableKey::m_bInlineAdd, "InlineAdd"},
    {TableKey::m_bInlineEdit, "InlineEdit"}, {TableKey::m_bEnableUpdateSelected, "EnableUpdateSelected"},
};

// The PDF switches among the table settings, with their keys.
constexpr std::pair<const char*, const char*> kPdfSwitches[] = {{"ViewPagePDF", "view-pdf"},
                                                                {"PrinterPagePDF", "print-pdf"}};


// Default flags of a new field, as the field's own defaults set them.
enum Default { kOn, kOff, kStored, kNotBinary, kSearchable, kEditable, kReport };

// A field's page flag, the page whose list it fills and the order element
// that places the field on that page (null: the field order).
struct PageFlag {
  const char* flag;
  const PropertyName& element;
  const char* page;
  const PropertyName* order;
  Default fallback;
};

const PageFlag kPageFlags[] = {
    {"ListPage", FieldKey::m_bListPage, "list", &FieldKey::m_nListPageOrder, kOn},
    {"AddPage", FieldKey::m_bAddPage, "add", &FieldKey::m_nAddPageOrder, kEditable},
    {"EditPage", FieldKey::m_bEditPage, "edit", &FieldKey::m_nEditPageOrder, kEditable},
    {"ViewPage", FieldKey::m_bViewPage, "view", &FieldKey::m_nViewPageOrder, kOn},
    {"PrinterPage", FieldKey::m_bPrinterPage, "print", &FieldKey::m_nPrinterPageOrder, kOn},
    {"ExportPage", FieldKey::m_bExportPage, "export", &FieldKey::m_nExportPageOrder, kNotBinary},
    {"ImportPage", FieldKey::m_bImportPage, "import", nullptr, kNotBinary},
    {"InlineAdd", FieldKey::m_bInlineAdd, "inline_add", nullptr, kEditable},
    {"InlineEdit", FieldKey::m_bInlineEdit, "inline_edit", nullptr, kEditable},
    {"AdvancedSearchPage", FieldKey::m_bAdvancedSearchPage, "search", &FieldKey::m_nAdvSearchPageOrder, kSearchable},
    {"AdvancedSearch", FieldKey::m_bAdvancedSearch, "search_panel", nullptr, kSearchable},
    {"MasterListPage", FieldKey::m_bMasterListPage, "masterlist", &FieldKey::m_nMasterListOrder, kOn},
    {"MasterPrintPage", FieldKey::m_bMasterPrintPage, "masterprint", &FieldKey::m_nMasterPrintOrder, kOn},
    {"MasterChartPage", FieldKey::m_bMasterChartPage, "masterchart", &FieldKey::m_nMasterChartOrder, kStored},
    {"ReportPage", FieldKey::m_bReportPage, "report", &FieldKey::m_nReportPageOrder, kReport},
    {"MasterReportPage", FieldKey::m_bMasterReportPage, "masterreport", &FieldKey::m_nMasterReportOrder, kOn},
    {"MasterReportPrintPage", FieldKey::m_bMasterReportPrintPage, "masterrprint", &FieldKey::m_nMasterReportPrintOrder,
     kOn},
};

std::string Text(pugi::xml_node element, const PropertyName& name) {
  return element.child(name.GetText()).child_value();
}

bool HasValue(pugi::xml_node element, const PropertyName& name) {
  return *element.child(name.GetText()).child_value() != '\0';
}

// The items of a list element: its children, in document order.
template <class Visit>
void ForEachItem(pugi::xml_node element, const PropertyName& list, Visit visit) {
  for (pugi::xml_node item : element.child(list.GetText()).children()) {
    if (item.type() == pugi::node_element) visit(item);
  }
}

struct FieldFacts {
  bool binary;
  bool editable;
  bool reportShown;
};

bool FlagOfField(pugi::xml_node field, const PageFlag& flag, const FieldFacts& facts) {
  // Older project files kept the flag in the field element; it decides then.
  if (HasValue(field, flag.element)) return ReadBoolChild(field, flag.element.GetText(), false);
  switch (flag.fallback) {
    case kOn:
      return true;
    case kOff:
    case kStored:
      return false;
    case kNotBinary:
    case kSearchable:
      return !facts.binary;
    case kEditable:
      return facts.editable;
    case kReport:
      return facts.reportShown;
  }
  return false;
}

}  // namespace

pugi::xml_node TablesElement(project::IWorkspace* workspace) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  CBuilderStorage* tables = open ? open->GetTables() : nullptr;
  return tables ? tables->GetNodeAddress() : pugi::xml_node();
}

std::vector<std::string> ProjectTableNames(pugi::xml_node tables) {
  std::vector<std::string> names;
  for (pugi::xml_node table : tables.children()) {
    if (table.type() != pugi::node_element) continue;
    std::string name = Text(table, TableKey::m_strDataSourceTable);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

pugi::xml_node FindTableElement(pugi::xml_node tables, const std::string& name) {
  if (name.empty()) return {};
  for (pugi::xml_node table : tables.children()) {
    if (table.type() == pugi::node_element && Text(table, TableKey::m_strDataSourceTable) == name) return table;
  }
  return {};
}

json GlobalPageTypes() {
  json keys = json::array();
  for (int type : TableInfo::GetDefaultPageTypes(5)) keys.push_back(ToUtf8String(project::PageTypeToKey(type)));
  return keys;
}

json DefaultPageTypes(pugi::xml_node table) {
  const int kind = ReadIntChild(table, TableKey::m_nType.GetText(), TableInfo::kTable);
  std::set<std::string> keys;
  switch (kind) {
    case TableInfo::kReport:
      keys = {"export", "report", "rprint"};
      break;
    case TableInfo::kChart:
      keys = {"chart"};
      break;
    case TableInfo::kDashboard:
      keys = {"dashboard"};
      break;
    default: {
      keys = {"export", "import", "list", "print"};
      bool keyed = false;
      ForEachItem(table, TableKey::m_arrKeyFields, [&](pugi::xml_node key) { keyed = keyed || *key.child_value(); });
      if (keyed) keys.insert({"add", "delete", "edit", "view"});
      // A switch the project file holds decides its page over the default.
      for (const Switch& entry : kSwitches) {
        if (!HasValue(table, entry.element)) continue;
        if (ReadBoolChild(table, entry.element.GetText(), false)) {
          keys.insert(entry.key);
        } else {
          keys.erase(entry.key);
        }
      }
      break;
    }
  }
  return json(std::vector<std::string>(keys.begin(), keys.end()));
}

json DefaultPageFields(pugi::xml_node table) {
  const int kind = ReadIntChild(table, TableKey::m_nType.GetText(), TableInfo::kTable);
  bool keyed = false;
  ForEachItem(table, TableKey::m_arrKeyFields, [&](pugi::xml_node key) { keyed = keyed || *key.child_value(); });

  struct Placed {
    std::string name;
    int order;
  };
  std::vector<std::vector<Placed>> pages(std::size(kPageFlags));
  int position = 0;
  ForEachItem(table, TableKey::m_arrFieldObj, [&](pugi::xml_node field) {
    ++position;
    std::string name = Text(field, FieldKey::m_strName);
    if (name.empty()) return;
    const int dataType = ReadIntChild(field, FieldKey::m_nDataType.GetText(), 0);
    FieldFacts facts;
    facts.binary = IsBinaryAdoType(dataType);
    // A computed field and a generated key take no input.
    facts.editable = HasValue(field, FieldKey::m_strTable) && !ReadBoolChild(field, FieldKey::m_bAutoInc.GetText(), false);
    facts.reportShown = kind != TableInfo::kReport || !(facts.binary && !keyed);
    for (std::size_t i = 0; i < std::size(kPageFlags); ++i) {
      const PageFlag& flag = kPageFlags[i];
      if (!FlagOfField(field, flag, facts)) continue;
      int order = flag.order ? ReadIntChild(field, flag.order->GetText(), 0) : 0;
      // An unset order places the field where it stands in the table.
      pages[i].push_back({name, order > 0 ? order : position});
    }
  });

  json result = json::object();
  for (std::size_t i = 0; i < std::size(kPageFlags); ++i) {
    std::stable_sort(pages[i].begin(), pages[i].end(),
                     [](const Placed& a, const Placed& b) { return a.order < b.order; });
    json names = json::array();
    for (const Placed& placed : pages[i]) names.push_back(placed.name);
    result[kPageFlags[i].page] = std::move(names);
  }
  return result;
}

json DefaultTableProps(pugi::xml_node table) {
  json props = json::object();
  for (const SwitchProp& entry : kSwitchProps) {
    if (HasValue(table, entry.element)) props[entry.name] = Text(table, entry.element);
  }
  // Only what differs from the readers' own default: off needs no entry.
  if (ReadBoolChild(table, TableKey::m_moveNext.GetText(), false)) props["MoveNext"] = true;
  if (ReadBoolChild(table, TableKey::m_bViewPagePDF.GetText(), false)) props["ViewPagePDF"] = true;
  if (ReadBoolChild(table, TableKey::m_bPrinterPagePDF.GetText(), false)) props["PrinterPagePDF"] = true;
  if (ReadIntChild(table, TableKey::m_nType.GetText(), TableInfo::kTable) == TableInfo::kDashboard) props["List"] = true;
  return props;
}

const char* PartMember(Part part) {
  switch (part) {
    case kSettings:
      return "table";
    case kPageTypes:
      return "pages";
    default:
      return "pageFields";
  }
}

json DefaultRecord(pugi::xml_node tables, const std::string& name, unsigned parts) {
  if (!tables) return nullptr;
  const bool global = name == kGlobalTable;
  pugi::xml_node table = global ? pugi::xml_node() : FindTableElement(tables, name);
  if (!global && !table) return nullptr;
  json record = json::object();
  if (parts & kSettings) record[PartMember(kSettings)] = global ? json::object() : DefaultTableProps(table);
  if (parts & kPageTypes) record[PartMember(kPageTypes)] = global ? GlobalPageTypes() : DefaultPageTypes(table);
  if (parts & kPageFields) record[PartMember(kPageFields)] = global ? json::object() : DefaultPageFields(table);
  return record;
}

const char* PageOfFieldFlag(const std::string& flag) {
  for (const PageFlag& entry : kPageFlags) {
    if (flag == entry.flag) return entry.page;
  }
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> FieldFlagPages() {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const PageFlag& entry : kPageFlags) pairs.emplace_back(entry.flag, entry.page);
  return pairs;
}

const char* PageTypeOfSwitch(const std::string& name) {
  for (std::size_t i = 0; i < std::size(kSwitchProps); ++i) {
    if (name == kSwitchProps[i].name) {
      for (const Switch& entry : kSwitches) {
        if (&entry.element == &kSwitchProps[i].element) return entry.key;
      }
    }
  }
  for (const auto& [prop, key] : kPdfSwitches) {
    if (name == prop) return key;
  }
  return nullptr;
}

std::optional<bool> ReadFlag(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<long long>() != 0;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (!text.empty()) return !(text[0] == '0' || text[0] == 'f');
  }
  return std::nullopt;
}

}  // namespace designerDefaults
