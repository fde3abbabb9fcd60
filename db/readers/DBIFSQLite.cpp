// The SQLite schema reader.
#include "db/readers/DBIFSQLite.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DatabaseKind.h"
#include "db/readers/ReaderSupport.h"
#include "db/sql/SqlTokenizer.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "platform/NativePath.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"


namespace {

// The text of a value as an SQL string literal.
CString TextLiteral(const CString& text) {
  CString quoted(text);
  quoted.Replace(u"'", u"''");
  return u"'" + quoted + u"'";
}

// The rule code of the words pragma_foreign_key_list gives.
int RuleCode(const CString& words) {
  for (int code = 1; code <= 4; ++code) {
    if (words.CompareNoCase(FKRuleName(code)) == 0) return code;
  }
  return 0;
}

// Whether a word stands anywhere in the statement as a keyword: outside
// literals, quoted names and comments, at any depth of parentheses.
bool HasKeyword(const CString& sql, const char16_t* word) {
  std::vector<CString> tokens;
  std::vector<int> offsets;
  if (!TokenizeSql(sql, tokens, offsets, u"\"", u"\"")) return false;
  for (const CString& token : tokens) {
    if (token.CompareNoCase(word) == 0) return true;
    if (token.GetLength() >= 2 && token[0] == u'(' && HasKeyword(token.Mid(1, token.GetLength() - 2), word)) {
      return true;
    }
  }
  return false;
}

// Whether a default value as the catalogue gives it is already an SQL
// expression (a literal, a signed number, a keyword value or a parenthesised
// expression); a plain value from elsewhere is written as a string literal.
bool IsDefaultExpression(const CString& value) {
  if (reader_support::IsPlainNumber(value)) return true;
  for (const char16_t* keyword : {u"NULL", u"TRUE", u"FALSE", u"CURRENT_TIME", u"CURRENT_DATE", u"CURRENT_TIMESTAMP"}) {
    if (value.CompareNoCase(keyword) == 0) return true;
  }
  std::vector<CString> tokens;
  std::vector<int> offsets;
  if (!TokenizeSql(value, tokens, offsets, u"\"", u"\"") || tokens.size() != 1) {
    // X'0A0B' splits into the word X and its literal.
    return tokens.size() == 2 && tokens[0].CompareNoCase(u"X") == 0 && tokens[1][0] == u'\'' && offsets[1] == 1;
  }
  char16_t first = tokens[0][0];
  return offsets[0] == 0 && tokens[0].GetLength() == value.GetLength() && (first == u'\'' || first == u'(');
}

// The type a column is declared with: its own type name while that still
// says the column's ADO type, so that a rebuild keeps VARCHAR(20) or BIGINT,
// else the reader's name of the type.
CString ColumnTypeText(const DBIFSQLite& reader, const DBFieldInfo& field) {
  if (!field.typeName.IsEmpty() && reader.TypeNameToAdoType(field.typeName) == field.type) return field.typeName;
  return reader.AdoTypeToTypeName(field.type);
}

int TickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<int>(static_cast<unsigned>(ms.count()));
}

}  // namespace

DBIFSQLite::DBIFSQLite() {
  m_strLeftQuote = u"\"";
  m_strRightQuote = u"\"";
}

void DBIFSQLite::ListDatabases(std::vector<CString>&) {}

void DBIFSQLite::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  DBResultSet rows;
  DBInfoFetcher::QueryRows(
      u"SELECT name, UPPER(type) as type FROM sqlite_master WHERE type='table' OR type='view' ORDER BY type, name", rows,
      -1, 0, static_cast<unsigned>(-1));
  names.clear();
  if (types) types->clear();
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    names.push_back(rows.GetValue(r, 0));
    if (types) types->push_back(rows.GetValue(r, 1));
  }
}

void DBIFSQLite::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  table.Clear();
  CString schema, name;
  SplitTableName(tableName, schema, name);
  table.schema = schema;
  table.name = name;

  // Columns, key positions and the table's own definition in one statement:
  // the definition tells whether the key column counts up by itself.
  CString catalogue = schema.IsEmpty() ? CString(u"sqlite_master") : QuoteIdentifier(schema) + u".sqlite_master";
  CString pragmaArguments = schema.IsEmpty() ? TextLiteral(name) : TextLiteral(name) + u"," + TextLiteral(schema);
  CString sql = FormatString(
      u"SELECT p.name, p.type, p.\"notnull\", p.dflt_value, p.pk, "
      u"(SELECT m.sql FROM %s m WHERE m.type='table' AND m.name=%s COLLATE NOCASE) "
      u"FROM pragma_table_info(%s) p ORDER BY p.cid",
      catalogue, TextLiteral(name), pragmaArguments);
  DBResultSet rows;
  DBInfoFetcher::QueryRows(sql, rows, -1, 0, static_cast<unsigned>(-1));
  if (rows.GetRowCount() == 0) throw DBException(FormatString(u"no such table: %s", tableName), -1);

  int keyCount = 0;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    if (rows.GetValue(r, 4) != u"0") ++keyCount;
  }
  bool autoIncrementTable = keyCount == 1 && HasKeyword(rows.GetValue(0, 5), u"AUTOINCREMENT");

  std::vector<std::pair<int, CString>> keys;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    DBFieldInfo field;
    field.name = rows.GetValue(r, 0);
    field.typeName = rows.GetValue(r, 1);
    if (field.typeName.IsEmpty()) field.typeName = u"BLOB";
    field.type = TypeNameToAdoType(field.typeName);
    field.nullable = rows.GetValue(r, 2) == u"0";
    field.defaultValue = rows.GetValue(r, 3);
    // The key position is small and SQLite's own decimal text.
    int keyPosition = 0;
    CString position = rows.GetValue(r, 4);
    for (char16_t c : position.view()) {
      if (c >= u'0' && c <= u'9' && keyPosition < 100000) keyPosition = keyPosition * 10 + (c - u'0');
    }
    if (keyPosition > 0) {
      keys.emplace_back(keyPosition, field.name);
      // SQLite counts up only an INTEGER PRIMARY KEY of a table declared
      // with AUTOINCREMENT.
      CString upperType(field.typeName);
      field.autoInc = autoIncrementTable && upperType.MakeUpper() == u"INTEGER";
    }
    table.dbfields.push_back(field);
  }
  std::sort(keys.begin(), keys.end());
  for (auto& key : keys) table.dbkeys.push_back(key.second);
  // Only a definition that references another table has foreign keys: the
  // others cost no second statement.
  if (HasKeyword(rows.GetValue(0, 5), u"REFERENCES")) ReadForeignKeys(pragmaArguments, table);
}

void DBIFSQLite::ReadForeignKeys(const CString& pragmaArguments, DBTableInfo& table) {
  // SQLite keeps no name for a foreign key; its number orders them and
  // groups the column pairs of a composite key.
  DBResultSet rows;
  DBInfoFetcher::QueryRows(FormatString(u"SELECT id, \"table\", \"from\", \"to\", on_update, on_delete "
                                        u"FROM pragma_foreign_key_list(%s) ORDER BY id, seq",
                                        pragmaArguments),
                           rows, -1, 0, static_cast<unsigned>(-1));
  CString currentId;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    if (table.dbfkeys.empty() || rows.GetValue(r, 0) != currentId) {
      currentId = rows.GetValue(r, 0);
      DBFKInfo key;
      key.refTable = rows.GetValue(r, 1);
      key.upd_rule = RuleCode(rows.GetValue(r, 4));
      key.del_rule = RuleCode(rows.GetValue(r, 5));
      table.dbfkeys.push_back(key);
    }
    // A key that names no referenced column refers to the other table's
    // primary key; the pair keeps an empty name for it.
    table.dbfkeys.back().dbfkcolumns.emplace_back(rows.GetValue(r, 2), rows.GetValue(r, 3));
  }
}

void DBIFSQLite::QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes) {
  if (maxRows < 0 && skip == 0) {
    DBInfoFetcher::QueryRows(sql, result, maxRows, skip, maxBinaryBytes);
    return;
  }
  CString clause;
  if (maxRows == 0) {
    clause = u" LIMIT 0,0";
  } else {
    clause = FormatString(u" LIMIT %d,%d", skip, maxRows > 0 ? maxRows : static_cast<int>(0x8FFFFFFFu));
  }
  reader_support::QueryWithLimitClause(*this, sql, clause, {u"LIMIT"}, result, maxRows, skip, maxBinaryBytes);
}

CString DBIFSQLite::GetCreateTableScript(const DBTableInfo& table) {
  if (table.type == 1 || table.type == 3) {
    DBTableInfo asTable(table);
    return GetCreateTableScriptAsTable(asTable);
  }
  CString script = u"CREATE TABLE " + QuoteTableName(table.GetQualifiedName()) + u"(\r\n";
  bool singleKey = table.dbkeys.size() == 1;
  bool first = true;
  for (const DBFieldInfo& field : table.dbfields) {
    if (!first) script += u", ";
    first = false;
    script += QuoteIdentifier(field.name) + u" " + ColumnTypeText(*this, field);
    if (!field.nullable) script += u" NOT NULL";
    if (!field.defaultValue.IsEmpty()) {
      script += u" DEFAULT " +
                (IsDefaultExpression(field.defaultValue) ? field.defaultValue : TextLiteral(field.defaultValue));
    }
    if (singleKey && table.dbkeys[0] == field.name) {
      script += u" PRIMARY KEY";
      if (field.autoInc) script += u" AUTOINCREMENT";
    }
    script += u"\r\n";
  }
  if (table.dbkeys.size() >= 2) {
    script += u", PRIMARY KEY(";
    bool firstKey = true;
    for (const CString& key : table.dbkeys) {
      if (!firstKey) script += u", ";
      firstKey = false;
      script += QuoteIdentifier(key);
    }
    script += u")\r\n";
  }
  // SQLite adds no constraint to a table that exists: its foreign keys are
  // part of the definition.
  for (const DBFKInfo& key : table.dbfkeys) {
    CString columns, refColumns;
    bool allReferenced = true;
    for (const DBFKColumn& pair : key.dbfkcolumns) {
      if (!columns.IsEmpty()) {
        columns += u", ";
        refColumns += u", ";
      }
      columns += QuoteIdentifier(pair.column);
      refColumns += QuoteIdentifier(pair.ref_column);
      allReferenced = allReferenced && !pair.ref_column.IsEmpty();
    }
    if (columns.IsEmpty() || key.refTable.IsEmpty()) continue;
    CString deleteClause, updateClause;
    RuleClauses(key, table.dbkeys, deleteClause, updateClause);
    script += u", ";
    if (!key.name.IsEmpty()) script += u"CONSTRAINT " + QuoteIdentifier(key.name) + u" ";
    script += u"FOREIGN KEY(" + columns + u") REFERENCES " + QuoteIdentifier(key.refTable);
    if (allReferenced) script += u"(" + refColumns + u")";
    script += deleteClause + updateClause + u"\r\n";
  }
  return script + u");\r\n";
}

CString DBIFSQLite::GetSqlLiteral(const CString& value, int adoType) {
  if (IsBinaryAdoType(adoType)) {
    // Hexadecimal digits only: anything else would end the literal.
    for (char16_t c : value.view()) {
      bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
      if (!hex) return DBInfoFetcher::GetSqlLiteral(value, 200);
    }
    return u"x'" + value + u"'";
  }
  return DBInfoFetcher::GetSqlLiteral(value, adoType);
}

int DBIFSQLite::GetDatabaseKind() const { return DatabaseKind::SQLite; }

CString DBIFSQLite::BuildConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.empty() || parts[0] != u"sqlite") return CString();
  return FormatString(u"%s;DRIVER={%s};Database=%s", CString(u"custom"), CString(u"SQLite3 ODBC Driver"),
                      parts.size() > 1 ? parts[1] : CString());
}

bool DBIFSQLite::IsEditable() const { return true; }

CString DBIFSQLite::ToCustomConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.empty()) return connectionString;
  if (parts[0] != u"file" && parts[0] != u"sqlite") return connectionString;
  std::vector<CString> sqlite;
  sqlite.push_back(u"sqlite");
  sqlite.push_back(parts.size() > 1 ? parts[1] : CString());
  return JoinConnectionString(sqlite);
}

bool DBIFSQLite::TableExists(const CString& tableName) {
  CString schema, name;
  SplitTableName(tableName, schema, name);
  CString catalogue = schema.IsEmpty() ? CString(u"sqlite_master") : QuoteIdentifier(schema) + u".sqlite_master";
  DBResultSet rows;
  DBInfoFetcher::QueryRows(FormatString(u"SELECT 1 FROM %s WHERE type IN ('table','view') AND name=%s COLLATE NOCASE",
                                        catalogue, TextLiteral(name)),
                           rows, -1, 0, static_cast<unsigned>(-1));
  return rows.GetRowCount() > 0;
}

void DBIFSQLite::CreateTable(const DBTableInfo& table) {
  // Creating a table must never cost the rows of one that has the name.
  if (TableExists(table.GetQualifiedName())) {
    throw DBException(FormatString(u"The table %s already exists. Choose another name, or drop that table first.",
                                   table.GetQualifiedName()),
                      -1);
  }
  Execute(GetCreateTableScript(table));
}

void DBIFSQLite::RenameTable(const CString& tableName, const CString& newTableName) {
  CString schema, newName;
  SplitTableName(newTableName, schema, newName);
  Execute(FormatString(u"alter table %s rename to %s", QuoteTableName(tableName), QuoteTableName(newName)));
}

void DBIFSQLite::AddColumn(const CString& tableName, const DBFieldInfo& column) {
  Execute(FormatString(u"alter table %s add column %s %s null", QuoteTableName(tableName), QuoteIdentifier(column.name),
                       FormatColumnType(AdoTypeToTypeName(column.type), column.size, column.scale)));
}

void DBIFSQLite::RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) {
  DBTableInfo table;
  ReadTableStructure(tableName, table);
  const DBFieldInfo* field = table.FindFieldNoCase(columnName);
  if (!field) throw DBException(u"Field " + columnName + u" does not exits", -1);
  DBFieldInfo renamed(*field);
  renamed.name = newColumnName;
  // The column's own spelling: the rebuild looks it up exactly.
  ChangeColumn(tableName, field->name, renamed, 1);
}

void DBIFSQLite::ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                              int changeMask) {
  DBTableInfo table;
  ReadTableStructure(tableName, table);
  int index = table.FindFieldIndex(columnName, true);
  if (index < 0) throw DBException(u"Field " + columnName + u" does not exits", -1);
  table.dbfields[index] = column;
  bool rename = (changeMask & 1) != 0 && column.name != columnName;
  if (rename) {
    // The key keeps the column under its new name.
    for (auto& key : table.dbkeys) {
      if (key == columnName) key = column.name;
    }
    for (DBFKInfo& key : table.dbfkeys) {
      for (DBFKColumn& pair : key.dbfkcolumns) {
        if (pair.column == columnName) pair.column = column.name;
      }
    }
  }
  CString columns = ColumnList(table);
  RebuildTable(tableName, table, columns, columns, rename ? columnName : CString(), rename ? column.name : CString());
}

CString DBIFSQLite::ColumnList(const DBTableInfo& table) {
  CString columns;
  for (const DBFieldInfo& field : table.dbfields) {
    if (!columns.IsEmpty()) columns += u",";
    columns += QuoteIdentifier(field.name);
  }
  return columns;
}

void DBIFSQLite::AddForeignKey(const CString& schema, const CString& tableName, const DBFKInfo& key) {
  CString qualified = schema.IsEmpty() ? tableName : schema + u"." + tableName;
  DBTableInfo table;
  ReadTableStructure(qualified, table);
  auto samePairs = [](const DBFKInfo& a, const DBFKInfo& b) {
    if (a.refTable.CompareNoCase(b.refTable) != 0 || a.dbfkcolumns.size() != b.dbfkcolumns.size()) return false;
    for (size_t i = 0; i < a.dbfkcolumns.size(); ++i) {
      if (a.dbfkcolumns[i].column.CompareNoCase(b.dbfkcolumns[i].column) != 0 ||
          a.dbfkcolumns[i].ref_column.CompareNoCase(b.dbfkcolumns[i].ref_column) != 0) {
        return false;
      }
    }
    return true;
  };
  // A table created from a structure already holds its keys: a journal that
  // adds them again changes nothing.
  for (const DBFKInfo& existing : table.dbfkeys) {
    if (samePairs(existing, key)) return;
  }
  // SQLite cannot add a constraint to a table: the table is rebuilt with it.
  table.dbfkeys.push_back(key);
  CString columns = ColumnList(table);
  RebuildTable(qualified, table, columns, columns, CString(), CString());
}

void DBIFSQLite::DropColumn(const CString& tableName, const CString& columnName) {
  DBTableInfo table;
  ReadTableStructure(tableName, table);
  int index = table.FindFieldIndex(columnName, false);
  if (index < 0) return;
  CString dropped = table.dbfields[index].name;
  table.dbfields.erase(table.dbfields.begin() + index);
  std::erase(table.dbkeys, dropped);
  // A foreign key over the dropped column goes with it.
  std::erase_if(table.dbfkeys, [&](const DBFKInfo& key) {
    return std::any_of(key.dbfkcolumns.begin(), key.dbfkcolumns.end(),
                       [&](const DBFKColumn& pair) { return pair.column == dropped; });
  });
  CString columns = ColumnList(table);
  RebuildTable(tableName, table, columns, columns, CString(), CString());
}

void DBIFSQLite::RebuildTable(const CString& tableName, DBTableInfo& structure, const CString& targetColumns,
                              const CString& sourceColumns, const CString& renameFrom, const CString& renameTo) {
  CString schema, name;
  SplitTableName(tableName, schema, name);
  structure.name = FormatString(u"_%s_old_%d", name, TickCount());
  CString temporary = structure.GetQualifiedName();
  CString catalogue = schema.IsEmpty() ? CString(u"sqlite_master") : QuoteIdentifier(schema) + u".sqlite_master";

  DBResultSet legacy;
  DBInfoFetcher::QueryRows(u"PRAGMA legacy_alter_table", legacy, -1, 0, static_cast<unsigned>(-1));
  CString legacyBefore = legacy.GetRowCount() > 0 ? legacy.GetValue(0, 0) : CString(u"0");

  Execute(u"BEGIN TRANSACTION;");
  try {
    // A rename first, by SQLite itself, so that the indexes, triggers and
    // views on the column follow it.
    if (!renameFrom.IsEmpty()) {
      Execute(FormatString(u"ALTER TABLE %s RENAME COLUMN %s TO %s", QuoteTableName(tableName),
                           QuoteIdentifier(renameFrom), QuoteIdentifier(renameTo)));
    }
    // Dropping the table drops its indexes and triggers: keep their
    // definitions to put them back on the new table.
    DBResultSet dependents;
    DBInfoFetcher::QueryRows(
        FormatString(u"SELECT type, name, sql FROM %s WHERE tbl_name=%s COLLATE NOCASE AND type IN ('index','trigger') "
                     u"AND sql IS NOT NULL ORDER BY type, name",
                     catalogue, TextLiteral(name)),
        dependents, -1, 0, static_cast<unsigned>(-1));

    // A UNIQUE constraint of the definition is an index without a text of
    // its own; the new definition does not carry it, so it comes back as a
    // unique index over the same columns.
    CString pragmaArguments = schema.IsEmpty() ? TextLiteral(name) : TextLiteral(name) + u"," + TextLiteral(schema);
    CString indexArguments = schema.IsEmpty() ? CString(u"l.name") : u"l.name," + TextLiteral(schema);
    DBResultSet uniques;
    DBInfoFetcher::QueryRows(
        FormatString(u"SELECT l.name, i.name FROM pragma_index_list(%s) l, pragma_index_info(%s) i "
                     u"WHERE l.origin='u' ORDER BY l.seq, i.seqno",
                     pragmaArguments, indexArguments),
        uniques, -1, 0, static_cast<unsigned>(-1));
    std::vector<std::pair<CString, CString>> uniqueIndexes;  // name, column list
    for (int r = 0; r < uniques.GetRowCount(); ++r) {
      if (uniqueIndexes.empty() || uniqueIndexes.back().first != uniques.GetValue(r, 0)) {
        uniqueIndexes.emplace_back(uniques.GetValue(r, 0), CString());
      } else {
        uniqueIndexes.back().second += u",";
      }
      uniqueIndexes.back().second += QuoteIdentifier(uniques.GetValue(r, 1));
    }

    Execute(GetCreateTableScript(structure));
    Execute(FormatString(u"INSERT INTO %s (%s) SELECT %s FROM %s", QuoteTableName(temporary), targetColumns,
                         sourceColumns, QuoteTableName(tableName)));
    Execute(FormatString(u"DROP TABLE %s;", QuoteTableName(tableName)));
    // Views that name the table are broken between the drop and the rename;
    // the legacy rename does not try to rewrite them.
    Execute(u"PRAGMA legacy_alter_table=ON;");
    Execute(FormatString(u"alter table %s rename to %s", QuoteTableName(temporary), QuoteIdentifier(name)));
    Execute(u"PRAGMA legacy_alter_table=" + legacyBefore + u";");
    for (size_t u = 0; u < uniqueIndexes.size(); ++u) {
      CString index = FormatString(u"%s_unique_%d", name, static_cast<int>(u + 1));
      if (!schema.IsEmpty()) index = schema + u"." + index;
      try {
        Execute(FormatString(u"CREATE UNIQUE INDEX %s ON %s(%s)", QuoteTableName(index), QuoteIdentifier(name),
                             uniqueIndexes[u].second));
      } catch (const DBException& e) {
        throw DBException(FormatString(u"Unable to keep the UNIQUE constraint on %s of table %s: %s",
                                       uniqueIndexes[u].second, tableName, e.GetMessage()),
                          e.GetCode());
      }
    }
    for (int r = 0; r < dependents.GetRowCount(); ++r) {
      try {
        Execute(dependents.GetValue(r, 2));
      } catch (const DBException& e) {
        throw DBException(FormatString(u"Unable to keep %s %s of table %s: %s", dependents.GetValue(r, 0),
                                       dependents.GetValue(r, 1), tableName, e.GetMessage()),
                          e.GetCode());
      }
    }
  } catch (const DBException& e) {
    try {
      Execute(u"ROLLBACK;");
    } catch (const DBException&) {
      // SQLite may have rolled back already; the first failure is the news.
    }
    try {
      Execute(u"PRAGMA legacy_alter_table=" + legacyBefore + u";");
    } catch (const DBException&) {
    }
    CString message = e.GetMessage();
    message.Replace(temporary, tableName);
    throw DBException(message, e.GetCode());
  }
  Execute(u"COMMIT;");
}

void DBIFSQLite::GetTypeNames(std::vector<CString>& typeNames) {
  typeNames.clear();
  for (const char16_t* name : {u"INTEGER", u"TEXT", u"REAL", u"DATETIME", u"NUMERIC", u"BLOB"}) typeNames.push_back(name);
}

bool DBIFSQLite::CanBeAutoIncrement(int adoType) const { return adoType == 3; }

bool DBIFSQLite::IsAutoIncrementTypeName(const CString& typeName) const {
  CString upper(typeName);
  return upper.MakeUpper().Find(u"INT") >= 0;
}

int DBIFSQLite::TypeNameToAdoType(const CString& typeName) const {
  CString upper(typeName);
  upper.MakeUpper();
  if (upper.Find(u"INT") >= 0) return 3;
  if (upper == u"TEXT" || upper == u"CLOB" || upper.Find(u"CHAR") >= 0) return 202;
  if (upper == u"FLOAT" || upper == u"REAL" || upper.Find(u"DOUBLE") >= 0) return 5;
  if (upper == u"NUMERIC" || upper == u"BOOLEAN" || upper.Find(u"DECIMAL") >= 0) return 131;
  if (upper.Find(u"DATETIME") >= 0) return 135;
  if (upper.Find(u"DATE") >= 0) return 7;
  if (upper.Find(u"TIME") >= 0) return 134;
  if (upper.Find(u"BLOB") >= 0) return 205;
  return DBInfoFetcher::TypeNameToAdoType(typeName);
}

CString DBIFSQLite::AdoTypeToTypeName(int adoType) const {
  if (adoType == 2 || adoType == 3) return u"INTEGER";
  if (adoType == 5) return u"REAL";
  if (IsStringAdoType(adoType)) return u"TEXT";
  if (IsDateAdoType(adoType) || adoType == 134) return u"DATETIME";
  if (adoType == 11 || adoType == 14 || adoType == 131) return u"NUMERIC";
  if (adoType == 205) return u"BLOB";
  return DBInfoFetcher::AdoTypeToTypeName(adoType);
}

bool DBIFSQLite::HasSchemas() const { return false; }

bool IsSQLiteDatabaseFile(const CString& filePath) {
  std::optional<std::string> native = platform::ResolveNativePath(filePath);
  if (!native) return false;
  sqlite3* db = nullptr;
  // Read-only and without the create flag: probing a path must not leave a
  // new empty database behind.
  int rc = sqlite3_open_v2(native->c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bool ok = rc == SQLITE_OK;
  // The open itself reads nothing; reading the catalogue tells a database
  // from any other file.
  if (ok) ok = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}
