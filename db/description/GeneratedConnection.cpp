// The connection text the generated application is written with: the stored
// connection in its driver form, as a double-quoted string of the generated code.
#include "db/description/DatabaseInfo.h"
#include "db/readers/ClientChecks.h"
#include "foundation/paths/PathText.h"
#include "foundation/text/TextEscape.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

namespace {

// Stands for the database file until the escaped text is complete; the
// run-time expression that replaces it must not be escaped itself.
constexpr const char16_t* kServerPathMark = u"replacemewithservermappath";

CString EscapedForCode(CString text) {
  EscapeForCodeString(text);
  return text;
}

}  // namespace

CString DatabaseInfo::GetGeneratedConnectionString(bool serverPath, const CString& folder) {
  std::vector<CString> parts;
  if (!SplitConnectionString(ConvertConnectionString(m_strConnectionString, u"custom"), parts) || parts.size() < 2) {
    return CString();
  }
  const CString& connectionText = parts[1];
  const CString key = GetConnectionTypeKey(m_strConnectionString);
  if (!serverPath || (key != u"file" && key != u"msaccess")) return EscapedForCode(connectionText);
  return WriteServerPathConnection(connectionText, folder);
}

CString DatabaseInfo::WriteServerPathConnection(const CString& connectionText, const CString& folder) {
  ConnectionProperties properties(connectionText, true);
  properties.SetValue(properties.HasKey(u"provider") ? u"Data Source" : u"DBQ", kServerPathMark);
  CString text = EscapedForCode(properties.ToText());

  // A reader that cannot tell its file leaves the stored one to name it.
  CString databaseFile = GetDatabaseFilePath();
  if (databaseFile.IsEmpty()) databaseFile = GetStoredDatabaseFile(m_strConnectionString);
  CString path = folder;
  if (!path.IsEmpty()) path += u"\\";
  path += GetFileNamePart(databaseFile);
  const CString expression = u"\" . getabspath(\"" + EscapedForCode(path) + u"\") . \"";
  text.Replace(kServerPathMark, expression);
  return text;
}
