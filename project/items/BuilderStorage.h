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
  // A short name no other table has (in any letter case): the base without
  // its schema part when asked, as a lower-case identifier, with 1, 2, ...
  // appended while another table has it. The table `self` (the one being
  // named, when it is in the list already) does not count as another.
  CString MakeUniqueTableName(const CString& base, bool dropSchema, pugi::xml_node self = pugi::xml_node());
};

// Gives the table a short name made from its data-source name that no other
// table of the project has; the schema part is dropped when the table's
// connection is to a database kind with schemas. Nothing when the table
// belongs to no project.
void AssignUniqueShortTableName(TableInfo& table);

class CDeletedStorage : public project::DeclaredContainer<project::keys::CDeletedStorageKeys> {
 public:
  using Tables = project::IndexedPropertyVector<TableInfo, false>;

  CDeletedStorage(pugi::xml_node element, project::IWorkspace* workspace);

  Tables GetDeletedTables() {
    return {GetNodeAddress(), Key::m_arrDeletedTables, TableInfo::Key::m_strDataSourceTable, GetIWorkspace()};
  }
};
