// Stored item keys of the product and its older versions.
#include "net/StoredItemKeys.h"

CString GetProductKeyPath() { return u"SOFTWARE\\Tandrelix\\Quarnelle"; }

std::vector<CString> GetStoredItemRoots() {
  static const char16_t* const kOlderVersions[] = {u"3.1", u"4.0", u"4.1", u"4.2", u"5.0", u"5.1", u"5.2"};
  std::vector<CString> roots{GetProductKeyPath()};
  for (const char16_t* version : kOlderVersions) roots.push_back(GetProductKeyPath() + version);
  return roots;
}

bool OpenStoredItemKey(const CString& strPath, CRegistry& key) {
  for (const CString& root : GetStoredItemRoots()) {
    if (key.Open(HKEY_CURRENT_USER, root + strPath, KEY_READ)) return true;
  }
  return false;
}
