// Page-store copies through SQLite's backup.
#include "project/PageStoreCopy.h"

#include <sqlite3.h>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/SqliteStatement.h"
#include "foundation/files/TextFiles.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"

namespace project {

namespace {

struct Database {
  sqlite3* db = nullptr;
  ~Database() { sqlite3_close(db); }
  CString Error() const { return FromUtf8String(db ? sqlite3_errmsg(db) : "out of memory"); }
};

}  // namespace

bool CopyPageStore(const AbsolutePath& source, const AbsolutePath& target, CString& error) {
  auto from = platform::ResolveNativePath(source);
  if (!from || !PathExists(source)) {
    error = FormatString(u"Missing file: %s", source.GetText());
    return false;
  }
  AbsolutePath folder = target.GetFolder();
  CreateFolders(folder, CreateFolderMode::Silent);
  CString temporary;
  if (!platform::CreateUniqueTempFile(folder, u".pages", temporary)) {
    error = FormatString(u"Cannot create a file in %s", folder.GetText());
    return false;
  }
  auto to = platform::ResolveNativePath(temporary);
  bool copied = false;
  {
    Database in;
    Database out;
    if (sqlite3_open_v2(from->c_str(), &in.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      error = in.Error();
    } else if (!to || sqlite3_open_v2(to->c_str(), &out.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      error = out.Error();
    } else if (int rc = SqliteBackupAll(in.db, out.db); rc == SQLITE_DONE) {
      copied = true;
    } else {
      error = FromUtf8String(sqlite3_errstr(rc));
    }
  }
  if (copied && !platform::MoveFile(temporary, target, true)) {
    error = FormatString(u"Cannot replace %s", target.GetText());
    copied = false;
  }
  if (!copied) platform::DeleteFile(temporary);
  return copied;
}

}  // namespace project
