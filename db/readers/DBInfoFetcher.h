// The schema reader of one database engine: turns neutral requests (list the
// tables, read a structure, change a column, write rows) into the engine's
// SQL, and owns the transport it sends that SQL through. Every engine is one
// subclass; the bodies here are the common dialect the engines start from.
//
// Every failure leaves as a DBException. The virtual operations keep the
// order below in every subclass; a subclass adds its own only after them.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "db/readers/EncryptionParams.h"
#include "platform/CString.h"

class ConnectionProperties;
struct DBFKInfo;
struct DBFieldInfo;
class DBResultSet;
struct DBTableInfo;
class DBTransportLayer;

class DBInfoFetcher {
 public:
  DBInfoFetcher();
  DBInfoFetcher(const DBInfoFetcher&) = delete;
  DBInfoFetcher& operator=(const DBInfoFetcher&) = delete;

  // Catalogue.
  virtual void ListDatabases(std::vector<CString>& databases) = 0;
  // Tables and views; `types` (when given) receives "TABLE", "VIEW",
  // "SYSTEM TABLE" or "SYSTEM VIEW" at the same index.
  virtual void ListTables(std::vector<CString>& names, std::vector<CString>* types) = 0;
  // Columns, primary-key column names and foreign keys of one table.
  virtual void ReadTableStructure(const CString& tableName, DBTableInfo& table) = 0;

  // Connection.
  virtual void Connect(const CString& connectionString);
  virtual void Disconnect();
  virtual void Reconnect();
  virtual void Execute(const CString& sql);
  virtual void Commit();
  // maxRows -1 keeps every row; maxBinaryBytes -1 (the largest unsigned
  // number) turns whole binary values into text.
  virtual void QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes);

  // Scripts (text only; nothing is executed).
  virtual CString GetUserDefinedTypesScript();
  virtual CString GetCreateTableScript(const DBTableInfo& table);
  // Sets the record's type to table first, so that a view is scripted as a table.
  virtual CString GetCreateTableScriptAsTable(DBTableInfo& table);
  virtual CString GetDropTableScript(const DBTableInfo& table);
  virtual CString GetRowCountSql(const DBTableInfo& table);
  // These two resolve the record's schema in place (see BuildQualifiedName).
  virtual CString GetTableForeignKeysScript(DBTableInfo& table);
  virtual CString GetForeignKeyConstraintScript(DBTableInfo& table, const DBFKInfo& key);
  // Stops between rows once *cancel is true, returning what was done; a null
  // cancel flag never stops.
  virtual CString GetDataInsertScript(const DBTableInfo& table, int maxRows, const std::atomic<bool>* cancel);
  virtual CString GetCleanupScript();

  virtual ~DBInfoFetcher();

  // Names.
  virtual void SplitTableName(const CString& name, CString& schema, CString& table);
  virtual CString QuoteIdentifier(const CString& name);
  virtual CString QuoteTableName(const CString& name);

  // Column encryption.
  virtual CString GetOpenKeySql(const EncryptionParams& params);
  virtual CString GetCloseKeySql(const EncryptionParams& params);
  virtual CString GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params);
  virtual CString GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params);

  virtual CString UnquoteIdentifier(const CString& name);
  virtual CString GetBlobTypeName() const;
  virtual CString GetEffectiveConnectionString();
  virtual CString PassThroughIdentifier(const CString& text);
  virtual void GetAlternativeConnectionStrings(const CString& connectionString, std::vector<CString>& alternatives);
  // A value as an SQL literal of the ADO type. Numbers are written bare only
  // when they are plain decimal numbers; anything else is quoted.
  virtual CString GetSqlLiteral(const CString& value, int adoType);
  virtual int GetDatabaseKind() const = 0;
  virtual bool IsFileDatabase() const;
  virtual CString GetDatabaseFilePath();
  // Finds how a name is spelled in a catalogue list; the name is replaced by
  // the list's spelling on a match.
  virtual bool ResolveTableName(CString& name, const std::vector<CString>& tableNames);

  // Connection strings.
  virtual CString ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey, bool strict);
  virtual CString BuildConnectionString(const CString& connectionString) = 0;
  virtual CString GetTypeKey() const;
  virtual CString FindOdbcDriver();
  virtual CString FindOleDbProvider();
  virtual bool IsEditable() const;
  virtual bool IsEditableEx() const;
  virtual const CString& GetDefaultSchema() const;
  virtual CString ToCustomConnectionString(const CString& connectionString);
  virtual CString GetCustomConnectionString(const CString& connectionString);
  virtual bool CopyDatabaseToFile(const CString& filePath);

  // Structure changes (executed).
  virtual void CreateDatabase(const CString& name, const CString& password);
  // Never replaces a table that exists: a reader that can create tables
  // refuses one whose name is taken.
  virtual void CreateTable(const DBTableInfo& table);
  virtual void RenameTable(const CString& tableName, const CString& newTableName);
  virtual void DropTable(const CString& tableName);
  virtual void UnsupportedTableOperation(const CString& name, const CString& argument);
  virtual void AddColumn(const CString& tableName, const DBFieldInfo& column);
  virtual void RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName);
  virtual void DropColumn(const CString& tableName, const CString& columnName);
  // The mask names the changes: 1 name, 2 type, 4 size, 8 scale,
  // 16 nullable, 32 default value.
  virtual void ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                            int changeMask);
  virtual void AddForeignKey(const CString& schema, const CString& tableName, const DBFKInfo& key);
  virtual void DropConstraint(const CString& schema, const CString& tableName, const DBFKInfo& key);
  virtual CString FormatRuleClause(const CString& clause, int rule);
  virtual CString GetOnUpdateClause(int rule);
  virtual CString GetOnDeleteClause(int rule);
  virtual void UnsupportedConstraintOperation(const CString& name, const CString& argument);
  virtual void UnsupportedKeyOperation(const CString& name, const CString& argument);

  // Rows.
  virtual void InsertRecord(const CString& tableName, const DBResultSet& rows, const CString& prefix,
                            const CString& suffix, bool assumeWritable);
  // Updates the one row the first row of `rows` names by the table's primary
  // key: the key columns must all be in the result set, with values. Refuses
  // otherwise rather than change every row of the table.
  virtual void UpdateRecord(const CString& tableName, const DBResultSet& rows, const CString& prefix,
                            const CString& suffix, bool flag);
  virtual void UnsupportedRecordOperation(const CString& name, const CString& argument);
  virtual void SelectAllRows(const CString& tableName, DBResultSet& result, int maxRows);

  // Types.
  virtual void GetTypeNames(std::vector<CString>& typeNames);
  virtual CString FormatColumnType(const CString& typeName, int size, int scale);
  virtual int GetDefaultKeyType() const;
  virtual int GetDefaultTextType() const;
  virtual bool CanBeAutoIncrement(int adoType) const;
  virtual bool IsAutoIncrementTypeName(const CString& typeName) const;
  virtual bool TypeHasSize(const CString& typeName) const;
  virtual bool TypeNeedsSize(const CString& typeName) const;
  virtual bool IsDecimalType(const CString& typeName) const;
  virtual bool TypeHasScale(const CString& typeName) const;
  virtual int TypeNameToAdoType(const CString& typeName) const;
  virtual CString AdoTypeToTypeName(int adoType) const;

  // Schemas.
  // Resolves the schema to use in place: kept when the connection has it,
  // else replaced by the default schema (or emptied when there is none).
  virtual bool SchemaExists(CString& schema);
  // schema + "." + table, or the table alone; resolves the schema in place.
  virtual CString BuildQualifiedName(CString& schema, const CString& tableName);
  virtual bool HasSchemas() const;
  virtual void ListSchemas(std::vector<CString>& schemas);
  virtual void ListSystemSchemas(std::vector<CString>& schemas);
  virtual void ListSystemTables(std::vector<CString>& names, std::vector<CString>& types);
  virtual void ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema);

  virtual CString TranslateSqlFunction(const CString& functionName, const std::vector<CString>& arguments);
  virtual bool SupportsKeyEncryption() const;
  virtual bool CanEditColumnAttribute();
  // Whether values may be written into the column; with assumeTrue at once.
  virtual bool CheckColumnType(const CString& tableName, const CString& columnName, bool assumeTrue);
  virtual void GetEncryptionAlgorithms(std::vector<int>& algorithms);
  virtual void ListKeysWithCertificates(std::map<CString, std::vector<CString>>& keysByCertificate, int algorithm);
  virtual void ListSymmetricKeys(std::vector<CString>& keys, int algorithm);
  virtual void ListCertificates(std::vector<CString>& certificates);
  virtual int GetEncryptedFieldSize(int algorithm, int adoType);

  // True when a transport exists and is connected.
  bool HasTransport() const;
  // True when the string is of this reader's kind, so the reader can stay.
  bool AcceptsConnectionString(const CString& connectionString) const;
  CString GetLeftQuote() const { return m_strLeftQuote; }
  CString GetRightQuote() const { return m_strRightQuote; }
  // The type text ListTables gives the table, or empty.
  CString GetTableType(const CString& tableName);

 protected:
  // The connected transport, or a DBException saying there is none.
  DBTransportLayer& Transport();
  // The rule clauses of a foreign key: none when one of its columns is a
  // primary-key column of its table, else one per non-zero rule.
  void RuleClauses(const DBFKInfo& key, const std::vector<CString>& primaryKeys, CString& deleteClause,
                   CString& updateClause);
  [[noreturn]] static void ThrowUnsupported();

  CString m_strLeftQuote;
  CString m_strRightQuote;
  std::unique_ptr<DBTransportLayer> m_pTransport;
  CString m_strDefaultSchema;
};
