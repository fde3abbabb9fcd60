// The schema reader of PostgreSQL servers: catalogue lists from
// information_schema and pg_catalog, table structures read one schema at a
// time, LIMIT/OFFSET paging, DDL, pgcrypto expressions and function names.
#pragma once

#include <chrono>
#include <map>
#include <vector>

#include "db/readers/DBInfoFetcher.h"
#include "project/connections/DatabaseRecords.h"

class DBIFPostgre : public DBInfoFetcher {
 public:
  DBIFPostgre();

  void ListDatabases(std::vector<CString>& databases) override;
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  // Served from the catalogue of the table's schema, which one pass per kind
  // of metadata reads for every table of the schema at once (see below).
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  void Connect(const CString& connectionString) override;
  void Disconnect() override;
  void Reconnect() override;
  // Drops the cached catalogue unless the statement only changes rows.
  void Execute(const CString& sql) override;
  void QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes) override;
  CString GetCreateTableScript(const DBTableInfo& table) override;
  CString GetDropTableScript(const DBTableInfo& table) override;
  // The rows, then the sequences of the table's counting columns set to
  // the largest copied value, so that the next row gets a free number.
  CString GetDataInsertScript(const DBTableInfo& table, int maxRows, const std::atomic<bool>* cancel) override;
  CString GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params) override;
  CString GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params) override;
  CString GetBlobTypeName() const override;
  CString GetSqlLiteral(const CString& value, int adoType) override;
  int GetDatabaseKind() const override;
  CString BuildConnectionString(const CString& connectionString) override;
  CString FindOdbcDriver() override;
  CString FindOleDbProvider() override;
  bool IsEditable() const override;
  bool IsEditableEx() const override;
  // Refuses a name that a table, view, sequence or type of the schema has;
  // creates the enumeration types the columns need when they are missing.
  void CreateTable(const DBTableInfo& table) override;
  void RenameTable(const CString& tableName, const CString& newTableName) override;
  void AddColumn(const CString& tableName, const DBFieldInfo& column) override;
  void RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) override;
  void ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                    int changeMask) override;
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

  // The server's current schema; "public" when it names none.
  CString ReadCurrentSchema();
  // "3des", "aes128", "aes192", "aes256" for 1, 128, 192, 256; else empty.
  static CString GetCipherAlgoName(int algorithm);
  // The driver of generated code among installed ODBC driver names.
  static CString ChooseOdbcDriver(const std::vector<CString>& installed);

 private:
  // Everything the catalogue says about the tables of one schema.
  struct TableCatalogue {
    std::vector<DBFieldInfo> fields;
    std::vector<CString> keys;
    std::vector<DBFKInfo> foreignKeys;
  };
  struct SchemaCatalogue {
    std::map<CString, TableCatalogue> tables;
    std::chrono::steady_clock::time_point readAt;
  };

  const SchemaCatalogue& CatalogueOf(const CString& schema, bool refresh);
  void ReadColumns(const CString& schemaLiteral, SchemaCatalogue& catalogue);
  void ReadPrimaryKeys(const CString& schemaLiteral, SchemaCatalogue& catalogue);
  void ReadForeignKeys(const CString& schemaLiteral, SchemaCatalogue& catalogue);
  void ListNamesInto(const CString& sql, int column, std::vector<CString>& names);
  void ListTablesInto(const CString& sql, std::vector<CString>& names, std::vector<CString>* types);
  void CreateMissingEnumTypes(const DBTableInfo& table);
  bool RelationExists(const CString& schema, const CString& name);
  CString ColumnTypeText(const DBTableInfo& table, const DBFieldInfo& field);
  CString DefaultClause(const DBFieldInfo& field);
  CString SequenceSyncSql(const CString& tableName, const CString& columnName);
  void ForgetCatalogue() { m_catalogues.clear(); }

  std::map<CString, SchemaCatalogue> m_catalogues;
};
