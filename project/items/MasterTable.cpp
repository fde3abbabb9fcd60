// The master relation of a details table and its change marks.
#include "project/items/MasterTable.h"

#include "project/items/BuilderStorage.h"

namespace project {

MasterTable::MasterTable(pugi::xml_node element, IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void MasterTable::OnValueChanging(const PropertyName& name, const CString& newText) {
  if (GetString(name) != newText) MarkChanged();
}

void MasterTable::OnArrayChanging(const PropertyName& name, const std::vector<CString>& newArray) {
  if (GetStringArrayCopy(name) != newArray) MarkChanged();
}

void MasterTable::MarkChanged() {
  SetModified(ModifiedState::Modified);
  CBuilderStorage* tables = GetTables();
  if (!tables) return;
  CBuilderStorage::Tables::Iterator master = tables->FindTable(GetMasterTable());
  if (master.IsValid()) SetNodeModifiedState(master.GetNode(), ModifiedState::Modified);
}

}  // namespace project
