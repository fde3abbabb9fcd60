// Tree copy without "CVS" folders and the copy of folder pairs' plain files.
#include "foundation/files/FolderCopy.h"

#include <algorithm>
#include <vector>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathText.h"
#include "platform/FileSystem.h"
#include "platform/FileTime.h"

namespace {

void CopyTree(const AbsolutePath& source, const AbsolutePath& destination, const std::optional<CString>& extension,
              bool overwrite, std::vector<platform::FileId>& ancestors) {
  if (!FileExists(destination)) CreateFolders(destination, CreateFolderMode::Silent);
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(source, CString(u"*.*"), entries)) return;
  for (const auto& entry : entries) {
    if (IsOneOf(entry.name, {u".", u"..", u"CVS"})) continue;
    AbsolutePath from = source + RelativePath(entry.name);
    AbsolutePath to = destination + RelativePath(entry.name);
    if (entry.isFolder) {
      const platform::FileId& id = entry.id;
      // A link back to a folder being copied would copy forever.
      if (std::find(ancestors.begin(), ancestors.end(), id) != ancestors.end()) continue;
      ancestors.push_back(id);
      CopyTree(from, to, std::nullopt, overwrite, ancestors);
      ancestors.pop_back();
      continue;
    }
    if (extension && GetFileExtension(entry.name).CompareNoCase(extension->view()) != 0) continue;
    platform::CopyFile(from, to, !overwrite);
    TouchFile(to);
  }
}

}  // namespace

void CopyDirectory(const AbsolutePath& source, const AbsolutePath& destination,
                   const std::optional<CString>& extension, bool overwrite) {
  std::vector<platform::FileId> ancestors;
  platform::FileInfo self;
  if (platform::GetFileInfo(source, self)) ancestors.push_back(self.id);
  CopyTree(source, destination, extension, overwrite, ancestors);
}

void CopyFolderFiles(const FolderPairMap& folders) {
  for (const auto& [source, destination] : folders) {
    std::vector<platform::FileInfo> entries;
    if (!platform::ListFolder(source, CString(u"*"), entries)) continue;
    for (const auto& entry : entries) {
      if (entry.isFolder || IsOneOf(entry.name, {u".", u".."})) continue;
      // Working copies in progress end in .tmp and are not committed.
      if (GetFileExtension(entry.name) == u"tmp") continue;
      platform::CopyFile(source + RelativePath(entry.name), destination + RelativePath(entry.name), false);
    }
  }
}

bool TouchFile(const CString& path) {
  platform::FileInfo info;
  if (!platform::GetFileInfo(path, info) || info.isFolder) return false;
  FILETIME now = platform::GetSystemTimeAsFileTime();
  return platform::SetFileTimes(path, &now, &now, &now);
}

bool IsOneOf(const CString& text, std::initializer_list<std::u16string_view> texts) {
  return std::find(texts.begin(), texts.end(), text.view()) != texts.end();
}
