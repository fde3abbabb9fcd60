// Folder listings kept while many files are written into few folders, so that
// finding a name without regard to case does not read the folder every time.
#pragma once

namespace platform {

// While at least one scope lives (on any thread), a path whose exact spelling
// is not on disk is matched against a listing of its folder read once and
// kept, instead of a fresh read of the folder per lookup: a build writing
// thousands of new files into one folder would otherwise read that folder
// once per file.
//
// The listings follow every change the program makes through the platform
// layer (files written, copied, moved or deleted, folders made or removed),
// so for the program itself the results are those of a fresh read. A name
// that another process adds to a folder already listed is found under its
// exact spelling only, until the last scope ends; a name another process
// removes is noticed at the next lookup that would have matched it. Folders
// are told apart by their identity on disk, so a folder removed and made
// again by someone else is read afresh.
//
// Scopes nest; the listings go when the last one ends.
class FolderListingScope {
 public:
  FolderListingScope();
  ~FolderListingScope();
  FolderListingScope(const FolderListingScope&) = delete;
  FolderListingScope& operator=(const FolderListingScope&) = delete;

  // True while some scope lives.
  static bool IsActive();
};

}  // namespace platform
