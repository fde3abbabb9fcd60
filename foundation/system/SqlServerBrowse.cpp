// SQL Server browsing through the driver manager, and the table kind mappings.
#include "foundation/system/SqlServerBrowse.h"

#include <cstdio>

#include "platform/OdbcBrowse.h"

namespace {

constexpr size_t kAnswerCapacity = 30000;

}  // namespace

void ParseSqlServerBrowseAnswer(const CString& strAnswer, CStringArray& arrServers) {
  int open = strAnswer.Find(u'{');
  if (open < 0) return;
  // A name starts right after the brace or a separator, and that first
  // character is never taken as a separator itself, so "{}" names nothing.
  int start = open + 1;
  for (int i = start + 1; i < strAnswer.GetLength(); ++i) {
    char16_t c = strAnswer[i];
    if (c == u',' || c == u'}') {
      arrServers.Add(strAnswer.Mid(start, i - start));
      start = i + 1;
      ++i;
    }
  }
}

bool ListSqlServers(CStringArray& arrServers) {
  std::string answer;
  switch (platform::OdbcBrowseConnect("Driver={SQL Server}", kAnswerCapacity, answer)) {
    case platform::OdbcBrowseStatus::Done:
      ParseSqlServerBrowseAnswer(FromUtf8String(answer), arrServers);
      return true;
    case platform::OdbcBrowseStatus::NoEnvironment:
      std::fputs("Error: SQLAllocHandle(SQL_HANDLE_ENV) failed\n", stdout);
      return false;
    case platform::OdbcBrowseStatus::Failed:
      break;
  }
  return false;
}

int TableTypeFromText(const CString& strType) {
  if (strType == u"TABLE") return 0;
  if (strType == u"VIEW") return 1;
  if (strType == u"SYSTEM TABLE" || strType == u"SYSTEM VIEW") return 2;
  return -1;
}

CString TableTypeText(int nType) {
  switch (nType) {
    case 1:
      return u"VIEW";
    case 2:
      return u"SYSTEM TABLE";
    default:
      return u"TABLE";
  }
}

int TableKindImage(int nKind) { return nKind >= 0 && nKind <= 5 ? nKind : -1; }
