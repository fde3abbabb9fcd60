// The designer's rows in the project's SQLite page store.
#include "project/designer/PagesDatabase.h"

#include <optional>

#include "platform/NativePath.h"
#include "project/store/SqliteStatement.h"

namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS designer_tables ("
    "  table_name TEXT PRIMARY KEY NOT NULL,"
    "  data TEXT NOT NULL);";

}  // namespace

bool PagesDatabase::Fail(CString& error, const char* what) {
  error = FormatString(u"The page store \"%s\" could not be %hs: %hs", m_strPath.GetString(), what,
                       m_db.ErrorUtf8().c_str());
  return false;
}

bool PagesDatabase::Open(const CString& path, CString& error) {
  Close();
  m_strPath = path;
  std::optional<std::string> native = platform::ResolveNativePath(path);
  if (!native) {
    error = FormatString(u"The page store \"%s\" has no place on this system.", path.GetString());
    return false;
  }
  if (!m_db.Open(*native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return Fail(error, "opened");
  // The page sub-versions live in the same file and may be written at the same time.
  m_db.SetBusyTimeout(5000);
  // Opening a project must leave its page store as it was: the designer's
  // table is made with the first write, and the store keeps the rollback
  // journal it has, so that a copy of the file is the whole store.
  m_bSchemaReady = HasSchema();
  return true;
}

bool PagesDatabase::EnsureSchema(CString& error) {
  if (m_bSchemaReady) return true;
  if (!m_db.Exec(kSchema)) return Fail(error, "prepared");
  m_bSchemaReady = true;
  return true;
}

bool PagesDatabase::HasSchema() {
  SqliteStatement query(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'designer_tables'");
  return query.Ok() && query.Step() == SQLITE_ROW;
}

void PagesDatabase::Close() { m_db.Close(); }

bool PagesDatabase::LoadAll(std::vector<std::pair<std::string, std::string>>& rows, CString& error) {
  if (!m_db.IsOpen()) return false;
  // A store no page was designed in yet has nothing of ours.
  if (!m_bSchemaReady) return true;
  SqliteStatement query(m_db, "SELECT table_name, data FROM designer_tables ORDER BY table_name");
  if (!query.Ok()) return Fail(error, "read");
  int rc;
  while ((rc = query.Step()) == SQLITE_ROW) rows.emplace_back(query.Utf8(0), query.Utf8(1));
  return rc == SQLITE_DONE || Fail(error, "read");
}

bool PagesDatabase::Save(const std::string& table, const std::string& json, CString& error) {
  if (!m_db.IsOpen() || !EnsureSchema(error)) return false;
  SqliteStatement upsert(m_db,
                   "INSERT INTO designer_tables(table_name, data) VALUES(?, ?) "
                   "ON CONFLICT(table_name) DO UPDATE SET data = excluded.data");
  if (!upsert.Ok()) return Fail(error, "written");
  upsert.Bind(1, table);
  upsert.Bind(2, json);
  return upsert.Step() == SQLITE_DONE || Fail(error, "written");
}

bool PagesDatabase::Remove(const std::string& table, CString& error) {
  if (!m_db.IsOpen()) return false;
  if (!m_bSchemaReady) return true;
  SqliteStatement remove(m_db, "DELETE FROM designer_tables WHERE table_name = ?");
  if (!remove.Ok()) return Fail(error, "written");
  remove.Bind(1, table);
  return remove.Step() == SQLITE_DONE || Fail(error, "written");
}

bool PagesDatabase::CopyTo(const CString& path, CString& error) {
  if (!m_db.IsOpen()) return false;
  std::optional<std::string> native = platform::ResolveNativePath(path);
  if (!native) {
    error = FormatString(u"The copy \"%s\" has no place on this system.", path.GetString());
    return false;
  }
  SqliteDatabase target;
  bool ok = target.Open(*native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) && m_db.BackupTo(target);
  if (!ok) {
    error = FormatString(u"The page store could not be copied to \"%s\": %hs", path.GetString(),
                         target.ErrorUtf8().c_str());
  }
  return ok;
}
