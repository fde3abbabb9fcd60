// The Oracle schema reader: catalogue, structure, paging, types, literals,
// DDL text and column changes, encryption expressions, function translation
// and connection texts. The auto-increment objects are in DBIFOracleAutoInc.cpp.
#include "db/readers/DBIFOracle.h"

#include <algorithm>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DatabaseKind.h"
#include "db/readers/ClientChecks.h"
#include "db/readers/ReaderSupport.h"
#include "db/readers/SqlTextLiterals.h"
#include "db/sql/SqlTokenizer.h"
#include "db/transports/DBTransportLayer.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"

namespace {

constexpr const char16_t* kServiceTable = u"BRENIKSERVICETABLE";
constexpr const char16_t* kEncryptPrefix = u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.ENCRYPT(utl_raw.cast_to_raw(";
constexpr const char16_t* kDecryptPrefix = u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.DECRYPT(utl_raw.cast_to_raw(";
// Oracle refuses a string literal over 4000 bytes; a longer text goes in as
// pieces that cannot exceed it whatever their characters.
constexpr int kLiteralBytes = 4000;
constexpr int kPieceChars = 1000;

CString Upper(const CString& text) {
  CString upper(text);
  return upper.MakeUpper();
}

// A leading decimal number of the text, 0 when there is none.
int LeadingNumber(const CString& text) {
  CString trimmed(text);
  trimmed.TrimLeft();
  long long value = 0;
  int i = 0;
  bool negative = false;
  if (trimmed[i] == u'-' || trimmed[i] == u'+') negative = trimmed[i++] == u'-';
  while (trimmed[i] >= u'0' && trimmed[i] <= u'9') {
    if (value < 0x7FFFFFFF) value = value * 10 + (trimmed[i] - u'0');
    ++i;
  }
  value = std::min<long long>(value, 0x7FFFFFFF);
  return static_cast<int>(negative ? -value : value);
}

int Utf8Length(const CString& text) {
  int bytes = 0;
  for (char16_t c : text.view()) bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : (c >= 0xD800 && c <= 0xDFFF) ? 2 : 3;
  return bytes;
}

// The length of a complete SQL string literal or quoted name at `start`
// (quote doubled inside), or 0 when it does not close.
int QuotedLength(const CString& text, int start, char16_t quote) {
  if (text[start] != quote) return 0;
  for (int i = start + 1; i < text.GetLength(); ++i) {
    if (text[i] != quote) continue;
    if (text[i + 1] == quote) {
      ++i;
      continue;
    }
    return i + 1 - start;
  }
  return 0;
}

// Whether the value is exactly what the encryption expressions produce: the
// prefix, one literal, quoted name or bare name, a known type code and a key
// literal. Only then may it go into a statement unquoted.
bool IsCryptoExpression(const CString& value) {
  CString prefix = value.Left(65);
  if (prefix != kEncryptPrefix && prefix != kDecryptPrefix) return false;
  int i = 65;
  int operand = QuotedLength(value, i, u'\'');
  if (operand == 0) operand = QuotedLength(value, i, u'"');
  if (operand == 0) {
    while (i + operand < value.GetLength()) {
      char16_t c = value[i + operand];
      bool word = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                  c == u'.' || c == u'$' || c == u'#';
      if (!word) break;
      ++operand;
    }
  }
  if (operand == 0) return false;
  i += operand;
  CString rest = value.Mid(i);
  bool known = false;
  for (int algorithm : {1, 128, 192, 256}) {
    CString head = u"), " + DBIFOracle::GetCryptoTypeCode(algorithm) + u", utl_raw.cast_to_raw(";
    if (rest.Left(head.GetLength()) == head) {
      rest = rest.Mid(head.GetLength());
      known = true;
      break;
    }
  }
  if (!known) return false;
  int key = QuotedLength(rest, 0, u'\'');
  return key > 0 && rest.Mid(key) == u")))";
}

CString OracleTextLiteral(const CString& value) {
  if (value.GetLength() <= kLiteralBytes && Utf8Length(value) <= kLiteralBytes) {
    return SqlTextLiteral(value, DatabaseKind::Oracle);
  }
  CString pieces;
  int start = 0;
  while (start < value.GetLength()) {
    int count = std::min(kPieceChars, value.GetLength() - start);
    // Never between the two halves of one character.
    char16_t last = value[start + count - 1];
    if (count > 1 && start + count < value.GetLength() && last >= 0xD800 && last <= 0xDBFF) --count;
    if (!pieces.IsEmpty()) pieces += u"||";
    pieces += u"TO_CLOB(" + SqlTextLiteral(value.Mid(start, count), DatabaseKind::Oracle) + u")";
    start += count;
  }
  return pieces;
}

// Whether a default value from the catalogue or a dialog is already an SQL
// expression that a statement takes as it is: one complete string literal,
// a plain number or NULL. Anything else is a text to be quoted.
bool IsLiteralDefault(const CString& value) {
  CString trimmed(value);
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  if (trimmed.CompareNoCase(u"NULL") == 0) return true;
  std::vector<CString> tokens;
  std::vector<int> offsets;
  if (!TokenizeSql(trimmed, tokens, offsets, u"\"", u"\"") || tokens.empty()) return false;
  if (tokens.size() == 1 && tokens[0][0] == u'\'' && tokens[0].GetLength() == trimmed.GetLength()) return true;
  CString number(trimmed);
  number.Trim(u"()");
  return tokens.size() == 1 && IsNumericToken(number) && number.SpanIncluding(u"+-0123456789.eE") == number;
}

constexpr const char16_t* kListAllTables =
    u"SELECT name, type FROM ( SELECT 1 AS ord, owner||'.'||table_name AS name, 'TABLE' AS type FROM all_tables "
    u"WHERE owner NOT LIKE '%SYS%' UNION ALL SELECT 2 AS ord, owner||'.'||table_name, 'SYSTEM TABLE' FROM all_tables "
    u"WHERE owner LIKE '%SYS%' UNION ALL SELECT 3 AS ord,owner||'.'||view_name, 'VIEW' FROM all_views WHERE owner "
    u"NOT LIKE '%SYS%' UNION ALL SELECT 4 AS ord,owner||'.'||view_name, 'SYSTEM VIEW' FROM all_views WHERE owner "
    u"LIKE '%SYS%' ) ORDER BY ord, name";

}  // namespace

DBIFOracle::DBIFOracle() {
  m_strLeftQuote = u"\"";
  m_strRightQuote = u"\"";
  m_strDefaultSchema = u"SYSTEM";
}

// ---------------------------------------------------------------------------
// Connection and catalogue.

void DBIFOracle::Connect(const CString& connectionString) {
  DBInfoFetcher::Connect(connectionString);
  m_strDefaultSchema = GetSessionSchema();
  SetSessionFormats();
}

void DBIFOracle::SetSessionFormats() {
  // Dates travel as text in this one form both ways.
  Execute(u"ALTER SESSION SET nls_date_format='yyyy-mm-dd hh24:mi:ss'");
  Execute(u"ALTER SESSION SET nls_timestamp_format='yyyy-mm-dd hh24:mi:ss'");
}

// The formats belong to the session: without them a new session would read
// and write dates in the server's own form.
void DBIFOracle::Reconnect() {
  if (!m_pTransport) return;
  DBInfoFetcher::Reconnect();
  SetSessionFormats();
}

CString DBIFOracle::GetSessionSchema() {
  DBResultSet rows;
  try {
    QueryRows(u"SELECT sys_context('USERENV','SESSION_SCHEMA') FROM DUAL", rows, -1, 0, kDBNoBinaryLimit);
  } catch (const DBException&) {
    return u"SYSTEM";
  }
  CString schema = rows.GetValue(0, 0);
  return schema.IsEmpty() ? CString(u"SYSTEM") : schema;
}

void DBIFOracle::Commit() { Execute(u"COMMIT"); }

void DBIFOracle::ListDatabases(std::vector<CString>& databases) { databases.clear(); }

namespace {

// Appends the rows of a table list, leaving out the service table of any owner.
void AppendTableRows(DBInfoFetcher& reader, const DBResultSet& rows, std::vector<CString>& names,
                     std::vector<CString>* types) {
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    CString owner, table;
    reader.SplitTableName(rows.GetValue(r, 0), owner, table);
    if (table.CompareNoCase(kServiceTable) == 0) continue;
    names.push_back(rows.GetValue(r, 0));
    if (types) types->push_back(rows.GetValue(r, 1));
  }
}

}  // namespace

void DBIFOracle::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  DBResultSet rows;
  Transport().Query(kListAllTables, rows, -1, 0, kDBNoBinaryLimit, false);
  AppendTableRows(*this, rows, names, types);
}

void DBIFOracle::ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) {
  if (schema.IsEmpty()) {
    ListTables(names, &types);
    return;
  }
  // The owner goes in as a literal: a name holding a quote cannot end it.
  CString owner = GetSqlLiteral(schema, DefaultStringAdoType());
  DBResultSet rows;
  Transport().Query(
      FormatString(u"SELECT name, type FROM ( SELECT 1 AS ord, owner||'.'||table_name AS name, 'TABLE' AS type FROM "
                   u"all_tables WHERE owner = %s UNION SELECT 2 as ord, owner||'.'||view_name, 'VIEW' AS type FROM "
                   u"all_views WHERE owner = %s ) ORDER BY ord, name",
                   owner, owner),
      rows, -1, 0, kDBNoBinaryLimit, false);
  AppendTableRows(*this, rows, names, &types);
}

void DBIFOracle::ListSchemas(std::vector<CString>& schemas) {
  DBResultSet rows;
  try {
    Transport().Query(u"SELECT username FROM dba_users ORDER BY username", rows, -1, 0, kDBNoBinaryLimit, false);
  } catch (const DBException&) {
    // Without the right to read dba_users the owners of tables still show.
    rows.Clear();
    Transport().Query(u"SELECT DISTINCT owner from all_tables ORDER BY owner", rows, -1, 0, kDBNoBinaryLimit, false);
  }
  rows.GetColumnValues(0, schemas);
}

void DBIFOracle::ListSystemSchemas(std::vector<CString>&) {}
void DBIFOracle::ListSystemTables(std::vector<CString>&, std::vector<CString>&) {}
bool DBIFOracle::HasSchemas() const { return false; }

void DBIFOracle::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  table.Clear();
  CString schema, name;
  SplitTableName(tableName, schema, name);
  if (schema.IsEmpty()) schema = m_strDefaultSchema;
  table.schema = schema;
  table.name = name;
  CString nameLiteral = GetSqlLiteral(name, DefaultStringAdoType());
  CString schemaLiteral = GetSqlLiteral(schema, DefaultStringAdoType());

  DBResultSet rows;
  Transport().Query(
      FormatString(u"SELECT T.column_name, T.data_type, NVL(T.char_col_decl_length, T.data_length) DATA_LENGTH, "
                   u"T.data_scale, T.data_default, DECODE(T.Nullable, 'N' , 0 , 'Y', 1) Nullable, T.data_default "
                   u"FROM ALL_TAB_COLUMNS T WHERE T.table_name=%s AND T.owner=upper(%s) ORDER BY t.column_id",
                   nameLiteral, schemaLiteral),
      rows, -1, 0, kDBNoBinaryLimit, false);
  CString qualified = table.GetQualifiedName();
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    DBFieldInfo field;
    field.name = rows.GetValue(r, 0);
    field.typeName = rows.GetValue(r, 1);
    field.type = TypeNameToAdoType(field.typeName);
    field.size = LeadingNumber(rows.GetValue(r, 2));
    field.scale = LeadingNumber(rows.GetValue(r, 3));
    field.defaultValue = rows.GetValue(r, 4);
    field.nullable = !rows.IsNull(r, 5) && LeadingNumber(rows.GetValue(r, 5)) == 1 ? 1 : 0;
    field.oraSequence = GetAutoIncSequenceName(qualified, field.name);
    field.autoInc = field.oraSequence.IsEmpty() ? 0 : 1;
    table.dbfields.push_back(field);
  }

  rows.Clear();
  Transport().Query(
      FormatString(u"SELECT column_name FROM all_cons_columns WHERE owner=%s AND constraint_name IN (SELECT "
                   u"constraint_name FROM all_constraints WHERE  owner=all_cons_columns.owner AND table_name=%s AND "
                   u"constraint_type='P')ORDER BY position",
                   schemaLiteral, nameLiteral),
      rows, -1, 0, kDBNoBinaryLimit, false);
  for (int r = 0; r < rows.GetRowCount(); ++r) table.dbkeys.push_back(rows.GetValue(r, 0));

  rows.Clear();
  Transport().Query(
      FormatString(u"SELECT UNIQUE a.constraint_name, c.column_name, b.table_name, b.column_name, a.delete_rule , "
                   u"a.r_owner FROM all_constraints a, all_cons_columns b, all_cons_columns c WHERE "
                   u"a.r_constraint_name=b.constraint_name AND a.constraint_name=c.constraint_name AND "
                   u"a.table_name=c.table_name AND b.position=c.position AND a.table_name=%sAND a.r_owner=%s",
                   nameLiteral, schemaLiteral),
      rows, -1, 0, kDBNoBinaryLimit, false);
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    DBFKColumn pair(rows.GetValue(r, 1), rows.GetValue(r, 3));
    CString refTable = rows.GetValue(r, 2);
    CString refSchema = rows.GetValue(r, 5);
    auto same = std::find_if(table.dbfkeys.begin(), table.dbfkeys.end(), [&](const DBFKInfo& key) {
      return key.refTable == refTable && key.refSchema == refSchema;
    });
    if (same != table.dbfkeys.end()) {
      same->dbfkcolumns.push_back(pair);
      continue;
    }
    DBFKInfo key;
    key.name = rows.GetValue(r, 0);
    key.refTable = refTable;
    key.refSchema = refSchema;
    CString rule = rows.GetValue(r, 4);
    if (rule.CompareNoCase(u"CASCADE") == 0) {
      key.del_rule = 1;
    } else if (rule.CompareNoCase(u"SET NULL") == 0) {
      key.del_rule = 2;
    }
    key.dbfkcolumns.push_back(pair);
    table.dbfkeys.push_back(key);
  }
}

// ---------------------------------------------------------------------------
// Rows.

void DBIFOracle::QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes) {
  CString statement(sql);
  statement.TrimRight(u';');
  if (maxRows >= 0) {
    std::vector<CString> tokens;
    std::vector<int> offsets;
    if (TokenizeSql(statement, tokens, offsets, m_strLeftQuote, m_strRightQuote) && !tokens.empty() &&
        tokens.front().CompareNoCase(u"SELECT") == 0) {
      long long bound = static_cast<long long>(maxRows) + std::max(skip, 0) + 1;
      CString limited = FormatString(u"SELECT * FROM (%s) WHERE rownum<%s", statement,
                                     CString(std::to_string(bound).c_str()));
      try {
        DBInfoFetcher::QueryRows(limited, result, maxRows, skip, maxBinaryBytes);
        return;
      } catch (const DBException&) {
        // The statement as written still runs; the transport then skips and
        // limits the rows itself.
        result.Clear();
      }
    }
  }
  DBInfoFetcher::QueryRows(statement, result, maxRows, skip, maxBinaryBytes);
}

void DBIFOracle::InsertRecord(const CString& tableName, const DBResultSet& rows, const CString& prefix,
                              const CString& suffix, bool assumeWritable) {
  int columns = static_cast<int>(rows.names.size());
  std::vector<bool> written(static_cast<size_t>(columns), true);
  if (!assumeWritable) {
    DBTableInfo structure;
    ReadTableStructure(tableName, structure);
    for (int c = 0; c < columns; ++c) {
      const DBFieldInfo* field = structure.FindFieldNoCase(rows.names[c]);
      written[static_cast<size_t>(c)] = !(field && field->autoInc);
    }
  }
  CString columnList;
  for (int c = 0; c < columns; ++c) {
    if (!written[static_cast<size_t>(c)]) continue;
    if (!columnList.IsEmpty()) columnList += u",";
    columnList += QuoteIdentifier(rows.names[c]);
  }
  if (!columnList.IsEmpty()) columnList = u"(" + columnList + u")";
  CString head = FormatString(u"INSERT INTO %s %s VALUES ", QuoteTableName(tableName), columnList);

  std::vector<DBLobFieldInfo> lobs;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    lobs.clear();
    const DBRecord& record = rows.GetRow(r);
    CString values;
    bool first = true;
    for (int c = 0; c < columns; ++c) {
      if (!written[static_cast<size_t>(c)]) continue;
      if (!first) values += u",";
      first = false;
      // A row shorter than the column list has no value for the rest.
      if (c >= record.GetFieldCount() || record.GetField(c).IsNull()) {
        values += u"NULL";
        continue;
      }
      int type = c < static_cast<int>(rows.types.size()) ? rows.types[c] : DefaultStringAdoType();
      const CString& text = record.GetField(c).value;
      if (IsLongTextAdoType(type) || IsBinaryAdoType(type)) {
        values += IsLongTextAdoType(type) ? u"EMPTY_CLOB()" : u"EMPTY_BLOB()";
        lobs.push_back(DBLobFieldInfo{type, rows.names[c], text});
      } else {
        values += GetSqlLiteral(text, type);
      }
    }
    CString statement = prefix + head + u"(" + values + u")" + suffix;
    if (lobs.empty()) {
      Execute(statement);
    } else {
      Transport().ExecuteInsertWithLobs(statement, lobs);
    }
  }
  Commit();
}

// ---------------------------------------------------------------------------
// Types and literals.

int DBIFOracle::TypeNameToAdoType(const CString& typeName) const {
  CString upper = Upper(typeName);
  if (upper == u"SMALLINT" || upper == u"OCTET") return 2;
  if (upper.Find(u"INT") >= 0) return 3;
  if (upper == u"NUMBER") return 14;
  if (upper == u"REAL" || upper == u"DOUBLE" || upper == u"FLOAT") return 5;
  if (upper == u"BLOB" || upper == u"BFILE") return 128;
  if (upper == u"CHAR") return 129;
  if (upper == u"VARCHAR" || upper == u"VARCHAR2") return 200;
  if (upper == u"NVARCHAR" || upper == u"NVARCHAR2") return 202;
  if (upper == u"DATE" || upper.Left(9) == u"TIMESTAMP") return 135;
  if (upper == u"CLOB") return 201;
  if (upper == u"NCLOB") return 203;
  return DBInfoFetcher::TypeNameToAdoType(typeName);
}

CString DBIFOracle::AdoTypeToTypeName(int adoType) const {
  switch (adoType) {
    case 2: return u"SMALLINT";
    case 3: case 16: return u"INT";
    case 4: case 5: return u"FLOAT";
    case 7: case 134: case 135: return u"DATE";
    case 12: case 200: return u"VARCHAR2";
    case 14: case 131: return u"NUMBER";
    case 128: case 205: return u"BLOB";
    case 129: return u"CHAR";
    case 201: return u"CLOB";
    case 202: return u"NVARCHAR2";
    case 203: return u"NCLOB";
    default: return DBInfoFetcher::AdoTypeToTypeName(adoType);
  }
}

void DBIFOracle::GetTypeNames(std::vector<CString>& typeNames) {
  typeNames.clear();
  for (const char16_t* name : {u"INT", u"NUMBER", u"REAL", u"CHAR", u"DATE", u"VARCHAR2", u"NVARCHAR2", u"CLOB", u"BLOB"}) {
    typeNames.push_back(name);
  }
}

CString DBIFOracle::FormatColumnType(const CString& typeName, int size, int scale) {
  CString upper = Upper(typeName);
  if (TypeHasSize(upper) && size == 0) {
    if (upper.Find(u"VARCHAR2") >= 0) size = 4000;
    if (upper == u"NUMBER") size = 38;
  }
  return DBInfoFetcher::FormatColumnType(upper, size, scale);
}

bool DBIFOracle::CanBeAutoIncrement(int adoType) const { return adoType == 3 || adoType == 14; }

bool DBIFOracle::IsAutoIncrementTypeName(const CString& typeName) const {
  CString upper = Upper(typeName);
  return upper == u"NUMBER" || upper == u"INT";
}

bool DBIFOracle::TypeHasSize(const CString& typeName) const {
  CString upper = Upper(typeName);
  return upper == u"NUMBER" || upper == u"VARCHAR2" || upper == u"NVARCHAR2";
}

// CHAR without a length is one character long: a CHAR(10) column keeps its
// length, or its values would no longer fit.
bool DBIFOracle::TypeNeedsSize(const CString& typeName) const {
  return TypeHasSize(typeName) || Upper(typeName) == u"CHAR";
}

bool DBIFOracle::TypeHasScale(const CString& typeName) const { return Upper(typeName) == u"NUMBER"; }

CString DBIFOracle::GetSqlLiteral(const CString& value, int adoType) {
  if (IsCryptoExpression(value)) return value;
  if (IsNumericAdoType(adoType)) return DBInfoFetcher::GetSqlLiteral(value, adoType);
  return OracleTextLiteral(value);
}

// ---------------------------------------------------------------------------
// DDL.

CString DBIFOracle::DefaultClause(const DBFieldInfo& column, bool emptyGivesValue) {
  if (column.defaultValue.IsEmpty() && !emptyGivesValue) return CString();
  // Date defaults are expressions (SYSDATE, TO_DATE(...)); a default the
  // catalogue gave back is already a literal.
  if (IsDateAdoType(column.type) || IsLiteralDefault(column.defaultValue)) return u"DEFAULT " + column.defaultValue;
  return u"DEFAULT " + GetSqlLiteral(column.defaultValue, column.type);
}

CString DBIFOracle::BuildCreateTableText(DBTableInfo& table) {
  if (table.type == 1 || table.type == 3) table.type = 0;
  CString text = u"CREATE TABLE " + QuoteTableName(table.GetQualifiedName()) + u" (";
  for (size_t i = 0; i < table.dbfields.size(); ++i) {
    DBFieldInfo& field = table.dbfields[i];
    text += u"\n\t" + QuoteIdentifier(field.name) + u" ";
    if ((field.type == 200 || field.type == 202) && field.size == 0) field.size = 2000;
    text += FormatColumnType(AdoTypeToTypeName(field.type), field.size, field.scale);
    if (!field.autoInc && !field.defaultValue.IsEmpty()) text += u" " + DefaultClause(field, false);
    text += !field.nullable || field.autoInc ? u" NOT NULL" : u" NULL";
    if (i + 1 < table.dbfields.size()) text += u",";
  }
  if (!table.dbkeys.empty()) {
    text += u",\n\t PRIMARY KEY (";
    for (size_t k = 0; k < table.dbkeys.size(); ++k) {
      if (k > 0) text += u",";
      text += QuoteIdentifier(table.dbkeys[k]);
    }
    text += u")";
  }
  return text + u"\n);\n";
}

void DBIFOracle::AddColumn(const CString& tableName, const DBFieldInfo& column) {
  Execute(FormatString(u"ALTER TABLE %s ADD (%s %s %s %s)", QuoteTableName(tableName), QuoteIdentifier(column.name),
                       FormatColumnType(AdoTypeToTypeName(column.type), column.size, column.scale),
                       DefaultClause(column, false), CString(column.nullable ? u"NULL" : u"NOT NULL")));
  Commit();
}

void DBIFOracle::ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                              int changeMask) {
  if ((changeMask & 1) != 0 && columnName != column.name) RenameColumn(tableName, columnName, column.name);
  CString type = FormatColumnType(column.typeName, column.size, column.scale);
  CString nullClause;
  if ((changeMask & 16) != 0) nullClause = column.nullable ? u"NULL" : u"NOT NULL";
  CString defaultClause;
  if ((changeMask & 32) != 0) defaultClause = DefaultClause(column, true);
  Execute(FormatString(u"ALTER TABLE %s MODIFY %s %s %s %s", QuoteTableName(tableName), QuoteIdentifier(column.name),
                       type, defaultClause, nullClause));
  Commit();
}

CString DBIFOracle::FormatRuleClause(const CString& clause, int rule) {
  // Oracle knows ON DELETE CASCADE and ON DELETE SET NULL only.
  if (rule == 1 || rule == 2) return DBInfoFetcher::FormatRuleClause(clause, rule);
  return CString();
}

CString DBIFOracle::GetOnUpdateClause(int) { return CString(); }

bool DBIFOracle::IsEditable() const { return true; }
int DBIFOracle::GetDatabaseKind() const { return DatabaseKind::Oracle; }

// ---------------------------------------------------------------------------
// Encryption and functions.

CString DBIFOracle::GetCryptoTypeCode(int algorithm) {
  switch (algorithm) {
    case 1: return u"1+256+4096";
    case 128: return u"6+256+4096";
    case 192: return u"7+256+4096";
    case 256: return u"8+256+4096";
    default: return CString();
  }
}

namespace {

CString CryptoKey(const EncryptionParams& params) {
  bool aes = params.algorithm == 128 || params.algorithm == 192 || params.algorithm == 256;
  return aes ? params.key.Left(params.algorithm / 8) : params.key;
}

}  // namespace

CString DBIFOracle::GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params) {
  return FormatString(u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.ENCRYPT(utl_raw.cast_to_raw(%s), %s, "
                      u"utl_raw.cast_to_raw(%s)))",
                      valueExpression, GetCryptoTypeCode(params.algorithm),
                      SqlTextLiteral(CryptoKey(params), DatabaseKind::Oracle));
}

CString DBIFOracle::GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params) {
  return FormatString(u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.DECRYPT(utl_raw.cast_to_raw(%s), %s, "
                      u"utl_raw.cast_to_raw(%s)))",
                      columnExpression, GetCryptoTypeCode(params.algorithm),
                      SqlTextLiteral(CryptoKey(params), DatabaseKind::Oracle));
}

bool DBIFOracle::SupportsKeyEncryption() const { return true; }

void DBIFOracle::GetEncryptionAlgorithms(std::vector<int>& algorithms) {
  algorithms.push_back(128);
  algorithms.push_back(1);
}

CString DBIFOracle::TranslateSqlFunction(const CString& functionName, const std::vector<CString>& arguments) {
  CString translated;
  if (reader_support::TranslateSharedSqlFunction(*this, functionName, arguments, translated)) return translated;
  CString value;
  CString unit;
  if (Upper(functionName) == u"DATE_ADD" && arguments.size() >= 2 &&
      reader_support::SplitIntervalArgument(arguments[1], value, unit)) {
    return FormatString(u"(TO_DATE(%s, 'yyyy-mm-dd hh24:mi:ss') + INTERVAL '%s' %s)", arguments[0], value, unit);
  }
  return DBInfoFetcher::TranslateSqlFunction(functionName, arguments);
}

// ---------------------------------------------------------------------------
// Connection texts.

CString DBIFOracle::PickOdbcDriver(const std::vector<CString>& installedDrivers) {
  for (const CString& driver : installedDrivers) {
    if (Upper(driver).Find(u"ORACLE IN") >= 0) return driver;
  }
  for (const CString& driver : installedDrivers) {
    if (Upper(driver).Find(u"ORACLE") >= 0) return driver;
  }
  return CString();
}

CString DBIFOracle::FindOdbcDriver() { return PickOdbcDriver(InstalledOdbcDrivers()); }

// OLE DB providers are a Windows facility: none is ever registered here.
CString DBIFOracle::FindOleDbProvider() { return CString(); }

CString DBIFOracle::BuildConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.empty() || parts[0] != u"oracle") return CString();
  auto part = [&](size_t i) { return i < parts.size() ? parts[i] : CString(); };
  // Written through the properties writer, so that a ";" in a password
  // stays inside its value.
  ConnectionProperties properties{CString()};
  CString driver = FindOdbcDriver();
  if (!driver.IsEmpty()) {
    properties.SetValue(u"DRIVER", u"{" + driver + u"}");
    properties.SetValue(u"Server", part(3));
    properties.SetValue(u"DBQ", part(3));
    properties.SetValue(u"Uid", part(1));
    properties.SetValue(u"Pwd", part(2));
  } else {
    CString provider = FindOleDbProvider();
    if (provider.IsEmpty()) return CString();
    properties.SetValue(u"PROVIDER", provider);
    properties.SetValue(u"Data Source", part(3));
    properties.SetValue(u"User Id", part(1));
    properties.SetValue(u"Password", part(2));
  }
  return JoinConnectionString({u"custom", properties.ToText()});
}

std::vector<CString> DBIFOracle::InstalledOdbcDrivers() {
  std::vector<CString> drivers;
  ListInstalledOdbcDrivers(drivers);
  return drivers;
}
