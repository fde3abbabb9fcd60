// The reader of SQL Server Compact database files: its type names, tables
// with IDENTITY columns, renames by sp_rename or by copying a column inside
// a transaction, and the Compact provider's connection text.
#pragma once

#include "db/readers/DBIFFile.h"

class DBIFSQLServerCE : public DBIFFile {
 public:
  DBIFSQLServerCE();
  ~DBIFSQLServerCE() override = default;

  // The generic reading, with the engine's names for the column types.
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  CString GetCreateTableScript(const DBTableInfo& table) override;
  CString GetBlobTypeName() const override;
  // Binary values as 0x... hexadecimal literals.
  CString GetSqlLiteral(const CString& value, int adoType) override;
  int GetDatabaseKind() const override;
  CString ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey,
                                bool strict) override;
  CString BuildConnectionString(const CString& connectionString) override;
  CString GetTypeKey() const override;
  CString FindOleDbProvider() override;
  bool IsEditable() const override;
  void CreateDatabase(const CString& name, const CString& password) override;
  // Refuses a name a table already has.
  void CreateTable(const DBTableInfo& table) override;
  void RenameTable(const CString& tableName, const CString& newTableName) override;
  void AddColumn(const CString& tableName, const DBFieldInfo& column) override;
  // Adds the new column, copies the values and drops the old one, all in one
  // transaction; a column that is not there changes nothing.
  void RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) override;
  void ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                    int changeMask) override;
  void GetTypeNames(std::vector<CString>& typeNames) override;
  int GetDefaultTextType() const override;
  bool CanBeAutoIncrement(int adoType) const override;
  bool IsAutoIncrementTypeName(const CString& typeName) const override;
  bool TypeHasSize(const CString& typeName) const override;
  bool TypeHasScale(const CString& typeName) const override;
  int TypeNameToAdoType(const CString& typeName) const override;
  CString AdoTypeToTypeName(int adoType) const override;
  bool HasSchemas() const override;

 private:
  // "DEFAULT ..." of a column, or empty without a default.
  CString DefaultClause(const DBFieldInfo& column);
};

// The registered Compact OLE DB provider, newest first; empty when none is.
CString FindCompactOleDbProvider();

// Creates an empty database file; false with the reason in `error`. Only the
// catalog component of Windows creates such files, so here it always
// explains why it cannot.
bool CreateCompactDatabaseFile(const CString& path, CString& error, const CString& password);
