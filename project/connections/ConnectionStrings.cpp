// Stored connection strings: escaping, joining and splitting.
#include "project/connections/ConnectionStrings.h"

#include "foundation/files/TextFiles.h"
#include "foundation/text/MarkupEscape.h"
#include "project/connections/ConnectionProperties.h"

namespace {

constexpr char16_t kMaskedPassword[] = u"****";

// Where each part of a stored string lies in it, escapes included: the
// string is cut at every ";" after an even run of backslashes.
std::vector<std::pair<size_t, size_t>> PartSpans(std::u16string_view view) {
  std::vector<std::pair<size_t, size_t>> spans;
  size_t start = 0;
  size_t backslashes = 0;
  for (size_t i = 0; i < view.size(); ++i) {
    if (view[i] == u'\\') {
      ++backslashes;
      continue;
    }
    if (view[i] == u';' && backslashes % 2 == 0) {
      spans.emplace_back(start, i);
      start = i + 1;
    }
    backslashes = 0;
  }
  spans.emplace_back(start, view.size());
  return spans;
}

// The part of a stored string of that type key that holds its password;
// -1 when it has none.
int PasswordPart(const CString& type, size_t parts) {
  if (type == u"mysql" || type == u"postgre" || type == u"informix" || type == u"file" || type == u"msaccess" ||
      type == u"odbcdsn" || type == u"access") {
    return 3;
  }
  if (type == u"oracle") return 2;
  if (type == u"db2") return 4;
  // Only the five-part form signs in with a user name and password.
  if (type == u"mssql" && parts == 5) return 3;
  return -1;
}

}  // namespace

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
  for (const auto& [start, end] : PartSpans(view)) {
    parts.push_back(UnescapeConnectionPart(CString(view.substr(start, end - start))));
  }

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

CString OdbcDsnToCustomString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts)) return CString();
  if (parts[0] != u"odbcdsn" && parts[0] != u"access") return CString();
  // Written by the properties writer, so that a ";" in a part stays inside its value.
  ConnectionProperties properties{CString()};
  properties.SetValue(u"DSN", parts[1]);
  properties.SetValue(u"UID", parts[2]);
  properties.SetValue(u"PWD", parts[3]);
  return u"custom;" + properties.ToText();
}

int GetFileProviderChoice(const std::vector<CString>& parts) {
  if (parts.size() <= 5) return 2;
  if (parts[5][0] == u'0') return 0;
  if (parts[5][0] == u'1') return 1;
  return 2;
}

CString FileProviderChoiceText(int choice) {
  if (choice == 0) return u"0";
  if (choice == 1) return u"1";
  return CString();
}

bool StoredDatabaseFileExists(const CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.size() < 2) return true;
  const CString& type = parts[0];
  if (type == u"msaccess" || type == u"sqlite" || type == u"file") return PathExists(parts[1]);
  if (type == u"compact") return parts.size() > 2 && PathExists(parts[2]);
  return true;
}

CString MaskConnectionPassword(const CString& connectionString) {
  const CString key = GetConnectionTypeKey(connectionString);
  if (key == u"custom") return u"custom;" + ConnectionProperties::MaskPasswords(connectionString.Mid(7));
  // A provider's or driver's own text, with no type key in front.
  if (key.IsEmpty() || key.Find(u'=') >= 0) return ConnectionProperties::MaskPasswords(connectionString);

  std::u16string_view view = connectionString.view();
  const auto spans = PartSpans(view);
  CString masked;
  size_t copied = 0;
  auto replace = [&](size_t part, const CString& text) {
    masked += CString(view.substr(copied, spans[part].first - copied));
    masked += text;
    copied = spans[part].second;
  };
  if (key == u"compact") {
    // The database password is one of the connection properties after the file.
    for (size_t part = 3; part < spans.size(); ++part) {
      CString text(view.substr(spans[part].first, spans[part].second - spans[part].first));
      CString hidden = EscapeConnectionPart(ConnectionProperties::MaskPasswords(UnescapeConnectionPart(text)));
      if (hidden != EscapeConnectionPart(UnescapeConnectionPart(text))) replace(part, hidden);
    }
  } else {
    int part = PasswordPart(key, spans.size());
    if (part > 0 && static_cast<size_t>(part) < spans.size() && spans[part].second > spans[part].first) {
      replace(static_cast<size_t>(part), kMaskedPassword);
    }
  }
  masked += CString(view.substr(copied));
  return masked;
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
