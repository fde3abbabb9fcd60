// Editing texts: replacing and removing occurrences, slicing, wrapping and
// shortening, and inserting after markers.
#pragma once

#include <algorithm>
#include <span>

#include "platform/CString.h"

// Replaces every occurrence of sought (left to right, inserted text never
// searched again) in one pass; returns the count. An empty sought text
// replaces nothing and returns 0. Note the order: replacement before sought.
int ReplaceAllText(CString& text, const CString& replacement, const CString& sought);
// The same with the letters A-Z and a-z compared without case.
int ReplaceAllTextNoCase(CString& text, const CString& replacement, const CString& sought);

// The text without the first occurrence of sought.
CString RemoveFirstOccurrence(const CString& text, const CString& sought);
// Removes the first occurrence again and again until none is left, so that
// occurrences formed by a removal go too ("aabb" less "ab" is ""). Linear time.
CString RemoveAllOccurrences(const CString& text, const CString& sought);

// The units from first to last, both included; indexes are clamped to the text
// and a range that ends before it starts is empty.
CString MidRange(const CString& text, int first, int last);
CString RepeatChar(char16_t ch, int count);
// The text without blanks, tabs, CR and LF.
CString RemoveWhitespace(const CString& text);
// Every unit other than A-Z, a-z, 0-9 and "-" becomes "_".
CString MakeSafeName(const CString& text);
CString CapitalizeFirstLetter(const CString& text);

// Breaks lines of more than width units at blanks or tabs (which become LF).
// Breaks already in the text do not start a new line for the count.
CString WrapText(const CString& text, int width);

// Shortens a text drawn textWidth wide to about availableWidth by putting "..."
// in its middle. The average character width is taken as at least 1; when the
// kept head and tail would cover the whole text it is returned as it is.
CString EllipsizeMiddle(const CString& text, int availableWidth, int textWidth);

// Tries the markers in order; right after the first occurrence of the first
// one found, inserts the insert text. True when inserted.
bool InsertAfterFirstMarkerIn(CString& text, const CString& insert, std::span<const CString> markers);
template <typename... Markers>
bool InsertAfterFirstMarker(CString& text, const CString& insert, int count, const Markers&... markers) {
  if constexpr (sizeof...(Markers) == 0) {
    return false;
  } else {
    const CString list[] = {CString(markers)...};
    size_t used = count <= 0 ? 0 : std::min(static_cast<size_t>(count), sizeof...(Markers));
    return InsertAfterFirstMarkerIn(text, insert, std::span<const CString>(list, used));
  }
}
bool InsertAfterMarker(CString& text, const CString& insert, const CString& marker);
