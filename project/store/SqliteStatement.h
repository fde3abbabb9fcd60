// A prepared SQLite statement on a SqliteDatabase that finalizes itself, with
// text bound and read as UTF-8.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/CString.h"
#include "project/store/SqliteDatabase.h"

class SqliteStatement {
 public:
  // Not Ok() when the text does not prepare (or the database is not open);
  // the database's Error() then says why.
  SqliteStatement(const SqliteDatabase& db, const char* sql) : SqliteStatement(db, std::string_view(sql)) {}
  // Only the first statement of the text is prepared.
  SqliteStatement(const SqliteDatabase& db, std::string_view sql) {
    m_rc = db.m_db ? sqlite3_prepare_v2(db.m_db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr)
                   : SQLITE_MISUSE;
    if (m_rc != SQLITE_OK) {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
    }
  }
  ~SqliteStatement() { sqlite3_finalize(m_stmt); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Ok() const { return m_stmt != nullptr; }
  // SQLITE_OK when the text prepared, even when it held no statement at all
  // (white space or a comment alone), which leaves Ok() false.
  int PrepareResult() const { return m_rc; }
  void Bind(int index, std::string_view utf8) {
    sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, const std::string& utf8) { Bind(index, std::string_view(utf8)); }
  void Bind(int index, const CString& text) { Bind(index, std::string_view(ToUtf8String(text))); }
  void Bind(int index, long long value) { sqlite3_bind_int64(m_stmt, index, value); }
  // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
  int Step() { return sqlite3_step(m_stmt); }
  std::string Utf8(int column) const {
    const unsigned char* p = sqlite3_column_text(m_stmt, column);
    int n = sqlite3_column_bytes(m_stmt, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
  }
  CString Text(int column) const { return FromUtf8String(Utf8(column)); }
  long long Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

  int ColumnCount() const { return sqlite3_column_count(m_stmt); }
  std::string ColumnName(int column) const {
    const char* name = sqlite3_column_name(m_stmt, column);
    return name ? name : "";
  }
  // The type the column was declared with; empty for an expression.
  std::string ColumnDeclaredType(int column) const {
    const char* type = sqlite3_column_decltype(m_stmt, column);
    return type ? type : "";
  }
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int ColumnType(int column) const { return sqlite3_column_type(m_stmt, column); }
  std::string_view Blob(int column) const {
    const void* p = sqlite3_column_blob(m_stmt, column);
    int n = sqlite3_column_bytes(m_stmt, column);
    return p ? std::string_view(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string_view();
  }

 private:
  sqlite3_stmt* m_stmt = nullptr;
  int m_rc = SQLITE_OK;
};
