// The DB2 schema reader: catalogue queries over the syscat views, DDL in the
// DB2 dialect, type names and the connection text.
#include "db/readers/DBIFDB2.h"

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/ClientChecks.h"
#include "db/readers/DatabaseKind.h"
#include "db/readers/ReaderTextHelpers.h"
#include "db/transports/DBTransportLayer.h"
#include "foundation/text/IntegerText.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"

namespace {

CString TrimmedText(CString text) {
  text.Trim(u" ");
  return text;
}

CString Upper(const CString& text) {
  CString upper(text);
  upper.MakeUpper();
  return upper;
}

// Type names in the order the type list shows them, with their ADO types.
struct TypeName {
  const char16_t* name;
  int adoType;
};

constexpr TypeName kTypeNames[] = {
    {u"SMALLINT", 2},    {u"INTEGER", 3},        {u"BIGINT", 20},  {u"REAL", 5},     {u"DOUBLE", 5},
    {u"FLOAT", 5},       {u"DECIMAL", 131},      {u"NUMERIC", 131}, {u"CHAR", 129},   {u"LONG VARCHAR", 200},
    {u"VARCHAR", 200},   {u"CLOB", 201},         {u"GRAPHIC", 130}, {u"VARGRAPHIC", 202},
    {u"LONG VARGRAPHIC", 202}, {u"DBCLOB", 203}, {u"BLOB", 205},   {u"DATE", 7},     {u"TIME", 134},
    {u"TIMESTAMP", 135},
};

// The name each ADO type is written with.
constexpr TypeName kAdoTypeNames[] = {
    {u"SMALLINT", 2},   {u"INTEGER", 3},     {u"BIGINT", 20},   {u"DOUBLE", 5}, {u"NUMERIC", 131},
    {u"CHAR", 129},     {u"VARCHAR", 200},   {u"CLOB", 201},    {u"GRAPHIC", 130}, {u"VARGRAPHIC", 202},
    {u"DBCLOB", 203},   {u"BLOB", 205},      {u"BLOB", 128},    {u"DATE", 7},   {u"TIME", 134},
    {u"TIMESTAMP", 135},
};

int DeleteRuleCode(const CString& letter) {
  if (letter == u"C") return 1;
  if (letter == u"N") return 2;
  if (letter == u"R") return 4;
  return 0;
}

int UpdateRuleCode(const CString& letter) { return letter == u"R" ? 4 : 0; }

}  // namespace

DBIFDB2::DBIFDB2() {
  m_strLeftQuote = u"\"";
  m_strRightQuote = u"\"";
}

CString DBIFDB2::Literal(const CString& text) { return GetSqlLiteral(text, DefaultStringAdoType()); }

void DBIFDB2::ListDatabases(std::vector<CString>& /*databases*/) {}

void DBIFDB2::AddTableRows(const DBResultSet& rows, std::vector<CString>& names, std::vector<CString>* types) {
  for (int row = 0; row < rows.GetRowCount(); ++row) {
    CString schema = TrimmedText(rows.GetValue(row, 0));
    CString type = TrimmedText(rows.GetValue(row, 2)) == u"V" ? CString(u"VIEW") : CString(u"TABLE");
    if (rows.GetValue(row, 0) == u"SYSCAT") type = u"SYSTEM " + type;
    names.push_back(schema + u"." + TrimmedText(rows.GetValue(row, 1)));
    if (types) types->push_back(type);
  }
}

void DBIFDB2::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  DBResultSet rows;
  QueryRows(u"select TABSCHEMA,TABNAME, TYPE from syscat.tables where type in ('T','V') order by 1,2", rows, -1, 0,
            kDBNoBinaryLimit);
  AddTableRows(rows, names, types);
}

void DBIFDB2::ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) {
  if (schema.IsEmpty()) {
    ListTables(names, &types);
    return;
  }
  DBResultSet rows;
  Transport().Query(FormatString(u"select TABSCHEMA, TABNAME, TYPE from syscat.tables where TABSCHEMA=%s and TYPE in "
                                 u"('T', 'V') order by 1,2",
                                 Literal(schema)),
                    rows, -1, 0, kDBNoBinaryLimit, false);
  AddTableRows(rows, names, &types);
}

void DBIFDB2::ListSchemas(std::vector<CString>& schemas) {
  schemas.clear();
  DBResultSet rows;
  QueryRows(u"select schemaname from syscat.schemata order by 1", rows, -1, 0, kDBNoBinaryLimit);
  for (int row = 0; row < rows.GetRowCount(); ++row) schemas.push_back(TrimmedText(rows.GetValue(row, 0)));
}

void DBIFDB2::ListSystemSchemas(std::vector<CString>& schemas) { schemas.push_back(u"SYSCAT"); }

void DBIFDB2::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  table.Clear();
  CString schema, name;
  SplitTableName(tableName, schema, name);
  table.SetName(schema, name);
  const CString schemaLiteral = Literal(schema);
  const CString nameLiteral = Literal(name);

  DBResultSet columns;
  QueryRows(FormatString(u"select COLNAME,TYPENAME,LENGTH,SCALE,DEFAULT,NULLS,CODEPAGE,IDENTITY from syscat.columns "
                         u"where tabschema=%s and tabname=%s order by COLNO",
                         schemaLiteral, nameLiteral),
            columns, -1, 0, kDBNoBinaryLimit);
  for (int row = 0; row < columns.GetRowCount(); ++row) {
    DBFieldInfo field;
    field.name = columns.GetValue(row, 0);
    field.typeName = columns.GetValue(row, 1);
    field.type = TypeNameToAdoType(field.typeName);
    field.size = ReadLeadingInt(columns.GetValue(row, 2).view());
    field.scale = ReadLeadingInt(columns.GetValue(row, 3).view());
    field.defaultValue = columns.GetValue(row, 4);
    field.nullable = columns.GetValue(row, 5) == u"Y" ? 1 : 0;
    field.autoInc = columns.GetValue(row, 7) == u"Y" ? 1 : 0;
    table.dbfields.push_back(field);
  }

  DBResultSet keys;
  QueryRows(FormatString(u"select colname from syscat.tabconst a, syscat.keycoluse b where a.constname=b.constname and "
                         u"a.tabschema=%s and a.tabname=%s and a.type='P' order by colseq",
                         schemaLiteral, nameLiteral),
            keys, -1, 0, kDBNoBinaryLimit);
  for (int row = 0; row < keys.GetRowCount(); ++row) table.dbkeys.push_back(keys.GetValue(row, 0));

  DBResultSet references;
  QueryRows(FormatString(u"select reftabschema,reftabname,deleterule,updaterule,colcount,constname,refkeyname from "
                         u"syscat.references where tabschema=%s and tabname=%s",
                         schemaLiteral, nameLiteral),
            references, -1, 0, kDBNoBinaryLimit);
  for (int row = 0; row < references.GetRowCount(); ++row) {
    DBFKInfo key;
    key.refSchema = TrimmedText(references.GetValue(row, 0));
    key.refTable = TrimmedText(references.GetValue(row, 1));
    key.del_rule = DeleteRuleCode(TrimmedText(references.GetValue(row, 2)));
    key.upd_rule = UpdateRuleCode(TrimmedText(references.GetValue(row, 3)));
    const int count = ReadLeadingInt(TrimmedText(references.GetValue(row, 4)).view());
    DBResultSet pairs;
    QueryRows(FormatString(u"(select colname from syscat.keycoluse where constname=%s order by colseq) union all "
                           u"(select colname from syscat.keycoluse where constname=%s order by colseq)",
                           Literal(TrimmedText(references.GetValue(row, 5))),
                           Literal(TrimmedText(references.GetValue(row, 6)))),
              pairs, -1, 0, kDBNoBinaryLimit);
    // Both column lists must be whole, or the pairs would be wrong.
    if (count <= 0 || pairs.GetRowCount() != 2LL * count) continue;
    for (int k = 0; k < count; ++k) key.dbfkcolumns.emplace_back(pairs.GetValue(k, 0), pairs.GetValue(k + count, 0));
    table.dbfkeys.push_back(key);
  }
}

CString DBIFDB2::GetCreateTableScript(const DBTableInfo& table) {
  if (table.type == kDBTableKindView || table.type == kDBTableKindSystemView) {
    DBTableInfo copy(table);
    return GetCreateTableScriptAsTable(copy);
  }
  CString script = u"CREATE TABLE " + QuoteTableName(table.GetQualifiedName()) + u" (";
  for (size_t i = 0; i < table.dbfields.size(); ++i) {
    const DBFieldInfo& field = table.dbfields[i];
    script += QuoteIdentifier(field.name) + u" " +
              FormatColumnType(AdoTypeToTypeName(field.type), field.size, field.scale);
    script += !field.nullable || field.autoInc ? u" NOT NULL" : u" NULL";
    if (!field.autoInc && !field.defaultValue.IsEmpty()) {
      script += u" DEFAULT " + GetSqlLiteral(field.defaultValue, field.type);
    }
    if (field.autoInc) script += u" GENERATED ALWAYS AS IDENTITY(START WITH 1, INCREMENT BY 1)";
    if (i + 1 < table.dbfields.size()) script += u",";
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

void DBIFDB2::CreateTable(const DBTableInfo& table) {
  // Creating a table must never cost the rows of one that has the name: no
  // implicit drop, and a taken name is refused before anything runs.
  CString schema = table.schema.IsEmpty() ? CString(u"CURRENT SCHEMA") : Literal(table.schema);
  DBResultSet existing;
  QueryRows(FormatString(u"select TABNAME from syscat.tables where TABSCHEMA=%s and TABNAME=%s", schema,
                         Literal(table.name)),
            existing, -1, 0, kDBNoBinaryLimit);
  if (existing.GetRowCount() > 0) {
    throw DBException(FormatString(u"The table %s already exists. Choose another name, or drop that table first.",
                                   table.GetQualifiedName()),
                      kDBOwnErrorCode);
  }
  CString script = GetCreateTableScript(table);
  script.TrimRight(u";\r\n");
  Execute(script);
}

void DBIFDB2::RenameTable(const CString& tableName, const CString& newTableName) {
  CString schema, newName;
  SplitTableName(newTableName, schema, newName);
  Execute(FormatString(u"RENAME TABLE %s TO %s", QuoteTableName(tableName), QuoteTableName(newName)));
}

void DBIFDB2::AddColumn(const CString& tableName, const DBFieldInfo& column) {
  Execute(FormatString(u"ALTER TABLE %s ADD COLUMN %s %s", QuoteTableName(tableName), QuoteIdentifier(column.name),
                       FormatColumnType(AdoTypeToTypeName(column.type), column.size, column.scale)));
}

void DBIFDB2::RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) {
  Execute(FormatString(u"ALTER TABLE %s RENAME COLUMN %s TO %s", QuoteTableName(tableName),
                       QuoteIdentifier(columnName), QuoteIdentifier(newColumnName)));
}

void DBIFDB2::ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                           int /*changeMask*/) {
  if (columnName != column.name) RenameColumn(tableName, columnName, column.name);
  Execute(FormatString(u"ALTER TABLE %s ALTER COLUMN %s %s", QuoteTableName(tableName), QuoteIdentifier(column.name),
                       FormatColumnType(AdoTypeToTypeName(column.type), column.size, column.scale)));
}

CString DBIFDB2::GetSqlLiteral(const CString& value, int adoType) {
  if (!IsBinaryAdoType(adoType)) return DBInfoFetcher::GetSqlLiteral(value, adoType);
  // Only hexadecimal digits may stand inside x'...'; anything else is quoted text.
  if (IsHexDigitText(value)) return u"blob(x'" + value + u"')";
  return u"blob(" + DBInfoFetcher::GetSqlLiteral(value, DefaultStringAdoType()) + u")";
}

int DBIFDB2::GetDatabaseKind() const { return DatabaseKind::DB2; }

CString DBIFDB2::ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey, bool strict) {
  if (typeKey != u"db2") return CString();
  if (strict) {
    const std::vector<CString> optional = {u"port", u"protocol"};
    bool provider = properties.HasOnlyKeys({u"provider", u"hostname", u"uid", u"pwd", u"database"}, optional);
    if (provider) {
      if (properties.GetValue(u"provider").CompareNoCase(FindOleDbProvider()) != 0) return CString();
    } else {
      if (!properties.HasOnlyKeys({u"driver", u"hostname", u"uid", u"pwd", u"database"}, optional)) return CString();
      if (properties.GetValue(u"driver").CompareNoCase(FindOdbcDriver()) != 0) return CString();
    }
  }
  return JoinConnectionString({u"db2", properties.GetValue(u"hostname"), properties.GetValue(u"port"),
                               properties.GetValue(u"uid"), properties.GetValue(u"pwd"),
                               properties.GetValue(u"database")});
}

CString DBIFDB2::BuildConnectionText(const CString& connectionString, const CString& driver,
                                     const CString& provider) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.size() != 6 || parts[0] != u"db2") return CString();
  // Through the writer that quotes, so that a value holding ";" stays one value.
  ConnectionProperties text(CString{});
  if (!provider.IsEmpty()) {
    text.SetValue(u"Provider", provider);
  } else {
    text.SetValue(u"Driver", driver);
  }
  text.SetValue(u"Hostname", parts[1]);
  text.SetValue(u"Protocol", u"TCPIP");
  text.SetValue(u"Port", parts[2]);
  text.SetValue(u"Uid", parts[3]);
  text.SetValue(u"Pwd", parts[4]);
  text.SetValue(u"Database", parts[5]);
  return u"custom;" + text.ToText();
}

CString DBIFDB2::BuildConnectionString(const CString& connectionString) {
  CString driver = FindInstalledOdbcDriver();
  CString provider = FindInstalledOleDbProvider();
  if (driver.IsEmpty() && provider.IsEmpty()) provider = u"IBMDADB2";
  return BuildConnectionText(connectionString, driver, provider);
}

CString DBIFDB2::GetTypeKey() const { return u"db2"; }

CString DBIFDB2::FindOdbcDriver() {
  CString driver = FindInstalledOdbcDriver();
  return driver.IsEmpty() ? CString(u"IBM DB2 ODBC DRIVER") : driver;
}

CString DBIFDB2::FindOleDbProvider() {
  CString provider = FindInstalledOleDbProvider();
  return provider.IsEmpty() ? CString(u"IBMDADB2") : provider;
}

bool DBIFDB2::IsEditable() const { return true; }

CString DBIFDB2::ToCustomConnectionString(const CString& connectionString) {
  return CustomConnectionOf(*this, connectionString);
}

CString DBIFDB2::ChooseOdbcDriver(const std::vector<CString>& drivers) {
  return ChooseDriverByName(drivers, u"IBM DB2 ODBC DRIVER", u"DB2");
}

CString DBIFDB2::FindInstalledOleDbProvider() {
  // OLE DB providers are registered COM classes; this platform has none, so
  // the connection goes through the ODBC driver.
  return CString();
}

void DBIFDB2::GetTypeNames(std::vector<CString>& typeNames) {
  typeNames.clear();
  for (const TypeName& entry : kTypeNames) typeNames.emplace_back(entry.name);
}

bool DBIFDB2::CanBeAutoIncrement(int adoType) const { return adoType == 3; }

bool DBIFDB2::IsAutoIncrementTypeName(const CString& typeName) const {
  return Upper(typeName).Left(3) == u"INT";
}

bool DBIFDB2::TypeHasSize(const CString& typeName) const {
  CString upper = Upper(typeName);
  return upper.Find(u"CHAR") >= 0 || upper.Find(u"GRAPHIC") >= 0 || upper == u"NUMERIC" || upper == u"DECIMAL";
}

bool DBIFDB2::TypeHasScale(const CString& typeName) const {
  CString upper = Upper(typeName);
  return upper == u"NUMERIC" || upper == u"DECIMAL";
}

int DBIFDB2::TypeNameToAdoType(const CString& typeName) const {
  CString upper = Upper(typeName);
  for (const TypeName& entry : kTypeNames) {
    bool match = entry.adoType == 3 ? upper.Left(3) == u"INT" : upper == entry.name;
    if (match) return entry.adoType;
  }
  return DBInfoFetcher::TypeNameToAdoType(typeName);
}

CString DBIFDB2::AdoTypeToTypeName(int adoType) const {
  for (const TypeName& entry : kAdoTypeNames) {
    if (entry.adoType == adoType) return entry.name;
  }
  return DBInfoFetcher::AdoTypeToTypeName(adoType);
}

CString DBIFDB2::FindInstalledOdbcDriver() {
  std::vector<CString> drivers;
  ListInstalledOdbcDrivers(drivers);
  return ChooseOdbcDriver(drivers);
}
