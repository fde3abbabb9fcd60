// The description of one database connection of the project: every other
// part of the program reaches that database through it. It holds the stored
// connection string, the engine's schema reader and the connection's table
// cache, and turns every failure below it into its last error.
#pragma once

#include <atomic>
#include <functional>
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
class INotifyLoadStatus;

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
  // "SELECT" with one field a line, each name quoted where the engine needs it.
  CString BuildSelectSql(const DBTableInfo& table);
  CString GetSelectSql(const CString& tableName);
  // Appends the column's values (not emptying `values` first); an encrypted
  // column is decrypted by the database or by the external tool.
  bool ReadColumnValues(const CString& table, const CString& column, std::vector<CString>& values, bool distinct,
                        const EncryptionParams& encryption);
  // The format holds the base name's "%s" and one "%d" for a counter; the
  // plain base name comes first, then counter 1, 2, ...
  CString MakeUniqueTableName(const CString& base, const CString& format);
  // Runs the script's statements one by one and stops at the first that
  // fails: those before stay applied. The progress sink may be null.
  bool RunSqlScript(const CString& scriptFile, INotifyLoadStatus* progress);
  // Applies a journal file ("operations" under its root).
  bool ImportDatabaseScript(const CString& file, INotifyLoadStatus* progress);

  CString GetCreateTableScript(const CString& tableName);
  CString GetCreateViewScript(const CString& tableName);
  CString GetDropTableScript(const CString& tableName);
  CString GetRowCountSql(const CString& tableName);
  CString GetTableForeignKeysScript(const CString& tableName);
  // A null cancel flag never stops.
  CString GetDataInsertScript(const CString& tableName, int maxRows, const std::atomic<bool>* cancel);
  CString GetUserDefinedTypesScript();
  CString GetCleanupScript();

  bool CreateDatabase(const CString& name);
  // Refuses a table whose name is taken: nothing is dropped.
  bool CreateTable(const DBTableInfo& table);
  bool RenameTable(const CString& name, const CString& newName);
  bool DropTable(const CString& name);
  bool AddColumn(const CString& table, const DBFieldInfo& column);
  bool RenameColumn(const CString& table, const CString& column, const CString& newName);
  bool DropColumn(const CString& table, const CString& column);
  bool ChangeColumn(const CString& table, const CString& column, const DBFieldInfo& definition, int changeMask);
  bool InsertRecord(const CString& table, const DBResultSet& rows, const CString& prefix, const CString& suffix);
  bool UpdateRecord(const CString& table, const DBResultSet& rows, const CString& prefix, const CString& suffix,
                    bool flag);
  // kind 0 Access, 1 SQLite, 2 SQL Server Compact.
  bool CreateDatabaseFile(int kind, const CString& path, const CString& password);
  bool RevertOperation(DBOperation& operation);
  bool RevertOperations(DBOperationList& operations, int from, int to);

  // Column types. Without a reader these answer as if nothing were known
  // and leave the "Not connected" error.
  bool GetTypeNames(std::vector<CString>& names);
  CString FormatColumnType(const CString& typeName, int size, int scale);
  int GetDefaultKeyType();
  int GetDefaultTextType();
  bool CanBeAutoIncrement(int adoType);
  bool IsAutoIncrementTypeName(const CString& typeName);
  bool TypeHasSize(const CString& typeName);
  bool TypeNeedsSize(const CString& typeName);
  bool IsDecimalType(const CString& typeName);
  bool TypeHasScale(const CString& typeName);
  int TypeNameToAdoType(const CString& typeName);
  CString AdoTypeToTypeName(int adoType);
  CString GetBlobTypeName();

  // Column encryption.
  bool SupportsKeyEncryption();
  bool CanEditColumnAttribute();
  bool GetEncryptionAlgorithms(std::vector<int>& algorithms);
  bool ListSymmetricKeys(std::vector<CString>& keys, int algorithm);
  bool ListCertificates(std::vector<CString>& certificates);
  bool ListKeysWithCertificates(std::map<CString, std::vector<CString>>& keysByCertificate, int algorithm);
  int GetEncryptedFieldSize(int algorithm, int adoType);
  CString GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params);
  CString GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params);
  // The value encrypted (or its encrypting expression); unchanged, with the
  // tool's error as the last error, when the tool fails.
  CString EncryptValue(const CString& value, const EncryptionParams& params);
  CString DecryptValue(const CString& value, const EncryptionParams& params);

  // Connection text of the generated application.
  // The stored connection in its driver form, escaped for a double-quoted
  // string of the generated code; with `serverPath` a file database is named
  // by its file under `folder`, made absolute on the web server at run time.
  // Empty when the stored string has no driver form.
  CString GetGeneratedConnectionString(bool serverPath, const CString& folder);
  // The connection text with its file replaced by that run-time expression.
  CString WriteServerPathConnection(const CString& connectionText, const CString& folder);


 private:
  // The string the reader connects with: a relative database file taken
  // from the project folder.
  CString ConnectForm(const CString& stored) const;
  bool NeedReader();
  void FailConnection(const DBException& e);
  enum : int { kScriptTables, kScriptViews, kScriptAny };
  // ClearError, then the call on the reader; its DBException becomes the
  // last error and `fallback` the answer, as does a missing reader.
  template <typename Result, typename Call>
  Result WithReader(Result fallback, Call call);
  // The structure read first (an empty text when that fails, its error
  // kept), then the reader's script of it.
  CString ScriptOfTable(const CString& tableName, int wanted,
                        const std::function<CString(DBInfoFetcher&, DBTableInfo&)>& script);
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

// A tool's diagnostic may echo what it was given; neither the value nor the
// key may reach a message: both become "***".
CString WithoutSecrets(CString text, const CString& value, const CString& key);
// The quotes removed from a name, wherever they stand.
CString StripIdentifierQuotes(const CString& name, const CString& leftQuote, const CString& rightQuote);
// The text after the first "." (the schema, before it, into `schema` when
// given), or the whole name and an empty schema.
CString SplitSchemaPrefix(const CString& name, CString* schema);
// Algorithm code to the name shown for it: 0 "none", 1 "DES", 128 "AES-128" ...
const std::map<int, CString>& GetEncryptionAlgorithmNames();

// The parameters of a query table's SQL (":name", or ":{a name}" that may
// hold blanks) filled in with the values stored with the table. A null table
// stands for the wizard's current table. Without a stored value the user is
// asked when `ask` is set (a confirmed answer is stored); else the value is
// "0". The colon after another colon (a "::" cast) starts no parameter.
CString ReplaceSqlParameters(const CString& sql, ::TableInfo* table, bool ask);
CString GetSqlParameterValue(const CString& parameter, ::TableInfo* table, bool ask);
// What the shell installs for the two above: the wizard's current table (null
// when there is none) and the input dialog, which gets its title, its label
// and the text to edit, and answers whether the user confirmed it. Until they
// are installed there is no current table and no answer is ever confirmed.
using CurrentTableHook = std::function<::TableInfo*()>;
using InputValueHook = std::function<bool(const CString& title, const CString& label, CString& text)>;
void SetSqlParameterHooks(CurrentTableHook currentTable, InputValueHook askValue);
// An empty database file: kind 0 Access, 1 SQLite, 2 SQL Server Compact.
// False, with the reason in `message`, when it cannot be made.
bool CreateEmptyDatabaseFile(CString& message, int kind, const CString& path, const CString& password);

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
