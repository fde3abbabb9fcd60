// The schema reader of IBM DB2 databases: the syscat catalogue views, the
// DB2 type names, the DB2 forms of CREATE TABLE, RENAME and ALTER, and the
// connection text for the DB2 ODBC driver or OLE DB provider.
#pragma once

#include <vector>

#include "db/readers/DBInfoFetcher.h"

class DBIFDB2 : public DBInfoFetcher {
 public:
  DBIFDB2();

  void ListDatabases(std::vector<CString>& databases) override;
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  CString GetCreateTableScript(const DBTableInfo& table) override;
  // Binary values are hexadecimal digits, written as a BLOB of their bytes.
  CString GetSqlLiteral(const CString& value, int adoType) override;
  int GetDatabaseKind() const override;
  CString ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey, bool strict) override;
  CString BuildConnectionString(const CString& connectionString) override;
  CString GetTypeKey() const override;
  CString FindOdbcDriver() override;
  CString FindOleDbProvider() override;
  bool IsEditable() const override;
  CString ToCustomConnectionString(const CString& connectionString) override;
  // Refuses a name that a table or view already has.
  void CreateTable(const DBTableInfo& table) override;
  void RenameTable(const CString& tableName, const CString& newTableName) override;
  void AddColumn(const CString& tableName, const DBFieldInfo& column) override;
  void RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) override;
  void ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                    int changeMask) override;
  void GetTypeNames(std::vector<CString>& typeNames) override;
  bool CanBeAutoIncrement(int adoType) const override;
  bool IsAutoIncrementTypeName(const CString& typeName) const override;
  bool TypeHasSize(const CString& typeName) const override;
  bool TypeHasScale(const CString& typeName) const override;
  int TypeNameToAdoType(const CString& typeName) const override;
  CString AdoTypeToTypeName(int adoType) const override;
  void ListSchemas(std::vector<CString>& schemas) override;
  void ListSystemSchemas(std::vector<CString>& schemas) override;
  void ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) override;

  static CString FindInstalledOdbcDriver();
  static CString FindInstalledOleDbProvider();
  // The DB2 driver among installed driver names: the IBM one by its full
  // name, else the first that mentions DB2; empty when none does.
  static CString ChooseOdbcDriver(const std::vector<CString>& drivers);
  // The connection text of a stored string with the access named; empty for
  // a string that is not a six-part stored DB2 one. A provider, when given,
  // is used in place of the driver.
  static CString BuildConnectionText(const CString& connectionString, const CString& driver,
                                     const CString& provider);

 private:
  // Fills the lists from rows of schema, name and type.
  static void AddTableRows(const DBResultSet& rows, std::vector<CString>& names, std::vector<CString>* types);
  CString Literal(const CString& text);
};
