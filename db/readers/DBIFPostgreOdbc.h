// The installed ODBC driver names, for the PostgreSQL reader's choice of the
// driver of generated code. Kept apart because the driver manager's headers
// clash with the platform layer's type names.
#pragma once

#include <string>
#include <vector>

// As the driver manager lists them, in its order; empty without one.
std::vector<std::string> InstalledOdbcDriverNames();
