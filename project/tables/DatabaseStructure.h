// What the tables model asks of the database layer: the structure of one
// database table and the kind of database behind a connection. The database
// layer installs the connection finder; until then no connection is found.
#pragma once

#include <functional>
#include <memory>

#include "foundation/vocabulary/AdoTypes.h"
#include "platform/CString.h"
#include "project/connections/DatabaseInfo.h"
#include "project/connections/DatabaseRecords.h"

namespace project {
class IWorkspace;
}

// The database kinds the tables model tells apart.
enum : int {
  kDatabaseOracle = 1,
  kDatabaseMSSQL = 2,
  kDatabasePostgre = 4,
  kDatabaseInformix = 5,
  kDatabaseDB2 = 7,
};
// Oracle, SQL Server, PostgreSQL, Informix and DB2 put a schema in front of
// a table's name.
bool DatabaseKindHasSchemas(int kind);

namespace project {

using ConnectionFinder = std::function<std::shared_ptr<IDatabaseInfo>(IWorkspace* workspace, const CString& id)>;
// Installs what finds a connection by its id in place of the project's
// connection manager (an empty function puts the manager back).
void SetConnectionFinder(ConnectionFinder finder);
// The connection of that id: from the installed finder, else from the
// workspace's connection manager; null when there is none.
std::shared_ptr<IDatabaseInfo> FindConnection(IWorkspace* workspace, const CString& id);

}  // namespace project
