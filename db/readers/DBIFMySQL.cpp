// The MySQL schema reader: catalogue reads, paging, type tables and the
// engine's connection strings. Its DDL is in DBIFMySQLDdl.cpp.
#include "db/readers/DBIFMySQL.h"

#include <regex>
#include <string>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/ClientChecks.h"
#include "db/readers/DatabaseKind.h"
#include "db/readers/ReaderSupport.h"
#include "db/sql/SqlTokenizer.h"
#include "foundation/text/Encoding.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

using reader_support::ReaderText;

namespace {

constexpr unsigned kTextBinaries = static_cast<unsigned>(-1);

CString Lower(const CString& text) {
  CString lower(text);
  return lower.MakeLower();
}

// The leading decimal digits of a text (after blanks), 0 without any.
int LeadingNumber(const CString& text) {
  CString trimmed(text);
  trimmed.Trim();
  long long value = 0;
  bool negative = trimmed[0] == u'-';
  for (int i = negative ? 1 : 0; i < trimmed.GetLength() && trimmed[i] >= u'0' && trimmed[i] <= u'9'; ++i) {
    if (value < 0x7FFFFFFF) value = value * 10 + (trimmed[i] - u'0');
  }
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<int>(negative ? -value : value);
}

// The values of an enum or set value list that starts at `open` (the "("):
// each value a quoted literal as the server writes it, a quote inside doubled
// or escaped. False when the list is not of that form.
bool ReadQuotedValues(const CString& text, int open, std::vector<CString>& values) {
  std::vector<CString> found;
  int i = open + 1;
  int n = text.GetLength();
  auto skipBlanks = [&] {
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  };
  for (;;) {
    skipBlanks();
    if (i >= n || text[i] != u'\'') return false;
    ++i;
    CString value;
    for (;;) {
      if (i >= n) return false;
      char16_t c = text[i++];
      if (c == u'\'' && text[i] == u'\'') {
        value += u'\'';
        ++i;
      } else if (c == u'\'') {
        break;
      } else if (c == u'\\' && i < n) {
        value += text[i++];
      } else {
        value += c;
      }
    }
    found.push_back(value);
    skipBlanks();
    if (i < n && text[i] == u',') {
      ++i;
      continue;
    }
    if (i < n && text[i] == u')') break;
    return false;
  }
  values.insert(values.end(), found.begin(), found.end());
  return true;
}

// The pieces of a comma-separated list text, each from its first token up to
// the next top-level comma, trimmed and unquoted.
std::vector<CString> ListPieces(DBInfoFetcher& reader, const CString& listText) {
  std::vector<CString> tokens;
  std::vector<int> offsets;
  std::vector<CString> pieces;
  if (!TokenizeSql(listText, tokens, offsets, reader.GetLeftQuote(), reader.GetRightQuote())) return pieces;
  size_t i = 0;
  while (i < tokens.size()) {
    if (tokens[i] == u",") {
      ++i;
      continue;
    }
    int start = offsets[i];
    size_t j = i;
    while (j < tokens.size() && tokens[j] != u",") ++j;
    int end = j < tokens.size() ? offsets[j] : listText.GetLength();
    CString piece = listText.Mid(start, end - start);
    piece.Trim();
    pieces.push_back(reader.UnquoteIdentifier(piece));
    i = j;
  }
  return pieces;
}

// The rule code of the words after ON DELETE / ON UPDATE at `at`.
int RuleAt(const std::vector<CString>& tokens, size_t at, size_t end) {
  if (at + 2 >= end) return 0;
  const CString& word = tokens[at + 2];
  if (word.CompareNoCase(u"CASCADE") == 0) return 1;
  if (word.CompareNoCase(u"RESTRICT") == 0) return 4;
  bool hasNext = at + 3 < end;
  if (word.CompareNoCase(u"SET") == 0 && hasNext && tokens[at + 3].CompareNoCase(u"NULL") == 0) return 2;
  return 0;
}

// The rule code of a catalogue's rule text.
int RuleOfText(const CString& text) {
  if (text.CompareNoCase(u"CASCADE") == 0) return 1;
  if (text.CompareNoCase(u"SET NULL") == 0) return 2;
  if (text.CompareNoCase(u"RESTRICT") == 0) return 4;
  // NO ACTION, and SET DEFAULT, which this engine does not carry out.
  return 0;
}

// One column from the texts of a column listing, appended to the table.
void AppendColumn(const DBIFMySQL& reader, DBTableInfo& table, const CString& name, const CString& typeText,
                  const CString& defaultValue, const CString& nullText, const CString& extra, const CString& key) {
  DBFieldInfo field;
  field.name = name;
  mysql_reader::ReadColumnType(reader, typeText, field);
  field.defaultValue = defaultValue;
  field.nullable = nullText.CompareNoCase(u"yes") == 0;
  field.autoInc = extra.Find(u"auto_increment") >= 0 || extra.Find(u"AUTO_INCREMENT") >= 0;
  if (key.CompareNoCase(u"pri") == 0) table.dbkeys.push_back(name);
  table.dbfields.push_back(field);
}

// A catalogue default of MariaDB 10.2.7 and later as the column listing
// gives it: literals there come quoted, and an explicit NULL as the word.
CString PlainDefault(const CString& value, bool isNull) {
  if (isNull || value == u"NULL") return CString();
  if (value.GetLength() >= 2 && value[0] == u'\'' && value[value.GetLength() - 1] == u'\'') {
    CString inner = value.Mid(1, value.GetLength() - 2);
    CString plain;
    for (int i = 0; i < inner.GetLength(); ++i) {
      char16_t c = inner[i];
      if ((c == u'\'' && inner[i + 1] == u'\'') || (c == u'\\' && i + 1 < inner.GetLength())) c = inner[++i];
      plain += c;
    }
    return plain;
  }
  return value;
}

}  // namespace

namespace mysql_reader {

void ReadColumnType(const DBIFMySQL& reader, const CString& typeText, DBFieldInfo& field) {
  CString type(typeText);
  CString sizeText;
  int open = type.Find(u'(');
  bool valueList = type.Find(u"enum") >= 0 || type.Find(u"set") >= 0;
  if (open >= 0 && !valueList) {
    int close = type.Find(u')', open);
    sizeText = type.Mid(open + 1, (close >= 0 ? close : type.GetLength()) - open - 1);
    type = type.Left(open);
  }
  field.typeName = type;
  field.type = reader.TypeNameToAdoType(type);
  field.size = LeadingNumber(sizeText);
  int comma = sizeText.Find(u',');
  if (comma >= 0) field.scale = LeadingNumber(sizeText.Mid(comma + 1));

  CString upper(type);
  upper.MakeUpper();
  if ((upper.Find(u"SET") >= 0 || upper.Find(u"ENUM") >= 0) && open >= 0) {
    // The values are literals: a comma or a parenthesis inside one is part
    // of the value, so the list is read quote by quote.
    if (!ReadQuotedValues(type, open, field.enumValues)) {
      int close = type.Find(u')', open);
      CString list = type.Mid(open + 1, (close >= 0 ? close : type.GetLength()) - open - 1);
      int start = 0;
      for (CString piece = list.Tokenize(u",", start); start >= 0; piece = list.Tokenize(u",", start)) {
        field.enumValues.push_back(piece.Trim(u'\''));
      }
    }
    CString head = type.Left(open);
    field.typeName = head.Trim();
  }
}

}  // namespace mysql_reader

ServerVersion ParseServerVersion(const CString& versionText) {
  ServerVersion version;
  std::string text = CStringToUtf8(versionText).GetString();
  static const std::regex kPattern(R"((\d+)\.?(\d*)\.?(\d*))");
  std::smatch match;
  if (!std::regex_search(text, match, kPattern)) return version;
  auto number = [&](int group) {
    std::string digits = match[group].str();
    return digits.empty() ? 0 : LeadingNumber(Utf8ToCString(CStringA(digits.c_str())));
  };
  version.major = number(1);
  version.minor = number(2);
  version.release = number(3);
  return version;
}

CString PickMySqlOdbcDriver(const std::vector<CString>& installedDrivers) {
  const CString prefix = u"MySQL ODBC ";
  CString best;
  double bestNumber = 0;
  bool found = false;
  for (const CString& name : installedDrivers) {
    if (!name.view().starts_with(prefix.view())) continue;
    std::string rest = CStringToUtf8(name.Mid(prefix.GetLength())).GetString();
    double number = std::strtod(rest.c_str(), nullptr);
    if (!found || number >= bestNumber) {
      best = name;
      bestNumber = number;
      found = true;
    }
  }
  return found ? best : CString(u"MySQL ODBC 3.51 Driver");
}

DBIFMySQL::DBIFMySQL() {
  m_strLeftQuote = u"`";
  m_strRightQuote = u"`";
}

// ---------------------------------------------------------------------------
// Connection and statements.

void DBIFMySQL::Connect(const CString& connectionString) {
  ForgetCatalogue();
  DBInfoFetcher::Connect(connectionString);
}

void DBIFMySQL::Disconnect() {
  ForgetCatalogue();
  DBInfoFetcher::Disconnect();
}

void DBIFMySQL::Execute(const CString& sql) {
  ForgetCatalogue();
  DBInfoFetcher::Execute(sql);
}

void DBIFMySQL::ForgetCatalogue() {
  m_catalogues.clear();
  m_currentDatabaseKnown = false;
}

void DBIFMySQL::SetCatalogueLifetime(std::chrono::milliseconds lifetime) {
  m_catalogueLifetime = lifetime;
  m_catalogues.clear();
}

ServerVersion DBIFMySQL::GetServerVersion() {
  DBResultSet rows;
  DBInfoFetcher::QueryRows(u"SHOW VARIABLES LIKE 'version'", rows, -1, 0, kTextBinaries);
  if (rows.GetRowCount() == 0) return ServerVersion();
  return ParseServerVersion(rows.GetValue(0, 1));
}

CString DBIFMySQL::GetCurrentDatabase() {
  if (m_currentDatabaseKnown) return m_strCurrentDatabase;
  DBResultSet rows;
  DBInfoFetcher::QueryRows(u"SELECT DATABASE()", rows, -1, 0, kTextBinaries);
  m_strCurrentDatabase = rows.GetRowCount() > 0 ? rows.GetValue(0, 0) : CString();
  m_currentDatabaseKnown = true;
  return m_strCurrentDatabase;
}

// ---------------------------------------------------------------------------
// Lists and structures.

void DBIFMySQL::ListDatabases(std::vector<CString>& databases) {
  DBResultSet rows;
  DBInfoFetcher::QueryRows(u"SHOW databases", rows, -1, 0, kTextBinaries);
  databases.clear();
  for (int r = 0; r < rows.GetRowCount(); ++r) databases.push_back(rows.GetValue(r, 0));
}

void DBIFMySQL::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  DBResultSet rows;
  if (GetServerVersion() >= ServerVersion{5, 0, 0}) {
    DBInfoFetcher::QueryRows(u"SHOW FULL TABLES FROM " + QuoteIdentifier(GetCurrentDatabase()), rows, -1, 0,
                             kTextBinaries);
    for (int r = 0; r < rows.GetRowCount(); ++r) {
      if (rows.GetValue(r, 0).IsEmpty()) continue;
      names.push_back(rows.GetValue(r, 0));
      if (types) types->push_back(rows.GetValue(r, 1).Find(u"TABLE") >= 0 ? u"TABLE" : u"VIEW");
    }
    return;
  }
  DBInfoFetcher::QueryRows(u"SHOW tables", rows, -1, 0, 0);
  names.clear();
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    names.push_back(rows.GetValue(r, 0));
    if (types) types->push_back(u"TABLE");
  }
}

void DBIFMySQL::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  if (m_catalogueLifetime.count() > 0) {
    CString schema, name;
    SplitTableName(tableName, schema, name);
    const CatalogueSnapshot& snapshot = Catalogue(schema.IsEmpty() ? GetCurrentDatabase() : schema);
    auto found = snapshot.tables.find(name);
    if (found != snapshot.tables.end()) {
      table.Clear();
      table.schema = schema;
      table.name = name;
      table.dbfields = found->second.dbfields;
      table.dbkeys = found->second.dbkeys;
      table.dbfkeys = found->second.dbfkeys;
      return;
    }
  }
  // A table created since the snapshot, or one the catalogue does not show:
  // the server answers for it alone.
  ReadTableStatements(tableName, table);
}

const DBIFMySQL::CatalogueSnapshot& DBIFMySQL::Catalogue(const CString& database) {
  auto now = std::chrono::steady_clock::now();
  auto existing = m_catalogues.find(database);
  if (existing != m_catalogues.end() && now - existing->second.taken < m_catalogueLifetime) return existing->second;

  // One pass over every column of the database, one over every foreign key.
  CatalogueSnapshot snapshot;
  snapshot.taken = now;
  CString databaseLiteral = GetSqlLiteral(database, 200);
  DBResultSet columns;
  DBInfoFetcher::QueryRows(
      u"SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, COLUMN_DEFAULT, IS_NULLABLE, EXTRA, COLUMN_KEY, "
      u"VERSION() LIKE '%MariaDB%' FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " +
          databaseLiteral + u" ORDER BY TABLE_NAME, ORDINAL_POSITION",
      columns, -1, 0, kTextBinaries);
  for (int r = 0; r < columns.GetRowCount(); ++r) {
    DBTableInfo& table = snapshot.tables[columns.GetValue(r, 0)];
    // MariaDB quotes the literal defaults in this view; MySQL does not.
    bool quotedDefaults = columns.GetValue(r, 7) == u"1";
    CString defaultValue = columns.GetValue(r, 3);
    if (quotedDefaults) defaultValue = PlainDefault(defaultValue, columns.IsNull(r, 3));
    AppendColumn(*this, table, columns.GetValue(r, 1), columns.GetValue(r, 2), defaultValue, columns.GetValue(r, 4),
                 columns.GetValue(r, 5), columns.GetValue(r, 6));
  }

  DBResultSet keys;
  DBInfoFetcher::QueryRows(
      u"SELECT k.TABLE_NAME, k.CONSTRAINT_NAME, k.COLUMN_NAME, k.REFERENCED_TABLE_SCHEMA, k.REFERENCED_TABLE_NAME, "
      u"k.REFERENCED_COLUMN_NAME, r.UPDATE_RULE, r.DELETE_RULE "
      u"FROM information_schema.KEY_COLUMN_USAGE k JOIN information_schema.REFERENTIAL_CONSTRAINTS r "
      u"ON r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND r.TABLE_NAME = k.TABLE_NAME "
      u"AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME "
      u"WHERE k.TABLE_SCHEMA = " +
          databaseLiteral +
          u" AND k.REFERENCED_TABLE_NAME IS NOT NULL "
          u"ORDER BY k.TABLE_NAME, k.CONSTRAINT_NAME, k.ORDINAL_POSITION",
      keys, -1, 0, kTextBinaries);
  for (int r = 0; r < keys.GetRowCount(); ++r) {
    auto table = snapshot.tables.find(keys.GetValue(r, 0));
    if (table == snapshot.tables.end()) continue;
    std::vector<DBFKInfo>& foreignKeys = table->second.dbfkeys;
    if (foreignKeys.empty() || foreignKeys.back().name != keys.GetValue(r, 1)) {
      DBFKInfo key;
      key.name = keys.GetValue(r, 1);
      // As the table's own definition names it: bare within its database.
      if (keys.GetValue(r, 3) != database) key.refSchema = keys.GetValue(r, 3);
      key.refTable = keys.GetValue(r, 4);
      key.upd_rule = RuleOfText(keys.GetValue(r, 6));
      key.del_rule = RuleOfText(keys.GetValue(r, 7));
      foreignKeys.push_back(key);
    }
    foreignKeys.back().dbfkcolumns.emplace_back(keys.GetValue(r, 2), keys.GetValue(r, 5));
  }
  return m_catalogues[database] = std::move(snapshot);
}

void DBIFMySQL::ReadTableStatements(const CString& tableName, DBTableInfo& table) {
  table.Clear();
  CString schema, name;
  SplitTableName(tableName, schema, name);
  table.schema = schema;
  table.name = name;

  CString sql = FormatString(u"SHOW full columns from %s", QuoteTableName(tableName));
  DBResultSet rows;
  DBInfoFetcher::QueryRows(sql, rows, -1, 0, kTextBinaries);
  int fieldColumn = rows.ColumnIndex(u"Field");
  if (fieldColumn < 0) {
    throw DBException(
        FormatString(ReaderText(3620, u"Unable to read table info. Bad command output:\r\n%s"), sql), -1);
  }
  int typeColumn = rows.ColumnIndex(u"Type");
  int defaultColumn = rows.ColumnIndex(u"Default");
  int nullColumn = rows.ColumnIndex(u"Null");
  int extraColumn = rows.ColumnIndex(u"Extra");
  int keyColumn = rows.ColumnIndex(u"Key");
  auto cell = [&rows](int row, int column) { return column < 0 ? CString() : rows.GetValue(row, column); };
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    AppendColumn(*this, table, cell(r, fieldColumn), cell(r, typeColumn), cell(r, defaultColumn), cell(r, nullColumn),
                 cell(r, extraColumn), cell(r, keyColumn));
  }

  try {
    DBResultSet create;
    DBInfoFetcher::QueryRows(FormatString(u"SHOW create table %s", QuoteTableName(tableName)), create, -1, 0,
                             kTextBinaries);
    if (create.GetRowCount() > 0) ParseForeignKeys(create.GetValue(0, 1), table);
  } catch (const DBException&) {
    // The columns and the key still stand without the foreign keys.
  }
}

void DBIFMySQL::ParseForeignKeys(const CString& createText, DBTableInfo& table) {
  std::vector<CString> tokens;
  std::vector<int> offsets;
  TokenizeSql(createText, tokens, offsets, m_strLeftQuote, m_strRightQuote);
  const CString* body = nullptr;
  for (const CString& token : tokens) {
    if (token[0] == u'(') {
      body = &token;
      break;
    }
  }
  if (!body) return;
  std::vector<CString> inner;
  offsets.clear();
  if (!TokenizeSql(body->Mid(1, body->GetLength() - 2), inner, offsets, m_strLeftQuote, m_strRightQuote)) return;

  size_t start = 0;
  while (start < inner.size()) {
    size_t end = start;
    while (end < inner.size() && inner[end] != u",") ++end;
    bool foreign = false;
    for (size_t i = start; i < end && i < start + 3; ++i) foreign = foreign || inner[i].CompareNoCase(u"foreign") == 0;
    if (foreign) {
      DBFKInfo key;
      bool referencesSeen = false;
      CString columnList, refColumnList;
      size_t updateAt = end, deleteAt = end;
      for (size_t i = start; i < end; ++i) {
        const CString& token = inner[i];
        if (token.CompareNoCase(u"constraint") == 0) {
          if (i + 1 < end && inner[i + 1].CompareNoCase(u"foreign") != 0) key.name = UnquoteIdentifier(inner[i + 1]);
        } else if (token[0] == u'(') {
          (referencesSeen ? refColumnList : columnList) = token.Mid(1, token.GetLength() - 2);
        } else if (token.CompareNoCase(u"references") == 0) {
          referencesSeen = true;
          if (i + 1 < end) {
            CString target(inner[i + 1]);
            target.Remove(u'`');
            SplitTableName(target, key.refSchema, key.refTable);
          }
        } else if (token.CompareNoCase(u"on") == 0 && i + 1 < end) {
          if (inner[i + 1].CompareNoCase(u"update") == 0) updateAt = i;
          if (inner[i + 1].CompareNoCase(u"delete") == 0) deleteAt = i;
        }
      }
      if (deleteAt < end) key.del_rule = RuleAt(inner, deleteAt, updateAt > deleteAt ? updateAt : end);
      if (updateAt < end) key.upd_rule = RuleAt(inner, updateAt, deleteAt > updateAt ? deleteAt : end);
      std::vector<CString> columns = ListPieces(*this, columnList);
      std::vector<CString> refColumns = ListPieces(*this, refColumnList);
      for (size_t k = 0; k < columns.size(); ++k) {
        key.dbfkcolumns.emplace_back(columns[k], k < refColumns.size() ? refColumns[k] : CString());
      }
      if (refColumns.size() == columns.size()) table.dbfkeys.push_back(key);
    }
    start = end + 1;
  }
}

// ---------------------------------------------------------------------------
// Paging.

void DBIFMySQL::QueryRows(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes) {
  CString clause;
  if (maxRows == 0) {
    clause = u" LIMIT 0, 0";
  } else if (maxRows > 0) {
    clause = FormatString(u" LIMIT %d,%d", skip, maxRows);
  } else if (skip != 0) {
    // Every row after the skipped ones.
    clause = FormatString(u" LIMIT %d,%u", skip, 0x8FFFFFFFu);
  }
  reader_support::QueryWithLimitClause(*this, sql, clause, {u"LIMIT"}, result, maxRows, skip, maxBinaryBytes);
}

// ---------------------------------------------------------------------------
// Types.

void DBIFMySQL::GetTypeNames(std::vector<CString>& typeNames) {
  typeNames.clear();
  for (const char16_t* name : {u"int", u"double", u"decimal", u"date", u"datetime", u"time", u"varchar", u"tinyint",
                               u"mediumtext", u"mediumblob"}) {
    typeNames.push_back(name);
  }
}

bool DBIFMySQL::CanBeAutoIncrement(int adoType) const { return adoType == 3; }
bool DBIFMySQL::IsAutoIncrementTypeName(const CString& typeName) const { return Lower(typeName) == u"int"; }

bool DBIFMySQL::TypeHasSize(const CString& typeName) const {
  CString lower = Lower(typeName);
  for (const char16_t* name : {u"char", u"varchar", u"smallint", u"mediumint", u"bigint", u"decimal"}) {
    if (lower == name) return true;
  }
  return false;
}

bool DBIFMySQL::IsDecimalType(const CString& typeName) const { return Lower(typeName) == u"decimal"; }

bool DBIFMySQL::TypeHasScale(const CString& typeName) const {
  CString lower = Lower(typeName);
  return lower == u"real" || lower == u"float" || lower == u"decimal" || lower == u"numeric";
}

int DBIFMySQL::TypeNameToAdoType(const CString& typeName) const {
  static const std::pair<const char16_t*, int> kTypes[] = {
      {u"tchar", 129},     {u"string", 200},   {u"varchar", 200},    {u"char", 200},       {u"text", 201},
      {u"tinytext", 201},  {u"mediumtext", 201}, {u"longtext", 201}, {u"blob", 128},       {u"tinyblob", 128},
      {u"mediumblob", 128}, {u"longblob", 128}, {u"date", 7},         {u"datetime", 135},   {u"timestamp", 135},
      {u"time", 134},      {u"decimal", 14},   {u"double", 5},       {u"float", 5},        {u"tinyint", 16},
      {u"smallint", 2},    {u"year", 2},       {u"mediumint", 3},    {u"int", 3},          {u"bigint", 20},
      {u"bool", 11},       {u"boolean", 11},
  };
  CString lower = Lower(typeName);
  if (lower.view().starts_with(u"set") || lower.view().starts_with(u"enum")) return 129;
  for (const auto& [name, type] : kTypes) {
    if (lower == name) return type;
  }
  return DBInfoFetcher::TypeNameToAdoType(typeName);
}

CString DBIFMySQL::AdoTypeToTypeName(int adoType) const {
  switch (adoType) {
    case 2: return u"smallint";
    case 3: return u"int";
    case 4:
    case 5: return u"double";
    case 7: return u"date";
    case 11: return u"bool";
    case 14:
    case 131: return u"decimal";
    case 16: return u"tinyint";
    case 20: return u"bigint";
    case 128:
    case 205: return u"mediumblob";
    case 129: return u"enum";
    case 134: return u"time";
    case 135: return u"datetime";
    case 200: return u"varchar";
    case 201:
    case 202:
    case 203: return u"mediumtext";
    default: return DBInfoFetcher::AdoTypeToTypeName(adoType);
  }
}

bool DBIFMySQL::HasSchemas() const { return false; }
void DBIFMySQL::ListSchemas(std::vector<CString>&) {}
int DBIFMySQL::GetDatabaseKind() const { return DatabaseKind::MySQL; }
bool DBIFMySQL::IsEditable() const { return true; }
CString DBIFMySQL::GetTypeKey() const { return u"mysql"; }

// ---------------------------------------------------------------------------
// Connection strings.

CString DBIFMySQL::FindOdbcDriver() {
  std::vector<CString> names;
  ListInstalledOdbcDrivers(names);
  return PickMySqlOdbcDriver(names);
}

CString DBIFMySQL::BuildConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.empty() || parts[0] != u"mysql") return CString();
  auto part = [&parts](size_t i) { return i < parts.size() ? parts[i] : CString(); };
  // Through the quoting writer: a password holding ";" or "}" stays one value.
  ConnectionProperties odbc(CString(), false);
  odbc.SetValue(u"DRIVER", u"{" + FindOdbcDriver() + u"}");
  odbc.SetValue(u"Server", part(1));
  odbc.SetValue(u"Uid", part(2));
  odbc.SetValue(u"Pwd", part(3));
  if (!part(4).IsEmpty()) odbc.SetValue(u"Port", part(4));
  if (!part(5).IsEmpty()) odbc.SetValue(u"Database", part(5));
  odbc.SetValue(u"OPTION", u"3");
  std::vector<CString> custom{u"custom", odbc.ToText()};
  return JoinConnectionString(custom);
}

CString DBIFMySQL::ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey, bool strict) {
  if (typeKey != u"mysql") return CString();
  if (strict) {
    if (!properties.HasOnlyKeys({u"driver", u"server", u"uid"}, {u"pwd", u"database", u"option", u"port"})) {
      return CString();
    }
    if (properties.GetValue(u"driver") != FindOdbcDriver()) return CString();
    int option = LeadingNumber(properties.GetValue(u"option"));
    if (option < 0 || option > 3) return CString();
  }
  std::vector<CString> parts{u"mysql",
                             properties.GetValue(u"server"),
                             properties.GetValue(u"uid"),
                             properties.GetValue(u"pwd"),
                             properties.GetValue(u"port"),
                             properties.GetValue(u"database"),
                             CString(),
                             u"1"};
  return JoinConnectionString(parts);
}

void DBIFMySQL::GetAlternativeConnectionStrings(const CString& connectionString, std::vector<CString>& alternatives) {
  alternatives.clear();
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.size() != 8 || parts[0] != u"mysql") {
    GetCustomFallbackConnectionStrings(connectionString, alternatives);
    return;
  }
  if (LeadingNumber(parts[7]) != 0 && parts[1] != u"localhost") {
    std::vector<CString> local(parts);
    local[1] = u"localhost";
    alternatives.push_back(JoinConnectionString(local));
  }
  if (!parts[5].IsEmpty()) {
    std::vector<CString> noDatabase(parts);
    noDatabase[5].Empty();
    alternatives.push_back(JoinConnectionString(noDatabase));
  }
}

void DBIFMySQL::GetCustomFallbackConnectionStrings(const CString& connectionString,
                                                   std::vector<CString>& alternatives) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.size() != 2 || parts[0] != u"custom") return;
  ConnectionProperties properties(parts[1], false);
  if (properties.GetValue(u"database").IsEmpty()) return;
  ConnectionProperties without(CString(), false);
  for (const auto& [key, value] : properties.Pairs()) {
    if (key.CompareNoCase(u"database") != 0) without.SetValue(key, value);
  }
  alternatives.push_back(u"custom;" + without.ToText());
}
