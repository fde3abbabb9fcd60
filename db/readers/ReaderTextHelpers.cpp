// Helpers the readers of ODBC-served engines share.
#include "db/readers/ReaderTextHelpers.h"

#include "db/readers/DBInfoFetcher.h"
#include "project/connections/ConnectionStrings.h"

CString ChooseDriverByName(const std::vector<CString>& drivers, const CString& fullName, const CString& word) {
  for (const CString& driver : drivers) {
    if (driver.CompareNoCase(fullName) == 0) return driver;
  }
  for (const CString& driver : drivers) {
    CString upper(driver);
    upper.MakeUpper();
    if (upper.Find(word) >= 0) return driver;
  }
  return CString();
}

CString CustomConnectionOf(DBInfoFetcher& reader, const CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.empty()) return CString();
  if (parts[0] == u"custom" || parts[0] == u"odbcdsn") return connectionString;
  return reader.BuildConnectionString(connectionString);
}

bool IsHexDigitText(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    char16_t c = text[i];
    bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) return false;
  }
  return true;
}
