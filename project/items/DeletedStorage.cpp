// Declarations of the deleted-table records.
#include "project/items/DeletedStorage.h"

const ClassTag CDeletedStorage::kClassTag("CDeletedStorage");
const PropertyName CDeletedStorage::Key::m_arrDeletedTables("m_arrDeletedTables", true);

CDeletedStorage::CDeletedStorage(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CDeletedStorage::DeclareProperties() { project::DeclareKeyedList<TableInfo>(Key::m_arrDeletedTables); }
