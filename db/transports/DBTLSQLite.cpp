// SQLite files through the program's SQLite connection: every value comes
// back as text, blobs as upper-case hex.
#include "db/transports/DBTLSQLite.h"

#include <algorithm>
#include <optional>
#include <string>

#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "platform/NativePath.h"
#include "project/connections/ConnectionStrings.h"
#include "project/store/SqliteStatement.h"

namespace {

CString HexOf(std::string_view bytes) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return CString(std::move(hex));
}

// A path of the program (Z:\...) as the file system knows it; none for a
// drive or network path this system does not have.
std::optional<std::string> NativeDatabasePath(const CString& path) { return platform::ResolveNativePath(path); }

// A name between double quotes, a quote inside it doubled, so that it stays
// one identifier whatever it holds.
CString QuotedName(const CString& name) {
  CString quoted = name;
  quoted.Replace(u"\"", u"\"\"");
  return u"\"" + quoted + u"\"";
}

// What SQLite itself answers for a call on a connection that is not open.
[[noreturn]] void ThrowNotOpen() { throw DBException(FromUtf8String(sqlite3_errstr(SQLITE_MISUSE)), SQLITE_MISUSE); }

}  // namespace

DBTLSQLite::~DBTLSQLite() = default;  // the connection closes itself, failure or not

bool DBTLSQLite::IsConnected() { return m_db.IsOpen(); }

void DBTLSQLite::Close() {
  if (!m_db.TryClose()) throw DBException(m_db.Error(), m_db.ErrorCode());
}

void DBTLSQLite::Execute(const CString& sql) {
  if (!m_db.IsOpen()) ThrowNotOpen();
  if (!m_db.Exec(ToUtf8String(sql))) throw DBException(m_db.Error(), m_db.ErrorCode());
}

void DBTLSQLite::Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
                       bool /*blobsAsChars*/) {
  if (!m_db.IsOpen()) ThrowNotOpen();
  SqliteStatement statement(m_db, std::string_view(ToUtf8String(sql)));
  if (statement.PrepareResult() != SQLITE_OK) throw DBException(m_db.Error(), m_db.ErrorCode());
  // White space or a comment alone prepares to no statement: no columns, no rows.
  if (!statement.Ok()) return;

  const int columns = statement.ColumnCount();
  for (int i = 0; i < columns; ++i) {
    result.names.push_back(FromUtf8String(statement.ColumnName(i)));
    result.types.push_back(DeclaredTypeToAdoType(FromUtf8String(statement.ColumnDeclaredType(i))));
  }

  int stepped = 0;
  int rc = SQLITE_DONE;
  bool stoppedAtLimit = false;
  while (true) {
    if (maxRows >= 0 && stepped - skip >= maxRows) {
      stoppedAtLimit = true;
      break;
    }
    rc = statement.Step();
    if (rc != SQLITE_ROW) break;
    ++stepped;
    if (stepped <= skip) continue;
    DBRecord row;
    row.fields.reserve(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
      switch (statement.ColumnType(i)) {
        case SQLITE_NULL:
          row.Add(DBField::Null());
          break;
        case SQLITE_BLOB: {
          std::string_view bytes = statement.Blob(i);
          row.Add(DBField(HexOf(bytes.substr(0, std::min<size_t>(bytes.size(), maxBinaryBytes)))));
          break;
        }
        default:
          row.Add(DBField(statement.Text(i)));
          break;
      }
    }
    result.AddRow(std::move(row));
  }
  if (!stoppedAtLimit && rc != SQLITE_DONE) throw DBException(m_db.Error(), m_db.ErrorCode());
}

bool DBTLSQLite::Open(const CString& connectionString) {
  std::vector<CString> parts;
  // A string that splits but names no file cannot be opened either.
  if (!SplitConnectionString(connectionString, parts) || parts.size() < 2) return false;
  m_strDatabasePath = parts[1];
  return true;
}

bool DBTLSQLite::AcceptsConnectionString(const CString& connectionString) {
  return GetConnectionTypeKey(connectionString) == u"sqlite";
}

void DBTLSQLite::ConnectNative(const CString& connectionString) {
  Close();
  if (!connectionString.IsEmpty() && !Open(connectionString)) {
    throw DBException(LoadFormatString(IDS_DB_UNABLE_TO_PARSE_CONNECTION, MaskConnectionPassword(connectionString)),
                      kDBOwnErrorCode);
  }
  std::optional<std::string> native = NativeDatabasePath(m_strDatabasePath);
  // A file that has no place on this system cannot be opened, as SQLite says of one it cannot open.
  if (!native) throw DBException(FromUtf8String(sqlite3_errstr(SQLITE_CANTOPEN)), SQLITE_CANTOPEN);
  if (!m_db.Open(*native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) throw DBException(m_db.Error(), m_db.ErrorCode());
}

bool DBTLSQLite::CopyDatabaseToFile(const CString& path) {
  if (!m_db.IsOpen()) return false;
  std::optional<std::string> native = NativeDatabasePath(path);
  SqliteDatabase target;
  if (!native || !target.Open(*native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return false;
  return m_db.BackupTo(target);
}

std::vector<SQLiteColumnInfo> DBTLSQLite::GetTableColumns(const CString& table) {
  DBResultSet pragma;
  Query(u"PRAGMA table_info(" + QuotedName(table) + u")", pragma, -1, 0, kDBNoBinaryLimit, false);

  SqliteStatement statement(m_db, ToUtf8String(u"SELECT * FROM " + QuotedName(table) + u" WHERE 0 = 1"));
  if (!statement.Ok()) throw DBException(m_db.Error(), m_db.ErrorCode());

  const std::string tableUtf8 = ToUtf8String(table);
  const int columns = statement.ColumnCount();
  const bool pragmaMatches = pragma.GetRowCount() == columns;
  std::vector<SQLiteColumnInfo> infos;
  for (int i = 0; i < columns; ++i) {
    const std::string nameUtf8 = statement.ColumnName(i);
    SqliteDatabase::ColumnMetadata metadata;
    m_db.GetColumnMetadata(tableUtf8, nameUtf8, metadata);
    SQLiteColumnInfo info;
    info.name = FromUtf8String(nameUtf8);
    info.secondName = info.name;
    info.declaredType = FromUtf8String(metadata.declaredType);
    info.notNull = metadata.notNull;
    info.primaryKey = metadata.primaryKey;
    info.autoIncrement = metadata.autoIncrement;
    if (pragmaMatches) info.defaultValue = pragma.GetValue(i, 4);
    if (info.declaredType.IsEmpty() && i < pragma.GetRowCount()) info.declaredType = pragma.GetValue(i, 2);
    infos.push_back(std::move(info));
  }
  return infos;
}

int DBTLSQLite::DeclaredTypeToAdoType(const CString& declaredType) {
  CString type = declaredType;
  type.MakeUpper();
  auto contains = [&type](const char16_t* word) { return type.Find(word) >= 0; };
  if (contains(u"INT")) return adInteger;
  if (type == u"TEXT" || type == u"CLOB" || contains(u"CHAR")) return adVarWChar;
  if (type == u"FLOAT" || type == u"REAL" || contains(u"DOUBLE")) return adDouble;
  if (type == u"NUMERIC" || type == u"BOOLEAN" || contains(u"DECIMAL")) return adNumeric;
  if (contains(u"DATETIME")) return adDBTimeStamp;
  if (contains(u"DATE")) return adDate;
  if (contains(u"TIME")) return adDBTime;
  if (contains(u"BLOB")) return adLongVarBinary;
  return adVarWChar;
}
