// The ODBC drivers installed on the machine, as the driver manager lists them.
// Kept apart from the readers because the driver manager's headers declare
// names the program's own Windows vocabulary also declares.
#pragma once

#include <string>
#include <vector>

namespace reader_support {

// The names in the driver manager's order; empty when it cannot say.
std::vector<std::u16string> InstalledOdbcDriverNames();

}  // namespace reader_support
