// One page layout of a layout set, as the sets file it and hand it out: its
// name, its description file, the page type it serves and where it came from.
#pragma once

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

namespace layoutManager {

struct LayoutEntry {
  CString m_strName;
  AbsolutePath m_file;
  int m_nPageType = 0;
  bool m_bUserModified = false;
  bool m_bCustom = false;
  // The business template to whose page the layout belongs; empty for a
  // layout of a page type.
  CString m_strBusinessTemplate;

  LayoutEntry() = default;
  explicit LayoutEntry(const CString& name) : m_strName(name) {}
  LayoutEntry(const CString& name, const AbsolutePath& file, int pageType)
      : m_strName(name), m_file(file), m_nPageType(pageType) {}

  bool IsEmpty() const { return m_file.IsEmpty(); }

  // Lists of layouts are sorted and searched by name alone, letter case
  // counting.
  friend bool operator==(const LayoutEntry& a, const LayoutEntry& b) { return a.m_strName == b.m_strName; }
  friend bool operator<(const LayoutEntry& a, const LayoutEntry& b) { return a.m_strName < b.m_strName; }
};

// Layout files are one file however the letters of their path are written.
struct LayoutFileLess {
  bool operator()(const AbsolutePath& a, const AbsolutePath& b) const {
    return a.GetText().CompareNoCase(b.GetText()) < 0;
  }
};

// The layout name a file of a set carries: its title from the character after
// the first "~" on, or the whole title when it has no "~".
CString GetLayoutNameFromFile(const CString& path);

// Whether a name may become part of a layout file name: not empty, no path
// separator or drive colon, no "..", no control character.
bool IsValidLayoutName(const CString& name);

}  // namespace layoutManager
