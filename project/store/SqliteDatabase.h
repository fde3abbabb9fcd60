// One connection to an SQLite file: every store of the program opens, runs
// plain SQL, writes in transactions and copies whole databases through it,
// so that the handle is closed and a failure is worded the same way
// everywhere.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/CString.h"

class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase() { Close(); }
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens the file at a native path with sqlite3_open_v2's flags
  // (SQLITE_OPEN_READONLY, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, ...),
  // closing the connection held before. False when it cannot be opened;
  // Error() then says why.
  bool Open(const std::string& nativePath, int flags);
  void Close();
  // Closes and answers true, or answers false and keeps the connection when
  // SQLite refuses (a statement still open on it); Error() then says why.
  bool TryClose();
  bool IsOpen() const { return m_db != nullptr; }

  // SQLite's words for the last failure on this connection, or for the
  // failed Open when there is none.
  std::string ErrorUtf8() const;
  CString Error() const { return FromUtf8String(ErrorUtf8()); }
  // SQLite's result code of that failure (SQLITE_CANTOPEN, SQLITE_ERROR, ...).
  int ErrorCode() const;

  // Runs one or more statements that return nothing; false on the first
  // that fails, with Error() saying why.
  bool Exec(const char* sql);
  bool Exec(const std::string& sql) { return Exec(sql.c_str()); }
  // How long a statement waits for a lock another connection holds.
  void SetBusyTimeout(int milliseconds);
  long long LastInsertRowId() const;

  // What SQLite's schema says of one column of a table of the main database:
  // its declared type and its NOT NULL, primary-key and autoincrement flags.
  // False, the outputs left alone, when it knows no such column (a view's
  // columns, an expression).
  struct ColumnMetadata {
    std::string declaredType;
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false;
  };
  bool GetColumnMetadata(const std::string& table, const std::string& column, ColumnMetadata& out) const;

  // Copies every page of this database over `target` in one step, so that a
  // writer elsewhere cannot make the copy start over. False when the copy
  // fails; target.Error() then says why.
  bool BackupTo(SqliteDatabase& target);

 private:
  friend class SqliteStatement;

  sqlite3* m_db = nullptr;
  // Kept because a connection that failed to open is closed at once.
  std::string m_strOpenError;
  int m_nOpenError = SQLITE_OK;
};

// A transaction for the length of a scope: begun when made, rolled back when
// the scope ends without Commit(), so that an early return or a failed step
// leaves the database as it was.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db) : m_db(db), m_bActive(db.Exec("BEGIN")) {}
  ~SqliteTransaction() {
    if (m_bActive) m_db.Exec("ROLLBACK");
  }
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  // False when BEGIN failed: nothing is to be written then.
  bool Began() const { return m_bActive || m_bCommitted; }
  // False when the commit fails (another connection still reading, disk
  // full); the transaction then still rolls back with the scope.
  bool Commit();

 private:
  SqliteDatabase& m_db;
  bool m_bActive;
  bool m_bCommitted = false;
};
