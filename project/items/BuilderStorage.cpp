// Declarations of the table storage and the exact table lookup.
#include "project/items/BuilderStorage.h"

const ClassTag CBuilderStorage::kClassTag("CBuilderStorage");

CBuilderStorage::CBuilderStorage(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CBuilderStorage::DeclareProperties() { project::DeclareOwnList<TableInfo>(); }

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
