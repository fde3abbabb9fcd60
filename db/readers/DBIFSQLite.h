// The schema reader of SQLite database files: its catalogue is sqlite_master
// and the table_info pragma, and it changes a column by rebuilding the table
// inside one transaction, indexes and triggers included.
#pragma once

#include "db/readers/DBInfoFetcher.h"

class DBIFSQLite : public DBInfoFetcher {
 public:
  DBIFSQLite();

  void ListDatabases(std::vector<CString>& databases) override;
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  // One catalogue query per table, whatever its number of columns.
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  void QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes) override;
  CString GetCreateTableScript(const DBTableInfo& table) override;
  CString GetSqlLiteral(const CString& value, int adoType) override;
  int GetDatabaseKind() const override;
  CString BuildConnectionString(const CString& connectionString) override;
  bool IsEditable() const override;
  CString ToCustomConnectionString(const CString& connectionString) override;
  // Refuses a name that a table or view already has.
  void CreateTable(const DBTableInfo& table) override;
  void RenameTable(const CString& tableName, const CString& newTableName) override;
  void AddColumn(const CString& tableName, const DBFieldInfo& column) override;
  void RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) override;
  void DropColumn(const CString& tableName, const CString& columnName) override;
  void ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                    int changeMask) override;
  void AddForeignKey(const CString& schema, const CString& tableName, const DBFKInfo& key) override;
  void GetTypeNames(std::vector<CString>& typeNames) override;
  bool CanBeAutoIncrement(int adoType) const override;
  bool IsAutoIncrementTypeName(const CString& typeName) const override;
  int TypeNameToAdoType(const CString& typeName) const override;
  CString AdoTypeToTypeName(int adoType) const override;
  bool HasSchemas() const override;

 private:
  // Replaces the table by one of the given structure, copying the listed
  // columns, and puts its indexes and triggers back.
  void RebuildTable(const CString& tableName, DBTableInfo& structure, const CString& targetColumns,
                    const CString& sourceColumns, const CString& renameFrom, const CString& renameTo);
  bool TableExists(const CString& tableName);
  void ReadForeignKeys(const CString& pragmaArguments, DBTableInfo& table);
  // The table's columns, quoted, comma-separated: what a rebuild copies.
  CString ColumnList(const DBTableInfo& table);
};

// Whether the file is an SQLite database. Only reads: a missing file is not
// created, and a file that is not a database answers false.
bool IsSQLiteDatabaseFile(const CString& filePath);
