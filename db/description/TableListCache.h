// What one connection remembers of its database between requests: the table
// and schema lists for this run, and the table structures, which are kept in
// the project so that a project still shows its tables when the database is
// out of reach.
#pragma once

#include <atomic>
#include <map>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "project/connections/DatabaseRecords.h"

// Orders texts by their case-folded form, so that names differing only in
// case share one key.
struct NoCaseLess {
  bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

// The process-wide switch of every table cache: while it is off, listings and
// structures come fresh from the database and nothing is cached.
extern std::atomic<bool> TableCacheEnabled;
inline bool IsTableCacheEnabled() { return TableCacheEnabled.load(std::memory_order_relaxed); }

// Turns the table caches off for the length of a scope.
class TableCacheSuspension {
 public:
  TableCacheSuspension() { TableCacheEnabled.store(false, std::memory_order_relaxed); }
  ~TableCacheSuspension() { TableCacheEnabled.store(true, std::memory_order_relaxed); }
  TableCacheSuspension(const TableCacheSuspension&) = delete;
  TableCacheSuspension& operator=(const TableCacheSuspension&) = delete;
};

class TableListCache {
 public:
  // Structures.
  bool FindStructure(const CString& name, DBTableInfo& table) const;
  void StoreStructure(const DBTableInfo& table);
  void RemoveStructure(const CString& name);
  void ClearStructures();
  void GetAllStructures(std::vector<DBTableInfo>& tables) const;
  bool ListTablesFromStructures(std::vector<CString>& names, std::vector<CString>& types) const;

  // Table lists.
  void StoreTables(const std::vector<CString>& names, const std::vector<CString>& types, bool system);
  bool GetTables(std::vector<CString>& names, std::vector<CString>& types) const;
  bool GetSystemTables(std::vector<CString>& names, std::vector<CString>& types) const;
  void StoreTablesOfSchema(const std::vector<CString>& names, const std::vector<CString>& types, const CString& schema);
  bool GetTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) const;
  void ClearTableLists();

  // Schema lists.
  void StoreSchemas(const std::vector<CString>& schemas, bool system);
  bool GetSchemas(std::vector<CString>& schemas) const;
  bool GetSystemSchemas(std::vector<CString>& schemas) const;
  void ClearSchemaLists();

  // Everything but the remembered element.
  void Clear();
  // Remembers the connection's element and takes the structures saved under
  // it; the lists stay as they are.
  void Load(pugi::xml_node element);
  // Writes the structures under the element, or under the remembered one
  // when none is given. Writing settles the defaults of boolean columns in
  // the cached copies too, as it does in any record written.
  void Save(pugi::xml_node element = pugi::xml_node());

 private:
  using TableList = std::vector<std::pair<CString, CString>>;  // (name, type text)
  using TablesBySchema = std::map<CString, TableList, NoCaseLess>;

  static bool GetFrom(const TablesBySchema& map, bool valid, std::vector<CString>& names, std::vector<CString>& types);

  TablesBySchema m_userTables;
  TablesBySchema m_systemTables;
  std::vector<CString> m_schemas;
  std::vector<CString> m_systemSchemas;
  bool m_bTablesValid = false;
  bool m_bSystemTablesValid = false;
  bool m_bSchemasValid = false;
  bool m_bSystemSchemasValid = false;
  std::map<CString, DBTableInfo, NoCaseLess> m_structures;
  pugi::xml_node m_element;
};
