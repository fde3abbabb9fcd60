// The description of one database connection of the project: every other
// part of the program reaches that database through it. It holds the stored
// connection string, the engine's schema reader and the connection's table
// cache, and turns every failure below it into its last error.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "db/description/TableListCache.h"
#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/connections/DatabaseInfo.h"

class DBException;
class DBInfoFetcher;
class DBOperation;
class DBOperationList;
class DBResultSet;

// The program settings "Exclude system tables" and "Always add database
// wrappers": non-zero when on. The application shell sets them.
extern std::atomic<int> DetectSysTables;
extern std::atomic<int> AlwaysAddDatabaseWrappers;

// Oracle, SQL Server, PostgreSQL, Informix and DB2 always name tables by
// schema.
bool IsSchemaDatabaseKind(int kind);

class DatabaseInfo : public project::IDatabaseInfo {
 public:
  // The connection states.
  enum : int { kConnected = 0, kNotConnected = 1, kConnectFailed = 2 };

  explicit DatabaseInfo(const CString& connectionId);
  ~DatabaseInfo() override;
  DatabaseInfo(const DatabaseInfo&) = delete;
  DatabaseInfo& operator=(const DatabaseInfo&) = delete;

  // A database file named relative to the project folder is opened from
  // there; the stored connection string keeps the relative name.
  void SetProjectFolder(const AbsolutePath& folder) { m_projectFolder = folder; }

  virtual CString GetSqlLiteral(const CString& value);
  virtual CString GetSqlLiteral(const CString& value, int adoType);

  // The last error.
  void ClearError();
  void SetErrorText(const CString& text, int code);
  void SetError(const DBException& e);
  bool HasError() const override { return m_nLastErrorCode != 0 || !m_strLastError.IsEmpty(); }
  CString GetLastError() const override { return m_strLastError; }
  int GetLastErrorCode() const { return m_nLastErrorCode; }
  int GetConnectErrorCode() const { return m_nConnectErrorCode; }

  // The connection.
  void SetConnectionString(const CString& text);
  bool Connect(const CString& text);
  // Connect, except that a database file that is not there fails the
  // connection instead of being created empty: a project opened away from
  // its database then answers from the structures it saved.
  bool ConnectWithoutCreating(const CString& text);
  bool Reconnect();
  void Disconnect();
  bool IsConnected() const { return m_nState == kConnected; }
  int GetState() const { return m_nState; }
  CString GetConnectionString() const override { return m_strConnectionString; }
  bool HasReader() const { return m_pReader != nullptr; }
  int GetDatabaseType() override;
  std::vector<int> GetEncryptionAlgorithms() override;
  CString GetDatabaseTypeName();

  // Schema access.
  bool ReadTableStructure(const CString& name, DBTableInfo& table) override;
  bool ListTables(std::vector<CString>& names, std::vector<CString>* types, bool includeSystem);
  bool ListTablesOnly(std::vector<CString>& names, std::vector<CString>* types, bool includeSystem) {
    return ListTables(names, types, includeSystem);
  }
  bool ListTableNames(std::vector<CString>& names, bool includeSystem);
  bool ListTableTypes(std::map<CString, CString>& types, bool includeSystem);
  bool ListSystemTables(std::vector<CString>& names, std::vector<CString>& types);
  bool ListSchemas(std::vector<CString>& names, bool includeSystem);
  bool ListSystemSchemas(std::vector<CString>& names);
  bool ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema);
  bool UsesSchemas();
  bool IsKindInSet() { return IsSchemaDatabaseKind(GetDatabaseType()); }

  // Questions answered from a structure or a listing.
  bool ListFieldNames(const CString& table, std::vector<CString>& names);
  int GetTableType(const CString& name);
  bool TableExists(const CString& name, bool& exists);
  bool TableNameExists(const CString& name);
  bool FieldExists(const CString& table, const CString& field);
  CString GetUnqualifiedName(const CString& name);
  bool DescribeTableColumns(const CString& table, DBResultSet& columns);

  // The table cache.
  void ForgetCachedStructures(const CString& name) override;
  void ClearCachedStructures() { m_cache.ClearStructures(); }
  void ClearCachedTableLists() { m_cache.ClearTableLists(); }
  void ClearCachedSchemaLists() { m_cache.ClearSchemaLists(); }
  void GetCachedStructures(std::vector<DBTableInfo>& tables) const;
  bool GetCachedTableStructure(const CString& name, DBTableInfo& table) const override;
  void ReadCacheXml(pugi::xml_node node) { m_cache.Load(node); }
  void WriteCacheXml(pugi::xml_node node) { m_cache.Save(node); }
  bool CreateTablesFromCache();

  // Reader operations.
  bool ListDatabases(std::vector<CString>& names);
  bool Execute(const CString& sql);
  bool QueryRows(const CString& sql, DBResultSet& rows, int maxRows, int skip, int maxBinaryBytes);
  bool Commit();
  bool ResolveTableName(CString& name);
  bool SchemaExists(CString& schema);
  bool IsFileDatabase();
  CString GetDatabaseFilePath() const override;
  CString GetDefaultSchema();
  bool HasSchemas();
  bool IsEditable();
  bool IsEditableEx();
  void GetAlternativeConnectionStrings(const CString& connectionString, std::vector<CString>& list);

  // Names.
  CString QuoteIdentifier(const CString& name);
  CString QuoteTableName(const CString& name);
  CString UnquoteIdentifier(const CString& name);
  // The name in the connection's identifier quotes when the engine needs them
  // (IdentifierNeedsQuotes) or the program setting "Always add database
  // wrappers" is on; else the name unchanged.
  CString QuoteIfNeeded(const CString& name);
  // QuoteIfNeeded applied to every non-empty part between dots; the dots stay
  // where they are.
  CString QuoteQualifiedIfNeeded(const CString& name);
  CString GetLeftQuote() const override;
  CString GetRightQuote() const override;
  void SplitTableName(const CString& name, CString& schema, CString& table);
  CString TranslateSqlFunction(const CString& name, const std::vector<CString>& arguments) override;

  // Data.
  bool SelectAllRows(const CString& table, DBResultSet& rows, int maxRows);

  // Schema-change journals.
  bool ApplyOperation(DBOperation& operation);
  bool ApplyOperations(DBOperationList& operations, int from, int to);
  bool ApplyOperationsXml(pugi::xml_node element);
  void AddForeignKeyOperations(const DBTableInfo& table, std::vector<std::unique_ptr<DBOperation>>& operations);
  // Writes an "operations" journal into the element that recreates the
  // tables, with their rows when asked, in another database.
  void ExportTablesAsOperations(pugi::xml_node element, const std::vector<CString>& names, bool withData);
  void ExportAllTablesAsOperations(pugi::xml_node element, bool withData, bool includeSystem);

  // The project's view of the same database.
  CString ResolveTableName(const CString& name) override;
  void ExportSchema(pugi::xml_node target, const std::vector<CString>* tables) override;

  // Security upkeep and the add-user script (DatabaseInfoSecurity.cpp).
  int CheckTableExists(const CString& table) override;
  void WrapTableNameParts(const CString& name, CString& schema, CString& table) override;
  CString GetSqlTextLiteral(const CString& value) override;
  CString GetOpenKeySql(const EncryptionParams& params) override;
  CString GetCloseKeySql(const EncryptionParams& params) override;
  CString GetEncryptedValueSql(const CString& value, const EncryptionParams& params) override;
  CString GetSqlScript(const CString& name, const std::map<CString, CString>& parameters) override;
  // The kind of the connected reader, else the kind its stored string names;
  // -1 when neither tells.
  int GetDatabaseKindOrStored();
  // Where the SQL scripts are read from: the installation's "sql" folder
  // unless set.
  void SetSqlScriptFolder(const AbsolutePath& folder) { m_sqlScriptFolder = folder; }

  // Reference upkeep (ReferenceUpkeep.cpp): the cache kept in the project,
  // a table's plain statement and table renames inside queries.
  void SaveTableCache() override { m_cache.Save(); }
  CString GetTableSelectStatement(const CString& table) override;
  bool RenameTableInQuery(::TableInfo& table, const CString& oldName, const CString& newName,
                          const CString& oldSelect, const CString& newSelect) override;

  // SQL, DDL and type services (DatabaseInfoSql.cpp).


 private:
  // The string the reader connects with: a relative database file taken
  // from the project folder.
  CString ConnectForm(const CString& stored) const;
  bool NeedReader();
  void FailConnection(const DBException& e);
  void ExportOperations(pugi::xml_node element, const std::vector<CString>& names, bool withData, bool skipSystem,
                        bool splitByReader);

  int m_nState = kNotConnected;
  std::unique_ptr<DBInfoFetcher> m_pReader;
  TableListCache m_cache;
  CString m_strConnectionString;
  CString m_strLastError;
  int m_nLastErrorCode = 0;
  int m_nConnectErrorCode = 0;
  int m_nUsesSchemas = -1;
  AbsolutePath m_projectFolder;
  AbsolutePath m_sqlScriptFolder;
};

class ConnectionInfo;
namespace project {
class IWorkspace;
}

// The description the project's connection manager keeps for one of its
// connections: the structures saved in the project are loaded, a database
// file is looked for beside the project, and the connection is tried once;
// when it fails, the description answers from what the project saved.
std::shared_ptr<project::IDatabaseInfo> MakeConnectionDatabaseInfo(ConnectionInfo& connection,
                                                                   project::IWorkspace* workspace);
