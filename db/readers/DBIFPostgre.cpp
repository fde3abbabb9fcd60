// The PostgreSQL reader: catalogue queries, the schema catalogue cache, the
// paging rewrite, DDL and the PostgreSQL forms of literals and functions.
#include "db/readers/DBIFPostgre.h"

#include <algorithm>
#include <utility>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/ClientChecks.h"
#include "db/readers/DatabaseKind.h"
#include "db/readers/ReaderSupport.h"
#include "db/readers/SqlTextLiterals.h"
#include "db/sql/SqlTokenizer.h"
#include "db/transports/DBTransportLayer.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

namespace {

// A catalogue older than this is read again: long enough for reading every
// table of a schema in one go, short enough that a change made by another
// program shows at the next look.
constexpr auto kCatalogueLifetime = std::chrono::seconds(5);

int LeadingNumber(const CString& text) {
  int i = 0;
  while (text[i] == u' ') ++i;
  bool negative = text[i] == u'-';
  if (negative || text[i] == u'+') ++i;
  long long value = 0;
  while (text[i] >= u'0' && text[i] <= u'9' && value < 0x7FFFFFFF) value = value * 10 + (text[i++] - u'0');
  value = std::min<long long>(value, 0x7FFFFFFF);
  return static_cast<int>(negative ? -value : value);
}

CString Literal(const CString& text) { return SqlTextLiteral(text, DatabaseKind::Postgre); }

// pg_constraint's one-letter rule codes as FKRuleName's numbers.
int RuleFromCode(const CString& code) {
  if (code == u"c") return 1;
  if (code == u"n") return 2;
  if (code == u"d") return 3;
  if (code == u"r") return 4;
  return 0;
}

bool IsSystemSchema(const CString& schema) {
  return schema.CompareNoCase(u"INFORMATION_SCHEMA") == 0 || schema.Left(3).CompareNoCase(u"PG_") == 0;
}

bool IsStringLiteralToken(const CString& token) { return token.GetLength() >= 2 && token[0] == u'\''; }

bool IsWordToken(const CString& token) {
  if (token.IsEmpty()) return false;
  if (token[0] == u'"') return token.GetLength() >= 2 && token[token.GetLength() - 1] == u'"';
  for (char16_t c : token.view()) {
    bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
              c == u'.';
    if (!ok) return false;
  }
  return !(token[0] >= u'0' && token[0] <= u'9');
}

bool Tokens(const CString& text, std::vector<CString>& tokens, std::vector<int>& offsets) {
  tokens.clear();
  offsets.clear();
  return TokenizeSql(text, tokens, offsets, u"\"", u"\"");
}

// E'...' splits into the word E and its literal; this joins them again.
void JoinEscapeStrings(std::vector<CString>& tokens, std::vector<int>& offsets) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].CompareNoCase(u"E") == 0 && IsStringLiteralToken(tokens[i + 1]) &&
        offsets[i + 1] == offsets[i] + 1) {
      tokens[i] += tokens[i + 1];
      tokens.erase(tokens.begin() + static_cast<long>(i) + 1);
      offsets.erase(offsets.begin() + static_cast<long>(i) + 1);
    }
  }
}

bool IsLiteralToken(const CString& token) {
  return IsStringLiteralToken(token) || (token.GetLength() >= 3 && (token[0] == u'E' || token[0] == u'e') &&
                                         IsStringLiteralToken(token.Mid(1)));
}

// Whether the value is exactly an expression GetEncryptExpression or
// GetDecryptExpression writes around a literal or a column: such a value
// goes into SQL as it is, anything else a row holds stays a quoted text.
bool IsOwnCipherExpression(const CString& value) {
  std::vector<CString> tokens, inner;
  std::vector<int> offsets, innerOffsets;
  if (!Tokens(value, tokens, offsets) || tokens.size() != 2) return false;
  bool encrypt = tokens[0] == u"pgp_sym_encrypt";
  if (!encrypt && tokens[0] != u"pgp_sym_decrypt") return false;
  if (tokens[1][0] != u'(' || offsets[1] != tokens[0].GetLength()) return false;
  if (!Tokens(tokens[1].Mid(1, tokens[1].GetLength() - 2), inner, innerOffsets)) return false;
  JoinEscapeStrings(inner, innerOffsets);
  size_t next = 0;
  if (encrypt) {
    if (inner.empty() || !(IsLiteralToken(inner[0]) || IsWordToken(inner[0]) ||
                           reader_support::IsPlainNumber(inner[0]))) {
      return false;
    }
    next = 1;
  } else {
    if (inner.size() < 2 || inner[0].CompareNoCase(u"CAST") != 0 || inner[1][0] != u'(') return false;
    std::vector<CString> cast;
    std::vector<int> castOffsets;
    if (!Tokens(inner[1].Mid(1, inner[1].GetLength() - 2), cast, castOffsets)) return false;
    JoinEscapeStrings(cast, castOffsets);
    if (cast.size() != 3 || !(IsWordToken(cast[0]) || IsLiteralToken(cast[0])) ||
        cast[1].CompareNoCase(u"as") != 0 || cast[2].CompareNoCase(u"bytea") != 0) {
      return false;
    }
    next = 2;
  }
  if (inner.size() != next + 4 || inner[next] != u"," || !IsLiteralToken(inner[next + 1]) ||
      inner[next + 2] != u"," || !IsStringLiteralToken(inner[next + 3])) {
    return false;
  }
  CString algorithm = inner[next + 3];
  if (!algorithm.view().starts_with(u"'cipher-algo=")) return false;
  CString name = algorithm.Mid(13, algorithm.GetLength() - 14);
  for (char16_t c : name.view()) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
  }
  return true;
}

// Whether a default value is already an SQL expression of the kinds the
// catalogue reports ('x'::text, nextval(...), now(), (1)::numeric, keywords,
// numbers); a plain value from elsewhere is written as a literal instead.
bool IsDefaultExpression(const CString& value, int adoType) {
  if (reader_support::IsPlainNumber(value)) return IsNumericAdoType(adoType);
  for (const char16_t* keyword : {u"NULL", u"TRUE", u"FALSE", u"CURRENT_DATE", u"CURRENT_TIME",
                                  u"CURRENT_TIMESTAMP", u"LOCALTIME", u"LOCALTIMESTAMP", u"CURRENT_USER"}) {
    if (value.CompareNoCase(keyword) == 0) return true;
  }
  std::vector<CString> tokens;
  std::vector<int> offsets;
  if (!Tokens(value, tokens, offsets)) return false;
  JoinEscapeStrings(tokens, offsets);
  if (tokens.size() < 2) return tokens.size() == 1 && tokens[0][0] == u'(';
  // A literal or a group with a cast.
  if ((IsLiteralToken(tokens[0]) || tokens[0][0] == u'(') && tokens[1].view().starts_with(u"::")) return true;
  // A function call.
  return IsWordToken(tokens[0]) && tokens[0][0] != u'"' && tokens[1][0] == u'(' &&
         offsets[1] == offsets[0] + tokens[0].GetLength();
}

}  // namespace

DBIFPostgre::DBIFPostgre() {
  m_strLeftQuote = u"\"";
  m_strRightQuote = u"\"";
  m_strDefaultSchema = u"public";
}

// ---------------------------------------------------------------------------
// Connection.

void DBIFPostgre::Connect(const CString& connectionString) {
  ForgetCatalogue();
  DBInfoFetcher::Connect(connectionString);
  m_strDefaultSchema = ReadCurrentSchema();
}

void DBIFPostgre::Disconnect() {
  ForgetCatalogue();
  DBInfoFetcher::Disconnect();
}

void DBIFPostgre::Reconnect() {
  ForgetCatalogue();
  DBInfoFetcher::Reconnect();
}

CString DBIFPostgre::ReadCurrentSchema() {
  DBResultSet rows;
  QueryRows(u"select current_schema()", rows, -1, 0, static_cast<unsigned>(-1));
  // A search path naming no existing schema gives a null current schema.
  if (rows.GetRowCount() == 0 || rows.IsNull(0, 0) || rows.GetValue(0, 0).IsEmpty()) return u"public";
  return rows.GetValue(0, 0);
}

void DBIFPostgre::Execute(const CString& sql) {
  CString start(sql);
  start.TrimLeft();
  CString word = start.SpanExcluding(u" \t\r\n(");
  bool rowsOnly = false;
  for (const char16_t* verb : {u"INSERT", u"UPDATE", u"DELETE", u"SELECT"}) {
    if (word.CompareNoCase(verb) == 0) rowsOnly = true;
  }
  if (!rowsOnly) ForgetCatalogue();
  DBInfoFetcher::Execute(sql);
}

// ---------------------------------------------------------------------------
// Catalogue lists.

void DBIFPostgre::ListNamesInto(const CString& sql, int column, std::vector<CString>& names) {
  DBResultSet rows;
  Transport().Query(sql, rows, -1, 0, static_cast<unsigned>(-1), false);
  names.clear();
  for (int r = 0; r < rows.GetRowCount(); ++r) names.push_back(rows.GetValue(r, column));
}

void DBIFPostgre::ListTablesInto(const CString& sql, std::vector<CString>& names, std::vector<CString>* types) {
  // A new look at the table list is a new look at the catalogue.
  ForgetCatalogue();
  DBResultSet rows;
  Transport().Query(sql, rows, -1, 0, static_cast<unsigned>(-1), false);
  names.clear();
  if (types) types->clear();
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    names.push_back(rows.GetValue(r, 2));
    if (types) types->push_back(rows.GetValue(r, 1));
  }
}

void DBIFPostgre::ListDatabases(std::vector<CString>& databases) {
  ListNamesInto(u"select datname from pg_catalog.pg_database", 0, databases);
}

void DBIFPostgre::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  ListTablesInto(
      u"SELECT 1 AS ord,'TABLE' AS type, table_schema||'.'||table_name AS name \t\tFROM information_schema.tables "
      u"\t\tWHERE table_type='BASE TABLE' AND table_schema <> 'information_schema' AND table_schema !~ E'^pg_' "
      u"\t\tUNION ALL \t\tSELECT 2 AS ord,'VIEW' AS type, table_schema||'.'||table_name AS name \t\tFROM "
      u"information_schema.tables \t\tWHERE table_type='VIEW' AND table_schema <> 'information_schema' AND "
      u"table_schema !~ E'^pg_' \t\tORDER BY ord, name",
      names, types);
}

void DBIFPostgre::ListSystemTables(std::vector<CString>& names, std::vector<CString>& types) {
  ListTablesInto(
      u"SELECT 1 AS ord,'SYSTEM TABLE' AS type, table_schema||'.'||table_name AS name \t\tFROM "
      u"information_schema.tables \t\tWHERE table_type='BASE TABLE' AND (table_schema = 'information_schema' OR "
      u"table_schema ~ E'^pg_') \t\tUNION ALL \t\tSELECT 2 AS ord,'SYSTEM VIEW' AS type, "
      u"table_schema||'.'||table_name AS name \t\tFROM information_schema.tables \t\tWHERE table_type='VIEW' AND "
      u"(table_schema = 'information_schema' OR table_schema ~ E'^pg_') \t\tORDER BY ord, name",
      names, &types);
}

void DBIFPostgre::ListSchemas(std::vector<CString>& schemas) {
  ListNamesInto(
      u"SELECT DISTINCT table_schema \t\tFROM information_schema.tables \t\tWHERE table_schema <> "
      u"'information_schema' AND table_schema !~ E'^pg_' \t\tORDER BY table_schema",
      0, schemas);
}

void DBIFPostgre::ListSystemSchemas(std::vector<CString>& schemas) {
  ListNamesInto(
      u"SELECT DISTINCT table_schema \t\tFROM information_schema.tables \t\tWHERE table_schema = "
      u"'information_schema' OR table_schema ~ E'^pg_' \t\tORDER BY table_schema",
      0, schemas);
}

void DBIFPostgre::ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types,
                                     const CString& schema) {
  if (schema.IsEmpty()) {
    ListTables(names, &types);
    return;
  }
  bool system = IsSystemSchema(schema);
  CString schemaLiteral = Literal(schema);
  ListTablesInto(FormatString(u"SELECT 1 AS ord, '%s' AS type, table_schema||'.'||table_name AS name \t\tFROM "
                              u"information_schema.tables \t\tWHERE table_type='BASE TABLE' AND table_schema = %s "
                              u"\t\tUNION ALL \t\tSELECT 2 AS ord,'%s' AS type, table_schema||'.'||table_name AS "
                              u"name \t\tFROM information_schema.tables \t\tWHERE table_type='VIEW' AND "
                              u"table_schema = %s\t\t\tORDER BY ord, name",
                              system ? u"SYSTEM TABLE" : u"TABLE", schemaLiteral, system ? u"SYSTEM VIEW" : u"VIEW",
                              schemaLiteral),
                 names, &types);
}

// ---------------------------------------------------------------------------
// Table structures: one statement per kind of metadata for a whole schema.

const DBIFPostgre::SchemaCatalogue& DBIFPostgre::CatalogueOf(const CString& schema, bool refresh) {
  auto found = m_catalogues.find(schema);
  if (!refresh && found != m_catalogues.end() &&
      std::chrono::steady_clock::now() - found->second.readAt < kCatalogueLifetime) {
    return found->second;
  }
  SchemaCatalogue catalogue;
  CString schemaLiteral = Literal(schema);
  ReadColumns(schemaLiteral, catalogue);
  ReadPrimaryKeys(schemaLiteral, catalogue);
  ReadForeignKeys(schemaLiteral, catalogue);
  catalogue.readAt = std::chrono::steady_clock::now();
  return m_catalogues[schema] = std::move(catalogue);
}

void DBIFPostgre::ReadColumns(const CString& schemaLiteral, SchemaCatalogue& catalogue) {
  DBResultSet rows;
  QueryRows(FormatString(u"select table_name, column_name, data_type, character_maximum_length, numeric_precision, "
                         u"numeric_scale, is_nullable, column_default, udt_name, is_identity, udt_schema "
                         u"from information_schema.columns where table_schema=%s "
                         u"order by table_name, ordinal_position",
                         schemaLiteral),
            rows, -1, 0, static_cast<unsigned>(-1));
  // Enumeration columns get their values from pg_enum, in one more pass
  // that only a schema using enumerations needs.
  struct EnumColumn {
    CString table;
    size_t index;
    CString qualifiedType;
    CString typeName;
  };
  std::vector<EnumColumn> enumColumns;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    DBFieldInfo field;
    field.name = rows.GetValue(r, 1);
    field.typeName = rows.GetValue(r, 2);
    CString internalName = rows.GetValue(r, 8);
    field.type = TypeNameToAdoType(internalName);
    field.size = LeadingNumber(rows.GetValue(r, IsStringAdoType(field.type) ? 3 : 4));
    field.scale = LeadingNumber(rows.GetValue(r, 5));
    field.nullable = rows.GetValue(r, 6).CompareNoCase(u"no") != 0;
    field.defaultValue = rows.GetValue(r, 7);
    const CString& d = field.defaultValue;
    if (d.GetLength() > 21 && d.Right(19).CompareNoCase(u"::character varying") == 0) {
      field.defaultValue = d.Mid(1, d.GetLength() - 21);
    }
    field.autoInc = (field.defaultValue.Find(u"nextval(") >= 0 &&
                     field.defaultValue.Find(u"_" + field.name + u"_seq") >= 0) ||
                    rows.GetValue(r, 9).CompareNoCase(u"YES") == 0;
    TableCatalogue& table = catalogue.tables[rows.GetValue(r, 0)];
    table.fields.push_back(field);
    if (field.typeName == u"USER-DEFINED") {
      // Held by index: the vector may still grow.
      enumColumns.push_back({rows.GetValue(r, 0), table.fields.size() - 1, rows.GetValue(r, 10) + u"." + internalName,
                             internalName});
    }
  }
  if (enumColumns.empty()) return;

  DBResultSet labels;
  QueryRows(u"select n.nspname||'.'||t.typname, e.enumlabel from pg_catalog.pg_enum e "
            u"join pg_catalog.pg_type t on t.oid=e.enumtypid "
            u"join pg_catalog.pg_namespace n on n.oid=t.typnamespace order by 1, e.enumsortorder",
            labels, -1, 0, static_cast<unsigned>(-1));
  std::map<CString, std::vector<CString>> labelsByType;
  for (int r = 0; r < labels.GetRowCount(); ++r) labelsByType[labels.GetValue(r, 0)].push_back(labels.GetValue(r, 1));
  for (const EnumColumn& column : enumColumns) {
    auto type = labelsByType.find(column.qualifiedType);
    if (type == labelsByType.end()) continue;  // a composite or extension type, not an enumeration
    DBFieldInfo& field = catalogue.tables[column.table].fields[column.index];
    field.enumValues = type->second;
    field.typeName = column.typeName;
    field.type = DefaultStringAdoType();
  }
}

void DBIFPostgre::ReadPrimaryKeys(const CString& schemaLiteral, SchemaCatalogue& catalogue) {
  DBResultSet rows;
  QueryRows(FormatString(u"select c.relname, a.attname from pg_catalog.pg_constraint k "
                         u"join pg_catalog.pg_class c on c.oid=k.conrelid "
                         u"join pg_catalog.pg_namespace n on n.oid=c.relnamespace "
                         u"join pg_catalog.pg_attribute a on a.attrelid=k.conrelid and a.attnum=any(k.conkey) "
                         u"where k.contype='p' and n.nspname=%s "
                         u"order by c.relname, array_position(k.conkey, a.attnum)",
                         schemaLiteral),
            rows, -1, 0, static_cast<unsigned>(-1));
  for (int r = 0; r < rows.GetRowCount(); ++r) catalogue.tables[rows.GetValue(r, 0)].keys.push_back(rows.GetValue(r, 1));
}

void DBIFPostgre::ReadForeignKeys(const CString& schemaLiteral, SchemaCatalogue& catalogue) {
  // The column pairs come from the constraint's own two arrays, position by
  // position: a join of the information_schema views by constraint name
  // would pair every column of a composite key with every referenced one,
  // and mix keys of the same name on different tables.
  DBResultSet rows;
  QueryRows(FormatString(u"select c.relname, k.conname, a.attname, rc.relname, rn.nspname, ra.attname, "
                         u"k.confupdtype, k.confdeltype from pg_catalog.pg_constraint k "
                         u"join pg_catalog.pg_class c on c.oid=k.conrelid "
                         u"join pg_catalog.pg_namespace n on n.oid=c.relnamespace "
                         u"join pg_catalog.pg_class rc on rc.oid=k.confrelid "
                         u"join pg_catalog.pg_namespace rn on rn.oid=rc.relnamespace "
                         u"cross join lateral unnest(k.conkey, k.confkey) with ordinality as p(col, refcol, pos) "
                         u"join pg_catalog.pg_attribute a on a.attrelid=k.conrelid and a.attnum=p.col "
                         u"join pg_catalog.pg_attribute ra on ra.attrelid=k.confrelid and ra.attnum=p.refcol "
                         u"where k.contype='f' and n.nspname=%s order by c.relname, k.conname, p.pos",
                         schemaLiteral),
            rows, -1, 0, static_cast<unsigned>(-1));
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    std::vector<DBFKInfo>& keys = catalogue.tables[rows.GetValue(r, 0)].foreignKeys;
    DBFKColumn pair(rows.GetValue(r, 2), rows.GetValue(r, 5));
    // Keys are told apart by name: two keys to the same table stay two keys.
    if (!keys.empty() && keys.back().name == rows.GetValue(r, 1)) {
      keys.back().dbfkcolumns.push_back(pair);
      continue;
    }
    DBFKInfo key;
    key.name = rows.GetValue(r, 1);
    key.refTable = rows.GetValue(r, 3);
    key.refSchema = rows.GetValue(r, 4);
    key.upd_rule = RuleFromCode(rows.GetValue(r, 6));
    key.del_rule = RuleFromCode(rows.GetValue(r, 7));
    key.dbfkcolumns.push_back(pair);
    keys.push_back(key);
  }
}

void DBIFPostgre::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  table.Clear();
  CString schema, name;
  SplitTableName(tableName, schema, name);
  if (schema.IsEmpty()) schema = m_strDefaultSchema;
  table.schema = schema;
  table.name = name;

  bool cached = m_catalogues.contains(schema);
  const SchemaCatalogue* catalogue = &CatalogueOf(schema, false);
  auto found = catalogue->tables.find(name);
  if (found == catalogue->tables.end() && cached) {
    // Created since the catalogue was read, perhaps by another program.
    catalogue = &CatalogueOf(schema, true);
    found = catalogue->tables.find(name);
  }
  if (found == catalogue->tables.end()) return;
  table.dbfields = found->second.fields;
  table.dbkeys = found->second.keys;
  table.dbfkeys = found->second.foreignKeys;
}

// ---------------------------------------------------------------------------
// Paging.

void DBIFPostgre::QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip,
                            unsigned maxBinaryBytes) {
  if (maxRows < 0 && skip == 0) {
    DBInfoFetcher::QueryRows(sql, result, maxRows, skip, maxBinaryBytes);
    return;
  }
  CString suffix;
  if (maxRows == 0) {
    suffix = u" LIMIT 0";
  } else if (maxRows > 0) {
    suffix = skip > 0 ? FormatString(u" LIMIT %d OFFSET %d", maxRows, skip) : FormatString(u" LIMIT %d", maxRows);
  } else if (skip > 0) {
    suffix = FormatString(u" OFFSET %d", skip);
  }
  // The clause goes right after the last token: behind a trailing ";" the
  // server refuses it, and behind a trailing line comment it would be
  // commented out and every row come back.
  reader_support::QueryWithLimitClause(*this, sql, suffix, {u"LIMIT", u"OFFSET"}, result, maxRows, skip,
                                       maxBinaryBytes);
}

// ---------------------------------------------------------------------------
// Values and types.

CString DBIFPostgre::GetSqlLiteral(const CString& value, int adoType) {
  if (IsBinaryAdoType(adoType)) {
    // The catalogue's text form of bytea starts with \x; the rest must be
    // hexadecimal digits, and the literal keeps anything else a text.
    CString hex = value.view().starts_with(u"\\x") ? value.Mid(2) : value;
    return u"decode(" + Literal(hex) + u", 'hex')";
  }
  if (IsBooleanAdoType(adoType)) return IsTrueText(value) ? u"true" : u"false";
  if (IsOwnCipherExpression(value)) return value;
  return DBInfoFetcher::GetSqlLiteral(value, adoType);
}

int DBIFPostgre::GetDatabaseKind() const { return DatabaseKind::Postgre; }
CString DBIFPostgre::GetBlobTypeName() const { return u"BYTEA"; }
bool DBIFPostgre::IsEditable() const { return true; }
bool DBIFPostgre::IsEditableEx() const { return true; }
bool DBIFPostgre::HasSchemas() const { return true; }
bool DBIFPostgre::SupportsKeyEncryption() const { return true; }
bool DBIFPostgre::CanBeAutoIncrement(int adoType) const { return adoType == 3; }

void DBIFPostgre::GetEncryptionAlgorithms(std::vector<int>& algorithms) { algorithms.push_back(128); }

bool DBIFPostgre::IsAutoIncrementTypeName(const CString& typeName) const {
  CString lower(typeName);
  lower.MakeLower();
  return lower == u"integer" || lower == u"serial";
}

bool DBIFPostgre::TypeHasSize(const CString& typeName) const {
  CString lower(typeName);
  lower.MakeLower();
  return lower == u"char" || lower == u"_varchar" || lower == u"numeric";
}

bool DBIFPostgre::TypeNeedsSize(const CString& typeName) const {
  // A varchar keeps its length limit when it has one.
  CString lower(typeName);
  lower.MakeLower();
  return TypeHasSize(typeName) || lower == u"varchar" || lower == u"character varying" || lower == u"character";
}

bool DBIFPostgre::TypeHasScale(const CString& typeName) const { return typeName.CompareNoCase(u"numeric") == 0; }

CString DBIFPostgre::FormatColumnType(const CString& typeName, int size, int scale) {
  // numeric(0) is refused: a numeric without precision stays unbounded.
  if (typeName.CompareNoCase(u"numeric") == 0 && size <= 0) return typeName;
  return DBInfoFetcher::FormatColumnType(typeName, size, scale);
}

int DBIFPostgre::TypeNameToAdoType(const CString& typeName) const {
  static const std::pair<const char16_t*, int> kTypes[] = {
      {u"smallint", 2},    {u"int2", 2},        {u"integer", 3},    {u"serial", 3},
      {u"int4", 3},        {u"float8", 5},      {u"double precision", 5},
      // float4 keeps its own code so that it is not widened to a double.
      {u"real", 4},        {u"float4", 4},      {u"money", 6},      {u"date", 7},
      {u"boolean", 11},    {u"bool", 11},       {u"decimal", 14},   {u"numeric", 14},
      {u"bigint", 20},     {u"bigserial", 20},  {u"int8", 20},      {u"bit", 128},
      {u"bytea", 128},     {u"tchar", 129},     {u"bpchar", 129},   {u"time", 134},
      {u"timetz", 134},    {u"abstime", 135},   {u"timestamp", 135}, {u"timestamptz", 135},
      {u"varchar", 200},   {u"character varying", 200},             {u"text", 201}};
  CString lower(typeName);
  lower.MakeLower();
  for (const auto& [name, type] : kTypes) {
    if (lower == name) return type;
  }
  return DBInfoFetcher::TypeNameToAdoType(typeName);
}

CString DBIFPostgre::AdoTypeToTypeName(int adoType) const {
  switch (adoType) {
    case 2:
    case 16:
      return u"smallint";
    case 3:
      return u"integer";
    case 4:
      return u"real";
    // A double written as real would lose half of its digits.
    case 5:
      return u"double precision";
    case 6:
      return u"money";
    case 7:
      return u"date";
    case 11:
      return u"boolean";
    case 14:
    case 131:
      return u"numeric";
    case 20:
      return u"bigint";
    case 128:
      return u"bytea";
    case 129:
      return u"char";
    case 134:
      return u"time";
    case 135:
      return u"timestamp";
    case 200:
      return u"varchar";
    case 201:
    case 202:
    case 203:
      return u"text";
    default:
      return DBInfoFetcher::AdoTypeToTypeName(adoType);
  }
}

void DBIFPostgre::GetTypeNames(std::vector<CString>& typeNames) {
  typeNames = {u"integer", u"real",    u"numeric", u"money", u"timestamp", u"date",
               u"time",    u"varchar", u"text",    u"bytea", u"boolean"};
}

// ---------------------------------------------------------------------------
// Scripts.

CString DBIFPostgre::ColumnTypeText(const DBTableInfo& table, const DBFieldInfo& field) {
  if (field.autoInc) return field.type == 20 ? u"bigserial" : u"serial";
  if (!field.enumValues.empty()) {
    // The enumeration type lives in the table's schema; a field from an
    // engine whose enumerations have no type of their own gets one named
    // after its table and column.
    CString name = field.typeName;
    if (name.IsEmpty() || name == u"USER-DEFINED" || name.CompareNoCase(u"enum") == 0 ||
        name.CompareNoCase(u"set") == 0) {
      name = table.name + u"_" + field.name;
    }
    CString schema = table.schema.IsEmpty() ? m_strDefaultSchema : table.schema;
    return QuoteIdentifier(schema) + u"." + QuoteIdentifier(name);
  }
  return FormatColumnType(AdoTypeToTypeName(field.type), field.size, field.scale);
}

CString DBIFPostgre::DefaultClause(const DBFieldInfo& field) {
  if (IsBooleanAdoType(field.type) || !IsDefaultExpression(field.defaultValue, field.type)) {
    return GetSqlLiteral(field.defaultValue, field.type);
  }
  return field.defaultValue;
}

CString DBIFPostgre::GetCreateTableScript(const DBTableInfo& table) {
  if (table.type == 1 || table.type == 3) {
    DBTableInfo asTable(table);
    return GetCreateTableScriptAsTable(asTable);
  }
  CString script = u"CREATE TABLE " + QuoteTableName(table.GetQualifiedName()) + u" (";
  bool first = true;
  for (const DBFieldInfo& field : table.dbfields) {
    if (!first) script += u",";
    first = false;
    script += QuoteIdentifier(field.name) + u" " + ColumnTypeText(table, field);
    if (IsBinaryAdoType(field.type)) {
      script += u" NULL";
    } else {
      script += field.nullable && !field.autoInc ? u" NULL" : u" NOT NULL";
    }
    if (!field.autoInc && !field.defaultValue.IsEmpty()) script += u" DEFAULT " + DefaultClause(field);
  }
  if (!table.dbkeys.empty()) {
    script += u", PRIMARY KEY (";
    for (size_t i = 0; i < table.dbkeys.size(); ++i) {
      if (i > 0) script += u",";
      script += QuoteIdentifier(table.dbkeys[i]);
    }
    script += u")";
  }
  return script + u");\r\n";
}

CString DBIFPostgre::GetDropTableScript(const DBTableInfo& table) {
  CString script = DBInfoFetcher::GetDropTableScript(table);
  script.TrimRight(u";\r\n");
  return script + u" CASCADE;\r\n";
}

CString DBIFPostgre::GetCipherAlgoName(int algorithm) {
  switch (algorithm) {
    case 1:
      return u"3des";
    case 128:
      return u"aes128";
    case 192:
      return u"aes192";
    case 256:
      return u"aes256";
    default:
      return CString();
  }
}

CString DBIFPostgre::GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params) {
  return FormatString(u"pgp_sym_encrypt(%s, %s, 'cipher-algo=%s')", valueExpression, Literal(params.key),
                      GetCipherAlgoName(params.algorithm));
}

CString DBIFPostgre::GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params) {
  return FormatString(u"pgp_sym_decrypt(CAST(%s as bytea), %s, 'cipher-algo=%s')", columnExpression,
                      Literal(params.key), GetCipherAlgoName(params.algorithm));
}

// ---------------------------------------------------------------------------
// Structure changes.

bool DBIFPostgre::RelationExists(const CString& schema, const CString& name) {
  DBResultSet rows;
  DBInfoFetcher::QueryRows(FormatString(u"select 1 from pg_catalog.pg_class c join pg_catalog.pg_namespace n on "
                                        u"n.oid=c.relnamespace where n.nspname=%s and c.relname=%s",
                                        Literal(schema), Literal(name)),
                           rows, -1, 0, static_cast<unsigned>(-1));
  return rows.GetRowCount() > 0;
}

void DBIFPostgre::CreateMissingEnumTypes(const DBTableInfo& table) {
  for (const DBFieldInfo& field : table.dbfields) {
    if (field.enumValues.empty() || field.autoInc) continue;
    CString qualified = ColumnTypeText(table, field);
    CString schema, name;
    SplitTableName(qualified, schema, name);
    DBResultSet rows;
    DBInfoFetcher::QueryRows(FormatString(u"select 1 from pg_catalog.pg_type t join pg_catalog.pg_namespace n on "
                                          u"n.oid=t.typnamespace where n.nspname=%s and t.typname=%s",
                                          Literal(schema), Literal(name)),
                             rows, -1, 0, static_cast<unsigned>(-1));
    if (rows.GetRowCount() > 0) continue;
    CString labels;
    for (const CString& label : field.enumValues) {
      if (!labels.IsEmpty()) labels += u", ";
      labels += Literal(label);
    }
    Execute(FormatString(u"CREATE TYPE %s AS ENUM (%s)", qualified, labels));
  }
}

void DBIFPostgre::CreateTable(const DBTableInfo& table) {
  // Creating a table must never cost the rows of one that has the name.
  CString schema = table.schema.IsEmpty() ? m_strDefaultSchema : table.schema;
  if (RelationExists(schema, table.name)) {
    throw DBException(FormatString(u"The table %s already exists. Choose another name, or drop that table first.",
                                   table.GetQualifiedName()),
                      -1);
  }
  CreateMissingEnumTypes(table);
  CString script = GetCreateTableScript(table);
  script.TrimRight(u"\r\n;");
  Execute(script);
}

void DBIFPostgre::RenameTable(const CString& tableName, const CString& newTableName) {
  CString schema, newName;
  SplitTableName(newTableName, schema, newName);
  Execute(FormatString(u"ALTER TABLE %s RENAME TO %s", QuoteTableName(tableName), QuoteTableName(newName)));
}

void DBIFPostgre::AddColumn(const CString& tableName, const DBFieldInfo& column) {
  CString defaultClause;
  if (!column.defaultValue.IsEmpty()) defaultClause = u"DEFAULT " + DefaultClause(column);
  Execute(FormatString(u"ALTER TABLE %s ADD COLUMN %s %s %s %s", QuoteTableName(tableName),
                       QuoteIdentifier(column.name),
                       FormatColumnType(AdoTypeToTypeName(column.type), column.size, column.scale),
                       column.nullable ? u"NULL" : u"NOT NULL", defaultClause));
}

void DBIFPostgre::RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) {
  Execute(FormatString(u"ALTER TABLE %s RENAME COLUMN %s TO %s", QuoteTableName(tableName),
                       QuoteIdentifier(columnName), QuoteIdentifier(newColumnName)));
}

void DBIFPostgre::ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                               int changeMask) {
  CString current = columnName;
  if ((changeMask & 1) && columnName != column.name) {
    RenameColumn(tableName, columnName, column.name);
    current = column.name;
  }
  CString table = QuoteTableName(tableName);
  CString quotedColumn = QuoteIdentifier(current);
  if (changeMask & (2 | 4 | 8)) {
    CString typeName = column.typeName.IsEmpty() ? AdoTypeToTypeName(column.type) : column.typeName;
    Execute(FormatString(u"ALTER TABLE %s ALTER COLUMN %s TYPE %s", table, quotedColumn,
                         FormatColumnType(typeName, column.size, column.scale)));
  }
  if (changeMask & 16) {
    Execute(FormatString(u"ALTER TABLE %s ALTER COLUMN %s %s NOT NULL", table, quotedColumn,
                         column.nullable ? u"DROP" : u"SET"));
  }
  if (changeMask & 32) {
    CString action =
        column.defaultValue.IsEmpty() ? CString(u"DROP DEFAULT") : u"SET DEFAULT " + DefaultClause(column);
    Execute(FormatString(u"ALTER TABLE %s ALTER COLUMN %s %s", table, quotedColumn, action));
  }
}

void DBIFPostgre::InsertRecord(const CString& tableName, const DBResultSet& rows, const CString& prefix,
                               const CString& suffix, bool assumeWritable) {
  DBInfoFetcher::InsertRecord(tableName, rows, prefix, suffix, assumeWritable);
  if (!assumeWritable) return;
  DBTableInfo structure;
  ReadTableStructure(tableName, structure);
  if (structure.dbfields.empty()) return;
  for (const CString& name : rows.names) {
    const DBFieldInfo* field = structure.FindFieldNoCase(name);
    if (field && field->autoInc) Execute(SequenceSyncSql(tableName, field->name));
  }
}

CString DBIFPostgre::SequenceSyncSql(const CString& tableName, const CString& columnName) {
  // The table name goes in quoted: pg_get_serial_sequence folds an unquoted
  // name to lower case.
  CString quotedTable = QuoteTableName(tableName);
  return FormatString(u"select setval(pg_get_serial_sequence(%s, %s), (SELECT max(%s) from %s))",
                      Literal(quotedTable), Literal(columnName), QuoteIdentifier(columnName), quotedTable);
}

CString DBIFPostgre::GetDataInsertScript(const DBTableInfo& table, int maxRows, const std::atomic<bool>* cancel) {
  CString script = DBInfoFetcher::GetDataInsertScript(table, maxRows, cancel);
  if (script.IsEmpty()) return script;
  for (const DBFieldInfo& field : table.dbfields) {
    if (field.autoInc) script += SequenceSyncSql(table.GetQualifiedName(), field.name) + u";\r\n";
  }
  return script;
}

// ---------------------------------------------------------------------------
// Function names.

CString DBIFPostgre::TranslateSqlFunction(const CString& functionName, const std::vector<CString>& arguments) {
  CString translated;
  if (reader_support::TranslateSharedSqlFunction(*this, functionName, arguments, translated)) return translated;
  CString value;
  CString unit;
  if (functionName.CompareNoCase(u"DATE_ADD") == 0 && arguments.size() >= 2 &&
      reader_support::SplitIntervalArgument(arguments[1], value, unit)) {
    unit.MakeUpper();
    static const std::map<CString, CString> kUnits = {
        {u"YEAR_MONTH", u"YEAR TO MONTH"},   {u"DAY_HOUR", u"DAY TO HOUR"},     {u"DAY_MINUTE", u"DAY TO MINUTE"},
        {u"DAY_SECOND", u"DAY TO SECOND"},   {u"HOUR_MINUTE", u"HOUR TO MINUTE"}, {u"HOUR_SECOND", u"HOUR TO SECOND"},
        {u"MINUTE_SECOND", u"MINUTE TO SECOND"}};
    auto mapped = kUnits.find(unit);
    if (mapped != kUnits.end()) unit = mapped->second;
    return FormatString(u"(CAST(%s AS timestamp) + CAST('%s %s' AS INTERVAL))", arguments[0], value, unit);
  }
  return DBInfoFetcher::TranslateSqlFunction(functionName, arguments);
}

// ---------------------------------------------------------------------------
// Connection strings for generated code.

CString DBIFPostgre::ChooseOdbcDriver(const std::vector<CString>& installed) {
  for (const CString& name : installed) {
    if (name.Find(u"PostgreSQL Unicode") >= 0) return name;
  }
  for (const CString& name : installed) {
    CString upper(name);
    if (upper.MakeUpper().Find(u"POSTGRE") >= 0) return name;
  }
  return u"PostgreSQL Unicode";
}

CString DBIFPostgre::FindOdbcDriver() {
  std::vector<CString> installed;
  ListInstalledOdbcDrivers(installed);
  return ChooseOdbcDriver(installed);
}

// OLE DB providers are a Windows service; none is registered here.
CString DBIFPostgre::FindOleDbProvider() { return CString(); }

CString DBIFPostgre::BuildConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts[0] != u"postgre") return CString();
  // Written through the properties writer, which quotes a value holding ";",
  // so that a password cannot add keys of its own.
  ConnectionProperties properties(CString(), false);
  properties.SetValue(u"Driver", u"{" + FindOdbcDriver() + u"}");
  properties.SetValue(u"Server", parts[1]);
  // A server on another port than the client's default is reached there.
  if (parts.size() > 8 && !parts[8].IsEmpty()) properties.SetValue(u"Port", parts[8]);
  properties.SetValue(u"Database", parts[5]);
  properties.SetValue(u"Uid", parts[2]);
  properties.SetValue(u"Pwd", parts[3]);
  return u"custom;" + properties.ToText() + u";";
}
