// The client-software questions of the connection pages, answered from the
// ODBC installer's lists. None of them throws: no answer is a "no".
#include "db/readers/ClientSoftware.h"

#include "db/transports/DBTLODBC.h"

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
