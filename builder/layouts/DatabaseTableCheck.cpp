// Table checks over the database layer's description of a connection.
#include "builder/layouts/DatabaseTableCheck.h"

#include <vector>

#include "db/description/DatabaseInfo.h"
#include "project/WorkSpaceItem.h"

namespace layoutManager {

bool DatabaseHasTable(DatabaseInfo& database, const CString& table) {
  std::vector<CString> names;
  if (!database.ListTables(names, nullptr, true)) return false;
  for (const CString& name : names) {
    CString schema;
    CString bare;
    database.SplitTableName(name, schema, bare);
    if (bare.CompareNoCase(table) == 0) return true;
  }
  return false;
}

PageLayoutList::TableCheck DefaultConnectionTableCheck(project::IWorkspace* workspace) {
  return [workspace](const CString& table) {
    auto* database = dynamic_cast<DatabaseInfo*>(project::CWorkSpaceItem(workspace).FindConnection(CString()));
    return database && DatabaseHasTable(*database, table);
  };
}

}  // namespace layoutManager
