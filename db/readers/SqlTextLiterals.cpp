// String literals per engine.
#include "db/readers/SqlTextLiterals.h"

#include "db/readers/DatabaseKind.h"

CString SqlTextLiteral(const CString& value, int databaseKind) {
  CString inner;
  bool backslash = false;
  for (char16_t c : value.view()) {
    if (c == u'\'') {
      inner += u"''";
    } else if (c == u'\\' && (databaseKind == DatabaseKind::MySQL || databaseKind == DatabaseKind::Postgre)) {
      backslash = true;
      inner += u"\\\\";
    } else if (c == 0 && databaseKind == DatabaseKind::MySQL) {
      inner += u"\\0";
    } else {
      inner += c;
    }
  }
  if (databaseKind == DatabaseKind::Postgre && backslash) return u"E'" + inner + u"'";
  if (databaseKind == DatabaseKind::MSSQL) return u"N'" + inner + u"'";
  return u"'" + inner + u"'";
}
