// The table storage: lookups, sorted lists and free names; and the deleted
// tables with their labels and stored database structures.
#include "project/items/BuilderStorage.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

#include "foundation/vocabulary/Identifiers.h"
#include "project/designer/WI.h"
#include "project/items/Connections.h"
#include "project/items/LabelItems.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/DBTablesWriteScope.h"
#include "project/tables/DatabaseStructure.h"

namespace {

const PropertyName kDeletedLabels("m_deletedLabels");
const PropertyName kDBTables("dbTables");

// A text child of a table element, read without building the table's item:
// the walks over every table need only a name or two of each.
CString TableText(pugi::xml_node table, const PropertyName& key) {
  return FromUtf8String(project::FindChildElement(table, key).child_value());
}

}  // namespace

CBuilderStorage::CBuilderStorage(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

TableHandle CBuilderStorage::FindTable(const CString& name) {
  // The index would find an item stored without a name.
  if (name.IsEmpty()) return TableHandle();
  return GetTables().Find(name);
}

bool CBuilderStorage::HasSingleTable() {
  TableHandle first = FirstTable();
  if (!first.IsValid()) return false;
  first.Next();
  return !first.IsValid();
}

TableHandle CBuilderStorage::FindTableByConnection(const CString& sourceTable, const CString& connectionId) {
  CString connection = connectionId;
  if (connection.IsEmpty()) {
    if (ConnectionManager* connections = GetConnectionManager()) connection = connections->GetDefaultConnID();
  }
  TableHandle firstQuery;
  for (TableHandle it = FirstTable(); it.IsValid(); it.Next()) {
    TableInfo* table = it.Get();
    const int kind = table->GetType();
    if (kind != 0 && kind != 1) continue;
    if (table->GetConnectionID() != connection || table->GetSourceTableName() != sourceTable) continue;
    if (kind == 0) return TableHandle(it.GetNode(), GetIWorkspace());
    if (!firstQuery.IsValid()) firstQuery = TableHandle(it.GetNode(), GetIWorkspace());
  }
  return firstQuery;
}

TableHandle CBuilderStorage::FindTableByShortName(const CString& shortName) {
  if (shortName.IsEmpty()) return TableHandle();
  for (TableHandle it = FirstTable(); it.IsValid(); it.Next()) {
    if (TableText(it.GetNode(), TableInfo::Key::m_strShortTableName) == shortName) return it;
  }
  return TableHandle();
}

void CBuilderStorage::GetSortedTables(std::vector<TableHandle>& tables, bool groupByKind) {
  tables.clear();
  // Each table goes in once with its sort key; names are unique in any
  // letter case, so no two keys are equal.
  std::vector<std::pair<CString, CString>> keyed;
  for (TableHandle it = FirstTable(); it.IsValid(); it.Next()) {
    CString name = TableText(it.GetNode(), TableInfo::Key::m_strDataSourceTable);
    CString key = groupByKind ? FormatString(u"%d", it.Get()->GetType()) + name : name;
    keyed.emplace_back(std::move(key), std::move(name));
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
  tables.reserve(keyed.size());
  for (const auto& [key, name] : keyed) tables.push_back(FindTable(name));
}

bool CBuilderStorage::ShortNameExists(const CString& shortName) {
  for (TableHandle it = FirstTable(); it.IsValid(); it.Next()) {
    if (TableText(it.GetNode(), TableInfo::Key::m_strShortTableName).CompareNoCase(shortName) == 0) return true;
  }
  return false;
}

CString CBuilderStorage::MakeUniqueShortName(const CString& base, bool stripSchema) {
  CString name = base;
  if (stripSchema) {
    int dot = name.Find(u'.');
    if (dot >= 0) name = name.Mid(dot + 1);
  }
  name = ToIdentifier(name);
  name.MakeUpper();
  CString candidate = name;
  for (int counter = 1; ShortNameExists(candidate); ++counter) candidate = FormatString(u"%s%d", name, counter);
  return candidate;
}

CString CBuilderStorage::MakeUniqueDataSourceName(const CString& wanted, bool allowReserved) {
  static const std::array<const char16_t*, 5> kReserved = {u"admin_rights", u"admin_members", u"admin_admembers",
                                                           u"admin_usergroups", u"admin_users"};
  auto taken = [&](const CString& candidate) {
    if (TableExists(candidate)) return true;
    if (allowReserved) return false;
    return std::any_of(kReserved.begin(), kReserved.end(), [&](const char16_t* name) { return candidate == name; });
  };
  CString candidate = wanted;
  for (int counter = 1; taken(candidate); ++counter) candidate = FormatString(u"%s%d", wanted, counter);
  return candidate;
}

CString CBuilderStorage::MakeUniqueTableName(const CString& base, bool dropSchema, pugi::xml_node self) {
  CString name = base;
  if (dropSchema) {
    int dot = name.Find(u'.');
    if (dot >= 0) name = name.Mid(dot + 1);
  }
  name = ToIdentifier(name);
  name.MakeLower();

  // One walk over the tables: every candidate is then tested against the set.
  std::unordered_set<std::u16string> taken;
  Tables tables = GetTables();
  for (Tables::Iterator it = tables.Begin(); it.IsValid(); it.Next()) {
    if (it.GetNode() == self) continue;
    CString shortName = TableText(it.GetNode(), TableInfo::Key::m_strShortTableName);
    taken.insert(shortName.MakeLower().str());
  }
  CString candidate = name;
  for (int counter = 1; taken.count(CString(candidate).MakeLower().str()); ++counter) {
    candidate = FormatString(u"%s%d", name, counter);
  }
  return candidate;
}

void AssignUniqueShortTableName(TableInfo& table) {
  CBuilderStorage* storage = table.GetTables();
  if (!storage) return;
  std::shared_ptr<project::IDatabaseInfo> connection = project::FindConnection(table.GetIWorkspace(), table.GetConnectionID());
  const bool dropSchema = connection && DatabaseKindHasSchemas(connection->GetDatabaseType());
  table.SetShortTableName(storage->MakeUniqueTableName(table.GetDataSourceTable(), dropSchema, table.GetNodeAddress()));
}

CDeletedStorage::CDeletedStorage(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
  if (!element) return;
  LoadTableStructures();
  // Read without opening the list, which would make its element.
  pugi::xml_node records = project::FindChildElement(element, Key::m_arrDeletedTables);
  for (pugi::xml_node record = records.first_child(); record; record = record.next_sibling()) {
    if (record.type() == pugi::node_element) SetNodeModifiedState(record, project::ModifiedState::Clean);
  }
}

CDeletedStorage::~CDeletedStorage() = default;

CProjectLabels* CDeletedStorage::GetDeletedLabels(bool create) {
  if (!m_pDeletedLabels) {
    pugi::xml_node element = project::FindChildElement(GetNodeAddress(), kDeletedLabels);
    if (!element && create && !IsReadOnlyPhase()) element = OpenChildElement(kDeletedLabels);
    if (element) m_pDeletedLabels = std::make_unique<CProjectLabels>(element, GetIWorkspace());
  }
  return m_pDeletedLabels.get();
}

TableHandle CDeletedStorage::FindDeletedTableByName(const CString& name) {
  if (name.IsEmpty()) return TableHandle();
  return GetDeletedTables().Find(name);
}

TableHandle CDeletedStorage::RecordDeletedTable(const TableHandle& table) {
  if (!table.IsValid()) return TableHandle();
  const CString name = TableText(table.GetNode(), TableInfo::Key::m_strDataSourceTable);
  TableHandle older = FindDeletedTableByName(name);
  if (older.IsValid()) RemoveDeletedRecord(older);
  Tables records = GetDeletedTables();
  TableHandle record = records.AddCopy(table, name);
  if (CScriptBuilder* builder = GetBuilder()) {
    CProjectLabels* labels = builder->GetProjectLabels();
    CProjectLabels* deletedLabels = labels ? GetDeletedLabels(true) : nullptr;
    if (deletedLabels) labels->CopyTableLabels(name, *deletedLabels);
  }
  SetNodeModifiedState(record.GetNode(), project::ModifiedState::Clean);
  return record;
}

TableHandle CDeletedStorage::RemoveDeletedRecord(TableHandle& record) {
  if (!record.IsValid()) return TableHandle();
  const CString name = TableText(record.GetNode(), TableInfo::Key::m_strDataSourceTable);
  if (CProjectLabels* labels = GetDeletedLabels()) labels->RemoveTableLabels(name);
  Tables records = GetDeletedTables();
  return records.Erase(record);
}

void CDeletedStorage::RenameDeletedTable(const CString& oldName, const CString& newName) {
  TableHandle record = FindDeletedTableByName(oldName);
  if (!record.IsValid()) return;
  CBuilderStorage* tables = GetTables();
  const CString shortName = tables ? tables->MakeUniqueShortName(newName, false) : CString();
  if (CProjectLabels* labels = GetDeletedLabels()) labels->RenameTableLabels(oldName, newName);
  if (tables) {
    for (TableHandle it = tables->FirstTable(); it.IsValid(); it.Next()) {
      auto masters = it.Get()->GetDeletedMasterTables();
      auto master = masters.Find(oldName);
      if (master.IsValid()) master.Get()->SetMasterTable(newName);
    }
  }
  TableInfo* info = record.Get();
  if (info->GetType() == 0) info->SetType(1);
  if (std::shared_ptr<WI> designer = info->GetDesignerItem()) designer->renameTable(newName, true);
  info->SetDataSourceTable(newName);
  info->SetShortTableName(shortName);
}

void CDeletedStorage::GetDeletedTableNames(std::vector<CString>& names, bool groupByKind) {
  names.clear();
  std::vector<std::pair<int, CString>> records;
  for (TableHandle it = FirstDeletedTable(); it.IsValid(); it.Next()) {
    records.emplace_back(groupByKind ? it.Get()->GetType() : 0,
                         TableText(it.GetNode(), TableInfo::Key::m_strDataSourceTable));
  }
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [kind, name] : records) names.push_back(std::move(name));
}

CString CDeletedStorage::MakeUniqueDeletedName(const CString& base) {
  CBuilderStorage* tables = GetTables();
  auto taken = [&](const CString& candidate) {
    return DeletedTableExists(candidate) || (tables && tables->TableExists(candidate));
  };
  CString candidate = base;
  for (int counter = 1; taken(candidate); ++counter) candidate = FormatString(u"%s%d", base, counter);
  return candidate;
}

void CDeletedStorage::StoreTableStructure(const DBTableInfo& structure) {
  m_structures[structure.GetQualifiedName()] = structure;
}

bool CDeletedStorage::GetTableStructure(const CString& qualifiedName, DBTableInfo& structure) const {
  structure.Clear();
  auto it = m_structures.find(qualifiedName);
  if (it == m_structures.end()) return false;
  structure = it->second;
  return true;
}

void CDeletedStorage::LoadTableStructures() {
  pugi::xml_node list = project::FindChildElement(GetNodeAddress(), kDBTables);
  for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    DBTableInfo structure;
    if (!structure.ReadXml(item)) continue;
    CString name = structure.GetQualifiedName();
    if (!name.IsEmpty()) m_structures[name] = std::move(structure);
  }
}

void CDeletedStorage::SaveTableStructures() {
  if (!GetNodeAddress() || IsReadOnlyPhase()) return;
  if (m_structures.empty() && !project::FindChildElement(GetNodeAddress(), kDBTables)) return;
  std::vector<DBTableInfo*> structures;
  for (auto& [name, structure] : m_structures) structures.push_back(&structure);
  WriteDBTablesList(GetNodeAddress(), kDBTables, static_cast<int>(structures.size()),
                    [&](int index, pugi::xml_node item) { structures[static_cast<size_t>(index)]->WriteXml(item); });
}
