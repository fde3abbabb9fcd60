// The table storage, its exact table lookup, and the deleted tables.
#include "project/items/BuilderStorage.h"

#include <unordered_set>

#include "foundation/vocabulary/Identifiers.h"
#include "project/tables/DatabaseStructure.h"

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

CString CBuilderStorage::MakeUniqueTableName(const CString& base, bool dropSchema, pugi::xml_node self) {
  CString name = base;
  if (dropSchema) {
    int dot = name.Find(u'.');
    if (dot >= 0) name = name.Mid(dot + 1);
  }
  name = ToIdentifier(name);
  name.MakeLower();

  // One walk over the tables: every candidate is then tested against the set.
  std::unordered_set<std::u16string> taken;
  Tables tables = GetTables();
  for (Tables::Iterator it = tables.Begin(); it.IsValid(); it.Next()) {
    if (it.GetNode() == self) continue;
    CString shortName = FromUtf8String(
        project::FindChildElement(it.GetNode(), TableInfo::Key::m_strShortTableName).child_value());
    taken.insert(shortName.MakeLower().str());
  }
  CString candidate = name;
  for (int counter = 1; taken.count(CString(candidate).MakeLower().str()); ++counter) {
    candidate = FormatString(u"%s%d", name, counter);
  }
  return candidate;
}

void AssignUniqueShortTableName(TableInfo& table) {
  CBuilderStorage* storage = table.GetTables();
  if (!storage) return;
  std::shared_ptr<project::IDatabaseInfo> connection = project::FindConnection(table.GetIWorkspace(), table.GetConnectionID());
  const bool dropSchema = connection && DatabaseKindHasSchemas(connection->GetDatabaseType());
  table.SetShortTableName(storage->MakeUniqueTableName(table.GetDataSourceTable(), dropSchema, table.GetNodeAddress()));
}
