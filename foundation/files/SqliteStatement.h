// A prepared SQLite statement that finalizes itself, with text bound and read
// as UTF-8, and the whole-database copy through SQLite's backup.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/CString.h"

class SqliteStatement {
 public:
  // Not Ok() when the text does not prepare.
  SqliteStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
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

// Copies every page of `from` into `to` in one step, so that a writer
// elsewhere cannot make the copy start over; SQLITE_DONE on success.
inline int SqliteBackupAll(sqlite3* from, sqlite3* to) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_errcode(to);
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  return rc;
}
