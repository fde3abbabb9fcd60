// What every project item asks of the open project.
#include "project/WorkSpaceItem.h"

#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"

namespace project {

namespace {

template <class Result, class Call>
Result Ask(const CWorkSpaceItem& item, Call call) {
  Workspace* workspace = item.GetWorkspace();
  return workspace ? call(*workspace) : Result();
}

}  // namespace

Workspace* CWorkSpaceItem::GetWorkspace() const { return m_pWorkspace ? m_pWorkspace->GetWorkspace() : nullptr; }

CScriptBuilder* CWorkSpaceItem::GetBuilder() const {
  return Ask<CScriptBuilder*>(*this, [](Workspace& w) { return w.GetBuilder(); });
}
CBuilderStorage* CWorkSpaceItem::GetTables() const {
  return Ask<CBuilderStorage*>(*this, [](Workspace& w) { return w.GetTables(); });
}
CDeletedStorage* CWorkSpaceItem::GetDeletedTables() const {
  return Ask<CDeletedStorage*>(*this, [](Workspace& w) { return w.GetDeletedTables(); });
}
LanguageInfo* CWorkSpaceItem::GetLanguageSettings() const {
  CScriptBuilder* builder = GetBuilder();
  return builder ? builder->GetLanguageSettings() : nullptr;
}
SubVersionManager* CWorkSpaceItem::GetSubVersionManager() const {
  return Ask<SubVersionManager*>(*this, [](Workspace& w) { return w.GetSubVersionManager(); });
}
ConnectionManager* CWorkSpaceItem::GetConnectionManager() const {
  return Ask<ConnectionManager*>(*this, [](Workspace& w) { return w.GetConnectionManager(); });
}
WIStorage* CWorkSpaceItem::GetDesignerStorage() const {
  return Ask<WIStorage*>(*this, [](Workspace& w) { return &w.GetDesignerStorage(); });
}
IDatabaseInfo* CWorkSpaceItem::FindConnection(const CString& id) const {
  return Ask<IDatabaseInfo*>(*this, [&](Workspace& w) { return w.FindConnection(id); });
}

AbsolutePath CWorkSpaceItem::GetProjectFolder() const {
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetProjectFolder(); });
}
CString CWorkSpaceItem::GetProjectName() const {
  return Ask<CString>(*this, [](Workspace& w) { return w.GetProjectName(); });
}
AbsolutePath CWorkSpaceItem::GetTmpFolder() const {
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetTmpFolder(); });
}
AbsolutePath CWorkSpaceItem::GetStylesFolder() const {
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetStylesFolder(); });
}
AbsolutePath CWorkSpaceItem::GetColorsFolder() const {
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetColorsFolder(); });
}
AbsolutePath CWorkSpaceItem::GetFilesFolder() const {
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetFilesFolder(); });
}
AbsolutePath CWorkSpaceItem::GetPageTemplatesFolder() const {
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetPageTemplatesFolder(); });
}
AbsolutePath CWorkSpaceItem::GetVisualFolder(bool mobile) const {
  return Ask<AbsolutePath>(*this, [=](Workspace& w) { return w.GetVisualFolder(mobile); });
}
AbsolutePath CWorkSpaceItem::GetFreeformFolder(bool mobile) const {
  return Ask<AbsolutePath>(*this, [=](Workspace& w) { return w.GetFreeformFolder(mobile); });
}
AbsolutePath CWorkSpaceItem::GetVisualOriginalFolder(bool mobile) const {
  return Ask<AbsolutePath>(*this, [=](Workspace& w) { return w.GetVisualOriginalFolder(mobile); });
}
AbsolutePath CWorkSpaceItem::GetVisualFolderFor(bool mobile) const {
  return Ask<AbsolutePath>(*this, [=](Workspace& w) { return w.GetVisualFolderFor(mobile); });
}
AbsolutePath CWorkSpaceItem::GetSubversionFolder() const {
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetSubversionFolder(); });
}
AbsolutePath CWorkSpaceItem::GetStyleCacheFolder() const {
  // The style manager works in the project's own tmp folder.
  return Ask<AbsolutePath>(*this, [](Workspace& w) { return w.GetTmpFolder(RelativePath(u"styleCache")); });
}

}  // namespace project
