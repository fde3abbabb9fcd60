// Naming helpers shared by the layout sets.
#include "layouts/sets/LayoutEntry.h"

#include "foundation/paths/PathText.h"

namespace layoutManager {

CString GetLayoutNameFromFile(const CString& path) {
  const CString title = GetFileTitle(path);
  const int tilde = title.Find(u'~');
  return tilde < 0 ? title : title.Mid(tilde + 1);
}

// A name goes into a file name beside the project's other layouts; anything
// that could lead the file out of that folder, or that the file system
// refuses, is no name.
bool IsValidLayoutName(const CString& name) {
  if (name.IsEmpty()) return false;
  if (name.Find(u"..") >= 0) return false;
  for (char16_t c : name.view()) {
    if (c < 0x20 || c == 0x7f) return false;
    switch (c) {
      case u'\\':
      case u'/':
      case u':':
      case u'*':
      case u'?':
      case u'"':
      case u'<':
      case u'>':
      case u'|':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace layoutManager
