// The table list cache of one connection.
#include "db/description/TableListCache.h"

std::atomic<bool> TableCacheEnabled{true};

namespace {

// A structure worth keeping names a table and has at least one column: one
// without either is what a failed read leaves behind.
bool IsKeepable(const DBTableInfo& table) { return !table.GetQualifiedName().IsEmpty() && !table.dbfields.empty(); }

CString SchemaKeyOf(const CString& name) {
  int dot = name.Find(u'.');
  return dot >= 1 ? name.Left(dot) : CString();
}

}  // namespace

bool TableListCache::FindStructure(const CString& name, DBTableInfo& table) const {
  auto found = m_structures.find(name);
  if (found == m_structures.end()) return false;
  table = found->second;
  return true;
}

void TableListCache::StoreStructure(const DBTableInfo& table) {
  if (!IsKeepable(table)) return;
  m_structures.insert_or_assign(table.GetQualifiedName(), table);
}

void TableListCache::RemoveStructure(const CString& name) { m_structures.erase(name); }

void TableListCache::ClearStructures() { m_structures.clear(); }

void TableListCache::GetAllStructures(std::vector<DBTableInfo>& tables) const {
  tables.reserve(tables.size() + m_structures.size());
  for (const auto& [key, table] : m_structures) tables.push_back(table);
}

bool TableListCache::ListTablesFromStructures(std::vector<CString>& names, std::vector<CString>& types) const {
  names.clear();
  for (const auto& [key, table] : m_structures) {
    names.push_back(key);
    types.push_back(DBTableKindText(table.type));
  }
  return !m_structures.empty();
}

void TableListCache::StoreTables(const std::vector<CString>& names, const std::vector<CString>& types, bool system) {
  TablesBySchema& map = system ? m_systemTables : m_userTables;
  map.clear();
  // A reader that gives fewer types than names leaves the rest untyped
  // rather than reading past its list.
  for (size_t i = 0; i < names.size(); ++i) {
    map[SchemaKeyOf(names[i])].emplace_back(names[i], i < types.size() ? types[i] : CString());
  }
  (system ? m_bSystemTablesValid : m_bTablesValid) = true;
}

bool TableListCache::GetFrom(const TablesBySchema& map, bool valid, std::vector<CString>& names,
                             std::vector<CString>& types) {
  if (!valid) return false;
  for (const auto& [schema, list] : map) {
    for (const auto& [name, type] : list) {
      names.push_back(name);
      types.push_back(type);
    }
  }
  return true;
}

bool TableListCache::GetTables(std::vector<CString>& names, std::vector<CString>& types) const {
  return GetFrom(m_userTables, m_bTablesValid, names, types);
}

bool TableListCache::GetSystemTables(std::vector<CString>& names, std::vector<CString>& types) const {
  return GetFrom(m_systemTables, m_bSystemTablesValid, names, types);
}

void TableListCache::StoreTablesOfSchema(const std::vector<CString>& names, const std::vector<CString>& types,
                                         const CString& schema) {
  if (types.empty()) return;
  bool system = types[0].Left(6).CompareNoCase(u"SYSTEM") == 0;
  TableList& list = (system ? m_systemTables : m_userTables)[schema];
  list.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    list.emplace_back(names[i], i < types.size() ? types[i] : CString());
  }
}

bool TableListCache::GetTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types,
                                       const CString& schema) const {
  auto found = m_userTables.find(schema);
  if (found == m_userTables.end()) {
    found = m_systemTables.find(schema);
    if (found == m_systemTables.end()) return false;
  }
  for (const auto& [name, type] : found->second) {
    names.push_back(name);
    types.push_back(type);
  }
  return true;
}

void TableListCache::ClearTableLists() {
  m_userTables.clear();
  m_systemTables.clear();
  m_bTablesValid = false;
  m_bSystemTablesValid = false;
}

void TableListCache::StoreSchemas(const std::vector<CString>& schemas, bool system) {
  (system ? m_systemSchemas : m_schemas) = schemas;
  (system ? m_bSystemSchemasValid : m_bSchemasValid) = true;
}

bool TableListCache::GetSchemas(std::vector<CString>& schemas) const {
  if (!m_bSchemasValid) return false;
  schemas = m_schemas;
  return true;
}

bool TableListCache::GetSystemSchemas(std::vector<CString>& schemas) const {
  if (!m_bSystemSchemasValid) return false;
  schemas = m_systemSchemas;
  return true;
}

void TableListCache::ClearSchemaLists() {
  m_schemas.clear();
  m_systemSchemas.clear();
  m_bSchemasValid = false;
  m_bSystemSchemasValid = false;
}

void TableListCache::Clear() {
  ClearStructures();
  ClearTableLists();
  ClearSchemaLists();
}

void TableListCache::Load(pugi::xml_node element) {
  m_element = element;
  m_structures.clear();
  if (!element) return;
  pugi::xml_node saved = element.child("dbtables");
  for (pugi::xml_node entry : saved.children("v")) {
    DBTableInfo table;
    table.ReadXml(entry);
    StoreStructure(table);
  }
}

void TableListCache::Save(pugi::xml_node element) {
  if (!element) element = m_element;
  if (!element) return;
  pugi::xml_node saved = element.child("dbtables");
  if (!saved) saved = element.append_child("dbtables");
  while (pugi::xml_node child = saved.first_child()) saved.remove_child(child);
  for (auto& [key, table] : m_structures) table.WriteXml(saved.append_child("v"));
}
