// The two selection markers that carry the editor's selection through a page,
// in their tag and comment forms, and the map operations that keep them.
#pragma once

#include "html/MapElement.h"
#include "platform/CString.h"

namespace HTMLParser {

// Result of FindSelectionMarkers.
enum SelectionMarkersFound {
  MarkersNone = 0,
  MarkersTagStart = 1,
  MarkersTagEnd = 2,
  MarkersTagBoth = 3,
  MarkersCommentStart = 4,
  MarkersCommentEnd = 5,
  MarkersCommentBoth = 6,
};

// What the markers hold between the erased range's elements, looked for from
// first up to, not including, last.
int FindSelectionMarkers(Position first, Position last);
// Erases the range and puts back, at its place, the markers found in it.
Position EraseRangeKeepMarkers(Position first, Position last);

}  // namespace HTMLParser

// Marker texts: form 0 is the tag form, any other the comment form.
const CString& StartMarker(int form);
const CString& EndMarker(int form);
const CString& StartMarkerName();
const CString& EndMarkerName();
// The end tags a browser may add to the unknown marker elements.
const CString& StartMarkerClosingTag();
const CString& EndMarkerClosingTag();
