// Project-folder locks with their per-user records, and the page store check.
#include "project/ProjectFolderGuard.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/CustomMessageBox.h"
#include "foundation/text/MessageBoxes.h"
#include "platform/FileLock.h"
#include "platform/HeldRecords.h"
#include "platform/NativePath.h"
#include "project/store/SqliteStatement.h"

namespace {

const char16_t kFolderHeldText[] =
    u"Another copy of Brenik is working in this directory. Choose another path for your project.";

struct HeldFolder {
  platform::FileLock lock;
  platform::HeldRecord record;
};

std::mutex g_lock;

std::map<AbsolutePath, std::unique_ptr<HeldFolder>>& HeldFolders() {
  static std::map<AbsolutePath, std::unique_ptr<HeldFolder>> held;
  return held;
}

std::string RecordsFolder() { return platform::HeldRecordsFolder("project-folders"); }

class PageStoreError {
 public:
  explicit PageStoreError(CString message) : m_message(std::move(message)) {}
  const CString& Message() const { return m_message; }

 private:
  CString m_message;
};

// The first value of the quick check's report; throws PageStoreError with the
// database's message when the store cannot be opened or read.
CString QuickCheck(const std::string& nativePath) {
  SqliteDatabase db;
  // Opened as it is: never created, never repaired beyond what SQLite itself
  // does on opening a database.
  if (!db.Open(nativePath, SQLITE_OPEN_READWRITE)) throw PageStoreError(db.Error());
  SqliteStatement check(db, "PRAGMA quick_check;");
  int rc = check.Ok() ? check.Step() : SQLITE_ERROR;
  if (rc == SQLITE_ROW) return check.Text(0);
  throw PageStoreError(rc == SQLITE_DONE ? CString(u"no results") : db.Error());
}

}  // namespace

HeldFolderSet ListFoldersOfOtherInstances() {
  HeldFolderSet held;
  for (const std::string& content : platform::ReadRecordsOfOthers(RecordsFolder())) {
    if (!content.empty()) held.insert(AbsolutePath(FromUtf8String(content)));
  }
  return held;
}

bool IsFolderHeldByOtherInstance(const AbsolutePath& folder, const HeldFolderSet& held) {
  return held.count(folder) != 0;
}

bool IsProjectFolderFree(const AbsolutePath& folder) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto& heldHere = HeldFolders();
  if (heldHere.count(folder)) return true;
  auto native = platform::ResolveNativePath(folder.GetText());
  if (!native || !IsFolder(folder.GetText())) return true;
  auto entry = std::make_unique<HeldFolder>();
  std::string lockPath = *native + (native->back() == '/' ? "" : "/") + ToUtf8String(CString(kProjectFolderLockName));
  switch (entry->lock.TryLock(lockPath, true, true)) {
    case platform::FileLock::Result::Busy:
      AppMessageBox(kFolderHeldText);
      return false;
    case platform::FileLock::Result::Failed:
      // No lock file can be made here, so no other instance can hold one.
      return true;
    case platform::FileLock::Result::Locked:
      break;
  }
  entry->record.Create(RecordsFolder(), ToUtf8String(folder.GetText()));
  heldHere[folder] = std::move(entry);
  return true;
}

void ReleaseProjectFolder(const AbsolutePath& folder) {
  std::lock_guard<std::mutex> guard(g_lock);
  HeldFolders().erase(folder);
}

bool CheckPagesDatabase(const AbsolutePath& path) {
  const CString& text = path.GetText();
  if (!PathExists(text)) {
    ShowCustomMessageBox(nullptr, u"Can't open project", FormatString(u"Missing file:\r\n\r\n%s\r\n\r\n", text), 0, 2,
                         CString());
    return false;
  }
  CreateFolders(path.GetFolder().GetText(), CreateFolderMode::Silent);
  try {
    auto native = platform::ResolveNativePath(text);
    if (!native) throw PageStoreError(u"unable to open database file");
    CString first = QuickCheck(*native);
    if (first != u"ok") throw PageStoreError(first);
  } catch (const PageStoreError& error) {
    ShowCustomMessageBox(nullptr, u"Project integrity check failed.",
                         FormatString(u"File: %s\r\n\r\nError: %s\r\n\r\n", text, error.Message()), 0, 2, CString());
    return false;
  }
  return true;
}
