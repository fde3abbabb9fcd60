// Creating folder paths, deleting and copying folder trees, and showing a
// file's folder in the file manager.
#include <algorithm>
#include <mutex>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/Launcher.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"
#include "platform/Window.h"

namespace {


// Build and upload threads create folders at the same time; each creation is
// made under this one lock, created on first use (a function-local static is
// safe against two first uses at once).
std::mutex& FolderCreationLock() {
  static std::mutex lock;
  return lock;
}

// The walk CopyFolder and CopyFolderWithProgress share; without a window no
// messages are sent.
class FolderCopier {
 public:
  explicit FolderCopier(HWND window) : m_window(window) {
    if (m_window) {
      static const UINT copying = RegisterWindowMessageW(CString(kCopyingFileMessageName));
      static const UINT failed = RegisterWindowMessageW(CString(kErrorCopyingFileMessageName));
      m_copyingMessage = copying;
      m_errorMessage = failed;
    }
  }

  bool Copy(const AbsolutePath& source, AbsolutePath destination, bool intoSubfolder) {
    if (intoSubfolder) destination = destination + source.GetFileName();
    if (destination.IsUnder(source)) return false;
    platform::FileInfo self;
    if (!platform::GetFileInfo(source, self)) self = platform::FileInfo();
    m_ancestors.push_back(self.id);
    bool ok = CopyTree(source, destination);
    m_ancestors.pop_back();
    return ok;
  }

 private:
  bool CopyTree(const AbsolutePath& source, const AbsolutePath& destination) {
    Report(m_copyingMessage, source, destination);
    CString error;
    if (CreateFolderPath(destination, CreateFolderMode::Silent, error) != kFolderCreated) {
      Report(m_errorMessage, source, error);
      return false;
    }
    for (const CString& name : GetFolderEntries(source, FindMode::Folders)) {
      AbsolutePath from = source + RelativePath(name);
      platform::FileInfo info;
      if (!platform::GetFileInfo(from, info)) return false;
      const platform::FileId& id = info.id;
      // A link back to a folder being copied would copy forever.
      if (std::find(m_ancestors.begin(), m_ancestors.end(), id) != m_ancestors.end()) continue;
      m_ancestors.push_back(id);
      bool ok = CopyTree(from, destination + RelativePath(name));
      m_ancestors.pop_back();
      if (!ok) return false;
    }
    for (const CString& name : GetFolderEntries(source, FindMode::Files)) {
      AbsolutePath from = source + RelativePath(name);
      AbsolutePath to = destination + RelativePath(name);
      Report(m_copyingMessage, from, to);
      if (!CopyFileWithError(from, to, false, error)) {
        Report(m_errorMessage, from, error);
        return false;
      }
    }
    return true;
  }

  void Report(UINT message, const CString& first, const CString& second) {
    if (!m_window) return;
    SendMessageW(m_window, message, reinterpret_cast<WPARAM>(first.c_str()), reinterpret_cast<LPARAM>(second.c_str()));
  }

  HWND m_window;
  UINT m_copyingMessage = 0;
  UINT m_errorMessage = 0;
  std::vector<platform::FileId> m_ancestors;
};

}  // namespace

int CreateFolders(const CString& path, CreateFolderMode mode) {
  CString error;
  return CreateFolderPath(path, mode, error);
}

int CreateFolderPath(const CString& path, CreateFolderMode mode, CString& error) {
  if (FileExists(path)) return kFolderCreated;
  std::vector<CString> parts = SplitPath(path);
  bool failed = parts.size() < 2;
  if (!failed) {
    CString current = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
      current = CombinePath(current, parts[i]);
      if (FileExists(current)) continue;
      if (mode == CreateFolderMode::AskAndReport &&
          AppMessageBoxEx(LoadFormatString(IDS_ASK_CREATE_FOLDER, current), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return kFolderCreationDeclined;
      }
      bool created;
      DWORD code;
      {
        std::lock_guard<std::mutex> lock(FolderCreationLock());
        created = platform::CreateFolder(current);
        code = GetLastError();
      }
      // Another thread may have made the same folder a moment ago.
      if (!created && code != ERROR_ALREADY_EXISTS) {
        failed = true;
        break;
      }
    }
  }
  if (!failed) return kFolderCreated;
  error = LoadFormatString(IDS_CANNOT_CREATE_FOLDER, path);
  if (mode != CreateFolderMode::Silent) AppMessageBoxEx(error, MB_OK | MB_ICONWARNING);
  return kFolderCreationFailed;
}

bool CreateFileWithFolders(const AbsolutePath& path) {
  if (CreateFolders(path.GetFolder(), CreateFolderMode::Silent) != kFolderCreated) return false;
  return platform::WriteWholeFile(path, std::string_view());
}

void DeleteFolderContents(const AbsolutePath& folder, bool recurse, const NameSet* skip) {
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(folder, CString(u"*"), entries)) return;
  for (const auto& entry : entries) {
    if (skip && skip->count(entry.name)) continue;
    AbsolutePath path = folder + RelativePath(entry.name);
    if (!entry.isFolder) {
      platform::DeleteFile(path);
    } else if (recurse) {
      // A link to a folder goes as a link: what it leads to is not ours.
      if (!entry.isLink) DeleteFolderContents(path, true, skip);
      platform::RemoveFolder(path);
    }
  }
}

bool DeleteFolder(const AbsolutePath& folder) {
  platform::FileInfo self;
  if (platform::GetFileInfo(folder, self) && self.isLink) return platform::RemoveFolder(folder);
  std::vector<platform::FileInfo> entries;
  platform::ListFolder(folder, CString(u"*"), entries);
  for (const auto& entry : entries) {
    if (!entry.isFolder && !platform::DeleteFile(folder + RelativePath(entry.name))) return false;
  }
  for (const auto& entry : entries) {
    if (entry.isFolder && !DeleteFolder(folder + RelativePath(entry.name))) return false;
  }
  return platform::RemoveFolder(folder);
}

bool CopyFolder(const AbsolutePath& source, const AbsolutePath& destination, bool intoSubfolder) {
  return FolderCopier(nullptr).Copy(source, destination, intoSubfolder);
}

bool CopyFolderWithProgress(HWND window, const AbsolutePath& source, const AbsolutePath& destination,
                            bool intoSubfolder) {
  return FolderCopier(window).Copy(source, destination, intoSubfolder);
}

void ShowInExplorer(const CString& path) {
  AbsolutePath folder = AbsolutePath(path).GetFolder();
  if (folder.IsEmpty()) return;
  auto native = platform::ResolveNativePath(folder);
  if (!native) return;
  platform::LaunchProgram({"xdg-open", *native});
}
