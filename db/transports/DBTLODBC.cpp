// ODBC through the driver manager's wide-character calls: statements,
// queries read column by column, catalogue lists, and the lists of drivers
// and data sources.
#include "db/transports/DBTLODBC.h"

#include <algorithm>
#include <cstdlib>

#include "db/transports/OdbcApi.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TextFormat.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

namespace {

// The driver manager's rule codes of a reference.
constexpr int kOdbcCascade = 0;
constexpr int kOdbcSetNull = 2;
constexpr int kOdbcSetDefault = 4;

[[noreturn]] void Throw(const CString& text) { throw DBException(text, kDBOwnErrorCode); }

odbc::Handle InitOdbcEnvironment() {
  odbc::Handle env = odbc::Environment();
  if (!env) Throw(LoadResourceString(IDS_ODBC_UNABLE_TO_INIT_ENVIRONMENT));
  return env;
}

// Every diagnostic record of the handle, warnings too, one line each.
CString GetDiagnostics(odbc::HandleKind kind, odbc::Handle handle, bool narrow) {
  CString text;
  for (const odbc::Diagnostic& record : odbc::Diagnostics(kind, handle, narrow)) {
    if (!text.IsEmpty()) text += u"\r\n";
    text += LoadFormatString(IDS_ODBC_DIAGNOSTIC_RECORD, CString(record.state),
                             static_cast<unsigned long>(static_cast<unsigned int>(record.native)),
                             CString(record.message));
  }
  return text;
}

// Whatever repeats a connection text shows no password.
CString Masked(const CString& connectionText) { return ConnectionProperties::MaskPasswords(connectionText); }

CString CleanName(CString name) {
  name.Remove(u'\u00A0');
  name.Trim();
  return name;
}

// A catalogue number as the driver gives it in text; 0 when it is none.
int Number(const CString& text) {
  const std::string digits = ToUtf8String(text);
  char* end = nullptr;
  long value = std::strtol(digits.c_str(), &end, 10);
  return end == digits.c_str() ? 0 : static_cast<int>(value);
}

int RuleOf(const CString& code) {
  switch (Number(code)) {
    case kOdbcCascade: return 1;
    case kOdbcSetNull: return 2;
    case kOdbcSetDefault: return 3;
    default: return 0;
  }
}

CString HexText(const std::string& bytes) {
  CString hex;
  BytesToHex(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), hex);
  return hex;
}

// Appends the statement's columns and rows to the result: `skip` rows are
// fetched and dropped, then at most `maxRows` kept (all when negative).
bool FetchRows(odbc::Handle stmt, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes, bool narrow) {
  std::vector<odbc::ColumnDescription> columns;
  if (!odbc::DescribeColumns(stmt, columns, narrow)) return false;
  std::vector<bool> binary;
  for (const odbc::ColumnDescription& column : columns) {
    const int type = DBTLODBC::SqlTypeToAdoType(column.sqlType, column.size, column.decimalDigits);
    result.names.push_back(CString(column.name));
    result.types.push_back(type);
    binary.push_back(IsBinaryAdoType(type));
  }
  // A statement without a result set has nothing to fetch.
  if (columns.empty()) return true;

  const int start = result.GetRowCount();
  for (int fetched = 0; maxRows < 0 || result.GetRowCount() - start < maxRows;) {
    odbc::FetchResult fetch = odbc::Fetch(stmt);
    if (fetch == odbc::FetchResult::End) break;
    if (fetch == odbc::FetchResult::Failed) return false;
    if (++fetched <= skip) continue;
    DBRecord row;
    row.fields.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      const int column = static_cast<int>(i) + 1;
      if (binary[i]) {
        std::optional<std::string> bytes;
        if (!odbc::GetBytes(stmt, column, maxBinaryBytes, bytes)) return false;
        row.Add(bytes ? DBField(HexText(*bytes)) : DBField::Null());
      } else {
        std::optional<std::u16string> text;
        if (!odbc::GetText(stmt, column, text, narrow)) return false;
        row.Add(text ? DBField(CString(std::move(*text))) : DBField::Null());
      }
    }
    result.AddRow(std::move(row));
  }
  return true;
}

}  // namespace

// A statement handle, freed on every path.
struct DBTLODBC::Statement {
  odbc::Handle handle = nullptr;
  bool narrow = false;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Free(); }
  void Free() {
    odbc::FreeStatement(handle);
    handle = nullptr;
  }
  CString Diagnostics() const { return GetDiagnostics(odbc::HandleKind::Statement, handle, narrow); }
};

// A server may drop a connection that sat idle: a call that fails on a
// connection that was already open is made once more on a fresh one.
bool DBTLODBC::RunStatement(Statement& statement, const std::function<bool(void*)>& call) {
  bool fresh = false;
  if (!IsConnected()) {
    ConnectNative(CString());
    fresh = true;
  }
  auto allocate = [&] {
    statement.Free();
    statement.handle = odbc::AllocStatement(m_hDbc);
    statement.narrow = m_bNarrowDriver;
    if (!statement.handle) {
      Throw(LoadResourceString(IDS_ODBC_UNABLE_TO_CREATE_STATEMENT) +
            GetDiagnostics(odbc::HandleKind::Connection, m_hDbc, m_bNarrowDriver));
    }
  };
  allocate();
  if (call(statement.handle)) return true;
  if (fresh) return false;
  statement.Free();
  ConnectNative(CString());
  allocate();
  return call(statement.handle);
}

DBTLODBC::DBTLODBC() { InitOdbcEnvironment(); }

DBTLODBC::~DBTLODBC() { Close(); }

bool DBTLODBC::IsConnected() { return m_hDbc != nullptr; }

void DBTLODBC::Close() {
  odbc::FreeConnection(m_hDbc);
  m_hDbc = nullptr;
}

bool DBTLODBC::Open(const CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.empty()) return false;
  if (parts[0] == u"odbcdsn") {
    SplitConnectionString(OdbcDsnToCustomString(connectionString), parts);
    if (parts.empty()) return false;
  }
  if (parts[0] != u"custom") return false;
  m_strOdbcConnection = parts.size() > 1 ? parts[1] : CString();
  return true;
}

void DBTLODBC::ConnectNative(const CString& connectionString) {
  Close();
  if (!connectionString.IsEmpty() && !Open(connectionString)) {
    Throw(LoadFormatString(IDS_DB_UNABLE_TO_PARSE_CONNECTION, MaskConnectionPassword(connectionString)));
  }
  InitOdbcEnvironment();
  odbc::Handle dbc = odbc::AllocConnection();
  if (!dbc) Throw(LoadResourceString(IDS_ODBC_UNABLE_TO_INIT_CONNECTION));
  ConnectionProperties properties(m_strOdbcConnection, true);
  // A driver named alone would have the driver ask the user in a dialog of
  // its own; there is no one to answer it here.
  if (properties.HasOnlyDriver()) {
    odbc::FreeConnection(dbc);
    Throw(LoadResourceString(IDS_ODBC_UNABLE_TO_CONNECT) + Masked(m_strOdbcConnection) + u"\r\n" +
          LoadResourceString(IDS_ODBC_DRIVER_DIALOG_HEADLESS));
  }
  if (!odbc::DriverConnect(dbc, m_strOdbcConnection.str())) {
    CString message = LoadResourceString(IDS_ODBC_UNABLE_TO_CONNECT) + Masked(m_strOdbcConnection) + u"\r\n" +
                      GetDiagnostics(odbc::HandleKind::Connection, dbc, false);
    odbc::FreeConnection(dbc);
    Throw(message);
  }
  m_hDbc = dbc;
  m_bNarrowDriver = odbc::IsNarrowDriver(dbc);
}

void DBTLODBC::Execute(const CString& sql) {
  Statement statement;
  if (!RunStatement(statement, [&](void* h) { return odbc::ExecDirect(h, sql.str(), m_bNarrowDriver); })) {
    Throw(LoadResourceString(IDS_ODBC_ERROR_EXECUTING_QUERY) + statement.Diagnostics() + u"\r\n\r\n" + sql);
  }
}

void DBTLODBC::Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
                     bool /*blobsAsChars*/) {
  Statement statement;
  if (!RunStatement(statement, [&](void* h) { return odbc::ExecDirect(h, sql.str(), m_bNarrowDriver); }) ||
      !FetchRows(statement.handle, result, maxRows, skip, maxBinaryBytes, m_bNarrowDriver)) {
    Throw(LoadResourceString(IDS_ODBC_ERROR_EXECUTING_QUERY) + statement.Diagnostics() + u"\r\n\r\n" + sql);
  }
}

bool DBTLODBC::AcceptsConnectionString(const CString& connectionString) {
  const CString key = GetConnectionTypeKey(connectionString);
  if (key == u"odbcdsn") return true;
  if (key != u"custom") return false;
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  ConnectionProperties properties(parts.size() > 1 ? parts[1] : CString(), true);
  if (properties.HasKey(u"provider")) return false;
  return properties.HasKey(u"driver") || properties.HasKey(u"dsn");
}

CString DBTLODBC::GetConnectionString() {
  CString stored = JoinConnectionString({CString(u"custom"), m_strOdbcConnection});
  ToOdbcDsnString(stored);
  return stored;
}

bool DBTLODBC::ToOdbcDsnString(CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.empty() || parts[0] != u"custom") return false;
  ConnectionProperties properties(parts.size() > 1 ? parts[1] : CString(), false);
  if (!properties.IsDsnLogin()) return false;
  connectionString = CString(u"odbcdsn;") + EscapeConnectionPart(properties.GetValue(u"dsn")) + u";" +
                     EscapeConnectionPart(properties.GetValue(u"uid")) + u";" +
                     EscapeConnectionPart(properties.GetValue(u"pwd"));
  return true;
}

CString DBTLODBC::GetDatabaseFileName() { return ConnectionProperties(m_strOdbcConnection, true).GetValue(u"dbq"); }

int DBTLODBC::SqlTypeToAdoType(int sqlType, int /*columnSize*/, int /*decimalDigits*/) {
  // ODBC's SQL type codes (ODBC 2 and 3 names of dates and times alike).
  static constexpr std::pair<int, int> kTypes[] = {
      {1, adChar},          // CHAR
      {2, adNumeric},       // NUMERIC
      {3, adNumeric},       // DECIMAL
      {4, adInteger},       // INTEGER
      {5, adSmallInt},      // SMALLINT
      {6, adDouble},        // FLOAT
      {7, adSingle},        // REAL
      {8, adDouble},        // DOUBLE
      {9, adDBTimeStamp},   // DATE (ODBC 2), DATETIME
      {10, adDBTime},       // TIME (ODBC 2), INTERVAL
      {11, adDBTimeStamp},  // TIMESTAMP (ODBC 2)
      {12, adVarChar},      // VARCHAR
      {91, adDate},         // TYPE_DATE
      {92, adDBTime},       // TYPE_TIME
      {93, adDBTimeStamp},  // TYPE_TIMESTAMP
      {-150, 12},           // SQL Server's variant: adVariant
      {-11, adGUID},        // GUID
      {-10, adLongVarWChar},
      {-9, adVarWChar},
      {-8, adWChar},
      {-7, adBoolean},          // BIT
      {-6, adUnsignedTinyInt},  // TINYINT
      {-4, adLongVarBinary},
      {-3, adVarBinary},
      {-2, adBinary},
      {-1, adLongVarChar},
  };
  for (auto [code, ado] : kTypes) {
    if (code == sqlType) return ado;
  }
  return 13;  // adUserDefined, BIGINT included
}

void DBTLODBC::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  names.clear();
  if (types) types->clear();
  Statement statement;
  DBResultSet result;
  if (!RunStatement(statement, [this](void* h) { return odbc::Tables(h, m_bNarrowDriver); }) ||
      !FetchRows(statement.handle, result, -1, 0, kDBNoBinaryLimit, m_bNarrowDriver)) {
    Throw(LoadResourceString(IDS_ODBC_UNABLE_TO_GET_TABLES) + statement.Diagnostics());
  }
  for (int row = 0; row < result.GetRowCount(); ++row) {
    const CString schema = result.GetValue(row, 1);
    const CString name = result.GetValue(row, 2);
    names.push_back(schema.IsEmpty() ? name : schema + u"." + name);
    if (types) types->push_back(result.GetValue(row, 3));
  }
}

void DBTLODBC::ListColumns(const CString& table, const CString& schema, DBTableInfo& info) {
  info.Clear();
  info.SetName(schema, table);
  Statement statement;
  DBResultSet result;
  auto fail = [&] {
    Throw(LoadFormatString(IDS_ODBC_UNABLE_TO_GET_TABLE_INFO, table, statement.Diagnostics()));
  };
  if (!RunStatement(statement, [&](void* h) { return odbc::Columns(h, schema.str(), table.str(), m_bNarrowDriver); })) {
    fail();
  }
  if (!FetchRows(statement.handle, result, -1, 0, kDBNoBinaryLimit, m_bNarrowDriver)) fail();
  statement.Free();

  for (int row = 0; row < result.GetRowCount(); ++row) {
    DBFieldInfo field;
    field.name = CleanName(result.GetValue(row, 3));
    field.type = SqlTypeToAdoType(Number(result.GetValue(row, 4)), Number(result.GetValue(row, 6)),
                                  Number(result.GetValue(row, 8)));
    field.size = Number(result.GetValue(row, 6));
    if (IsIntegerAdoType(field.type) || IsFloatAdoType(field.type)) field.scale = Number(result.GetValue(row, 8));
    field.typeName = result.GetValue(row, 5);
    field.autoInc = field.typeName.CompareNoCase(u"COUNTER") == 0 ? 1 : 0;
    field.defaultValue = result.GetValue(row, 12);
    field.nullable = Number(result.GetValue(row, 10)) != 0 ? 1 : 0;
    info.dbfields.push_back(std::move(field));
  }

  try {
    ListPrimaryKeys(table, schema, info.dbkeys);
  } catch (const DBException&) {
    info.dbkeys.clear();
  }
  if (info.dbkeys.empty()) {
    try {
      ListSpecialColumns(table, schema, info.dbkeys);
    } catch (const DBException&) {
      info.dbkeys.clear();
    }
  }
  std::vector<CString> unique;
  for (const CString& key : info.dbkeys) {
    if (std::none_of(unique.begin(), unique.end(), [&](const CString& k) { return k.CompareNoCase(key) == 0; })) {
      unique.push_back(key);
    }
  }
  info.dbkeys = std::move(unique);

  try {
    ListForeignKeys(table, schema, info.dbfkeys);
  } catch (const DBException&) {
    info.dbfkeys.clear();
  }
}

namespace {

// Runs one catalogue call on a statement of its own and fetches every row.
template <typename Call>
DBResultSet CatalogRows(void* hDbc, bool narrow, UINT errorId, Call call) {
  odbc::Handle stmt = odbc::AllocStatement(hDbc);
  if (!stmt) {
    Throw(LoadResourceString(IDS_ODBC_UNABLE_TO_CREATE_STATEMENT) +
          GetDiagnostics(odbc::HandleKind::Connection, hDbc, narrow));
  }
  DBResultSet result;
  const bool ok = call(stmt) && FetchRows(stmt, result, -1, 0, kDBNoBinaryLimit, narrow);
  CString diagnostics = ok ? CString() : GetDiagnostics(odbc::HandleKind::Statement, stmt, narrow);
  odbc::FreeStatement(stmt);
  if (!ok) Throw(LoadResourceString(errorId) + diagnostics);
  return result;
}

void KeyNames(const DBResultSet& result, int column, std::vector<CString>& names) {
  for (int row = 0; row < result.GetRowCount(); ++row) {
    CString name = CleanName(result.GetValue(row, column));
    if (!name.IsEmpty()) names.push_back(name);
  }
}

}  // namespace

void DBTLODBC::ListPrimaryKeys(const CString& table, const CString& schema, std::vector<CString>& names) {
  names.clear();
  if (!IsConnected()) ConnectNative(CString());
  DBResultSet result = CatalogRows(m_hDbc, m_bNarrowDriver, IDS_ODBC_UNABLE_TO_GET_PRIMARY_KEYS, [&](odbc::Handle h) {
    return odbc::PrimaryKeys(h, schema.str(), table.str(), m_bNarrowDriver);
  });
  KeyNames(result, 3, names);
}

void DBTLODBC::ListSpecialColumns(const CString& table, const CString& schema, std::vector<CString>& names) {
  names.clear();
  if (!IsConnected()) ConnectNative(CString());
  DBResultSet result =
      CatalogRows(m_hDbc, m_bNarrowDriver, IDS_ODBC_UNABLE_TO_GET_SPECIAL_COLUMNS, [&](odbc::Handle h) {
        return odbc::SpecialColumns(h, schema.str(), table.str(), m_bNarrowDriver);
      });
  KeyNames(result, 1, names);
}

void DBTLODBC::ListForeignKeys(const CString& table, const CString& schema, std::vector<DBFKInfo>& keys) {
  keys.clear();
  if (!IsConnected()) ConnectNative(CString());
  DBResultSet result = CatalogRows(m_hDbc, m_bNarrowDriver, IDS_ODBC_UNABLE_TO_GET_FOREIGN_KEYS, [&](odbc::Handle h) {
    return odbc::ForeignKeys(h, schema.str(), table.str(), m_bNarrowDriver);
  });
  for (int row = 0; row < result.GetRowCount(); ++row) {
    const CString refSchema = CleanName(result.GetValue(row, 1));
    const CString refTable = CleanName(result.GetValue(row, 2));
    DBFKColumn pair(CleanName(result.GetValue(row, 7)), CleanName(result.GetValue(row, 3)));
    const CString name = CleanName(result.GetValue(row, 11));
    // One key is the rows of one constraint: the same name where the driver
    // names them, else the rows after a first column (KEY_SEQ 1). Two
    // references to the same table are two keys, not one.
    auto same = [&](const DBFKInfo& key) {
      if (key.refTable.CompareNoCase(refTable) != 0 || key.refSchema.CompareNoCase(refSchema) != 0) return false;
      if (!name.IsEmpty() || !key.name.IsEmpty()) return key.name == name;
      return &key == &keys.back() && Number(result.GetValue(row, 8)) > 1;
    };
    auto existing = std::find_if(keys.begin(), keys.end(), same);
    if (existing != keys.end()) {
      existing->dbfkcolumns.push_back(pair);
      continue;
    }
    DBFKInfo key;
    key.name = name;
    key.refTable = refTable;
    key.refSchema = refSchema;
    key.dbfkcolumns.push_back(pair);
    key.upd_rule = RuleOf(result.GetValue(row, 9));
    key.del_rule = RuleOf(result.GetValue(row, 10));
    keys.push_back(std::move(key));
  }
}

void ListOdbcDataSources(std::vector<CString>& names) {
  names.clear();
  InitOdbcEnvironment();
  for (const std::u16string& name : odbc::SystemDataSources()) names.push_back(CString(name));
}

std::vector<CString> ReadInstalledOdbcDrivers(unsigned capacity) {
  std::vector<CString> drivers;
  for (const std::u16string& name : odbc::InstalledDrivers(capacity)) drivers.push_back(CString(name));
  return drivers;
}

namespace {

bool IsLetterOrDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         (c > 0x7F && CString(c).MakeLower() != CString(c).MakeUpper());
}

}  // namespace

void ListOdbcDriversRaw(std::vector<CString>& names) { names = ReadInstalledOdbcDrivers(2000); }

void EnumOdbcDriversRaw(std::vector<CString>& names) { names = ReadInstalledOdbcDrivers(10000); }

bool IsOdbcDriverUsable(const CString& name, CString& foundName) {
  if (name.IsEmpty()) return false;
  CString wanted = name;
  wanted.MakeLower();
  for (const CString& driver : ReadInstalledOdbcDrivers(2000)) {
    CString lower = driver;
    lower.MakeLower();
    const int at = lower.Find(wanted);
    if (at < 0) continue;
    const int after = at + wanted.GetLength();
    if (after >= lower.GetLength() || !IsLetterOrDigit(lower[after])) {
      foundName = driver;
      return true;
    }
  }
  return false;
}
