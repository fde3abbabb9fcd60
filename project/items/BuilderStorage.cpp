// The table storage, its exact table lookup, and the deleted tables.
#include "project/items/BuilderStorage.h"

CBuilderStorage::CBuilderStorage(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CDeletedStorage::CDeletedStorage(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CBuilderStorage::Tables::Iterator CBuilderStorage::FindTable(const CString& name) {
  Tables tables = GetTables();
  // The index ignores case; the lookup wants the exact name, which the
  // indexed table usually carries.
  Tables::Iterator it = tables.Find(name);
  if (!it.IsValid() || it.Get()->GetDataSourceTable() == name) return it;
  for (Tables::Iterator walk = tables.Begin(); walk.IsValid(); walk.Next()) {
    if (walk.Get()->GetDataSourceTable() == name) return walk;
  }
  return Tables::Iterator();
}
