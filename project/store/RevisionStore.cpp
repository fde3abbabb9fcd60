// The revision store over SQLite: entries in FILES, their revisions in
// REVISIONDATA. Values are bound, never spliced into the SQL text.
#include "project/store/RevisionStore.h"

#include <nlohmann/json.hpp>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/text/Crc32.h"
#include "platform/NativePath.h"
#include "project/store/SqliteDatabase.h"
#include "project/store/SqliteStatement.h"

namespace repo {

namespace {

constexpr const char* kCreateFiles =
    "CREATE TABLE IF NOT EXISTS \"FILES\" (\n  \"ID\" INTEGER PRIMARY KEY AUTOINCREMENT,\n  \"NAME\" TEXT,\n"
    "  \"TABLE\" TEXT,\n  \"PAGE\" TEXT,\n  \"TAB\" TEXT)\n";
constexpr const char* kCreateRevisions =
    "CREATE TABLE IF NOT EXISTS \"REVISIONDATA\" (\n  \"FILEID\" INTEGER NOT NULL,\n  \"NUMBER\" INTEGER NOT NULL,\n"
    "  \"ACTIONTYPE\" INTEGER,\n  \"ACTIONTIME\" TEXT,\n  \"CRC\" INTEGER,\n  \"SOURCE\" TEXT,\n  \"PARAMS\" TEXT,\n"
    "  PRIMARY KEY(\"FILEID\", \"NUMBER\")\n);";

// The stored columns of a key: a name key has no table, page or tab; a tab
// page is stored under its parent's type.
struct KeyColumns {
  std::string name, table, page, tab;
};

KeyColumns ColumnsOf(const NamedPageDescriptor& key) {
  KeyColumns columns{ToUtf8String(key.name), {}, {}, {}};
  if (key.IsNameKey()) return columns;
  columns.table = ToUtf8String(key.page.GetTableName());
  columns.page = ToUtf8String(project::PageTypeToKey(key.page.GetEffectiveType()));
  columns.tab = ToUtf8String(key.page.GetTabId());
  return columns;
}

std::string FormatParams(const RevisionParams& params) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, value] : params) object[ToUtf8String(name)] = ToUtf8String(value);
  return object.dump();
}

RevisionParams ParseParams(const std::string& text) {
  RevisionParams params;
  nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (!object.is_object()) return params;
  for (const auto& [name, value] : object.items()) {
    if (value.is_string()) params[FromUtf8String(name)] = FromUtf8String(value.get<std::string>());
  }
  return params;
}

}  // namespace

CString ActionTypeToLetter(int action) {
  static const char16_t* const kLetters[] = {u"s", u"v", u"m", u"r", u"t"};
  return action >= 1 && action <= 5 ? CString(kLetters[action - 1]) : CString();
}

struct DBStorage::Impl {
  SqliteDatabase db;
};

DBStorage::DBStorage(AbsolutePath folder) : m_folder(std::move(folder)), m_impl(std::make_unique<Impl>()) {}

DBStorage::~DBStorage() = default;

bool DBStorage::Fail() {
  m_strLastError = m_impl->db.Error();
  return false;
}

bool DBStorage::Open(const CString& name) {
  Close();
  CString error;
  if (CreateFolderPath(m_folder.GetText(), CreateFolderMode::Silent, error) != kFolderCreated) {
    m_strLastError = error;
    return false;
  }
  const AbsolutePath file = m_folder + RelativePath(name + u".sqlite");
  std::optional<std::string> native = platform::ResolveNativePath(file.GetText());
  if (!native) {
    m_strLastError = FormatString(u"The store \"%s\" has no place on this system.", file.GetText().GetString());
    return false;
  }
  if (!m_impl->db.Open(*native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return Fail();
  // The page sub-versions and the editors may write their stores at the same time.
  m_impl->db.SetBusyTimeout(5000);
  if (!CreateTables()) {
    m_impl->db.Close();
    return false;
  }
  return true;
}

bool DBStorage::CreateTables() {
  // Takes effect only on a file that holds nothing yet.
  if (!m_impl->db.Exec("PRAGMA encoding = 'UTF-16le'")) return Fail();
  if (!m_impl->db.Exec(kCreateFiles) || !m_impl->db.Exec(kCreateRevisions)) return Fail();
  return true;
}

bool DBStorage::IsOpen() const { return m_impl->db.IsOpen(); }

void DBStorage::Close() { m_impl->db.Close(); }

bool DBStorage::GetFileId(const NamedPageDescriptor& key, long long& id) {
  id = 0;
  if (key.name.IsEmpty() || !IsOpen()) return false;
  const KeyColumns columns = ColumnsOf(key);
  // A name key finds only entries of names: an entry of a page that
  // happens to carry the same name keeps a history of its own.
  const char* sql = key.IsNameKey()
                        ? "SELECT \"ID\" FROM \"FILES\" WHERE \"NAME\"=?1 AND \"TABLE\"='' AND \"PAGE\"='' "
                          "AND \"TAB\"=''"
                        : "SELECT \"ID\" FROM \"FILES\" WHERE \"TABLE\"=?2 AND \"PAGE\"=?3 AND \"TAB\"=?4 AND \"NAME\"=?1";
  SqliteStatement statement(m_impl->db, sql);
  if (!statement.Ok()) return Fail();
  statement.Bind(1, columns.name);
  if (!key.IsNameKey()) {
    statement.Bind(2, columns.table);
    statement.Bind(3, columns.page);
    statement.Bind(4, columns.tab);
  }
  int rc = statement.Step();
  if (rc == SQLITE_ROW) id = statement.Int(0);
  else if (rc != SQLITE_DONE) return Fail();
  return true;
}

bool DBStorage::GetRevisionCount(const NamedPageDescriptor& key, int& count) {
  count = 0;
  long long id = 0;
  if (!GetFileId(key, id)) return false;
  if (id == 0) return true;
  SqliteStatement statement(m_impl->db, "SELECT COUNT(*) FROM \"REVISIONDATA\" WHERE \"FILEID\"=?1");
  if (!statement.Ok()) return Fail();
  statement.Bind(1, id);
  if (statement.Step() != SQLITE_ROW) return Fail();
  count = static_cast<int>(statement.Int(0));
  return true;
}

bool DBStorage::ListRevisions(std::vector<RevisionRecord>& list, const NamedPageDescriptor& key) {
  list.clear();
  long long id = 0;
  if (!GetFileId(key, id)) return false;
  if (id == 0) return true;
  SqliteStatement statement(m_impl->db,
                            "SELECT \"NUMBER\", \"ACTIONTIME\", \"CRC\", \"PARAMS\" FROM \"REVISIONDATA\" "
                            "WHERE \"FILEID\"=?1 ORDER BY \"NUMBER\" DESC");
  if (!statement.Ok()) return Fail();
  statement.Bind(1, id);
  int rc;
  while ((rc = statement.Step()) == SQLITE_ROW) {
    list.push_back({static_cast<int>(statement.Int(0)), statement.Text(1),
                    static_cast<std::uint32_t>(statement.Int(2)), ParseParams(statement.Utf8(3))});
  }
  return rc == SQLITE_DONE || Fail();
}

bool DBStorage::GetSource(CString& text, const NamedPageDescriptor& key, int number) {
  long long id = 0;
  if (!GetFileId(key, id) || id == 0) return false;
  const char* sql = number == -2 ? "SELECT \"SOURCE\" FROM \"REVISIONDATA\" WHERE \"FILEID\"=?1 "
                                   "ORDER BY \"NUMBER\" DESC LIMIT 1"
                                 : "SELECT \"SOURCE\" FROM \"REVISIONDATA\" WHERE \"FILEID\"=?1 AND \"NUMBER\"=?2";
  SqliteStatement statement(m_impl->db, sql);
  if (!statement.Ok()) return Fail();
  statement.Bind(1, id);
  if (number != -2) statement.Bind(2, static_cast<long long>(number));
  if (statement.Step() != SQLITE_ROW) return false;
  text = statement.Text(0);
  return true;
}

bool DBStorage::AddRevision(const CString& text, const NamedPageDescriptor& key, const RevisionParams& params) {
  long long id = 0;
  if (!GetFileId(key, id)) return false;
  // The entry and its revision go in together, or neither does.
  SqliteTransaction transaction(m_impl->db);
  long long number = 1;
  if (id == 0) {
    const KeyColumns columns = ColumnsOf(key);
    SqliteStatement insert(m_impl->db,
                           "INSERT INTO \"FILES\" (\"NAME\", \"TABLE\", \"PAGE\", \"TAB\") VALUES (?1, ?2, ?3, ?4)");
    if (!insert.Ok()) return Fail();
    insert.Bind(1, columns.name);
    insert.Bind(2, columns.table);
    insert.Bind(3, columns.page);
    insert.Bind(4, columns.tab);
    if (insert.Step() != SQLITE_DONE) return Fail();
    id = m_impl->db.LastInsertRowId();
  } else {
    SqliteStatement max(m_impl->db, "SELECT MAX(\"NUMBER\") FROM \"REVISIONDATA\" WHERE \"FILEID\"=?1");
    if (!max.Ok()) return Fail();
    max.Bind(1, id);
    if (max.Step() != SQLITE_ROW) return Fail();
    number = max.Int(0) + 1;
  }
  SqliteStatement insert(m_impl->db,
                         "INSERT INTO \"REVISIONDATA\" (\"FILEID\", \"NUMBER\", \"ACTIONTYPE\", \"ACTIONTIME\", "
                         "\"CRC\", \"SOURCE\", \"PARAMS\") VALUES (?1, ?2, 0, ?3, ?4, ?5, ?6)");
  if (!insert.Ok()) return Fail();
  insert.Bind(1, id);
  insert.Bind(2, number);
  insert.Bind(3, FileTimeToLocalString(GetCurrentFileTime(), u"%Y-%m-%d %H:%M:%S"));
  insert.Bind(4, static_cast<long long>(GetSharedCrc32().LowBytesCrc32(std::u16string_view(text.GetString(),
                                                                                            text.GetLength()))));
  insert.Bind(5, text);
  insert.Bind(6, FormatParams(params));
  if (insert.Step() != SQLITE_DONE) return Fail();
  if (!transaction.Commit()) return Fail();
  return true;
}

bool StoreEventVersion(const AbsolutePath& subversionFolder, int action, const NamedPageDescriptor& key,
                       const CString& text, const RevisionParams& extra, CString& error) {
  DBStorage store(subversionFolder);
  RevisionParams params = extra;
  params[u"action"] = ActionTypeToLetter(action);
  if (store.Open(kEventsStoreName) && store.AddRevision(text, key, params)) return true;
  error = store.GetLastErrorText();
  return false;
}

}  // namespace repo
