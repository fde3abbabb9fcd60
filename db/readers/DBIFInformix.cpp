// The Informix schema reader: catalogue queries over systables, syscolumns,
// sysdefaults, sysindexes and sysconstraints, and the ODBC connection text.
#include "db/readers/DBIFInformix.h"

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

// A name between single quotes in the catalogue queries.
CString Quoted(const CString& text) {
  CString doubled(text);
  doubled.Replace(u"'", u"''");
  return doubled;
}

CString TrimmedText(CString text) {
  text.Trim();
  return text;
}

int DecimalValue(const CString& text) { return ReadLeadingInt(text.view()); }

void RunQuery(DBTransportLayer& transport, const CString& sql, DBResultSet& result) {
  transport.Query(sql, result, -1, 0, kDBNoBinaryLimit, false);
}

struct TypeCode {
  int code;
  const char16_t* name;
  int adoType;
};

constexpr TypeCode kTypeCodes[] = {
    {0, u"CHAR", 129},      {1, u"SMALLINT", 2},     {2, u"INTEGER", 3},   {3, u"FLOAT", 5},
    {4, u"SMALLFLOAT", 4},  {5, u"DECIMAL", 14},     {6, u"SERIAL", 3},    {7, u"DATE", 7},
    {8, u"MONEY", 6},       {9, u"NULL", 13},        {10, u"DATETIME", 135}, {11, u"BYTE", 205},
    {12, u"TEXT", 201},     {13, u"VARCHAR", 200},   {14, u"INTERVAL", 135}, {15, u"NCHAR", 129},
    {16, u"NVARCHAR", 200}, {40, u"CLOB", 201},
};

const TypeCode* FindTypeCode(int code) {
  for (const TypeCode& entry : kTypeCodes) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

constexpr int kSerialCode = 6;

}  // namespace

DBIFInformix::DBIFInformix() {
  m_strLeftQuote = u"\"";
  m_strRightQuote = u"\"";
  m_strDefaultSchema = u"informix";
}

void DBIFInformix::ListDatabases(std::vector<CString>& /*databases*/) {}

void DBIFInformix::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  std::vector<CString> scratch;
  ListTablesOfSchema(names, types ? *types : scratch, CString());
}

void DBIFInformix::ListSchemas(std::vector<CString>& schemas) {
  schemas.clear();
  DBResultSet result;
  RunQuery(Transport(), u"SELECT distinct owner FROM systables WHERE tabtype='T' OR tabtype='V' order by owner",
           result);
  for (int row = 0; row < result.GetRowCount(); ++row) schemas.push_back(TrimmedText(result.GetValue(row, 0)));
}

void DBIFInformix::ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types,
                                      const CString& schema) {
  CString sql = u"SELECT tabid, tabname, owner, tabtype FROM systables WHERE ( tabtype='T' OR tabtype='V') ";
  if (!schema.IsEmpty()) sql += u" AND owner='" + Quoted(schema) + u"'";
  sql += u" order by owner, tabname";
  DBResultSet result;
  RunQuery(Transport(), sql, result);
  const int tabid = result.ColumnIndex(u"tabid");
  const int tabname = result.ColumnIndex(u"tabname");
  const int owner = result.ColumnIndex(u"owner");
  const int tabtype = result.ColumnIndex(u"tabtype");
  for (int row = 0; row < result.GetRowCount(); ++row) {
    CString kind = TrimmedText(result.GetValue(row, tabtype));
    CString typeText = kind == u"V" ? CString(u"VIEW") : kind == u"T" ? CString(u"TABLE") : kind;
    names.push_back(TrimmedText(result.GetValue(row, owner)) + u"." + TrimmedText(result.GetValue(row, tabname)));
    // The catalogue's own tables have the ids below 100.
    types.push_back(DecimalValue(result.GetValue(row, tabid)) < 100 ? u"SYSTEM " + typeText : typeText);
  }
}

void DBIFInformix::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  table.Clear();
  CString owner, name;
  SplitTableName(tableName, owner, name);
  table.SetName(owner, name);
  CString ownerCondition = owner.IsEmpty() ? CString() : u" AND systables.owner = '" + Quoted(owner) + u"'";

  DBResultSet columns;
  RunQuery(Transport(),
           u"\tSELECT syscolumns.colname, syscolumns.coltype, syscolumns.collength, sysdefaults.default "
           u"\t\tFROM syscolumns , systables, OUTER sysdefaults "
           u"\t\tWHERE syscolumns.tabid = systables.tabid "
           u"\t\t\tAND sysdefaults.tabid = syscolumns.tabid and sysdefaults.colno = syscolumns.colno "
           u"\t\t\tAND systables.tabname = '" +
               Quoted(name) + u"'" + ownerCondition + u" order by syscolumns.colno",
           columns);
  const int colname = columns.ColumnIndex(u"colname");
  const int coltype = columns.ColumnIndex(u"coltype");
  const int collength = columns.ColumnIndex(u"collength");
  const int defaultColumn = columns.ColumnIndex(u"default");
  for (int row = 0; row < columns.GetRowCount(); ++row) {
    DBFieldInfo field;
    field.name = TrimmedText(columns.GetValue(row, colname));
    // The high byte of the type flags NOT NULL.
    int type = DecimalValue(columns.GetValue(row, coltype));
    field.nullable = type >= 256 ? 0 : 1;
    int code = type % 256;
    field.typeName = TypeCodeName(code);
    field.type = TypeCodeToAdoType(code);
    int length = DecimalValue(columns.GetValue(row, collength));
    switch (code) {
      case 5:  // DECIMAL: precision in the high byte, scale in the low one
        field.size = length / 256;
        field.scale = length % 256;
        break;
      case 13:
      case 16:
        field.size = length % 256;
        break;
      case 0:
      case 15:
        field.size = length;
        break;
      default:
        break;
    }
    field.autoInc = code == kSerialCode ? 1 : 0;
    field.defaultValue = columns.GetValue(row, defaultColumn);
    table.dbfields.push_back(field);
  }

  DBResultSet key;
  RunQuery(Transport(),
           u"\tSELECT sysindexes.* \t\tFROM systables, sysindexes, sysconstraints"
           u"\t\tWHERE sysindexes.tabid = systables.tabid "
           u"\t\t\tAND sysconstraints.idxname = sysindexes.idxname and sysconstraints.constrtype = 'P'  "
           u"\t\t\tAND systables.tabname = '" +
               Quoted(name) + u"'" + ownerCondition,
           key);
  // The index names its columns by number in part1 .. part16; 0 ends them.
  for (int n = 1; n <= 16; ++n) {
    int position = key.GetRowCount() > 0 ? DecimalValue(key.GetValueByName(0, FormatString(u"part%d", n))) : 0;
    if (position == 0) break;
    if (position < 1 || position > columns.GetRowCount()) continue;
    CString column = columns.GetValue(position - 1, colname);
    if (!column.IsEmpty()) table.dbkeys.push_back(column);
  }
}

CString DBIFInformix::GetSqlLiteral(const CString& value, int adoType) {
  // Only hexadecimal digits may go in bare; anything else is quoted text.
  if (IsBinaryAdoType(adoType) && IsHexDigitText(value)) return value;
  if (IsBinaryAdoType(adoType)) return DBInfoFetcher::GetSqlLiteral(value, DefaultStringAdoType());
  return DBInfoFetcher::GetSqlLiteral(value, adoType);
}

int DBIFInformix::GetDatabaseKind() const { return DatabaseKind::Informix; }

CString DBIFInformix::ParseConnectionString(const ConnectionProperties& properties, const CString& /*typeKey*/,
                                            bool strict) {
  if (strict) {
    if (!properties.HasOnlyKeys({u"driver", u"server", u"uid", u"database"}, {u"pwd"})) return CString();
    if (properties.GetValue(u"driver") != FindOdbcDriver()) return CString();
  }
  return JoinConnectionString({u"informix", properties.GetValue(u"server"), properties.GetValue(u"uid"),
                               properties.GetValue(u"pwd"), properties.GetValue(u"database")});
}

CString DBIFInformix::BuildConnectionText(const CString& connectionString, const CString& driver) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.size() != 5 || parts[0] != u"informix") {
    return CString();
  }
  // Through the writer that quotes, so that a value holding ";" stays one value.
  ConnectionProperties text(CString{});
  text.SetValue(u"DRIVER", u"{" + driver + u"}");
  text.SetValue(u"SERVER", parts[1]);
  text.SetValue(u"UID", parts[2]);
  text.SetValue(u"PWD", parts[3]);
  text.SetValue(u"DATABASE", parts[4]);
  return u"custom;" + text.ToText();
}

CString DBIFInformix::BuildConnectionString(const CString& connectionString) {
  return BuildConnectionText(connectionString, FindOdbcDriver());
}

CString DBIFInformix::GetTypeKey() const { return u"informix"; }

CString DBIFInformix::FindOdbcDriver() { return FindInstalledOdbcDriver(); }

CString DBIFInformix::ToCustomConnectionString(const CString& connectionString) {
  return CustomConnectionOf(*this, connectionString);
}

CString DBIFInformix::ChooseOdbcDriver(const std::vector<CString>& drivers) {
  return ChooseDriverByName(drivers, u"IBM INFORMIX ODBC DRIVER", u"INFORMIX");
}

CString DBIFInformix::TypeCodeName(int code) {
  const TypeCode* entry = FindTypeCode(code);
  return entry ? CString(entry->name) : CString(u"UNKNOWN");
}

int DBIFInformix::TypeCodeToAdoType(int code) {
  const TypeCode* entry = FindTypeCode(code);
  return entry ? entry->adoType : 13;
}

CString DBIFInformix::FindInstalledOdbcDriver() {
  std::vector<CString> drivers;
  ListInstalledOdbcDrivers(drivers);
  return ChooseOdbcDriver(drivers);
}
