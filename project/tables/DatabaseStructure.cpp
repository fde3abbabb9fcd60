// The installed connection finder and the database kinds with schemas.
#include "project/tables/DatabaseStructure.h"

#include <mutex>

#include "project/Workspace.h"
#include "project/items/Connections.h"

namespace project {

namespace {

std::mutex g_finderMutex;
ConnectionFinder g_finder;

}  // namespace

void SetConnectionFinder(ConnectionFinder finder) {
  std::lock_guard lock(g_finderMutex);
  g_finder = std::move(finder);
}

std::shared_ptr<IDatabaseInfo> FindConnection(IWorkspace* workspace, const CString& id) {
  ConnectionFinder finder;
  {
    std::lock_guard lock(g_finderMutex);
    finder = g_finder;
  }
  if (finder) return finder(workspace, id);
  Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  ConnectionManager* connections = open ? open->GetConnectionManager() : nullptr;
  return connections ? connections->GetDatabaseInfo(id) : nullptr;
}

}  // namespace project

bool DatabaseKindHasSchemas(int kind) {
  return kind == kDatabaseOracle || kind == kDatabaseMSSQL || kind == kDatabasePostgre || kind == kDatabaseInformix ||
         kind == kDatabaseDB2;
}
