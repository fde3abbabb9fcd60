// Connection strings turned into another stored form, and which database
// client software this machine has (ODBC drivers and data sources).
#pragma once

#include <memory>
#include <vector>

#include "db/readers/DBInfoFetcher.h"
#include "platform/CString.h"

// The reader the factory makes for the string; none where it throws.
std::unique_ptr<DBInfoFetcher> TryCreateFetcherForConnection(const CString& connectionString);

// The kind of database the stored string names; false when it has no parts.
bool GetConnectionDatabaseKind(const CString& connectionString, int& kind);

// The string in the form of the target type key (the reader's own key when
// the target is empty); empty when no reader serves the string or the
// conversion has no answer. Never throws.
CString ConvertConnectionString(const CString& connectionString, const CString& targetKey);

// The installed ODBC drivers' names.
void ListInstalledOdbcDrivers(std::vector<CString>& names);
// The same list read with room for many more drivers.
void EnumInstalledOdbcDrivers(std::vector<CString>& names);
// The system data sources' names.
void ListOdbcDataSourceNames(std::vector<CString>& names);
// The first installed driver for files of that kind ("mdb", "xls" ...): its
// name holds the part followed by the end or by neither a letter nor a digit.
bool FindOdbcDriverForExtension(const CString& namePart, CString& foundDriver);
// Whether the Oracle client library loads with every function it must have.
bool IsOracleClientAvailable();
// Whether an Informix ODBC driver is installed.
bool HasInformixDriver();
// Whether a DB2 ODBC driver is installed.
bool HasDb2Driver();
// Whether the Access 2007 engine can open .accdb files: an installed driver
// whose name speaks of Microsoft Access, mdb and accdb.
bool IsAccess2007EngineAvailable();
