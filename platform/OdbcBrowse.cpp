// ODBC browse-connect over the driver manager (unixODBC here).
#include "platform/OdbcBrowse.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Attributes of the SQL Server driver: what the browse should return, and
// whether to cache the instances it finds.
constexpr SQLINTEGER kBrowseConnectAttribute = 1241;
constexpr SQLINTEGER kBrowseCacheAttribute = 1245;

bool Failed(SQLRETURN rc) { return rc == SQL_ERROR || rc == SQL_INVALID_HANDLE; }

}  // namespace

OdbcBrowseStatus OdbcBrowseConnect(const std::string& connectionString, size_t capacity, std::string& answer) {
  answer.clear();
  SQLHENV env = SQL_NULL_HENV;
  if (Failed(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return OdbcBrowseStatus::NoEnvironment;
  OdbcBrowseStatus status = OdbcBrowseStatus::Failed;
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!Failed(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) &&
      !Failed(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    SQLPOINTER noMoreInformation = reinterpret_cast<SQLPOINTER>(SQLULEN{0});
    SQLPOINTER cacheData = reinterpret_cast<SQLPOINTER>(SQLLEN{1});
    bool ready = !Failed(SQLSetConnectAttr(dbc, kBrowseConnectAttribute, noMoreInformation, SQL_IS_UINTEGER)) &&
                 !Failed(SQLSetConnectAttr(dbc, kBrowseCacheAttribute, cacheData, SQL_IS_INTEGER));
    if (ready) {
      std::vector<SQLCHAR> buffer(capacity + 1, 0);
      std::vector<SQLCHAR> in(connectionString.begin(), connectionString.end());
      in.push_back(0);
      SQLSMALLINT length = 0;
      SQLSMALLINT room = static_cast<SQLSMALLINT>(std::min<size_t>(buffer.size(), 32767));
      SQLRETURN rc = SQLBrowseConnect(dbc, in.data(), SQL_NTS, buffer.data(), room, &length);
      if (!Failed(rc)) {
        answer.assign(reinterpret_cast<const char*>(buffer.data()));
        status = OdbcBrowseStatus::Done;
      }
      SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return status;
}

}  // namespace platform
