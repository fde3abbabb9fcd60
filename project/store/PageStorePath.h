// Where a project keeps its page store, the SQLite file with the page
// sub-versions and the designer's data: in its "subversion" folder (a
// business template's folder is laid out alike), and under the same name in
// the working copy of that folder.
#pragma once

#include "foundation/paths/PathValues.h"

namespace project {

// The store's file name; its journals are this name with a suffix.
inline constexpr char16_t kPageStoreName[] = u"PAGES.sqlite";

// The page store in a "subversion" folder or in its working copy.
inline AbsolutePath PageStoreIn(const AbsolutePath& subversionFolder) {
  return subversionFolder + RelativePath(kPageStoreName);
}

// The page store of a project folder.
inline AbsolutePath ProjectPageStore(const AbsolutePath& projectFolder) {
  return PageStoreIn(projectFolder + RelativePath(u"subversion"));
}

}  // namespace project
