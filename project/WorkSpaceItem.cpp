// What every project item asks of the open project.
#include "project/WorkSpaceItem.h"

#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"

namespace project {

Workspace* CWorkSpaceItem::GetWorkspace() const { return m_pWorkspace ? m_pWorkspace->GetWorkspace() : nullptr; }

CScriptBuilder* CWorkSpaceItem::GetBuilder() const {
  Workspace* workspace = GetWorkspace();
  return workspace ? workspace->GetBuilder() : nullptr;
}

CBuilderStorage* CWorkSpaceItem::GetTables() const {
  Workspace* workspace = GetWorkspace();
  return workspace ? workspace->GetTables() : nullptr;
}

LanguageInfo* CWorkSpaceItem::GetLanguageSettings() const {
  CScriptBuilder* builder = GetBuilder();
  return builder ? builder->GetLanguageSettings() : nullptr;
}

WIStorage* CWorkSpaceItem::GetDesignerStorage() const {
  Workspace* workspace = GetWorkspace();
  return workspace ? &workspace->GetDesignerStorage() : nullptr;
}

}  // namespace project
