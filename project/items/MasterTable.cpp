// Declarations and change marks of master-table records.
#include "project/items/MasterTable.h"

#include "project/items/BuilderStorage.h"

namespace project {

const ClassTag MasterTable::kClassTag("MasterTable");
const PropertyName MasterTable::Key::m_strMasterTable("m_strMasterTable", true);
const PropertyName MasterTable::Key::m_arrMasterKeys("m_arrMasterKeys", true);
const PropertyName MasterTable::Key::m_arrDetailKeys("m_arrDetailKeys", true);

MasterTable::MasterTable(pugi::xml_node element, IWorkspace* workspace) : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void MasterTable::DeclareProperties() {
  DeclareKeyNoCase(Key::m_strMasterTable);
  DeclareStringArray(Key::m_arrMasterKeys);
  DeclareStringArray(Key::m_arrDetailKeys);
}

void MasterTable::OnValueChanging(const PropertyName& name, const CString& newText) {
  if (GetString(name) != newText) MarkChanged();
}

void MasterTable::OnArrayChanging(const PropertyName& name, const std::vector<CString>& newArray) {
  if (GetStringArrayCopy(name) != newArray) MarkChanged();
}

void MasterTable::MarkChanged() {
  SetModified(1);
  CBuilderStorage* tables = GetTables();
  if (!tables) return;
  CBuilderStorage::Tables::Iterator master = tables->FindTable(GetMasterTable());
  if (master.IsValid()) SetNodeModifiedState(master.GetNode(), 1);
}

}  // namespace project
