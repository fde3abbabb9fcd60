// The names of the ODBC drivers the driver manager knows, for the readers
// that pick a driver by the extension of a database file. A stand-in until
// the ODBC layer's own list is merged; nothing else belongs in this file.
#pragma once

#include <string>
#include <vector>

// UTF-8 names; empty when the driver manager cannot be asked. Kept free of
// the program's own types: the driver manager's headers define Windows type
// names of their own that clash with them.
std::vector<std::string> ReadOdbcDriverNames();
