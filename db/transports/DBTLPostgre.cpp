// PostgreSQL through libpq: UTF-8 both ways, bytea as upper-case hex.
#include "db/transports/DBTLPostgre.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/resources/StringIds.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TextFormat.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionStrings.h"

namespace {

struct ResultRelease {
  void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultRelease>;

bool Succeeded(const PGresult* result, bool rowsWanted) {
  if (!result) return false;
  const ExecStatusType status = PQresultStatus(result);
  if (rowsWanted) return status == PGRES_TUPLES_OK;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_NONFATAL_ERROR;
}

[[noreturn]] void ThrowStatementError(const CString& error, const CString& sql) {
  throw DBException(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, error, sql), kDBOwnErrorCode);
}

int OctalDigit(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

}  // namespace

DBTLPostgre::~DBTLPostgre() {
  if (m_pConnection) PQfinish(m_pConnection);
}

bool DBTLPostgre::IsConnected() { return m_bDirectConnection ? m_pConnection != nullptr : m_bBridgeConnected; }

void DBTLPostgre::Close() {
  if (m_pConnection) PQfinish(m_pConnection);
  m_pConnection = nullptr;
}

CString DBTLPostgre::QuoteConninfoValue(const CString& value) {
  CString quoted = value;
  quoted.Replace(u"\\", u"\\\\");
  quoted.Replace(u"'", u"\\'");
  return quoted;
}

bool DBTLPostgre::Open(const CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.size() <= 7 || parts[0] != u"postgre") return false;
  m_bDirectConnection = ReadLeadingInt(parts[7].view()) != 0;
  CString text = u"host='" + QuoteConninfoValue(parts[1]) + u"' user='" + QuoteConninfoValue(parts[2]) +
                 u"' password='" + QuoteConninfoValue(parts[3]) + u"'";
  if (!parts[5].IsEmpty()) text += u" dbname='" + QuoteConninfoValue(parts[5]) + u"'";
  text += u" " + parts[4];
  // Quoted as well, so that a port part cannot add parameters of its own.
  if (parts.size() > 8 && !parts[8].IsEmpty()) text += u" port='" + QuoteConninfoValue(parts[8]) + u"'";
  m_strConninfo = text;
  if (!m_bDirectConnection) SetBridgeScriptUrl(parts[6]);
  return true;
}

bool DBTLPostgre::AcceptsConnectionString(const CString& connectionString) {
  return GetConnectionTypeKey(connectionString) == u"postgre";
}

void DBTLPostgre::ConnectNative(const CString& connectionString) {
  if (ConnectThroughBridge(connectionString)) return;
  PGconn* connection = PQconnectdb(ToUtf8String(m_strConninfo).c_str());
  if (!connection || PQstatus(connection) != CONNECTION_OK) {
    const CString error = connection ? FromUtf8String(PQerrorMessage(connection)) : CString(u"out of memory");
    PQfinish(connection);
    throw DBException(LoadFormatString(IDS_DB_ERROR_CONNECTING, error), kDBOwnErrorCode);
  }
  ResultPtr(PQexec(connection, "SET client_encoding TO 'UTF8'"));
  m_pConnection = connection;
}

PGresult* DBTLPostgre::Run(const CString& sql, bool rowsWanted) {
  bool fresh = false;
  if (!IsConnected()) {
    ConnectNative(CString());
    fresh = true;
  }
  const std::string text = ToUtf8String(sql);
  ResultPtr result(PQexec(m_pConnection, text.c_str()));
  // Only a dropped session is worth a second try: any other failure is the
  // statement's own and would only repeat.
  if (!Succeeded(result.get(), rowsWanted) && !fresh && PQstatus(m_pConnection) == CONNECTION_BAD) {
    result.reset();
    ConnectNative(CString());
    result.reset(PQexec(m_pConnection, text.c_str()));
  }
  return result.release();
}

void DBTLPostgre::Execute(const CString& sql) {
  if (!m_bDirectConnection) {
    DBTLWithPHP::Execute(sql);
    return;
  }
  ResultPtr result(Run(sql, false));
  if (Succeeded(result.get(), false)) return;
  ThrowStatementError(FromUtf8String(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(m_pConnection)),
                      sql);
}

void DBTLPostgre::Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
                        bool blobsAsChars) {
  result.Clear();
  if (!m_bDirectConnection) {
    DBTLWithPHP::Query(sql, result, maxRows, skip, maxBinaryBytes, blobsAsChars);
    return;
  }
  ResultPtr rows(Run(sql, true));
  if (!Succeeded(rows.get(), true)) {
    CString error;
    if (!rows) {
      error = FromUtf8String(PQerrorMessage(m_pConnection));
    } else if (PQresultStatus(rows.get()) == PGRES_COMMAND_OK) {
      error = LoadResourceString(IDS_DB_QUERY_RETURNS_NO_DATA);
    } else {
      error = FromUtf8String(PQresultErrorMessage(rows.get()));
    }
    ThrowStatementError(error, sql);
  }

  const int columns = PQnfields(rows.get());
  for (int i = 0; i < columns; ++i) {
    result.names.push_back(FromUtf8String(PQfname(rows.get(), i)));
    result.types.push_back(OidToAdoType(PQftype(rows.get(), i)));
  }
  // Paging and the binary limit are applied here as on every transport:
  // callers page in SQL where they can, but fall back on these when the
  // server refuses their rewrite.
  const int count = PQntuples(rows.get());
  const int first = std::max(skip, 0);
  const int last = maxRows < 0 ? count : static_cast<int>(std::min<long long>(count, 1LL * first + maxRows));
  const long long maxHexDigits = 2LL * maxBinaryBytes;
  for (int r = first; r < last; ++r) {
    DBRecord record;
    record.fields.reserve(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
      if (PQgetisnull(rows.get(), r, i)) {
        record.Add(DBField::Null());
        continue;
      }
      const char* value = PQgetvalue(rows.get(), r, i);
      const int length = PQgetlength(rows.get(), r, i);
      if (result.types[static_cast<size_t>(i)] == adBinary) {
        CString hex = ByteaToHex(value, length);
        if (hex.GetLength() > maxHexDigits) hex = hex.Left(static_cast<int>(maxHexDigits));
        record.Add(DBField(hex));
      } else {
        record.Add(DBField(FromUtf8String(std::string_view(value, static_cast<size_t>(length)))));
      }
    }
    result.AddRow(std::move(record));
  }
}

CString DBTLPostgre::ByteaToHex(const char* text, int length) {
  if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
    return FromUtf8String(std::string_view(text + 2, static_cast<size_t>(length - 2)));
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (text[i] == '\\' && i + 1 < length && text[i + 1] == '\\') {
      byte = 0x5C;
      i += 1;
    } else if (text[i] == '\\' && i + 3 < length && OctalDigit(text[i + 1]) >= 0 && OctalDigit(text[i + 2]) >= 0 &&
               OctalDigit(text[i + 3]) >= 0) {
      byte = static_cast<unsigned char>(OctalDigit(text[i + 1]) * 64 + OctalDigit(text[i + 2]) * 8 +
                                        OctalDigit(text[i + 3]));
      i += 3;
    }
    bytes.push_back(static_cast<char>(byte));
  }
  CString hex;
  BytesToHex(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), hex);
  return hex;
}

int DBTLPostgre::OidToAdoType(unsigned int oid) {
  switch (oid) {
    case 16: return adBoolean;
    case 17: return adBinary;
    case 18: return adChar;
    case 20:
    case 21:
    case 23: return adInteger;
    case 25: return adLongVarChar;
    case 700:
    case 701: return adDouble;
    case 702:
    case 1114:
    case 1184: return adDBTimeStamp;
    case 790:
    case 1700: return adDecimal;
    case 1043: return adVarChar;
    case 1082: return adDate;
    case 1083:
    case 1266: return adDBTime;
    default: return adUserDefined;
  }
}

int DBTLPostgre::MapColumnType(const CString& typeName) {
  static const struct {
    const char16_t* name;
    int type;
  } kTypes[] = {
      {u"smallint", adSmallInt},   {u"int2", adSmallInt},          {u"integer", adInteger},
      {u"serial", adInteger},      {u"int4", adInteger},           {u"real", adDouble},
      {u"float8", adDouble},       {u"float4", adDouble},          {u"double precision", adDouble},
      {u"boolean", adBoolean},     {u"decimal", adDecimal},        {u"numeric", adDecimal},
      {u"bigint", adBigInt},       {u"bigserial", adBigInt},       {u"int8", adBigInt},
      {u"bit", adBinary},          {u"bytea", adBinary},           {u"tchar", adChar},
      {u"varchar", adVarChar},     {u"character varying", adVarChar}, {u"date", adDate},
      {u"abstime", adDBTimeStamp}, {u"timestamp", adDBTimeStamp},  {u"timestamptz", adDBTimeStamp},
      {u"time", adDBTime},         {u"timetz", adDBTime},          {u"text", adLongVarChar},
  };
  CString lower = typeName;
  lower.MakeLower();
  for (const auto& entry : kTypes) {
    if (lower == entry.name) return entry.type;
  }
  return adUserDefined;
}

CString DBTLPostgre::GetUrlParameters() { return m_strScriptUrl + u"?connstr=" + EncodeBridgeValue(m_strConninfo); }
