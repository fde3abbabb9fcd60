// The project's tables: the element "tables" holds one item per table, found
// by its data-source table name in any letter case; and the tables removed
// from the project, kept with their settings under "DeletedTablesInfo".
#pragma once

#include "project/keys/StorageKeys.h"
#include "project/tables/TableInfo.h"

class CBuilderStorage : public project::DeclaredContainer<project::keys::CBuilderStorageKeys> {
 public:
  using Tables = project::IndexedPropertyVector<TableInfo, false>;

  CBuilderStorage(pugi::xml_node element, project::IWorkspace* workspace);

  Tables GetTables() { return {GetNodeAddress(), TableInfo::Key::m_strDataSourceTable, GetIWorkspace()}; }
  // The table of exactly that name; the iterator tests invalid when there is none.
  Tables::Iterator FindTable(const CString& name);
  int GetTableCount() { return GetTables().Count(); }
};

class CDeletedStorage : public project::DeclaredContainer<project::keys::CDeletedStorageKeys> {
 public:
  using Tables = project::IndexedPropertyVector<TableInfo, false>;

  CDeletedStorage(pugi::xml_node element, project::IWorkspace* workspace);

  Tables GetDeletedTables() {
    return {GetNodeAddress(), Key::m_arrDeletedTables, TableInfo::Key::m_strDataSourceTable, GetIWorkspace()};
  }
};
