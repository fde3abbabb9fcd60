// HTTP address texts.
#include "foundation/text/HttpAddress.h"

#include "foundation/paths/PathText.h"

CString ComposeHttpAddress(bool bSecure, const CString& strHost, int nPort, const CString& strPath) {
  CString address = bSecure ? u"https://" : u"http://";
  address += strHost;
  address += FormatString(u":%d", nPort);
  if (strPath.IsEmpty()) return address;
  return CombinePath(address, strPath);
}
