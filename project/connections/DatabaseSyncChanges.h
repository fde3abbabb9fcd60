// What a comparison of the project's tables with the database found: tables
// gone from the database, and per remaining table its fields gone and new,
// with the report text the data-source page shows and saves.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "platform/CString.h"

class DatabaseSyncChanges {
 public:
  void Clear();
  void AddDeletedTable(const CString& table);
  void AddDeletedField(const CString& table, const CString& field);
  void AddNewField(const CString& table, const CString& field);

  bool IsEmpty() const { return m_deletedTables.empty() && m_changedTables.empty(); }
  int GetDeletedTableCount() const { return static_cast<int>(m_deletedTables.size()); }
  int GetChangedTableCount() const { return static_cast<int>(m_changedTables.size()); }
  int GetDeletedFieldCount() const;
  int GetNewFieldCount() const;

  // Empty for an empty record; else the report template filled with the
  // lists, names in code-unit order.
  CString GetReportText() const;

  const std::set<CString>& GetDeletedTables() const { return m_deletedTables; }
  // Per table: its deleted fields, then its new fields.
  const std::map<CString, std::pair<std::set<CString>, std::set<CString>>>& GetChangedTables() const {
    return m_changedTables;
  }

 private:
  std::set<CString> m_deletedTables;
  std::map<CString, std::pair<std::set<CString>, std::set<CString>>> m_changedTables;
};
