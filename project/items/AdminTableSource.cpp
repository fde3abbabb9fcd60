// The admin-table test of the build.
#include "project/items/AdminTableSource.h"

#include "foundation/vocabulary/Identifiers.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/BuilderStorage.h"

bool IsAdminTableSource(const CString& connectionId, const CString& sourceTable) {
  return IsAdminTableSource(&project::WorkspaceHolder::Instance(), connectionId, sourceTable);
}

bool IsAdminTableSource(project::IWorkspace* workspace, const CString& connectionId, const CString& sourceTable) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  CBuilderStorage* storage = open ? open->GetTables() : nullptr;
  if (!storage) return false;
  for (const CString& name : GetAdminTableNames()) {
    auto table = storage->FindTable(name);
    if (!table.IsValid()) continue;
    TableInfo* info = table.Get();
    // The storage finds names in any letter case; only the admin table's own
    // name counts here.
    if (info->GetDataSourceTable() != name) continue;
    if (info->GetConnectionID() == connectionId && info->GetSourceTableName() == sourceTable) return true;
  }
  return false;
}
