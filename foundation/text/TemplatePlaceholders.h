// The "##key##" placeholder expander that fills HTML and script snippets, with
// its "##begin NAME##" ... "##end NAME##" blocks that a value of "0" (or a
// missing key) removes.
#pragma once

#include <map>

#include "platform/CString.h"

// Ordered by code unit ("A" before "a"): the keys are expanded in this order.
using PlaceholderMap = std::map<CString, CString>;

// Two phases over the one text:
//  1. For each key in ascending order, every "##key##" is replaced by the value,
//     left to right; a value is not searched again for its own key, but a later
//     key's placeholder inside it is expanded in that key's turn.
//  2. Blocks, in the order of their begin markers: the first "##begin " and the
//     next "##" after it give NAME; the first "##end NAME##" in the whole text
//     closes it. Both markers go; the body between them goes too when NAME is
//     not a key or its value is "0". A begin marker without a closing "##" or
//     without an end marker stops the phase, leaving it and all after it as
//     they are. When the first end marker stands before its begin marker (or
//     overlaps it), both markers are removed and no text between them.
// Linear in the size of the text for realistic templates (keys without "#").
void ExpandTemplatePlaceholders(CString& text, const PlaceholderMap& values);

// The same with the map built from count (key, value) pairs given as
// alternating arguments; the first pair of a repeated key wins.
template <typename... Args>
void ExpandTemplatePlaceholdersV(CString& text, int count, const Args&... pairs) {
  static_assert(sizeof...(Args) % 2 == 0, "keys and values come in pairs");
  PlaceholderMap values;
  if constexpr (sizeof...(Args) > 0) {
    const CString items[] = {CString(pairs)...};
    for (size_t i = 0; i + 1 < sizeof...(Args) && static_cast<int>(i / 2) < count; i += 2) {
      values.try_emplace(items[i], items[i + 1]);
    }
  }
  ExpandTemplatePlaceholders(text, values);
}
