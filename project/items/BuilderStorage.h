// The project's tables: the element "tables" holds one item per table, found
// by its data-source table name in any letter case; and the tables removed
// from the project, kept with their settings, labels and database structure
// under "DeletedTablesInfo".
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "project/connections/DatabaseRecords.h"
#include "project/keys/StorageKeys.h"
#include "project/tables/TableInfo.h"

class CProjectLabels;

// One table of a list, or none (invalid): copied by value, it builds the
// table's item on first access and moves on in document order.
using TableHandle = project::PropertyIterator<TableInfo>;

class CBuilderStorage : public project::DeclaredContainer<project::keys::CBuilderStorageKeys> {
 public:
  using Tables = project::IndexedPropertyVector<TableInfo, false>;

  CBuilderStorage(pugi::xml_node element, project::IWorkspace* workspace);

  Tables GetTables() { return {GetNodeAddress(), TableInfo::Key::m_strDataSourceTable, GetIWorkspace()}; }

  // The table of that name in any letter case, through the key index;
  // invalid when there is none, and always for an empty name.
  TableHandle FindTable(const CString& name);
  bool TableExists(const CString& name) { return FindTable(name).IsValid(); }
  TableHandle FirstTable() { return GetTables().Begin(); }
  bool IsEmpty() { return GetTables().IsEmpty(); }
  int GetTableCount() { return GetTables().Count(); }
  bool HasSingleTable();

  // The table that stands for a database table of a connection (the
  // project's default connection for an empty id): the first table of kind 0
  // with that connection and source table, else the first of kind 1; names
  // compare exactly.
  TableHandle FindTableByConnection(const CString& sourceTable, const CString& connectionId);
  // The first table whose short name is exactly the text; invalid for "".
  TableHandle FindTableByShortName(const CString& shortName);
  // A handle on every table, ordered by name in any letter case; grouped by
  // kind first (0, 1, ... 4) when asked.
  void GetSortedTables(std::vector<TableHandle>& tables, bool groupByKind);

  // Whether some table has that short name in any letter case.
  bool ShortNameExists(const CString& shortName);
  // A short name no table has (in any letter case): the base without its
  // schema part when asked, as an upper-case identifier, with 1, 2, ...
  // appended while a table has it.
  CString MakeUniqueShortName(const CString& base, bool stripSchema);
  // The wanted name, or the wanted name with 1, 2, ... appended, whichever is
  // first no table's name (in any letter case) and, unless reserved names are
  // allowed, none of the five security tables' names.
  CString MakeUniqueDataSourceName(const CString& wanted, bool allowReserved);
  // The name a new table of the wanted name receives; changes nothing.
  CString GetFreeDataSourceName(const CString& wanted) { return MakeUniqueDataSourceName(wanted, false); }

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

  // Reads the stored database structures and marks every record unmodified.
  CDeletedStorage(pugi::xml_node element, project::IWorkspace* workspace);
  ~CDeletedStorage() override;

  Tables GetDeletedTables() {
    return {GetNodeAddress(), Key::m_arrDeletedTables, TableInfo::Key::m_strDataSourceTable, GetIWorkspace()};
  }
  // The labels of the deleted tables in every language, over "m_deletedLabels";
  // null while the project has none and `create` is not asked. The element
  // is made when the first table's labels are kept, so that a project file
  // read and saved again without a removal stays as it was.
  CProjectLabels* GetDeletedLabels(bool create = false);

  TableHandle FirstDeletedTable() { return GetDeletedTables().Begin(); }
  // The record of that name in any letter case; invalid when none (or "").
  TableHandle FindDeletedTableByName(const CString& name);
  bool DeletedTableExists(const CString& name) { return FindDeletedTableByName(name).IsValid(); }
  int GetDeletedCount() { return GetDeletedTables().Count(); }
  bool IsEmpty() { return GetDeletedTables().IsEmpty(); }

  // Keeps a copy of the table's element and labels as the record of its name,
  // in place of an older record of that name; the handle on the new record.
  TableHandle RecordDeletedTable(const TableHandle& table);
  // Removes the record and its labels; the handle on the record after it.
  // Stored structures stay.
  TableHandle RemoveDeletedRecord(TableHandle& record);
  // Gives the record of the old name (if any) the new name and a new short
  // name after its database table was renamed.
  void RenameDeletedTable(const CString& oldName, const CString& newName);
  // The records' names in document order, or grouped by ascending kind.
  void GetDeletedTableNames(std::vector<CString>& names, bool groupByKind);
  // The base name, or the base name with 1, 2, ... appended, whichever is
  // neither a record's nor a live table's name (in any letter case).
  CString MakeUniqueDeletedName(const CString& base);

  // Database structures of deleted tables, by qualified name (exact).
  void StoreTableStructure(const DBTableInfo& structure);
  bool GetTableStructure(const CString& qualifiedName, DBTableInfo& structure) const;
  // Reads "dbTables" into the map; unreadable or nameless items are skipped.
  void LoadTableStructures();
  // Writes the map into "dbTables" in name order; called when saving. With
  // nothing stored and no such element, no empty one is made.
  void SaveTableStructures();

 private:
  std::unique_ptr<CProjectLabels> m_pDeletedLabels;
  std::map<CString, DBTableInfo> m_structures;
};
