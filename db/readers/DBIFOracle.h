// The schema reader of Oracle databases: the all_ catalogue views, ROWNUM
// paging, Oracle DDL, and the sequences and triggers that stand in for
// auto-increment columns (kept in step through the service table).
#pragma once

#include <vector>

#include "db/readers/DBInfoFetcher.h"

class DBIFOracle : public DBInfoFetcher {
 public:
  DBIFOracle();

  void ListDatabases(std::vector<CString>& databases) override;
  // Tables, system tables, views, system views, each by name; never the
  // service table.
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  void Connect(const CString& connectionString) override;
  // A new session gets the date formats again.
  void Reconnect() override;
  void Commit() override;
  // A SELECT is wrapped so that the server stops after maxRows + skip rows;
  // the statement as written runs when the server refuses the wrapped one.
  void QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes) override;
  // The setup script: the exports run it before the tables.
  CString GetUserDefinedTypesScript() override;
  CString GetCreateTableScript(const DBTableInfo& table) override;
  CString GetCleanupScript() override;
  CString GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params) override;
  CString GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params) override;
  CString GetSqlLiteral(const CString& value, int adoType) override;
  int GetDatabaseKind() const override;
  CString BuildConnectionString(const CString& connectionString) override;
  CString FindOdbcDriver() override;
  CString FindOleDbProvider() override;
  bool IsEditable() const override;
  // Refuses a name that is taken: an existing table is never replaced. A
  // counter column whose sequence or trigger could not be made is reported
  // after the table is committed.
  void CreateTable(const DBTableInfo& table) override;
  void RenameTable(const CString& tableName, const CString& newTableName) override;
  void DropTable(const CString& tableName) override;
  void AddColumn(const CString& tableName, const DBFieldInfo& column) override;
  void RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) override;
  // A column the table does not have is no error: nothing happens.
  void DropColumn(const CString& tableName, const CString& columnName) override;
  void ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                    int changeMask) override;
  CString FormatRuleClause(const CString& clause, int rule) override;
  CString GetOnUpdateClause(int rule) override;
  void InsertRecord(const CString& tableName, const DBResultSet& rows, const CString& prefix, const CString& suffix,
                    bool assumeWritable) override;
  void GetTypeNames(std::vector<CString>& typeNames) override;
  CString FormatColumnType(const CString& typeName, int size, int scale) override;
  bool CanBeAutoIncrement(int adoType) const override;
  bool IsAutoIncrementTypeName(const CString& typeName) const override;
  bool TypeHasSize(const CString& typeName) const override;
  bool TypeNeedsSize(const CString& typeName) const override;
  bool TypeHasScale(const CString& typeName) const override;
  int TypeNameToAdoType(const CString& typeName) const override;
  CString AdoTypeToTypeName(int adoType) const override;
  bool HasSchemas() const override;
  void ListSchemas(std::vector<CString>& schemas) override;
  void ListSystemSchemas(std::vector<CString>& schemas) override;
  void ListSystemTables(std::vector<CString>& names, std::vector<CString>& types) override;
  void ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) override;
  CString TranslateSqlFunction(const CString& functionName, const std::vector<CString>& arguments) override;
  bool SupportsKeyEncryption() const override;
  void GetEncryptionAlgorithms(std::vector<int>& algorithms) override;

  // The session's schema, or "SYSTEM" when the server does not say.
  CString GetSessionSchema();
  // CREATE TABLE text without the auto-increment objects.
  CString BuildCreateTableText(DBTableInfo& table);
  // The DBMS_CRYPTO type sum of an algorithm code; empty for an unknown one.
  static CString GetCryptoTypeCode(int algorithm);
  // The installed driver an ODBC connection to Oracle uses, from a list of
  // installed driver names; empty when none serves Oracle.
  static CString PickOdbcDriver(const std::vector<CString>& installedDrivers);

  // The auto-increment objects.
  CString GetSetupScript();
  static CString GetServiceTableDdl();
  void EnsureServiceTable();
  CString NextFreeSequenceName();
  CString NextFreeTriggerName();
  // True when the sequence, the trigger and the service row were all made;
  // otherwise the field loses its auto-increment flag.
  bool CreateAutoIncObjects(const CString& tableName, DBFieldInfo& field);
  CString BuildAddAutoIncCall(const CString& schema, const CString& tableName, const DBFieldInfo& field);
  CString GetAutoIncSequenceName(const CString& tableName, const CString& columnName);
  CString GetAutoIncTriggerName(const CString& tableName, const CString& columnName);
  bool HasAutoIncEntry(const CString& tableName, const CString& columnName);

 protected:
  // The installed ODBC driver names; the driver manager's list.
  virtual std::vector<CString> InstalledOdbcDrivers();

 private:
  // The first cell of the first row of a service-table lookup, or empty;
  // a failure (no service table yet) counts as no row.
  CString ServiceLookup(const CString& sql);
  void SetSessionFormats();
  // The server's refusal of the sequence, trigger or service row; empty when
  // all three were made.
  CString MakeAutoIncObjects(const CString& tableName, DBFieldInfo& field);
  CString NextFreeName(const CString& query, int prefixLength, const char16_t* format);
  // Drops the sequences and rows the service table records for the table;
  // failures are dropped.
  void DropRecordedObjects(const CString& tableName);
  bool TableExists(const CString& qualifiedName);
  CString DefaultClause(const DBFieldInfo& column, bool emptyGivesValue);
};
