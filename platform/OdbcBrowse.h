// Browse-connect through the ODBC driver manager, as the SQL Server driver
// answers it: the server instances it can see on the network.
#pragma once

#include <string>

namespace platform {

enum class OdbcBrowseStatus {
  Done,                 // the browse ran; `answer` holds the driver's browse result
  Failed,               // a call returned the ODBC error result
  NoEnvironment,        // the environment handle could not be allocated
};

// Browse-connects with the connection string, asking the SQL Server driver for
// no further information and letting it cache what it found. The answer is
// held to `capacity` characters; a longer one is cut.
OdbcBrowseStatus OdbcBrowseConnect(const std::string& connectionString, size_t capacity, std::string& answer);

}  // namespace platform
