// The file-database readers: stored "file" strings to and from the driver's
// or provider's connection text, and the check of the data-access components.
#include "db/readers/DBIFFile.h"

#include <atomic>

#include "db/readers/ClientChecks.h"
#include "db/readers/ExtendedProperties.h"
#include "db/transports/DBTransportLayer.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathText.h"
#include "foundation/system/DllVersion.h"
#include "foundation/system/Registry.h"
#include "platform/Environment.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

namespace {

// The Jet provider's text for one kind of file, from the generic conversion.
ConnectionProperties JetProperties(ConnectionProperties converted, const char16_t* extendedProperties) {
  converted.SetValue(u"Provider", u"Microsoft.Jet.OLEDB.4.0");
  converted.SetValue(u"Extended Properties", extendedProperties);
  return converted;
}

}  // namespace

// ---------------------------------------------------------------------------
// DBIFFile

DBIFFile::DBIFFile() {
  m_strLeftQuote = u"[";
  m_strRightQuote = u"]";
}

bool DBIFFile::IsFileDatabase() const { return !m_folderSource; }

CString DBIFFile::ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey,
                                        bool strict) {
  if (typeKey != u"file") return CString();
  bool oleDb = false;
  if (properties.HasOnlyKeys({u"driver", u"dbq"}, {u"uid", u"pwd"})) {
    oleDb = false;
  } else if (properties.HasOnlyKeys({u"Provider", u"Data Source"},
                                    {u"Jet OLEDB:Database Password", u"User ID", u"Extended Properties"})) {
    CString extended = properties.GetValue(u"Extended Properties");
    bool known = extended.IsEmpty() || IsExcelExtendedProperties(extended) || IsParadoxExtendedProperties(extended) ||
                 IsDbfExtendedProperties(extended) || IsTextExtendedProperties(extended);
    if (!known && strict) return CString();
    oleDb = true;
  } else if (strict) {
    return CString();
  }

  CString path = properties.GetValue(u"dbq");
  if (path.IsEmpty()) path = properties.GetValue(u"Data Source");
  if (path.IsEmpty()) return CString();
  CString user = properties.GetValue(u"uid");
  if (user.IsEmpty()) user = properties.GetValue(u"User ID");
  CString password = properties.GetValue(u"pwd");
  if (password.IsEmpty()) password = properties.GetValue(u"Jet OLEDB:Database Password");
  CString source = oleDb ? properties.GetValue(u"Provider") : properties.GetValue(u"Driver");
  return JoinConnectionString(
      {u"file", path, user, password, source, oleDb ? CString(u"1") : CString(u"0"), GetFileKindWord()});
}

CString DBIFFile::BuildConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.size() < 5) return CString();
  CString driver = parts[4];
  // Stays empty when no installed driver names the extension.
  if (driver.IsEmpty()) FindOdbcDriverForExtension(GetFileExtension(parts[1]), driver);
  CString path = parts[1];
  if (m_folderSource && !IsFolder(path)) path = GetFolderPart(path);
  int choice = GetFileProviderChoice(parts);

  // Written by the properties writer, so that a ";" in a password or a path
  // stays inside its value and can never add keys of its own.
  ConnectionProperties odbc{CString()};
  odbc.SetValue(u"Driver", u"{" + driver + u"}");
  odbc.SetValue(u"DBQ", path);
  odbc.SetValue(u"Uid", parts[2]);
  odbc.SetValue(u"Pwd", parts[3]);
  if (choice == 1 || (choice == 2 && CheckMdacVersion())) {
    return u"custom;" + ToOleDbProperties(odbc).ToText();
  }
  return u"custom;" + odbc.ToText();
}

CString DBIFFile::GetTypeKey() const { return u"file"; }

CString DBIFFile::ToCustomConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts)) return CString();
  if (parts[0] == u"custom" || parts[0] == u"odbcdsn") return connectionString;
  return BuildConnectionString(connectionString);
}

CString DBIFFile::GetFileKindWord() const { return u"file"; }

// ---------------------------------------------------------------------------
// Paradox, text, dBASE

DBIFParadox::DBIFParadox() {
  m_strLeftQuote = u"`";
  m_strRightQuote = u"`";
  m_folderSource = true;
}

void DBIFParadox::Connect(const CString& connectionString) {
  DBIFGeneric::Connect(connectionString);
  std::vector<CString> parts;
  if (!SplitConnectionString(Transport().GetConnectionString(), parts) || parts.size() < 2) return;
  CString text;
  if (parts[0] == u"custom") {
    text = parts[1];
  } else if (parts[0] == u"odbcdsn") {
    ConnectionProperties dsn{CString()};
    dsn.SetValue(u"DSN", parts[1]);
    text = dsn.ToText();
  } else {
    return;
  }
  CString driver = ConnectionProperties(text, true).GetValue(u"driver");
  driver.MakeUpper();
  if (driver.Find(u"ODBCJT32.DLL") >= 0 || driver.Find(u"MICROSOFT") >= 0) {
    m_strLeftQuote = u"[";
    m_strRightQuote = u"]";
  } else if (driver.Find(u"IVIDP13") >= 0) {
    m_strLeftQuote = u"`";
    m_strRightQuote = u"`";
  }
}

int DBIFParadox::GetDatabaseKind() const { return DatabaseKind::Paradox; }

ConnectionProperties DBIFParadox::ToOleDbProperties(const ConnectionProperties& properties) {
  return JetProperties(DBIFGeneric::ToOleDbProperties(properties), kParadoxExtendedProperties);
}

CString DBIFParadox::GetFileKindWord() const { return u"paradox"; }

DBIFText::DBIFText() { m_folderSource = true; }

void DBIFText::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  Transport().ListColumns(tableName, CString(), table);
}

int DBIFText::GetDatabaseKind() const { return DatabaseKind::Text; }

ConnectionProperties DBIFText::ToOleDbProperties(const ConnectionProperties& properties) {
  return JetProperties(DBIFGeneric::ToOleDbProperties(properties), kTextExtendedProperties);
}

CString DBIFText::GetFileKindWord() const { return u"text"; }

DBIFDBF::DBIFDBF() { m_folderSource = true; }

int DBIFDBF::GetDatabaseKind() const { return DatabaseKind::DBF; }

ConnectionProperties DBIFDBF::ToOleDbProperties(const ConnectionProperties& properties) {
  ConnectionProperties converted = DBIFGeneric::ToOleDbProperties(properties);
  // The dBASE driver signs in as Admin whoever the stored user is. The
  // provider's key is written first whatever its place in the list.
  converted.SetValue(u"User ID", u"Admin");
  return JetProperties(converted, kDbfExtendedProperties);
}

CString DBIFDBF::GetFileKindWord() const { return u"dbf"; }

// ---------------------------------------------------------------------------
// Data-access components

namespace {

// -1 until the first check decides, then 0 or 1 for the life of the process.
std::atomic<int> g_mdacCheckResult{-1};

constexpr const char16_t* kAdoLibrary = u"\\System\\ado\\msado15.dll";

CString RegistryVersionText() {
  CRegistry key(HKEY_LOCAL_MACHINE);
  if (!key.Open(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\DataAccess", KEY_READ)) return CString();
  CString text;
  if (key.ReadString(u"FullInstallVer", text)) return text;
  if (key.ReadString(u"Version", text)) return text;
  return CString();
}

CString LibraryVersionText(const CString& path) { return CDLLVersion(path).GetFullVersion(); }

// The shared-library counts name every installed copy of the ADO library.
bool SharedLibrariesPass() {
  HKEY key = nullptr;
  // Reading is all this needs; the key is never written.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0, KEY_READ,
                    &key) != ERROR_SUCCESS) {
    return false;
  }
  bool passes = false;
  for (DWORD index = 0;; ++index) {
    char16_t name[257] = {};
    DWORD length = 256;
    LSTATUS rc = RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) continue;
    if (rc != ERROR_SUCCESS) break;
    CString path(name, static_cast<int>(length));
    CString lower(path);
    lower.MakeLower();
    if (lower.Find(u"msado15.dll") < 0) continue;
    CString version = LibraryVersionText(path);
    if (version.GetLength() <= 4) break;
    if (MdacVersionTextPasses(version)) {
      passes = true;
      break;
    }
  }
  RegCloseKey(key);
  return passes;
}

}  // namespace

bool MdacVersionTextPasses(const CString& version) {
  return version.GetLength() > 4 && version.Left(4).CompareNoCase(u"2.50") >= 0;
}

bool ProbeMdacVersion() {
  CString version = RegistryVersionText();
  if (MdacVersionTextPasses(version)) return true;
  if (std::optional<CString> common = platform::GetEnvironmentVariable(u"CommonProgramFiles")) {
    version = LibraryVersionText(*common + kAdoLibrary);
  }
  if (version.GetLength() < 4) {
    for (char16_t drive = u'C'; drive <= u'Z'; ++drive) {
      version = LibraryVersionText(CString(drive) + u":\\Program Files\\Common Files" + kAdoLibrary);
      if (!version.IsEmpty()) break;
    }
  }
  if (version.GetLength() > 4) return MdacVersionTextPasses(version);
  return SharedLibrariesPass();
}

bool CheckMdacVersion() {
  int known = g_mdacCheckResult.load();
  if (known >= 0) return known == 1;
  bool passes = ProbeMdacVersion();
  g_mdacCheckResult.store(passes ? 1 : 0);
  return passes;
}
