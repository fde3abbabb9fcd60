// A field as part of its table: finding the table, the page designer's values
// of the field, its default page flags, the change of its data type, the
// filter flag with the parent filter, and the comparisons the field needs.
#include <cstdint>
#include <mutex>
#include <set>
#include <string_view>

#include "project/items/BuilderStorage.h"
#include "project/tables/FieldTemporaryContainer.h"
#include "project/tables/TableInfo.h"

namespace {

std::mutex g_formatMutex;
CField::FormatInitializer g_formatInitializer;

// The page flags a type change carries over, as far as the developer had
// them on.
constexpr const char* kCarriedPageFlags[] = {"AddPage",     "EditPage",    "ListPage",   "ViewPage",
                                             "PrinterPage", "ExportPage",  "ImportPage", "AdvancedSearch",
                                             "InlineAdd",   "InlineEdit",  "AlwaysOnSearchPanel"};

// A designer value read as a flag: a boolean as it is, an integer as true
// when not 0, a text (as older projects handed values over) as the project
// file reads a flag, anything else (absent included) as false.
bool FlagOf(const nlohmann::json& map, const char* name) {
  if (!map.is_object()) return false;
  auto it = map.find(name);
  if (it == map.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number_integer()) return it->get<std::int64_t>() != 0;
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    return !(text.empty() || text[0] == '0' || text[0] == 'f');
  }
  return false;
}

// The entry of the first key the list has, else its first entry; null when
// the list is empty. The shared entry of a field's formats.
template <class List>
pugi::xml_node SharedEntry(const List& list, std::initializer_list<const char16_t*> keys) {
  for (const char16_t* key : keys) {
    auto it = list.Find(key);
    if (it.IsValid()) return it.GetNode();
  }
  return list.Begin().GetNode();
}

template <class List>
pugi::xml_node SharedEditEntry(const List& list) {
  return SharedEntry(list, {u"edit", u"search"});
}

template <class List>
pugi::xml_node SharedViewEntry(const List& list) {
  return SharedEntry(list, {u"chart", u"report", u"view"});
}

// Both missing counts as equal; one missing as different.
bool EntriesEqual(pugi::xml_node a, pugi::xml_node b) {
  if (!a || !b) return !a && !b;
  return XmlNodesEqual(a, b);
}

}  // namespace

std::unique_ptr<TableInfo> CField::GetTableInfo() {
  // A field in a table's list belongs to that table whatever modified state
  // the table element carries: a project saved and opened again hands the
  // tables' stored states back, and a state of -1 must not orphan the fields.
  pugi::xml_node list = m_node.parent();
  pugi::xml_node table = list.parent();
  if (table && table.type() == pugi::node_element &&
      (list.name() == TableInfo::Key::m_arrFieldObj.View() || list.name() == TableInfo::Key::m_arrDeletedFields.View())) {
    return std::make_unique<TableInfo>(table, GetIWorkspace());
  }
  CString name = ChildTextOrDefault(m_node, Key::m_strTmpFieldTable, CString());
  CBuilderStorage* storage = GetTables();
  if (name.IsEmpty() || !storage) return nullptr;
  auto found = storage->FindTable(name);
  if (!found.IsValid()) return nullptr;
  return std::make_unique<TableInfo>(found.GetNode(), GetIWorkspace());
}

std::shared_ptr<WI> CField::GetDesignerItem() {
  if (!m_pDesigner) {
    std::unique_ptr<TableInfo> table = GetTableInfo();
    WIStorage* storage = GetDesignerStorage();
    // A field without a table gets an object that stores nothing.
    if (storage) m_pDesigner = storage->GetWI(table ? table->GetDataSourceTable() : CString());
    if (!m_pDesigner) m_pDesigner = std::make_shared<DummyWI>();
  }
  return m_pDesigner;
}

nlohmann::json CField::GetExtraValues() {
  nlohmann::json values = GetDesignerItem()->getFieldPropsBulk(GetName());
  return values.is_object() ? values : nlohmann::json::object();
}

void CField::SetExtraValues(const nlohmann::json& values) {
  if (values.is_object()) GetDesignerItem()->setFieldPropsBulk(GetName(), values);
}

nlohmann::json CField::GetPropertyValue(const CString& name) { return GetDesignerItem()->getFieldProp(GetName(), name); }

void CField::SetPropertyValue(const CString& name, const nlohmann::json& value) {
  GetDesignerItem()->setFieldProp(GetName(), name, value);
}

void CField::SetFormatInitializer(FormatInitializer initializer) {
  std::lock_guard lock(g_formatMutex);
  g_formatInitializer = std::move(initializer);
}

void CField::InitFormatsFromDatabase(const DBTableInfo& structure) {
  std::unique_ptr<TableInfo> table = GetTableInfo();
  InitFormatsFromDatabase(table.get(), structure);
}

void CField::InitFormatsFromDatabase(TableInfo* table, const DBTableInfo& structure) {
  FormatInitializer initializer;
  {
    std::lock_guard lock(g_formatMutex);
    initializer = g_formatInitializer;
  }
  if (initializer) {
    initializer(*this, structure);
  } else {
    InitFormatsFromColumn(table, structure);
  }
}

nlohmann::json CField::InitDefaults(TableInfo* table, bool apply) {
  std::unique_ptr<TableInfo> found;
  if (!table) {
    found = GetTableInfo();
    table = found.get();
  }
  if (!table) return nlohmann::json::object();

  const int type = GetDataType();
  const bool binary = IsBinaryAdoType(type);
  nlohmann::json flags = {
      {"ListPage", true},         {"EditPage", true},         {"AddPage", true},
      {"InlineAdd", true},        {"InlineEdit", true},       {"ViewPage", true},
      {"PrinterPage", true},      {"ExportPage", !binary},    {"ImportPage", !binary},
      {"MasterListPage", true},   {"MasterPrintPage", true},  {"ReportPage", true},
      {"MasterReportPage", true}, {"MasterReportPrintPage", true}, {"AdvancedSearchPage", true},
      {"AdvancedSearch", true},   {"Filtered", false},        {"SearchRequired", false}};

  ApplyFiltered(false, table);
  SetAddOrder(0, false);
  SetEditOrder(0, false);
  SetViewOrder(0, false);
  for (const PropertyName* order : {&Key::m_nListPageOrder, &Key::m_nAdvSearchPageOrder, &Key::m_nPrinterPageOrder,
                                    &Key::m_nExportPageOrder, &Key::m_nMasterListOrder, &Key::m_nMasterPrintOrder,
                                    &Key::m_nFilterOrder, &Key::m_nReportPageOrder, &Key::m_nMasterReportOrder,
                                    &Key::m_nMasterReportPrintOrder}) {
    SetInt(*order, 0);
  }
  for (const PropertyName* flag : {&Key::m_bMultipleUpload, &Key::m_bUpdateLatLng, &Key::m_bCompatibilityMode,
                                   &Key::m_bUploadCodeExpression, &Key::m_bDeleteFile, &Key::m_bAbsolute}) {
    SetBool(*flag, false);
  }

  DBTableInfo structure;
  std::shared_ptr<project::IDatabaseInfo> connection = project::FindConnection(GetIWorkspace(), table->GetConnectionID());
  if (connection && !connection->ReadTableStructure(table->GetSourceTableName(), structure)) structure = DBTableInfo();
  InitFormatsFromDatabase(table, structure);

  if (binary) {
    SetSearchOption(u"NOT Empty");
    flags["AdvancedSearchPage"] = false;
    flags["AdvancedSearch"] = false;
    flags["AlwaysOnSearchPanel"] = false;
  }
  if (GetTable().IsEmpty() || Get_m_bAutoInc()) {
    for (const char* name : {"AddPage", "EditPage", "InlineAdd", "InlineEdit"}) flags[name] = false;
  }
  if (table->GetType() == TableInfo::kReport) {
    flags["ReportPage"] = !(binary && table->GetKeyFields().empty());
  }
  if (connection && connection->GetDatabaseType() == kDatabaseInformix &&
      (IsLongTextAdoType(type) || IsDateAdoType(type) || IsTimeAdoType(type))) {
    flags["AdvancedSearch"] = false;
  }
  if (apply) SetDesignerProperties(flags);
  return flags;
}

void CField::ChangeDataType(TableInfo* table, int newType) {
  std::unique_ptr<TableInfo> found;
  if (!table) {
    found = GetTableInfo();
    table = found.get();
  }
  // Without its table the field has no defaults to compare with: the new
  // defaults would come back empty and switch every page off.
  if (!table) {
    SetDataType(newType);
    return;
  }
  WSFieldTemporaryContainer copy(*this);
  copy.InitDefaults(table, false);
  SetDataType(newType);
  if (copy.GetSeparateEditAndView() != GetSeparateEditAndView()) return;

  auto fieldEdit = GetEditFormats();
  auto fieldView = GetViewFormats();
  auto copyEdit = copy.GetEditFormats();
  auto copyView = copy.GetViewFormats();
  const bool separate = GetSeparateEditAndView();
  // Only formats still at the old type's defaults follow the new type.
  if (separate) {
    for (auto it = fieldEdit.Begin(); it.IsValid(); it.Next()) {
      if (!EntriesEqual(it.GetNode(), copyEdit.Find(it.Get()->GetPage()).GetNode())) return;
    }
    for (auto it = fieldView.Begin(); it.IsValid(); it.Next()) {
      if (!EntriesEqual(it.GetNode(), copyView.Find(it.Get()->GetPage()).GetNode())) return;
    }
  } else {
    if (!EntriesEqual(SharedEditEntry(copyEdit), SharedEditEntry(fieldEdit))) return;
    if (!EntriesEqual(SharedViewEntry(copyView), SharedViewEntry(fieldView))) return;
  }

  copy.SetDataType(newType);
  nlohmann::json defaults = copy.InitDefaults(table, false);

  if (separate) {
    for (auto it = fieldEdit.Begin(); it.IsValid(); it.Next()) {
      auto source = copyEdit.Find(it.Get()->GetPage());
      if (source.IsValid()) it.Get()->CopyPropertiesFrom(source.GetNode(), false);
    }
    for (auto it = fieldView.Begin(); it.IsValid(); it.Next()) {
      auto source = copyView.Find(it.Get()->GetPage());
      if (source.IsValid()) it.Get()->CopyPropertiesFrom(source.GetNode(), false);
    }
  } else {
    pugi::xml_node view = SharedViewEntry(fieldView);
    if (view) {
      CListFormatObj(view, GetIWorkspace()).CopyPropertiesFrom(SharedViewEntry(copyView), false);
    } else {
      fieldView.AssignFrom(copyView.Begin());
    }
    pugi::xml_node edit = SharedEditEntry(fieldEdit);
    if (edit) {
      CEditFormatObj(edit, GetIWorkspace()).CopyPropertiesFrom(SharedEditEntry(copyEdit), false);
    } else {
      fieldEdit.AssignFrom(copyEdit.Begin());
    }
  }

  nlohmann::json current = GetDesignerProperties();
  for (const char* name : kCarriedPageFlags) defaults[name] = FlagOf(defaults, name) && FlagOf(current, name);
  SetDesignerProperties(defaults);
}

nlohmann::json CField::GetAllPageFlagsOff() {
  nlohmann::json flags = nlohmann::json::object();
  for (const char* name :
       {"AddPage", "EditPage", "ViewPage", "ListPage", "ExportPage", "PrinterPage", "InlineAdd", "InlineEdit",
        "AdvancedSearch", "AdvancedSearchPage", "MasterListPage", "MasterPrintPage", "MasterChartPage",
        "MasterReportPage", "MasterReportPrintPage", "ReportPage", "Filtered", "UpdateOnEdit", "ImportPage"}) {
    flags[name] = false;
  }
  return flags;
}

void CField::HideOnAllPages(TableInfo* table) {
  ApplyFiltered(false, table);
  SetDesignerProperties(GetAllPageFlagsOff());
}

void CField::SetFiltered(bool filtered, TableInfo* table) {
  SetPropertyValue(u"Filtered", filtered);
  ApplyFiltered(filtered, table);
}

void CField::ApplyFiltered(bool filtered, TableInfo* table) {
  if (!filtered && !GetParentFilter().IsEmpty()) SetParentFilter(CString(), table);
}

void CField::SetParentFilter(const CString& name, TableInfo* table) {
  SetString(Key::m_strParentFilter, name);
  if (name.IsEmpty() || !table) return;
  auto parent = table->GetFields().Find(name);
  if (parent.IsValid()) {
    parent.Get()->SetFiltered(true, table);
  } else {
    SetString(Key::m_strParentFilter, CString());
  }
}

bool CanBeParentFilter(TableInfo& table, const CString& fieldName, const CString& candidate) {
  auto fields = table.GetFields();
  std::set<CString> visited;
  CString current = candidate;
  while (true) {
    if (current == fieldName) return false;
    // A chain that loops without reaching the edited field comes only from a
    // hand-edited project; offering its fields would let the user close
    // another loop, so they are not offered.
    if (!visited.insert(current).second) return false;
    auto it = fields.Find(current);
    if (!it.IsValid()) return true;
    CString parent = it.Get()->GetParentFilter();
    if (parent.IsEmpty()) return true;
    current = parent;
  }
}

CString ChildTextOrDefault(pugi::xml_node element, const PropertyName& child, const CString& defaultText) {
  pugi::xml_node node = project::FindChildElement(element, child);
  const char* text = node ? node.child_value() : "";
  return *text ? FromUtf8String(text) : defaultText;
}

bool XmlNodesEqual(pugi::xml_node a, pugi::xml_node b) {
  if (std::string_view(a.name()) != std::string_view(b.name())) return false;
  for (pugi::xml_node child = a.first_child(); child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_element: {
        bool matched = false;
        for (pugi::xml_node other = b.child(child.name()); other && !matched; other = other.next_sibling(child.name())) {
          matched = XmlNodesEqual(child, other);
        }
        if (!matched) return false;
        break;
      }
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (std::string_view(child.value()) != std::string_view(b.first_child().value())) return false;
        break;
      default:
        break;
    }
  }
  return true;
}
