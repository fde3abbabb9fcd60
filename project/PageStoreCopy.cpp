// Page-store copies through SQLite's backup.
#include "project/PageStoreCopy.h"

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "project/store/SqliteDatabase.h"

namespace project {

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
    SqliteDatabase in;
    SqliteDatabase out;
    if (!in.Open(*from, SQLITE_OPEN_READONLY)) {
      error = in.Error();
    } else if (!to || !out.Open(*to, SQLITE_OPEN_READWRITE)) {
      error = out.Error();
    } else if (in.BackupTo(out)) {
      copied = true;
    } else {
      error = out.Error();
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
