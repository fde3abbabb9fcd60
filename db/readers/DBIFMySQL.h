// The schema reader of MySQL and MariaDB databases: catalogue reads, paging
// with LIMIT, type names, connection strings, and the engine's DDL.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "db/readers/DBInfoFetcher.h"
#include "project/connections/DatabaseRecords.h"

// The three numbers of a server's version, compared in order.
struct ServerVersion {
  int major = 0;
  int minor = 0;
  int release = 0;

  friend bool operator==(const ServerVersion&, const ServerVersion&) = default;
  friend auto operator<=>(const ServerVersion&, const ServerVersion&) = default;
};

// The version in a server's version text ("8.0.21-log", "10.11.6-MariaDB");
// 0.0.0 when the text holds no number.
ServerVersion ParseServerVersion(const CString& versionText);

// The newest of the MySQL ODBC drivers among the names (the later name wins
// between two of one version); "MySQL ODBC 3.51 Driver" without one.
CString PickMySqlOdbcDriver(const std::vector<CString>& installedDrivers);

class DBIFMySQL : public DBInfoFetcher {
 public:
  DBIFMySQL();

  void ListDatabases(std::vector<CString>& databases) override;
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  // Answers from a snapshot of the whole database's catalogue, taken once
  // for a run of reads (see SetCatalogueLifetime); a table the snapshot does
  // not know is read on its own.
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  void Connect(const CString& connectionString) override;
  void Disconnect() override;
  // Every statement may change the structure: the snapshot goes.
  void Execute(const CString& sql) override;
  void QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes) override;
  CString GetCreateTableScript(const DBTableInfo& table) override;
  CString GetTableForeignKeysScript(DBTableInfo& table) override;
  CString GetDataInsertScript(const DBTableInfo& table, int maxRows, const std::atomic<bool>* cancel) override;
  CString GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params) override;
  CString GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params) override;
  CString GetBlobTypeName() const override;
  void GetAlternativeConnectionStrings(const CString& connectionString, std::vector<CString>& alternatives) override;
  CString GetSqlLiteral(const CString& value, int adoType) override;
  int GetDatabaseKind() const override;
  CString ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey, bool strict) override;
  CString BuildConnectionString(const CString& connectionString) override;
  CString GetTypeKey() const override;
  CString FindOdbcDriver() override;
  bool IsEditable() const override;
  // Refuses a name that a table or view already has; never drops.
  void CreateTable(const DBTableInfo& table) override;
  void RenameTable(const CString& tableName, const CString& newTableName) override;
  void AddColumn(const CString& tableName, const DBFieldInfo& column) override;
  void RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) override;
  void ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                    int changeMask) override;
  CString FormatRuleClause(const CString& clause, int rule) override;
  void GetTypeNames(std::vector<CString>& typeNames) override;
  bool CanBeAutoIncrement(int adoType) const override;
  bool IsAutoIncrementTypeName(const CString& typeName) const override;
  bool TypeHasSize(const CString& typeName) const override;
  bool IsDecimalType(const CString& typeName) const override;
  bool TypeHasScale(const CString& typeName) const override;
  int TypeNameToAdoType(const CString& typeName) const override;
  CString AdoTypeToTypeName(int adoType) const override;
  bool HasSchemas() const override;
  void ListSchemas(std::vector<CString>& schemas) override;
  bool SupportsKeyEncryption() const override;
  void GetEncryptionAlgorithms(std::vector<int>& algorithms) override;

  // The alternatives of a "custom" ODBC string: the same without its database.
  virtual void GetCustomFallbackConnectionStrings(const CString& connectionString, std::vector<CString>& alternatives);

  ServerVersion GetServerVersion();
  CString GetCurrentDatabase();
  // Appends the foreign keys of a CREATE TABLE text to the table.
  void ParseForeignKeys(const CString& createText, DBTableInfo& table);
  // How long one snapshot of the catalogue answers structure reads; zero
  // reads every table on its own.
  void SetCatalogueLifetime(std::chrono::milliseconds lifetime);

 private:
  struct CatalogueSnapshot {
    std::chrono::steady_clock::time_point taken;
    std::map<CString, DBTableInfo> tables;  // by the exact name
  };
  // The column and foreign-key passes over one whole database.
  const CatalogueSnapshot& Catalogue(const CString& database);
  void ReadTableStatements(const CString& tableName, DBTableInfo& table);
  CString EncryptionCall(const char16_t* aesFormat, const char16_t* desFormat, const CString& expression,
                         const EncryptionParams& params);
  void ForgetCatalogue();

  std::map<CString, CatalogueSnapshot> m_catalogues;  // by database name
  CString m_strCurrentDatabase;
  bool m_currentDatabaseKnown = false;
  std::chrono::milliseconds m_catalogueLifetime{5000};
};

namespace mysql_reader {
// The pieces of one column type text as the catalogue gives it:
// "varchar(50)" is varchar of size 50, "decimal(10,2)" has scale 2, and an
// enum or set keeps its value list, read quote by quote.
void ReadColumnType(const DBIFMySQL& reader, const CString& typeText, DBFieldInfo& field);
}  // namespace mysql_reader
