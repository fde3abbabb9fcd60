// MariaDB/MySQL through the client library: text in utf8mb4 both ways, binary
// values as upper-case hex.
#include "db/transports/DBTLMySQL.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <algorithm>
#include <string>

#include "foundation/resources/StringIds.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TextFormat.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionStrings.h"

namespace {

constexpr int kDefaultPort = 3306;
// The number of the "binary" character set.
constexpr unsigned int kBinaryCharset = 63;

// Errors that say the session is gone, so a fresh one may succeed. Any other
// error is the statement's own, and running it again would only repeat it.
bool IsLostSession(unsigned int error) {
  return error == CR_SERVER_GONE_ERROR || error == CR_SERVER_LOST || error == CR_SERVER_LOST_EXTENDED ||
         error == ER_CONNECTION_KILLED;
}

CString ErrorText(MYSQL* connection) { return FromUtf8String(mysql_error(connection)); }

int ErrorCode(MYSQL* connection) {
  const unsigned int code = mysql_errno(connection);
  return code == 0 ? kDBOwnErrorCode : static_cast<int>(code);
}

bool IsBinaryAdo(int type) { return type == adBinary || type == adVarBinary || type == adLongVarBinary; }

}  // namespace

DBTLMySQL::~DBTLMySQL() {
  if (m_pConnection) mysql_close(m_pConnection);
}

bool DBTLMySQL::IsConnected() { return m_bDirectConnection ? m_pConnection != nullptr : m_bBridgeConnected; }

void DBTLMySQL::Close() {
  if (!m_bDirectConnection) {
    m_bBridgeConnected = false;
    return;
  }
  if (m_pConnection) mysql_close(m_pConnection);
  m_pConnection = nullptr;
}

bool DBTLMySQL::Open(const CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.size() != 8 || parts[0] != u"mysql") return false;
  m_strHost = parts[1];
  m_strUser = parts[2];
  m_strPassword = parts[3];
  m_nPort = ReadLeadingInt(parts[4].view());
  m_strDatabase = parts[5];
  m_bDirectConnection = ReadLeadingInt(parts[7].view()) != 0;
  if (!m_bDirectConnection) SetBridgeScriptUrl(parts[6]);
  return true;
}

bool DBTLMySQL::AcceptsConnectionString(const CString& connectionString) {
  return GetConnectionTypeKey(connectionString) == u"mysql";
}

void DBTLMySQL::ConnectNative(const CString& connectionString) {
  if (ConnectThroughBridge(connectionString)) return;

  MYSQL* connection = mysql_init(nullptr);
  if (!connection) throw DBException(LoadResourceString(IDS_DB_MYSQL_INIT_FAILED), kDBOwnErrorCode);
  if (m_nPort == 0) m_nPort = kDefaultPort;
  // utf8mb4 from the handshake on: the three-byte "utf8" loses every
  // character outside the Basic Multilingual Plane.
  mysql_optionsv(connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  const std::string host = ToUtf8String(m_strHost);
  const std::string user = ToUtf8String(m_strUser);
  const std::string password = ToUtf8String(m_strPassword);
  if (!mysql_real_connect(connection, host.c_str(), user.c_str(), password.c_str(), nullptr,
                          static_cast<unsigned int>(m_nPort), nullptr, 0)) {
    const CString error = ErrorText(connection);
    const int code = ErrorCode(connection);
    mysql_close(connection);
    throw DBException(LoadFormatString(IDS_DB_ERROR_CONNECTING, error), code);
  }
  mysql_query(connection, "SET NAMES utf8mb4");
  if (!m_strDatabase.IsEmpty() && mysql_select_db(connection, ToUtf8String(m_strDatabase).c_str()) != 0) {
    const CString error = ErrorText(connection);
    const int code = ErrorCode(connection);
    mysql_close(connection);
    throw DBException(LoadFormatString(IDS_DB_ERROR_OPENING_DATABASE, m_strDatabase, error), code);
  }
  m_pConnection = connection;
}

void DBTLMySQL::RunStatement(const CString& sql) {
  bool fresh = false;
  if (!IsConnected()) {
    ConnectNative(CString());
    fresh = true;
  }
  const std::string text = ToUtf8String(sql);
  if (mysql_real_query(m_pConnection, text.data(), text.size()) == 0) return;
  if (!fresh && IsLostSession(mysql_errno(m_pConnection))) {
    ConnectNative(CString());
    if (mysql_real_query(m_pConnection, text.data(), text.size()) == 0) return;
  }
  throw DBException(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, ErrorText(m_pConnection), sql),
                    ErrorCode(m_pConnection));
}

void DBTLMySQL::Execute(const CString& sql) {
  if (!m_bDirectConnection) {
    DBTLWithPHP::Execute(sql);
    return;
  }
  RunStatement(sql);
  // The rows of a statement that returns some are read and dropped, or the
  // connection would refuse the next statement.
  if (MYSQL_RES* rows = mysql_store_result(m_pConnection)) mysql_free_result(rows);
}

void DBTLMySQL::Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
                      bool blobsAsChars) {
  if (!m_bDirectConnection) {
    DBTLWithPHP::Query(sql, result, maxRows, skip, maxBinaryBytes, blobsAsChars);
    return;
  }
  RunStatement(sql);
  MYSQL_RES* rows = mysql_store_result(m_pConnection);
  if (!rows) {
    // A statement that returns no rows is no error; a failed read of rows is.
    if (mysql_field_count(m_pConnection) == 0) return;
    throw DBException(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, ErrorText(m_pConnection), sql),
                      ErrorCode(m_pConnection));
  }

  const unsigned int columns = mysql_num_fields(rows);
  std::vector<int> types;
  for (unsigned int i = 0; i < columns; ++i) {
    const MYSQL_FIELD* field = mysql_fetch_field_direct(rows, i);
    result.names.push_back(FromUtf8String(std::string_view(field->name, field->name_length)));
    types.push_back(FieldToAdoType(*field));
    result.types.push_back(types.back());
  }

  int seen = 0;
  int kept = 0;
  while (MYSQL_ROW row = mysql_fetch_row(rows)) {
    if (maxRows >= 0 && kept >= maxRows) break;
    if (++seen <= skip) continue;
    const unsigned long* lengths = mysql_fetch_lengths(rows);
    DBRecord record;
    record.fields.reserve(columns);
    for (unsigned int i = 0; i < columns; ++i) {
      if (!row[i]) {
        record.Add(DBField::Null());
      } else if (IsBinaryAdo(types[i]) && lengths[i] != 0 && !blobsAsChars) {
        CString hex;
        BytesToHex(reinterpret_cast<const BYTE*>(row[i]), std::min<size_t>(lengths[i], maxBinaryBytes), hex);
        record.Add(DBField(hex));
      } else {
        // By length: a value may hold a zero byte.
        record.Add(DBField(FromUtf8String(std::string_view(row[i], lengths[i]))));
      }
    }
    result.AddRow(std::move(record));
    ++kept;
  }
  mysql_free_result(rows);
}

int DBTLMySQL::FieldToAdoType(const MYSQL_FIELD& field) {
  // Bytes are the columns of the "binary" character set: the binary flag
  // alone is set on text with a _bin collation too, and a BINARY or
  // VARBINARY column read as UTF-8 text would lose its bytes.
  const bool bytes = (field.flags & BINARY_FLAG) && field.charsetnr == kBinaryCharset;
  switch (field.type) {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
      return adDecimal;
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
      return adSmallInt;
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
      return adInteger;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
      return adDouble;
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_NEWDATE:
      return adDBTimeStamp;
    case MYSQL_TYPE_DATE:
      return adDate;
    case MYSQL_TYPE_TIME:
      return adDBTime;
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
      return adChar;
    case MYSQL_TYPE_STRING:
      return bytes ? adBinary : adChar;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
      return bytes ? adBinary : adLongVarChar;
    case MYSQL_TYPE_VAR_STRING:
      return bytes ? adBinary : adVarChar;
    default:
      return adUserDefined;
  }
}

int DBTLMySQL::MapColumnType(const CString& typeName) {
  static const struct {
    const char16_t* name;
    int type;
  } kTypes[] = {
      {u"TCHAR", adChar},         {u"string", adVarChar},   {u"varchar", adVarChar},
      {u"blob", adBinary},        {u"decimal", adDecimal},  {u"real", adDouble},
      {u"float", adDouble},       {u"double", adDouble},    {u"text", adLongVarChar},
      {u"tiny", adSmallInt},      {u"short", adSmallInt},   {u"int", adInteger},
      {u"int24", adInteger},      {u"date", adDate},        {u"datetime", adDBTimeStamp},
      {u"timestamp", adDBTimeStamp}, {u"time", adDBTime},
  };
  for (const auto& entry : kTypes) {
    if (typeName == entry.name) return entry.type;
  }
  return adUserDefined;
}

CString DBTLMySQL::GetUrlParameters() {
  CString url = m_strScriptUrl + u"?login=" + EncodeBridgeValue(m_strUser) + u"&pwd=" +
                EncodeBridgeValue(m_strPassword) + u"&host=" + EncodeBridgeValue(m_strHost);
  if (m_nPort != 0 && m_nPort != kDefaultPort) url += FormatString(u"&port=%d", m_nPort);
  if (!m_strDatabase.IsEmpty()) url += u"&db=" + EncodeBridgeValue(m_strDatabase);
  return url;
}
