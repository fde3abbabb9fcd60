// The driver manager's wide-character calls; SQLWCHAR is UTF-16 here, as
// the program's texts are.
#include "db/transports/OdbcApi.h"

#include "platform/LoadedLibraries.h"

#include <sql.h>
#include <sqlext.h>
#include <odbcinst.h>

#include <algorithm>
#include <cstring>
#include <mutex>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters must be UTF-16");

namespace odbc {
namespace {

// Bytes of the first read of a value; longer values are read on in pieces.
constexpr SQLLEN kFirstReadBytes = 2048;
// The largest piece asked for at once, whatever length a driver announces.
constexpr size_t kLargestPieceBytes = size_t{16} << 20;

std::vector<SQLWCHAR> Wide(const std::u16string& text) {
  std::vector<SQLWCHAR> wide(text.begin(), text.end());
  wide.push_back(0);
  return wide;
}

// `count` characters of a wide buffer, ending early at a zero character.
std::u16string FromWide(const SQLWCHAR* text, size_t count) {
  std::u16string out;
  for (size_t i = 0; i < count && text[i] != 0; ++i) out.push_back(static_cast<char16_t>(text[i]));
  return out;
}

bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Malformed bytes become U+FFFD each.
std::u16string FromUtf8(const std::string& bytes) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    unsigned char b = p[i];
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= n || (p[i + static_cast<size_t>(k)] & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (p[i + static_cast<size_t>(k)] & 0x3F);
    }
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// A zero-terminated UTF-8 copy for a narrow call.
struct Narrow {
  explicit Narrow(const std::u16string& text) : bytes(ToUtf8(text)) {}
  SQLCHAR* Text() { return reinterpret_cast<SQLCHAR*>(bytes.data()); }
  SQLCHAR* TextOrNull() { return bytes.empty() ? nullptr : Text(); }
  SQLSMALLINT Length() const { return bytes.empty() ? 0 : SQL_NTS; }
  std::string bytes;
};

SQLHENV g_environment = SQL_NULL_HENV;
std::once_flag g_environmentOnce;

// A schema argument of a catalogue call: null for none.
struct CatalogName {
  explicit CatalogName(const std::u16string& name) : wide(Wide(name)), empty(name.empty()) {}
  SQLWCHAR* Text() { return empty ? nullptr : wide.data(); }
  SQLSMALLINT Length() const { return empty ? 0 : SQL_NTS; }
  std::vector<SQLWCHAR> wide;
  bool empty;
};

}  // namespace

Handle Environment() {
  std::call_once(g_environmentOnce, [] {
    SQLHENV env = SQL_NULL_HENV;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    g_environment = env;
  });
  return g_environment;
}

Handle AllocConnection() {
  SQLHDBC dbc = SQL_NULL_HDBC;
  Handle env = Environment();
  if (!env || !Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) return nullptr;
  return dbc;
}

void FreeConnection(Handle dbc) {
  if (!dbc) return;
  SQLDisconnect(dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
}

Handle AllocStatement(Handle dbc) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!dbc || !Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) return nullptr;
  return stmt;
}

void FreeStatement(Handle stmt) {
  if (stmt) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

bool DriverConnect(Handle dbc, const std::u16string& text) {
  std::vector<SQLWCHAR> in = Wide(text);
  std::vector<SQLWCHAR> completed(1024, 0);
  SQLSMALLINT completedLength = 0;
  return Succeeded(SQLDriverConnectW(dbc, nullptr, in.data(), SQL_NTS, completed.data(), 1024, &completedLength,
                                     SQL_DRIVER_NOPROMPT));
}

bool IsNarrowDriver(Handle dbc) {
  // The driver's file name, then the library of that name the driver
  // manager loaded, then whether that library has a wide call.
  SQLWCHAR name[512] = {};
  SQLSMALLINT length = 0;
  if (!Succeeded(SQLGetInfoW(dbc, SQL_DRIVER_NAME, name, sizeof(name), &length))) return false;
  std::optional<bool> wide = platform::LoadedLibraryExports(ToUtf8(FromWide(name, 511)), "SQLExecDirectW");
  return wide.has_value() && !*wide;
}

std::vector<Diagnostic> Diagnostics(HandleKind kind, Handle handle, bool narrow) {
  std::vector<Diagnostic> records;
  if (!handle) return records;
  const SQLSMALLINT type = kind == HandleKind::Connection ? SQL_HANDLE_DBC : SQL_HANDLE_STMT;
  for (SQLSMALLINT record = 1; narrow; ++record) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[2048] = {};
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRec(type, handle, record, state, &native, message, sizeof(message), &length);
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE || rc == SQL_NO_DATA) return records;
    records.push_back({FromUtf8(reinterpret_cast<const char*>(state)), static_cast<long>(native),
                       FromUtf8(reinterpret_cast<const char*>(message)).substr(0, 511)});
  }
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[512] = {};
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, message, 512, &length);
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE || rc == SQL_NO_DATA) break;
    records.push_back({FromWide(state, 5), static_cast<long>(native), FromWide(message, 511)});
  }
  return records;
}

bool ExecDirect(Handle stmt, const std::u16string& sql, bool narrow) {
  if (narrow) return Succeeded(SQLExecDirect(stmt, Narrow(sql).Text(), SQL_NTS));
  std::vector<SQLWCHAR> text = Wide(sql);
  return Succeeded(SQLExecDirectW(stmt, text.data(), SQL_NTS));
}

bool Tables(Handle stmt, bool narrow) {
  if (narrow) return Succeeded(SQLTables(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0));
  return Succeeded(SQLTablesW(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0));
}

bool Columns(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow) {
  if (narrow) {
    Narrow s(schema), t(table);
    return Succeeded(SQLColumns(stmt, nullptr, 0, s.TextOrNull(), s.Length(), t.Text(), SQL_NTS, nullptr, 0));
  }
  CatalogName schemaName(schema);
  std::vector<SQLWCHAR> tableName = Wide(table);
  return Succeeded(
      SQLColumnsW(stmt, nullptr, 0, schemaName.Text(), schemaName.Length(), tableName.data(), SQL_NTS, nullptr, 0));
}

bool PrimaryKeys(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow) {
  if (narrow) {
    Narrow s(schema), t(table);
    return Succeeded(SQLPrimaryKeys(stmt, nullptr, 0, s.TextOrNull(), s.Length(), t.Text(), SQL_NTS));
  }
  CatalogName schemaName(schema);
  std::vector<SQLWCHAR> tableName = Wide(table);
  return Succeeded(
      SQLPrimaryKeysW(stmt, nullptr, 0, schemaName.Text(), schemaName.Length(), tableName.data(), SQL_NTS));
}

bool SpecialColumns(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow) {
  if (narrow) {
    Narrow s(schema), t(table);
    return Succeeded(SQLSpecialColumns(stmt, SQL_BEST_ROWID, nullptr, 0, s.TextOrNull(), s.Length(), t.Text(), SQL_NTS,
                                       SQL_SCOPE_CURROW, SQL_NULLABLE));
  }
  CatalogName schemaName(schema);
  std::vector<SQLWCHAR> tableName = Wide(table);
  return Succeeded(SQLSpecialColumnsW(stmt, SQL_BEST_ROWID, nullptr, 0, schemaName.Text(), schemaName.Length(),
                                      tableName.data(), SQL_NTS, SQL_SCOPE_CURROW, SQL_NULLABLE));
}

bool ForeignKeys(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow) {
  if (narrow) {
    Narrow s(schema), t(table);
    return Succeeded(SQLForeignKeys(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, s.TextOrNull(), s.Length(),
                                    t.Text(), SQL_NTS));
  }
  CatalogName schemaName(schema);
  std::vector<SQLWCHAR> tableName = Wide(table);
  return Succeeded(SQLForeignKeysW(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, schemaName.Text(),
                                   schemaName.Length(), tableName.data(), SQL_NTS));
}

bool DescribeColumns(Handle stmt, std::vector<ColumnDescription>& columns, bool narrow) {
  SQLSMALLINT count = 0;
  if (!Succeeded(SQLNumResultCols(stmt, &count))) return false;
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT dataType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    std::u16string columnName;
    SQLRETURN rc;
    if (narrow) {
      SQLCHAR name[1024] = {};
      rc = SQLDescribeCol(stmt, i, name, sizeof(name), &nameLength, &dataType, &size, &digits, &nullable);
      columnName = FromUtf8(reinterpret_cast<const char*>(name));
    } else {
      SQLWCHAR name[256] = {};
      rc = SQLDescribeColW(stmt, i, name, 256, &nameLength, &dataType, &size, &digits, &nullable);
      columnName = FromWide(name, static_cast<size_t>(std::clamp<SQLSMALLINT>(nameLength, 0, 255)));
    }
    if (!Succeeded(rc)) return false;
    columns.push_back({std::move(columnName), dataType, static_cast<int>(std::min<SQLULEN>(size, 0x7FFFFFFF)), digits});
  }
  return true;
}

FetchResult Fetch(Handle stmt) {
  SQLRETURN rc = SQLFetch(stmt);
  if (rc == SQL_NO_DATA) return FetchResult::End;
  return Succeeded(rc) ? FetchResult::Row : FetchResult::Failed;
}

namespace {

// The narrow form of GetText: UTF-8 pieces joined before they are decoded,
// so that a character cut between two pieces comes back whole.
bool GetUtf8Text(Handle stmt, int column, std::optional<std::u16string>& value) {
  std::string bytes;
  std::vector<char> buffer(static_cast<size_t>(kFirstReadBytes));
  for (bool first = true;; first = false) {
    const SQLLEN size = static_cast<SQLLEN>(buffer.size());
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(stmt, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buffer.data(), size, &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!Succeeded(rc)) return false;
    if (first && indicator == SQL_NULL_DATA) {
      value.reset();
      return true;
    }
    size_t got = 0;
    if (indicator != SQL_NO_TOTAL && indicator >= 0 && indicator < size) {
      got = static_cast<size_t>(indicator);
    } else {
      got = strnlen(buffer.data(), buffer.size() - 1);
    }
    bytes.append(buffer.data(), got);
    const bool cut = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator >= size);
    if (!cut) break;
    if (indicator != SQL_NO_TOTAL) {
      buffer.resize(std::clamp(static_cast<size_t>(indicator) - got + 1, buffer.size(), kLargestPieceBytes));
    }
  }
  value = FromUtf8(bytes);
  return true;
}

}  // namespace

bool GetText(Handle stmt, int column, std::optional<std::u16string>& value, bool narrow) {
  if (narrow) return GetUtf8Text(stmt, column, value);
  // Read in pieces until the driver says it is done, whatever length it
  // announced: some drivers announce none, or count in other units.
  std::u16string text;
  std::vector<SQLWCHAR> buffer(static_cast<size_t>(kFirstReadBytes) / sizeof(SQLWCHAR));
  for (bool first = true;; first = false) {
    const SQLLEN bufferBytes = static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR));
    SQLLEN indicator = 0;
    SQLRETURN rc =
        SQLGetData(stmt, static_cast<SQLUSMALLINT>(column), SQL_C_WCHAR, buffer.data(), bufferBytes, &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!Succeeded(rc)) return false;
    if (first && indicator == SQL_NULL_DATA) {
      value.reset();
      return true;
    }
    const size_t room = buffer.size() - 1;
    size_t chars = room;
    if (indicator != SQL_NO_TOTAL && indicator >= 0 && indicator < bufferBytes) {
      chars = static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
    } else {
      // Cut: the driver fills the buffer but may stop short of it (not to
      // split a character), so the piece ends at its terminator.
      chars = static_cast<size_t>(
          std::find(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(room), SQLWCHAR(0)) - buffer.begin());
    }
    for (size_t i = 0; i < chars; ++i) text.push_back(static_cast<char16_t>(buffer[i]));
    const bool cut = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator >= bufferBytes);
    if (!cut) break;
    // The rest in one piece when its length is known.
    if (indicator != SQL_NO_TOTAL) {
      const size_t rest = static_cast<size_t>(indicator) / sizeof(SQLWCHAR) - chars + 2;
      buffer.resize(std::clamp(rest, buffer.size(), kLargestPieceBytes / sizeof(SQLWCHAR)));
    }
  }
  value = std::move(text);
  return true;
}

bool GetBytes(Handle stmt, int column, size_t limit, std::optional<std::string>& value) {
  std::string bytes;
  std::vector<unsigned char> buffer(static_cast<size_t>(kFirstReadBytes));
  for (bool first = true;; first = false) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(stmt, static_cast<SQLUSMALLINT>(column), SQL_C_BINARY, buffer.data(),
                              static_cast<SQLLEN>(buffer.size()), &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!Succeeded(rc)) return false;
    if (first && indicator == SQL_NULL_DATA) {
      value.reset();
      return true;
    }
    const SQLLEN size = static_cast<SQLLEN>(buffer.size());
    const bool more = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > size);
    const size_t got = more ? buffer.size() : static_cast<size_t>(std::clamp<SQLLEN>(indicator, 0, size));
    bytes.append(reinterpret_cast<const char*>(buffer.data()), got);
    // What lies beyond the limit is never shown: no need to read it.
    if (!more || bytes.size() >= limit) break;
  }
  if (bytes.size() > limit) bytes.resize(limit);
  value = std::move(bytes);
  return true;
}

std::vector<std::u16string> SystemDataSources() {
  std::vector<std::u16string> names;
  Handle env = Environment();
  if (!env) return names;
  std::vector<SQLWCHAR> name(10240);
  std::vector<SQLWCHAR> description(10240);
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST_SYSTEM;; direction = SQL_FETCH_NEXT) {
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLRETURN rc = SQLDataSourcesW(env, direction, name.data(), 10240, &nameLength, description.data(), 10240,
                                   &descriptionLength);
    if (!Succeeded(rc)) break;
    names.push_back(FromWide(name.data(), name.size()));
  }
  return names;
}

std::vector<std::u16string> InstalledDrivers(unsigned capacity) {
  std::vector<std::u16string> drivers;
  if (capacity < 2) return drivers;
  capacity = std::min(capacity, 0xFFFFu);
  std::vector<SQLWCHAR> buffer(capacity, 0);
  WORD used = 0;
  if (!SQLGetInstalledDriversW(buffer.data(), static_cast<WORD>(capacity), &used)) return drivers;
  buffer.back() = 0;
  // Names each ended by a zero; the list ends at an empty name.
  for (size_t i = 0; i < buffer.size() && buffer[i] != 0;) {
    std::u16string name = FromWide(&buffer[i], buffer.size() - i);
    i += name.size() + 1;
    drivers.push_back(std::move(name));
  }
  return drivers;
}

}  // namespace odbc
