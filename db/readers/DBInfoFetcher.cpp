// The common dialect of the schema readers: quoting, literals, scripts and
// the statements every engine starts from, and the connection handling.
#include "db/readers/DBInfoFetcher.h"

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/FetcherFactory.h"
#include "db/readers/IdentifierQuotes.h"
#include "db/readers/ReaderSupport.h"
#include "db/readers/SqlTextLiterals.h"
#include "db/transports/DBTransportLayer.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"

using reader_support::ReaderText;

namespace {

constexpr const char16_t* kUnsupportedText = u"The current database does not support this operation";

// The literal of one cell: NULL for a null cell, else the reader's literal.
CString CellLiteral(DBInfoFetcher& reader, const DBResultSet& rows, int row, int column) {
  const DBField& field = rows.GetRow(row).GetField(column);
  if (field.IsNull()) return u"NULL";
  int type = column < static_cast<int>(rows.types.size()) ? rows.types[column] : DefaultStringAdoType();
  return reader.GetSqlLiteral(field.GetValue(), type);
}

int CellCount(const DBResultSet& rows, int row) { return rows.GetRow(row).GetFieldCount(); }

}  // namespace

DBInfoFetcher::DBInfoFetcher() = default;

DBInfoFetcher::~DBInfoFetcher() = default;

DBTransportLayer& DBInfoFetcher::Transport() {
  if (!m_pTransport) throw DBException(ReaderText(3371, u"Not connected to the database"), -1);
  return *m_pTransport;
}

void DBInfoFetcher::ThrowUnsupported() { throw DBException(ReaderText(3958, kUnsupportedText), -1); }

// ---------------------------------------------------------------------------
// Connection.

void DBInfoFetcher::Connect(const CString& connectionString) {
  CString custom = ToCustomConnectionString(connectionString);
  if (m_pTransport && !m_pTransport->AcceptsConnectionString(custom)) m_pTransport.reset();
  if (!m_pTransport) m_pTransport = CreateTransport(custom);
  if (!m_pTransport) {
    throw DBException(ReaderText(5084, u"Unable to process connection string\r\n") +
                          MaskConnectionPassword(connectionString),
                      -1);
  }
  m_pTransport->Connect(custom);
}

void DBInfoFetcher::Disconnect() {
  if (m_pTransport) m_pTransport->Close();
}

void DBInfoFetcher::Reconnect() {
  if (!m_pTransport) return;
  CString connection = m_pTransport->GetConnectionString();
  m_pTransport->Close();
  m_pTransport->Connect(connection);
}

void DBInfoFetcher::Execute(const CString& sql) { Transport().Execute(sql); }

void DBInfoFetcher::Commit() {}

void DBInfoFetcher::QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip,
                              unsigned maxBinaryBytes) {
  Transport().Query(sql, result, maxRows, skip, maxBinaryBytes, false);
}

bool DBInfoFetcher::HasTransport() const { return m_pTransport && m_pTransport->IsConnected(); }

bool DBInfoFetcher::AcceptsConnectionString(const CString& connectionString) const {
  int kind = -1;
  if (!GetDatabaseKindFromConnection(connectionString, kind) || kind == -1) return false;
  return kind == GetDatabaseKind();
}

CString DBInfoFetcher::GetEffectiveConnectionString() {
  if (!m_pTransport) return CString();
  return GetCustomConnectionString(m_pTransport->GetConnectionString());
}

CString DBInfoFetcher::GetCustomConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.empty() || parts[0] != CString(u"custom")) return connectionString;
  ConnectionProperties properties(parts.size() > 1 ? parts[1] : CString(), true);
  CString own = ParseConnectionString(properties, GetTypeKey(), true);
  return own.IsEmpty() ? connectionString : own;
}

CString DBInfoFetcher::ParseConnectionString(const ConnectionProperties&, const CString&, bool) { return CString(); }
CString DBInfoFetcher::GetTypeKey() const { return u"custom"; }
CString DBInfoFetcher::FindOdbcDriver() { return CString(); }
CString DBInfoFetcher::FindOleDbProvider() { return CString(); }
bool DBInfoFetcher::IsEditable() const { return false; }
bool DBInfoFetcher::IsEditableEx() const { return IsEditable(); }
const CString& DBInfoFetcher::GetDefaultSchema() const { return m_strDefaultSchema; }
CString DBInfoFetcher::ToCustomConnectionString(const CString& connectionString) { return connectionString; }

bool DBInfoFetcher::CopyDatabaseToFile(const CString& filePath) {
  return m_pTransport && m_pTransport->CopyDatabaseToFile(filePath);
}

void DBInfoFetcher::GetAlternativeConnectionStrings(const CString&, std::vector<CString>& alternatives) {
  alternatives.clear();
}

bool DBInfoFetcher::IsFileDatabase() const { return false; }
CString DBInfoFetcher::GetDatabaseFilePath() { return CString(); }

// ---------------------------------------------------------------------------
// Names.

CString DBInfoFetcher::QuoteIdentifier(const CString& name) {
  if (name.IsEmpty()) return name;
  CString quoted(name);
  if (!m_strLeftQuote.IsEmpty() && !quoted.view().starts_with(m_strLeftQuote.view())) {
    quoted = m_strLeftQuote + quoted;
  }
  if (!m_strRightQuote.IsEmpty() && !quoted.view().ends_with(m_strRightQuote.view())) quoted += m_strRightQuote;
  return quoted;
}

CString DBInfoFetcher::QuoteTableName(const CString& name) {
  if (name.IsEmpty()) return name;
  int dot = name.Find(u'.');
  if (dot < 0) return QuoteIdentifier(name);
  return QuoteIdentifier(name.Left(dot)) + u"." + QuoteIdentifier(name.Mid(dot + 1));
}

CString DBInfoFetcher::UnquoteIdentifier(const CString& name) {
  return RemoveIdentifierQuotes(name, m_strLeftQuote, m_strRightQuote);
}

void DBInfoFetcher::SplitTableName(const CString& name, CString& schema, CString& table) {
  SplitQualifiedName(name, schema, table, m_strLeftQuote, m_strRightQuote);
}

CString DBInfoFetcher::PassThroughIdentifier(const CString& text) { return text; }

bool DBInfoFetcher::SchemaExists(CString& schema) {
  if (!schema.IsEmpty()) {
    std::vector<CString> schemas;
    try {
      ListSchemas(schemas);
    } catch (const DBException&) {
      // The names gathered before the failure still count.
    }
    for (const CString& known : schemas) {
      if (known == schema) return true;
    }
  }
  if (m_strDefaultSchema.IsEmpty()) {
    schema.Empty();
    return false;
  }
  schema = m_strDefaultSchema;
  return true;
}

CString DBInfoFetcher::BuildQualifiedName(CString& schema, const CString& tableName) {
  SchemaExists(schema);
  return schema.IsEmpty() ? tableName : schema + u"." + tableName;
}

bool DBInfoFetcher::ResolveTableName(CString& name, const std::vector<CString>& tableNames) {
  for (const CString& entry : tableNames) {
    if (entry.CompareNoCase(name) == 0) {
      name = entry;
      return true;
    }
  }
  CString schema, table;
  SplitTableName(name, schema, table);
  if (!HasTransport()) return false;
  if (!m_strDefaultSchema.IsEmpty()) {
    CString qualified = m_strDefaultSchema + u"." + table;
    for (const CString& entry : tableNames) {
      if (entry.CompareNoCase(qualified) == 0) {
        name = entry;
        return true;
      }
    }
  }
  for (const CString& entry : tableNames) {
    CString entrySchema, entryTable;
    SplitTableName(entry, entrySchema, entryTable);
    if (entryTable.CompareNoCase(table) == 0) {
      name = entry;
      return true;
    }
  }
  return false;
}

CString DBInfoFetcher::GetTableType(const CString& tableName) {
  std::vector<CString> names, types;
  ListTables(names, &types);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == tableName) return i < types.size() ? types[i] : CString();
  }
  return CString();
}

bool DBInfoFetcher::HasSchemas() const { return true; }
void DBInfoFetcher::ListSchemas(std::vector<CString>&) {}
void DBInfoFetcher::ListSystemSchemas(std::vector<CString>&) {}
void DBInfoFetcher::ListSystemTables(std::vector<CString>&, std::vector<CString>&) {}

void DBInfoFetcher::ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) {
  if (schema.IsEmpty()) ListTables(names, &types);
}

// ---------------------------------------------------------------------------
// Values and types.

CString DBInfoFetcher::GetSqlLiteral(const CString& value, int adoType) {
  if (IsNumericAdoType(adoType)) {
    CString trimmed(value);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return u"NULL";
    if (reader_support::IsPlainNumber(trimmed)) return trimmed;
    // Anything else goes in as a quoted text: the engine may refuse it, but
    // it can never become part of the statement.
  }
  return SqlTextLiteral(value, GetDatabaseKind());
}

CString DBInfoFetcher::FormatColumnType(const CString& typeName, int size, int scale) {
  if (TypeHasScale(typeName) && scale != 0) return typeName + FormatString(u"(%d,%d)", size, scale);
  if (IsDecimalType(typeName) && TypeHasSize(typeName)) return typeName + FormatString(u"(%d,%d)", size, scale);
  if (TypeHasSize(typeName)) return typeName + FormatString(u"(%d)", size);
  if (TypeNeedsSize(typeName) && size != 0) return typeName + FormatString(u"(%d)", size);
  return typeName;
}

void DBInfoFetcher::GetTypeNames(std::vector<CString>& typeNames) { typeNames.clear(); }
int DBInfoFetcher::GetDefaultKeyType() const { return 3; }
int DBInfoFetcher::GetDefaultTextType() const { return 200; }
bool DBInfoFetcher::CanBeAutoIncrement(int) const { return false; }
bool DBInfoFetcher::IsAutoIncrementTypeName(const CString&) const { return false; }
bool DBInfoFetcher::TypeHasSize(const CString&) const { return false; }
bool DBInfoFetcher::TypeNeedsSize(const CString& typeName) const { return TypeHasSize(typeName); }
bool DBInfoFetcher::IsDecimalType(const CString&) const { return false; }
bool DBInfoFetcher::TypeHasScale(const CString& typeName) const { return IsDecimalType(typeName); }
int DBInfoFetcher::TypeNameToAdoType(const CString&) const { return 13; }
CString DBInfoFetcher::AdoTypeToTypeName(int) const { return u"adIUnknown"; }
CString DBInfoFetcher::GetBlobTypeName() const { return u"BLOB"; }

bool DBInfoFetcher::CheckColumnType(const CString& tableName, const CString& columnName, bool assumeTrue) {
  if (assumeTrue) return true;
  DBTableInfo table;
  ReadTableStructure(tableName, table);
  const DBFieldInfo* field = table.FindFieldNoCase(UnquoteIdentifier(columnName));
  return field && !field->autoInc;
}

int DBInfoFetcher::GetEncryptedFieldSize(int algorithm, int adoType) {
  if (!TypeHasSize(AdoTypeToTypeName(adoType))) return 0;
  if (algorithm == 128) return 64;
  if (algorithm == 1) return 18;
  return 0;
}

CString DBInfoFetcher::TranslateSqlFunction(const CString& functionName, const std::vector<CString>& arguments) {
  CString text = functionName + u"(";
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += u",";
    text += arguments[i];
  }
  return text + u")";
}

bool DBInfoFetcher::SupportsKeyEncryption() const { return false; }

bool DBInfoFetcher::CanEditColumnAttribute() { return m_pTransport && m_pTransport->CanEditColumnAttribute(); }

void DBInfoFetcher::GetEncryptionAlgorithms(std::vector<int>&) {}
void DBInfoFetcher::ListKeysWithCertificates(std::map<CString, std::vector<CString>>& keysByCertificate, int) {
  keysByCertificate.clear();
}
void DBInfoFetcher::ListSymmetricKeys(std::vector<CString>&, int) {}
void DBInfoFetcher::ListCertificates(std::vector<CString>&) {}

CString DBInfoFetcher::GetOpenKeySql(const EncryptionParams&) { return CString(); }
CString DBInfoFetcher::GetCloseKeySql(const EncryptionParams&) { return CString(); }
CString DBInfoFetcher::GetEncryptExpression(const CString& valueExpression, const EncryptionParams&) {
  return valueExpression;
}
CString DBInfoFetcher::GetDecryptExpression(const CString& columnExpression, const EncryptionParams&) {
  return columnExpression;
}

// ---------------------------------------------------------------------------
// Scripts.

CString DBInfoFetcher::GetUserDefinedTypesScript() { return CString(); }
CString DBInfoFetcher::GetCreateTableScript(const DBTableInfo&) { return CString(); }

CString DBInfoFetcher::GetCreateTableScriptAsTable(DBTableInfo& table) {
  table.type = 0;
  return GetCreateTableScript(table);
}

CString DBInfoFetcher::GetDropTableScript(const DBTableInfo& table) {
  bool view = table.type == 1 || table.type == 3;
  return CString(u"DROP ") + (view ? u"VIEW " : u"TABLE ") + QuoteTableName(table.GetQualifiedName()) + u";\r\n";
}

CString DBInfoFetcher::GetRowCountSql(const DBTableInfo& table) {
  return u"SELECT COUNT(*) FROM " + QuoteTableName(table.GetQualifiedName());
}

CString DBInfoFetcher::GetTableForeignKeysScript(DBTableInfo& table) {
  CString script;
  // A copy: the script of one key may not change the list being walked.
  auto keys = table.dbfkeys;
  for (const DBFKInfo& key : keys) script += GetForeignKeyConstraintScript(table, key);
  return script;
}

void DBInfoFetcher::RuleClauses(const DBFKInfo& key, const std::vector<CString>& primaryKeys, CString& deleteClause,
                                CString& updateClause) {
  deleteClause.Empty();
  updateClause.Empty();
  for (const DBFKColumn& pair : key.dbfkcolumns) {
    for (const CString& primary : primaryKeys) {
      if (pair.column == primary) return;
    }
  }
  if (key.del_rule != 0) deleteClause = GetOnDeleteClause(key.del_rule);
  if (key.upd_rule != 0) updateClause = GetOnUpdateClause(key.upd_rule);
}

namespace {

void KeyColumnLists(DBInfoFetcher& reader, const DBFKInfo& key, CString& columns, CString& refColumns) {
  columns.Empty();
  refColumns.Empty();
  bool first = true;
  for (const DBFKColumn& pair : key.dbfkcolumns) {
    if (!first) {
      columns += u", ";
      refColumns += u", ";
    }
    first = false;
    columns += reader.QuoteIdentifier(pair.column);
    refColumns += reader.QuoteIdentifier(pair.ref_column);
  }
}

}  // namespace

CString DBInfoFetcher::GetForeignKeyConstraintScript(DBTableInfo& table, const DBFKInfo& key) {
  CString columns, refColumns;
  KeyColumnLists(*this, key, columns, refColumns);
  CString deleteClause, updateClause;
  RuleClauses(key, table.dbkeys, deleteClause, updateClause);
  CString refTable = QuoteTableName(BuildQualifiedName(table.schema, key.refTable));
  return FormatString(u"ALTER TABLE %s ADD CONSTRAINT %s FOREIGN KEY(%s) REFERENCES %s(%s) %s %s; \r\n",
                      QuoteTableName(table.GetQualifiedName()), QuoteIdentifier(key.name), columns, refTable,
                      refColumns, deleteClause, updateClause);
}

CString DBInfoFetcher::GetDataInsertScript(const DBTableInfo& table, int maxRows, const std::atomic<bool>* cancel) {
  CString tableText = QuoteTableName(table.GetQualifiedName());
  DBResultSet rows;
  QueryRows(u"select * from " + tableText, rows, maxRows, 0, static_cast<unsigned>(-1));

  std::vector<int> selected;
  CString columnList;
  for (int c = 0; c < static_cast<int>(rows.names.size()); ++c) {
    const CString& name = rows.names[c];
    if (!table.FindFieldNoCase(name)) continue;
    if (!CheckColumnType(table.GetQualifiedName(), name, true)) continue;
    if (!selected.empty()) columnList += u",";
    columnList += QuoteIdentifier(name);
    selected.push_back(c);
  }

  CString script;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    if (cancel && cancel->load()) break;
    CString values;
    for (size_t i = 0; i < selected.size(); ++i) {
      if (i > 0) values += u",";
      values += selected[i] < CellCount(rows, r) ? CellLiteral(*this, rows, r, selected[i]) : CString(u"NULL");
    }
    script += u"INSERT INTO " + tableText + u" (" + columnList + u") VALUES (" + values + u");\r\n";
  }
  return script;
}

CString DBInfoFetcher::GetCleanupScript() { return CString(); }

// ---------------------------------------------------------------------------
// Statements.

void DBInfoFetcher::CreateDatabase(const CString& name, const CString&) {
  Execute(u"CREATE DATABASE " + QuoteTableName(name));
}

void DBInfoFetcher::CreateTable(const DBTableInfo&) { ThrowUnsupported(); }
void DBInfoFetcher::RenameTable(const CString&, const CString&) { ThrowUnsupported(); }

void DBInfoFetcher::DropTable(const CString& tableName) {
  DBTableInfo table;
  ReadTableStructure(tableName, table);
  CString type = GetTableType(tableName);
  if (type == u"SYSTEM TABLE") {
    table.type = 2;
  } else if (type == u"VIEW") {
    table.type = 1;
  } else if (type == u"SYSTEM VIEW") {
    table.type = 3;
  } else {
    table.type = 0;
  }
  CString script = GetDropTableScript(table);
  script.TrimRight(u";\r\n");
  Execute(script);
}

void DBInfoFetcher::UnsupportedTableOperation(const CString&, const CString&) {
  throw DBException(kUnsupportedText, -1);
}

void DBInfoFetcher::AddColumn(const CString&, const DBFieldInfo&) { throw DBException(kUnsupportedText, -1); }
void DBInfoFetcher::RenameColumn(const CString&, const CString&, const CString&) { ThrowUnsupported(); }

void DBInfoFetcher::DropColumn(const CString& tableName, const CString& columnName) {
  Execute(FormatString(u"alter table %s drop column %s", QuoteTableName(tableName), QuoteIdentifier(columnName)));
}

void DBInfoFetcher::ChangeColumn(const CString&, const CString&, const DBFieldInfo&, int) { ThrowUnsupported(); }

void DBInfoFetcher::AddForeignKey(const CString& schema, const CString& tableName, const DBFKInfo& key) {
  CString resolved(schema);
  CString table = BuildQualifiedName(resolved, tableName);
  CString columns, refColumns;
  KeyColumnLists(*this, key, columns, refColumns);
  DBTableInfo structure;
  ReadTableStructure(table, structure);
  CString deleteClause, updateClause;
  RuleClauses(key, structure.dbkeys, deleteClause, updateClause);
  CString refTable = QuoteTableName(BuildQualifiedName(resolved, key.refTable));
  Execute(FormatString(u"ALTER TABLE %s ADD CONSTRAINT %s FOREIGN KEY(%s) REFERENCES %s(%s) %s %s",
                       QuoteTableName(table), QuoteIdentifier(key.name), columns, refTable, refColumns, deleteClause,
                       updateClause));
}

void DBInfoFetcher::DropConstraint(const CString& schema, const CString& tableName, const DBFKInfo& key) {
  CString resolved(schema);
  Execute(FormatString(u"ALTER TABLE %s DROP CONSTRAINT %s", QuoteTableName(BuildQualifiedName(resolved, tableName)),
                       QuoteIdentifier(key.name)));
}

CString DBInfoFetcher::FormatRuleClause(const CString& clause, int rule) { return clause + FKRuleName(rule); }
CString DBInfoFetcher::GetOnUpdateClause(int rule) { return FormatRuleClause(u" ON UPDATE ", rule); }
CString DBInfoFetcher::GetOnDeleteClause(int rule) { return FormatRuleClause(u" ON DELETE ", rule); }

void DBInfoFetcher::UnsupportedConstraintOperation(const CString&, const CString&) { ThrowUnsupported(); }
void DBInfoFetcher::UnsupportedKeyOperation(const CString&, const CString&) { ThrowUnsupported(); }
void DBInfoFetcher::UnsupportedRecordOperation(const CString&, const CString&) { ThrowUnsupported(); }

// ---------------------------------------------------------------------------
// Rows.

void DBInfoFetcher::InsertRecord(const CString& tableName, const DBResultSet& rows, const CString& prefix,
                                 const CString& suffix, bool assumeWritable) {
  std::vector<bool> selected;
  CString columnList;
  for (int c = 0; c < static_cast<int>(rows.names.size()); ++c) {
    bool take = CheckColumnType(tableName, rows.names[c], assumeWritable);
    selected.push_back(take);
    if (!take) continue;
    if (!columnList.IsEmpty()) columnList += u",";
    columnList += QuoteIdentifier(rows.names[c]);
  }
  if (!columnList.IsEmpty()) columnList = u"(" + columnList + u")";
  CString head = FormatString(u"INSERT INTO %s %s VALUES ", QuoteTableName(tableName), columnList);

  for (int r = 0; r < rows.GetRowCount(); ++r) {
    CString values;
    bool first = true;
    int cells = CellCount(rows, r);
    // A cell beyond the named columns has no column to go into.
    for (int c = 0; c < cells && c < static_cast<int>(selected.size()); ++c) {
      if (!selected[c]) continue;
      if (!first) values += u",";
      first = false;
      values += CellLiteral(*this, rows, r, c);
    }
    Execute(prefix + head + u"(" + values + u");" + suffix);
  }
}

void DBInfoFetcher::UpdateRecord(const CString& tableName, const DBResultSet& rows, const CString& prefix,
                                 const CString& suffix, bool) {
  if (rows.GetRowCount() == 0) {
    throw DBException(FormatString(u"There is no row to update in table %s.", tableName), -1);
  }
  int cells = CellCount(rows, 0);
  CString assignments;
  for (int c = 0; c < cells && c < static_cast<int>(rows.names.size()); ++c) {
    if (!assignments.IsEmpty()) assignments += u",";
    assignments += QuoteIdentifier(rows.names[c]) + u"=" + CellLiteral(*this, rows, 0, c);
  }

  // Without a condition the statement would give every row of the table the
  // values of this one; the row is named by its primary key or not at all.
  DBTableInfo structure;
  ReadTableStructure(tableName, structure);
  CString condition;
  for (const CString& key : structure.dbkeys) {
    int column = -1;
    column = rows.ColumnIndexNoCase(key);
    if (column < 0 || column >= cells || rows.GetRow(0).GetField(column).IsNull()) {
      throw DBException(FormatString(u"Unable to update table %s: the row does not hold a value for its key column %s.",
                                     tableName, key),
                        -1);
    }
    if (!condition.IsEmpty()) condition += u" AND ";
    condition += QuoteIdentifier(key) + u"=" + CellLiteral(*this, rows, 0, column);
  }
  if (condition.IsEmpty()) {
    throw DBException(
        FormatString(u"Unable to update table %s: it has no primary key, so the row to change cannot be told apart "
                     u"from the others.",
                     tableName),
        -1);
  }
  Execute(prefix + FormatString(u"UPDATE %s SET %s WHERE %s;", QuoteTableName(tableName), assignments, condition) +
          suffix);
}

void DBInfoFetcher::SelectAllRows(const CString& tableName, DBResultSet& result, int maxRows) {
  result.Clear();
  QueryRows(FormatString(u"SELECT * FROM %s", QuoteTableName(tableName)), result, maxRows, 0,
            static_cast<unsigned>(-1));
}
