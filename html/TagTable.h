// What the tag pairing knows about the HTML element names: whether an end tag
// exists, a nesting level, and which start tags end an open element.
#pragma once

#include <vector>

#include "platform/CString.h"

namespace HTMLParser {

struct TagInfo {
  int endTagKind = 0;  // 0 end tag required, 1 may be omitted, 2 no end tag
  int level = 0;       // nesting rank, 0 to 10
  std::vector<CString> endedBy;
  // Our own: the entry's place in the table, and the places of the names
  // whose end-by sets hold this name (what a start tag of this name ends).
  int index = 0;
  std::vector<int> ends;
  CString name;
};

constexpr int kTagTableSize = 92;

// The entry of an upper-case name, or null. The table is filled once, on the
// first call, whatever thread makes it.
const TagInfo* FindTagInfo(std::u16string_view name);
// The entry at a place of the table (0 to 91).
const TagInfo& GetTagInfoAt(int index);
// Kept for callers that tidy up at exit; the table lives until the process ends.
void FreeTagTable();

// TD, TH, TR, THEAD, TBODY and TFOOT.
bool IsTableSection(const CString& name);

}  // namespace HTMLParser
