// Which database client software this machine has: ODBC drivers and data
// sources, and the drivers the connection pages offer a file database with.
#pragma once

#include <vector>

#include "platform/CString.h"

void ListInstalledOdbcDrivers(std::vector<CString>& names);
// The same list read with room for many more drivers.
void EnumInstalledOdbcDrivers(std::vector<CString>& names);
// The system data sources' names.
void ListOdbcDataSourceNames(std::vector<CString>& names);
// The first installed driver for files of that kind ("mdb", "xls" ...): its
// name holds the part followed by the end or by neither a letter nor a digit.
bool FindOdbcDriverForExtension(const CString& namePart, CString& foundDriver);
// Whether the Access 2007 engine can open .accdb files: an installed driver
// whose name speaks of Microsoft Access, mdb and accdb.
bool IsAccess2007EngineAvailable();
