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
  SqliteStatement(const SqliteDatabase& db, const char* sql) {
    if (sqlite3_prepare_v2(db.m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
    }
  }
  ~SqliteStatement() { sqlite3_finalize(m_stmt); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Ok() const { return m_stmt != nullptr; }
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

 private:
  sqlite3_stmt* m_stmt = nullptr;
};
