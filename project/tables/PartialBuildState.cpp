// Carrying the tables' modified states through the project file.
#include "project/tables/PartialBuildState.h"

#include "foundation/text/IntegerText.h"
#include "project/items/BuilderStorage.h"

void StorePartialBuildStates(CBuilderStorage& tables) {
  auto list = tables.GetTables();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    pugi::xml_node element = it.GetNode();
    const project::ModifiedState state = project::HasNodeModifiedState(element) ? project::GetNodeModifiedState(element)
                                                                                : project::ModifiedState::NotKept;
    it.Get()->SetPartialBuildState(static_cast<int>(state));
  }
}

void RestorePartialBuildStates(CBuilderStorage& tables) {
  auto list = tables.GetTables();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    CString stored = ChildTextOrDefault(it.GetNode(), TableInfo::Key::m_nPartialBuildState, u"1");
    const auto state = static_cast<project::ModifiedState>(ReadLeadingInt(stored));
    project::SetNodeModifiedState(it.GetNode(), state);
  }
}
