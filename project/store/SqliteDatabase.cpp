// The SQLite connection every store of the program goes through.
#include "project/store/SqliteDatabase.h"

namespace {

// sqlite3_open_v2 gives no handle only when it could not allocate one.
const char kNoHandle[] = "out of memory";

}  // namespace

bool SqliteDatabase::Open(const std::string& nativePath, int flags) {
  Close();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(nativePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    m_strOpenError = db ? sqlite3_errmsg(db) : kNoHandle;
    m_nOpenError = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
    sqlite3_close(db);
    return false;
  }
  m_db = db;
  return true;
}

void SqliteDatabase::Close() {
  sqlite3_close(m_db);
  m_db = nullptr;
  m_strOpenError.clear();
  m_nOpenError = SQLITE_OK;
}

bool SqliteDatabase::TryClose() {
  if (sqlite3_close(m_db) != SQLITE_OK) return false;
  m_db = nullptr;
  m_strOpenError.clear();
  m_nOpenError = SQLITE_OK;
  return true;
}

int SqliteDatabase::ErrorCode() const { return m_db ? sqlite3_errcode(m_db) : m_nOpenError; }

std::string SqliteDatabase::ErrorUtf8() const {
  if (m_db) return sqlite3_errmsg(m_db);
  return m_strOpenError.empty() ? kNoHandle : m_strOpenError;
}

bool SqliteDatabase::Exec(const char* sql) {
  return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
  if (m_db) sqlite3_busy_timeout(m_db, milliseconds);
}

long long SqliteDatabase::LastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

bool SqliteDatabase::GetColumnMetadata(const std::string& table, const std::string& column,
                                       ColumnMetadata& out) const {
  if (!m_db) return false;
  const char* declaredType = nullptr;
  const char* collation = nullptr;
  int notNull = 0;
  int primaryKey = 0;
  int autoIncrement = 0;
  if (sqlite3_table_column_metadata(m_db, nullptr, table.c_str(), column.c_str(), &declaredType, &collation, &notNull,
                                    &primaryKey, &autoIncrement) != SQLITE_OK) {
    return false;
  }
  out.declaredType = declaredType ? declaredType : "";
  out.notNull = notNull != 0;
  out.primaryKey = primaryKey != 0;
  out.autoIncrement = autoIncrement != 0;
  return true;
}

bool SqliteDatabase::BackupTo(SqliteDatabase& target) {
  if (!m_db || !target.m_db) return false;
  // On failure both calls leave the reason on the target connection.
  sqlite3_backup* backup = sqlite3_backup_init(target.m_db, "main", m_db, "main");
  if (!backup) return false;
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  return rc == SQLITE_DONE;
}

bool SqliteTransaction::Commit() {
  if (!m_bActive || !m_db.Exec("COMMIT")) return false;
  m_bActive = false;
  m_bCommitted = true;
  return true;
}
