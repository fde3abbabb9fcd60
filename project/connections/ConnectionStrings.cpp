// Stored connection strings: escaping, joining and splitting.
#include "project/connections/ConnectionStrings.h"

#include "foundation/text/MarkupEscape.h"

CString GetConnectionTypeKey(const CString& connectionString) {
  int separator = connectionString.Find(u';');
  return separator < 0 ? CString() : connectionString.Left(separator);
}

// A connection string is a ';'-separated list, escaped as every such list is.
CString EscapeConnectionPart(const CString& text) { return EscapeListSeparators(text); }

CString UnescapeConnectionPart(const CString& text) { return UnescapeListSeparators(text); }

CString JoinConnectionString(const std::vector<CString>& parts) {
  if (parts.empty()) return u"custom;";
  if (parts[0] == u"custom") {
    CString result(u"custom");
    if (parts.size() > 1) result += u";" + parts[1];
    return result;
  }
  CString result = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) result += u";" + EscapeConnectionPart(parts[i]);
  return result;
}

bool SplitConnectionString(const CString& connectionString, std::vector<CString>& parts) {
  parts.clear();
  CString key = GetConnectionTypeKey(connectionString);
  if (key == u"custom") {
    parts.push_back(u"custom");
    parts.push_back(connectionString.Mid(7));
    return true;
  }
  if (key.Find(u'=') >= 0) {
    parts.push_back(u"custom");
    parts.push_back(connectionString);
    return true;
  }
  std::u16string_view view = connectionString.view();
  size_t start = 0;
  size_t backslashes = 0;
  for (size_t i = 0; i < view.size(); ++i) {
    if (view[i] == u'\\') {
      ++backslashes;
      continue;
    }
    if (view[i] == u';' && backslashes % 2 == 0) {
      parts.push_back(UnescapeConnectionPart(CString(view.substr(start, i - start))));
      start = i + 1;
    }
    backslashes = 0;
  }
  parts.push_back(UnescapeConnectionPart(CString(view.substr(start))));

  const CString& type = parts[0];
  size_t n = parts.size();
  if (type == u"mysql") return n == 8;
  if (type == u"oracle" || type == u"access" || type == u"odbcdsn") return n == 4;
  if (type == u"mssql") return n == 4 || n == 5;
  if (type == u"postgre") return n >= 8;
  if (type == u"informix") return n == 5;
  if (type == u"db2") return n == 6;
  if (type == u"sqlite" || type == u"custom") return n == 2;
  if (type == u"compact") return n >= 3;
  if (type == u"file" || type == u"msaccess") {
    if (n == 5) {
      parts.emplace_back(u"0");
      parts.emplace_back();
      return true;
    }
    if (n == 6) {
      parts.emplace_back();
      return true;
    }
    return n == 7;
  }
  return false;
}

CString GetStoredDatabaseFile(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts)) return CString();
  const CString& type = parts[0];
  if (type == u"sqlite" || type == u"msaccess" || type == u"file") return parts[1];
  if (type == u"compact") return parts[2];
  return CString();
}

bool IsRelativeDatabaseFile(const CString& path) {
  if (path.IsEmpty()) return false;
  if (path[0] == u'\\' || path[0] == u'/') return false;
  return !(path.GetLength() > 1 && path[1] == u':');
}

AbsolutePath ResolveDatabaseFile(const CString& path, const AbsolutePath& projectFolder) {
  if (path.IsEmpty()) return AbsolutePath();
  return IsRelativeDatabaseFile(path) ? projectFolder + RelativePath(path) : AbsolutePath(path);
}
