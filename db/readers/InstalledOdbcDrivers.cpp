// The driver manager's list of installed drivers.
#include "db/readers/InstalledOdbcDrivers.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>

std::vector<std::string> ReadOdbcDriverNames() {
  std::vector<std::string> drivers;
  SQLHENV environment = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return drivers;
  auto freeEnvironment = [](SQLHENV handle) { SQLFreeHandle(SQL_HANDLE_ENV, handle); };
  std::unique_ptr<void, decltype(freeEnvironment)> guard(environment, freeEnvironment);
  SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR name[512];
  SQLCHAR attributes[2048];
  SQLSMALLINT nameLength = 0;
  SQLSMALLINT attributesLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  // A name longer than the buffer comes back cut; such a driver is still listed.
  while (SQL_SUCCEEDED(SQLDrivers(environment, direction, name, sizeof name, &nameLength, attributes,
                                  sizeof attributes, &attributesLength))) {
    drivers.emplace_back(reinterpret_cast<const char*>(name));
    direction = SQL_FETCH_NEXT;
  }
  return drivers;
}
