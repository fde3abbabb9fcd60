// The SQLite page sub-version store.
#include "pages/SqliteSubVersionStore.h"

#include <optional>
#include <string>

#include "platform/NativePath.h"
#include "project/store/SqliteStatement.h"

namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS versions ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  store TEXT NOT NULL,"
    "  name TEXT NOT NULL,"
    "  table_name TEXT NOT NULL,"
    "  page TEXT NOT NULL,"
    "  text TEXT NOT NULL,"
    "  created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
    "CREATE TABLE IF NOT EXISTS version_parameters ("
    "  version_id INTEGER NOT NULL REFERENCES versions(id),"
    "  key TEXT NOT NULL,"
    "  value TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS versions_by_name ON versions(store, name);";

CString StoreName(bool mobile) { return mobile ? u"MOBILE" : u"DESKTOP"; }

}  // namespace

SqliteSubVersionStore::SqliteSubVersionStore() = default;

SqliteSubVersionStore::~SqliteSubVersionStore() { Close(); }

bool SqliteSubVersionStore::Open(const CString& path) {
  Close();
  std::optional<std::string> native = platform::ResolveNativePath(path);
  if (!native) return false;
  if (!m_db.Open(*native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) || !m_db.Exec(kSchema)) {
    Close();
    return false;
  }
  return true;
}

void SqliteSubVersionStore::Close() { m_db.Close(); }

bool SqliteSubVersionStore::AddSubVersion(bool mobile, const CString& name, const FreeformPage& page, const CString& text,
                                          const std::map<CString, CString>& parameters) {
  if (!m_db.IsOpen()) return false;
  SqliteTransaction transaction(m_db);
  if (!transaction.Began()) return false;
  bool ok = false;
  {
    SqliteStatement insert(m_db, "INSERT INTO versions(store, name, table_name, page, text) VALUES(?, ?, ?, ?, ?)");
    if (insert.Ok()) {
      insert.Bind(1, StoreName(mobile));
      insert.Bind(2, name);
      insert.Bind(3, page.tableName);
      insert.Bind(4, page.pageName);
      insert.Bind(5, text);
      ok = insert.Step() == SQLITE_DONE;
    }
    long long id = m_db.LastInsertRowId();
    for (const auto& [key, value] : parameters) {
      if (!ok) break;
      SqliteStatement parameter(m_db, "INSERT INTO version_parameters(version_id, key, value) VALUES(?, ?, ?)");
      ok = parameter.Ok();
      if (!ok) break;
      parameter.Bind(1, id);
      parameter.Bind(2, key);
      parameter.Bind(3, value);
      ok = parameter.Step() == SQLITE_DONE;
    }
  }
  // A commit can fail (another connection still reading, disk full): the
  // version is then not recorded, and the transaction rolls back with the scope.
  return ok && transaction.Commit();
}

std::vector<SqliteSubVersionStore::Version> SqliteSubVersionStore::ListVersions(bool mobile, const CString& name) const {
  std::vector<Version> versions;
  if (!m_db.IsOpen()) return versions;
  SqliteStatement query(m_db, "SELECT id, store, name, table_name, page, text FROM versions WHERE store = ? AND name = ? ORDER BY id");
  if (!query.Ok()) return versions;
  query.Bind(1, StoreName(mobile));
  query.Bind(2, name);
  while (query.Step() == SQLITE_ROW) {
    Version v;
    v.id = query.Int(0);
    v.store = query.Text(1);
    v.name = query.Text(2);
    v.tableName = query.Text(3);
    v.pageName = query.Text(4);
    v.text = query.Text(5);
    versions.push_back(std::move(v));
  }
  for (Version& v : versions) {
    SqliteStatement parameters(m_db, "SELECT key, value FROM version_parameters WHERE version_id = ? ORDER BY rowid");
    if (!parameters.Ok()) continue;
    parameters.Bind(1, v.id);
    while (parameters.Step() == SQLITE_ROW) v.parameters[parameters.Text(0)] = parameters.Text(1);
  }
  return versions;
}
