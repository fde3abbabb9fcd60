// The lookup with which callers start a walk at one named table (or at any
// item of a keyed list): an iterator at the item, or at the end.
#pragma once

#include "project/properties/PropertyVector.h"

class TablesLookupIterator {
 public:
  // The item whose key equals the text under the list's own comparison (the
  // project's tables ignore letter case); the end when none has it. Looking
  // up never adds an item.
  template <class T, bool CaseSensitive>
  static typename project::IndexedPropertyVector<T, CaseSensitive>::Iterator Begin(
      const project::IndexedPropertyVector<T, CaseSensitive>& view, const CString& key) {
    return view.Find(key);
  }
};
