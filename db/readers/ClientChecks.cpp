// Conversions between the stored forms of a connection, through the reader
// that serves it, and the client-software questions of the connection pages,
// answered from the ODBC installer's lists. None of them throws.
#include "db/readers/ClientChecks.h"

#include "db/description/DBException.h"
#include "db/readers/DBIFDB2.h"
#include "db/readers/DBIFInformix.h"
#include "db/readers/FetcherFactory.h"
#include "db/transports/DBTLODBC.h"
#include "db/transports/DBTLOracle.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

std::unique_ptr<DBInfoFetcher> TryCreateFetcherForConnection(const CString& connectionString) {
  try {
    return CreateFetcherForConnection(connectionString);
  } catch (const DBException&) {
    return nullptr;
  }
}

bool GetConnectionDatabaseKind(const CString& connectionString, int& kind) {
  return GetDatabaseKindFromConnection(connectionString, kind);
}

CString ConvertConnectionString(const CString& connectionString, const CString& targetKey) {
  std::unique_ptr<DBInfoFetcher> reader = TryCreateFetcherForConnection(connectionString);
  if (!reader) return CString();
  try {
    const CString target = targetKey.IsEmpty() ? reader->GetTypeKey() : targetKey;
    const CString key = GetConnectionTypeKey(connectionString);
    if (target == key || (target == u"msaccess" && key == u"file")) return connectionString;
    if (target == u"custom") {
      return key == u"odbcdsn" ? OdbcDsnToCustomString(connectionString)
                               : reader->BuildConnectionString(connectionString);
    }
    std::vector<CString> parts;
    if (!SplitConnectionString(connectionString, parts)) return CString();
    if (parts[0] == u"odbcdsn") {
      if (!SplitConnectionString(OdbcDsnToCustomString(connectionString), parts)) return CString();
    } else if (parts[0] != u"custom") {
      return CString();
    }
    ConnectionProperties properties(parts.size() > 1 ? parts[1] : CString(), true);
    return reader->ParseConnectionString(properties, target, false);
  } catch (const DBException&) {
    // A reader that fails on the string has no conversion for it.
    return CString();
  }
}

void ListInstalledOdbcDrivers(std::vector<CString>& names) { ListOdbcDriversRaw(names); }

void EnumInstalledOdbcDrivers(std::vector<CString>& names) { EnumOdbcDriversRaw(names); }

void ListOdbcDataSourceNames(std::vector<CString>& names) {
  names.clear();
  try {
    ListOdbcDataSources(names);
  } catch (const DBException&) {
    // Without an ODBC environment there are no data sources to offer.
    names.clear();
  }
}

bool FindOdbcDriverForExtension(const CString& namePart, CString& foundDriver) {
  return IsOdbcDriverUsable(namePart, foundDriver);
}

bool IsOracleClientAvailable() {
  CString why;
  return DBTLOracle::ProcessClient(why) != nullptr;
}

bool HasInformixDriver() { return !DBIFInformix::FindInstalledOdbcDriver().IsEmpty(); }

bool HasDb2Driver() { return !DBIFDB2::FindInstalledOdbcDriver().IsEmpty(); }

bool IsAccess2007EngineAvailable() {
  // No OLE DB provider registry exists here; the ODBC drivers alone tell.
  for (CString name : ReadInstalledOdbcDrivers(10239)) {
    name.MakeUpper();
    if (name.Find(u"MDB") >= 0 && name.Find(u"MICROSOFT") >= 0 && name.Find(u"ACCESS") >= 0 &&
        name.Find(u"ACCDB") >= 0) {
      return true;
    }
  }
  return false;
}
