// File-by-file folder synchronisation.
#include "project/FolderSync.h"

#include <map>
#include <vector>

#include "foundation/files/FileSystemHelpers.h"
#include "platform/FileSystem.h"

namespace project {

namespace {

bool IsSkippedName(const CString& name) { return name == u"CVS" || name == u".svn"; }

bool IsTmpFile(const CString& name) {
  int dot = name.ReverseFind(u'.');
  return dot >= 0 && name.Mid(dot + 1).CompareNoCase(u"tmp") == 0;
}

bool SameFileTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

using Listing = std::map<CString, platform::FileInfo>;

bool List(const AbsolutePath& folder, Listing& listing) {
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(folder, u"*", entries)) return false;
  for (platform::FileInfo& entry : entries) {
    CString name = entry.name;
    listing.emplace(std::move(name), std::move(entry));
  }
  return true;
}

void RemoveEntry(const AbsolutePath& path, const platform::FileInfo& info, FolderSyncResult& result) {
  bool removed = info.isFolder && !info.isLink ? DeleteFolder(path) : platform::DeleteFile(path);
  if (removed) {
    ++result.removed;
  } else {
    ++result.failed;
  }
}

void Sync(const AbsolutePath& source, const AbsolutePath& target, const FolderSyncOptions& options, bool top,
          FolderSyncResult& result) {
  Listing from;
  bool listed = List(source, from);
  if (top) result.sourceListed = listed;
  if (!listed && !(options.prune && options.pruneWhenSourceMissing)) return;
  if (listed) CreateFolders(target, CreateFolderMode::Silent);

  Listing to;
  List(target, to);
  auto skippedAtTop = [&](const CString& name) { return top && options.skipTop && options.skipTop(name); };
  for (const auto& [name, info] : from) {
    if (IsSkippedName(name) || skippedAtTop(name)) continue;
    if (info.isFolder) {
      // A link to a folder could lead back up the tree: not followed.
      if (!options.recursive || info.isLink) continue;
      Sync(source + RelativePath(name), target + RelativePath(name), options, false, result);
      continue;
    }
    if (options.skipTmpFiles && IsTmpFile(name)) continue;
    auto existing = to.find(name);
    if (existing != to.end() && !existing->second.isFolder && !options.copyAll &&
        existing->second.size == info.size && SameFileTime(existing->second.lastWriteTime, info.lastWriteTime)) {
      ++result.unchanged;
      continue;
    }
    if (existing != to.end() && existing->second.isFolder) RemoveEntry(target + RelativePath(name), existing->second, result);
    if (platform::CopyFile(source + RelativePath(name), target + RelativePath(name), false)) {
      ++result.copied;
    } else {
      ++result.failed;
    }
  }

  if (!options.prune) return;
  for (const auto& [name, info] : to) {
    if (IsSkippedName(name) || (top && options.keep.count(name))) continue;
    // Sub-folders are only the sync's business when it recurses.
    if (info.isFolder && !info.isLink && !options.recursive) continue;
    auto wanted = from.find(name);
    bool keep = wanted != from.end() && wanted->second.isFolder == info.isFolder && !skippedAtTop(name) &&
                !(options.skipTmpFiles && !info.isFolder && IsTmpFile(name));
    if (!keep) RemoveEntry(target + RelativePath(name), info, result);
  }
}

}  // namespace

FolderSyncResult SyncFolder(const AbsolutePath& source, const AbsolutePath& target, const FolderSyncOptions& options) {
  FolderSyncResult result;
  if (source.IsEmpty() || target.IsEmpty() || source == target) return result;
  Sync(source, target, options, true, result);
  return result;
}

void RemoveFilesNotIn(const AbsolutePath& source, const AbsolutePath& target) {
  Listing from;
  List(source, from);
  Listing to;
  if (!List(target, to)) return;
  FolderSyncResult ignored;
  for (const auto& [name, info] : to) {
    if (info.isFolder && !info.isLink) continue;
    auto wanted = from.find(name);
    if (wanted == from.end() || wanted->second.isFolder) RemoveEntry(target + RelativePath(name), info, ignored);
  }
}

void EmptyFolder(const AbsolutePath& folder, bool recurse, const std::set<CString>& keep) {
  Listing entries;
  if (!List(folder, entries)) return;
  FolderSyncResult ignored;
  for (const auto& [name, info] : entries) {
    if (keep.count(name)) continue;
    if (info.isFolder && !info.isLink && !recurse) continue;
    RemoveEntry(folder + RelativePath(name), info, ignored);
  }
}

}  // namespace project
