// The ODBC driver list the MySQL reader picks its driver from. Kept apart
// from the program's own types: the ODBC headers declare Windows names too.
#pragma once

#include <string>
#include <vector>

namespace mysql_reader {
// The names of the installed ODBC drivers, UTF-8; empty without a driver manager.
std::vector<std::string> InstalledOdbcDrivers();
}  // namespace mysql_reader
