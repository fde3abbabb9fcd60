// The reader factories and the detection of a connection's database kind.
#include "db/readers/FetcherFactory.h"

#include <initializer_list>
#include <iterator>
#include <utility>

#include "db/description/DBException.h"
#include "db/readers/DBIFFile.h"
#include "db/readers/DBIFGeneric.h"
#include "db/readers/DBIFSQLServerCE.h"
#include "db/readers/DBIFOracle.h"
#include "db/readers/DBIFMySQL.h"
#include "db/readers/DBIFDB2.h"
#include "db/readers/DBIFInformix.h"
#include "db/readers/DBIFPostgre.h"
#include "db/readers/DBIFSQLite.h"
#include "db/readers/ExtendedProperties.h"
#include "db/readers/ReaderSupport.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

namespace {

bool Contains(const CString& upperName, const char16_t* text) { return upperName.Find(text) >= 0; }

bool ContainsAny(const CString& upperName, std::initializer_list<const char16_t*> texts) {
  for (const char16_t* text : texts) {
    if (Contains(upperName, text)) return true;
  }
  return false;
}

bool IsOneOf(int value, std::initializer_list<int> values) {
  for (int v : values) {
    if (v == value) return true;
  }
  return false;
}

int LeadingInteger(const CString& text) {
  CString trimmed(text);
  trimmed.TrimLeft();
  long long value = 0;
  bool negative = false;
  int i = 0;
  if (trimmed[i] == u'-' || trimmed[i] == u'+') negative = trimmed[i++] == u'-';
  while (trimmed[i] >= u'0' && trimmed[i] <= u'9' && value < 0x80000000LL) value = value * 10 + (trimmed[i++] - u'0');
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (value < -0x80000000LL) return static_cast<int>(-0x80000000LL);
  return static_cast<int>(value);
}

// A Jet or ACE connection serves Excel, Paradox, text and dBASE files as
// well; its extended properties tell them apart.
int RefineJetKind(const CString& connectionText) {
  ConnectionProperties properties(connectionText, true);
  CString extended = properties.GetValue(u"Extended Properties");
  if (extended.IsEmpty()) return DatabaseKind::Access;
  if (IsExcelExtendedProperties(extended)) return DatabaseKind::Excel;
  if (IsParadoxExtendedProperties(extended)) return DatabaseKind::Paradox;
  if (IsTextExtendedProperties(extended)) return DatabaseKind::Text;
  if (IsDbfExtendedProperties(extended)) return DatabaseKind::DBF;
  return DatabaseKind::Generic;
}

// The kind of a "file" stored string.
void FileKind(const std::vector<CString>& parts, int& kind) {
  CString path = parts.size() > 1 ? parts[1] : CString();
  int dot = path.ReverseFind(u'.');
  CString extension = dot >= 0 ? path.Mid(dot + 1) : CString();
  CString upperExtension(extension);
  upperExtension.MakeUpper();
  if (Contains(upperExtension, u"SQLITE")) {
    kind = DatabaseKind::SQLite;
    return;
  }
  if (parts.size() >= 7) {
    static const std::pair<const char16_t*, int> kWords[] = {{u"access", DatabaseKind::Access},
                                                             {u"excel", DatabaseKind::Excel},
                                                             {u"paradox", DatabaseKind::Paradox},
                                                             {u"text", DatabaseKind::Text},
                                                             {u"dbf", DatabaseKind::DBF}};
    for (const auto& [word, wordKind] : kWords) {
      if (parts[6] == word) {
        kind = wordKind;
        return;
      }
    }
  }
  if (parts.size() > 4 && !parts[4].IsEmpty()) {
    kind = ClassifyDriverName(parts[4], 0);
    return;
  }
  // Looking the extension up among the installed ODBC drivers needs the ODBC
  // layer, which is not built yet; without it no driver name is found.
  if (!extension.IsEmpty()) kind = ClassifyDriverName(CString(), 0);
}

}  // namespace

CString DatabaseTypeDisplayName(int kind) {
  static const char16_t* const kNames[] = {u"MySQL",    u"Oracle",    u"MSSQL",   u"MS Access",  u"Postgre",
                                           u"Informix", u"SQLite",    u"DB2",     u"Excel",      u"DBF",
                                           u"FoxPro",   u"Text",      u"Paradox", u"Filemaker",  u"Generic",
                                           u"Sybase",   u"Interbase", u"SQL Server Compact"};
  if (kind < 0 || kind >= static_cast<int>(std::size(kNames))) return CString();
  return kNames[kind];
}

int ClassifyDriverName(const CString& name, int driverId) {
  CString upper(name);
  upper.MakeUpper();
  bool jetOdbc = Contains(upper, u"ODBCJT32.DLL");
  if (jetOdbc && IsOneOf(driverId, {26, 282, 538})) return DatabaseKind::Paradox;
  if (jetOdbc && IsOneOf(driverId, {534, 278, 22, 790})) return DatabaseKind::Excel;
  if (jetOdbc && driverId == 25) return DatabaseKind::Access;
  if (jetOdbc && IsOneOf(driverId, {21, 277, 533})) return DatabaseKind::DBF;
  if (jetOdbc && driverId == 27) return DatabaseKind::Text;
  if ((Contains(upper, u"ACCESS") && !Contains(upper, u"ISERIES")) || ContainsAny(upper, {u"MDB", u"ACEODBC.DLL"}) ||
      jetOdbc) {
    return DatabaseKind::Access;
  }
  if (ContainsAny(upper, {u"MICROSOFT.ACE.OLEDB", u"MICROSOFT.JET.OLEDB"})) return DatabaseKind::Access;
  if (ContainsAny(upper, {u"TEXT", u"CSV", u"TXT"})) return DatabaseKind::Text;
  if (ContainsAny(upper, {u"EXCEL", u"XLS"})) return DatabaseKind::Excel;
  if (ContainsAny(upper, {u"PARADOX", u"IVIDP13"})) return DatabaseKind::Paradox;
  if (Contains(upper, u"FOXPRO")) return DatabaseKind::FoxPro;
  if (Contains(upper, u"DBF")) return DatabaseKind::DBF;
  if (ContainsAny(upper, {u"SQL SERVER", u"SQL NATIVE CLIENT", u"SQLNCLI", u"SQLSRV32.DLL", u"SQLOLEDB"})) {
    return DatabaseKind::MSSQL;
  }
  if (ContainsAny(upper, {u"MICROSOFT.SQLSERVER.CE.OLEDB", u"MICROSOFT.SQLSERVER.MOBILE.OLEDB"})) {
    return DatabaseKind::SQLServerCompact;
  }
  if (ContainsAny(upper, {u"ORACLE", u"SQORA32.DLL", u"MSORCL32.DLL"})) return DatabaseKind::Oracle;
  if (ContainsAny(upper, {u"MYSQL", u"MYODBC"})) return DatabaseKind::MySQL;
  if (Contains(upper, u"SYBASE")) return DatabaseKind::Sybase;
  if (Contains(upper, u"ADAPTIVE")) return DatabaseKind::Generic;
  if (Contains(upper, u"FILEMAKER")) return DatabaseKind::Filemaker;
  if (Contains(upper, u"INFORMIX")) return DatabaseKind::Informix;
  if (ContainsAny(upper, {u"POSTGRESQL", u"PSQLODBC"})) return DatabaseKind::Postgre;
  if (ContainsAny(upper, {u"DB2OLEDB", u"DB2CLI", u"IBM DB2", u"IBMDADB2"})) return DatabaseKind::DB2;
  if (ContainsAny(upper, {u"ISERIES", u"CWBODBC.DLL"})) return DatabaseKind::ISeries;
  if (ContainsAny(upper, {u"INTERBASE", u"FIREBIRD"})) return DatabaseKind::Interbase;
  return DatabaseKind::Generic;
}

int ClassifyConnectionDriver(const CString& connectionText) {
  ConnectionProperties properties(connectionText, true);
  CString name = properties.GetValue(u"driver");
  if (name.IsEmpty()) name = properties.GetValue(u"provider");
  return ClassifyDriverName(name, LeadingInteger(properties.GetValue(u"DriverId")));
}

bool GetDatabaseKindFromConnection(const CString& connectionString, int& kind) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.empty()) return false;
  const CString& key = parts[0];
  if (key == u"mysql") {
    kind = DatabaseKind::MySQL;
  } else if (key == u"oracle") {
    kind = DatabaseKind::Oracle;
  } else if (key == u"mssql") {
    kind = DatabaseKind::MSSQL;
  } else if (key == u"access" || key == u"odbcdsn") {
    CString custom = OdbcDsnToCustomString(connectionString);
    // An unsplittable form would come back empty and recurse on nothing.
    if (custom.IsEmpty()) return false;
    return GetDatabaseKindFromConnection(custom, kind);
  } else if (key == u"compact") {
    kind = DatabaseKind::SQLServerCompact;
  } else if (key == u"custom") {
    CString text = parts.size() > 1 ? parts[1] : CString();
    kind = ClassifyConnectionDriver(text);
    if (kind == DatabaseKind::Access) kind = RefineJetKind(text);
  } else if (key == u"postgre") {
    kind = DatabaseKind::Postgre;
  } else if (key == u"msaccess") {
    kind = DatabaseKind::Access;
  } else if (key == u"file") {
    FileKind(parts, kind);
  } else if (key == u"informix") {
    kind = DatabaseKind::Informix;
  } else if (key == u"db2") {
    kind = DatabaseKind::DB2;
  } else if (key == u"sqlite") {
    kind = DatabaseKind::SQLite;
  } else {
    kind = ClassifyConnectionDriver(connectionString);
  }
  return true;
}

std::unique_ptr<DBInfoFetcher> CreateFetcherByType(int kind) {
  switch (kind) {
    case DatabaseKind::MySQL:
      return std::make_unique<DBIFMySQL>();
    case DatabaseKind::SQLite:
      return std::make_unique<DBIFSQLite>();
    case DatabaseKind::DBF:
      return std::make_unique<DBIFDBF>();
    case DatabaseKind::Text:
      return std::make_unique<DBIFText>();
    case DatabaseKind::Paradox:
      return std::make_unique<DBIFParadox>();
    case DatabaseKind::SQLServerCompact:
      return std::make_unique<DBIFSQLServerCE>();
    case DatabaseKind::ISeries:
      return std::make_unique<DBIFISeries>();
    case DatabaseKind::Oracle:
      return std::make_unique<DBIFOracle>();
    case DatabaseKind::Informix:
      return std::make_unique<DBIFInformix>();
    case DatabaseKind::DB2:
      return std::make_unique<DBIFDB2>();
    case DatabaseKind::Postgre:
      return std::make_unique<DBIFPostgre>();
    default:
      // The readers of the other engines come later; until then their kinds
      // have no reader, as FoxPro or Sybase have none of their own.
      return nullptr;
  }
}

std::unique_ptr<DBInfoFetcher> CreateFetcherForConnection(const CString& connectionString) {
  int kind = DatabaseKind::Unknown;
  if (!GetDatabaseKindFromConnection(connectionString, kind)) {
    throw DBException(FormatString(reader_support::ReaderText(3632, u"Unable to parse connection string\r\n%s"),
                                   MaskConnectionPassword(connectionString)),
                      -1);
  }
  if (auto reader = CreateFetcherByType(kind)) return reader;
  // An empty string names no connection at all, so nothing can serve it.
  if (connectionString.IsEmpty()) return nullptr;
  // FoxPro, Filemaker, Sybase, Interbase and whatever detection could not
  // name: the generic readers serve them and learn the kind on connect.
  if (GetConnectionTypeKey(connectionString) == u"file") return std::make_unique<DBIFFile>();
  return std::make_unique<DBIFGeneric>();
}
