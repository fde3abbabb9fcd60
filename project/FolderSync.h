// Brings a folder in line with another one file by file, as opening a
// project does for its working copies and saving does for its folders.
// Unchanged files (same size, same last-write time) are not copied again; a
// copy keeps the source's time, so a second run copies nothing. Every copy
// replaces its target whole, so a failure leaves the old file in place, and
// nothing is removed before every copy has been tried.
#pragma once

#include <functional>
#include <set>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

namespace project {

struct FolderSyncOptions {
  // Sub-folders too, or the folder's own files only.
  bool recursive = true;
  // Afterwards remove from the target what the source lacks, at every level
  // copied.
  bool prune = false;
  // Prune also when the source folder cannot be listed (a working copy whose
  // original is gone). Never set where the target is the user's own folder.
  bool pruneWhenSourceMissing = false;
  // Leave files with the extension "tmp" out.
  bool skipTmpFiles = false;
  // Copy files even when they look unchanged.
  bool copyAll = false;
  // Names at the top of the target that pruning keeps.
  std::set<CString> keep;
  // Names at the top that are not copied and, unless kept, are pruned.
  std::function<bool(const CString& name)> skipTop;
};

struct FolderSyncResult {
  bool sourceListed = false;
  int copied = 0;
  int unchanged = 0;
  int removed = 0;
  int failed = 0;
};

// Entries named "CVS" and ".svn" are neither copied nor removed.
FolderSyncResult SyncFolder(const AbsolutePath& source, const AbsolutePath& target, const FolderSyncOptions& options);

// Removes the target's own files (not its sub-folders) that the source folder
// lacks; when the source cannot be listed, every file of the target.
void RemoveFilesNotIn(const AbsolutePath& source, const AbsolutePath& target);

// Removes the target's files (and with recurse, its sub-folders) whose names
// are not in `keep`; the folder itself stays.
void EmptyFolder(const AbsolutePath& folder, bool recurse, const std::set<CString>& keep = {});

}  // namespace project
