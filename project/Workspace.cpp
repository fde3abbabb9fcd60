// The open project's folders, parts and lifetime.
#include "project/Workspace.h"

#include "project/WIStorage.h"

#include "project/ProjectRoadHooks.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"

namespace project {

Workspace::Workspace() : m_designerStorage(this) {}

Workspace::Workspace(bool businessTemplate) : m_bBusinessTemplate(businessTemplate), m_designerStorage(this) {}

Workspace::~Workspace() {
  // The parts are views over the document: they go first, in the reverse
  // order of their building.
  m_pSubVersionManager.reset();
  m_pDeletedTables.reset();
  m_pTables.reset();
  m_pBuilder.reset();
  m_pConnectionManager.reset();
}

AbsolutePath Workspace::GetProjectFolder() const { return m_pathProjectFile.GetFolder(); }
AbsolutePath Workspace::GetProjectFilePath() const { return m_pathProjectFile; }

AbsolutePath Workspace::InProject(const char16_t* relative) const {
  AbsolutePath folder = GetProjectFolder();
  return folder.IsEmpty() ? AbsolutePath() : folder + RelativePath(relative);
}

AbsolutePath Workspace::GetTmpFolder() const { return InProject(u"tmp"); }
AbsolutePath Workspace::GetTmpFolder(const RelativePath& below) const {
  AbsolutePath tmp = GetTmpFolder();
  return tmp.IsEmpty() ? tmp : tmp + below;
}
AbsolutePath Workspace::GetStylesFolder() const { return InProject(u"tmp\\styles"); }
AbsolutePath Workspace::GetColorsFolder() const {
  AbsolutePath styles = GetStylesFolder();
  return styles.IsEmpty() ? styles : styles + RelativePath(u"colors");
}
AbsolutePath Workspace::GetFilesFolder() const { return InProject(u"tmp\\files"); }
AbsolutePath Workspace::GetPageTemplatesFolder() const { return InProject(u"tmp\\pagetemplates"); }
AbsolutePath Workspace::GetVisualFolder(bool mobile) const {
  return InProject(mobile ? u"tmp\\visual\\mobile" : u"tmp\\visual");
}
AbsolutePath Workspace::GetFreeformFolder(bool mobile) const {
  return InProject(mobile ? u"tmp\\visual\\ff\\mobile" : u"tmp\\visual\\ff");
}
AbsolutePath Workspace::GetVisualOriginalFolder(bool mobile) const {
  return InProject(mobile ? u"tmp\\visual\\mobile\\original" : u"tmp\\visual\\original");
}
AbsolutePath Workspace::GetSubversionFolder() const { return InProject(u"tmp\\subversion"); }
AbsolutePath Workspace::GetVisualFolderFor(bool mobile) const {
  return InProject(mobile ? u"visual\\mobile" : u"visual");
}

CString Workspace::GetProjectName() const { return m_pathProjectFile.IsEmpty() ? CString() : m_pathProjectFile.GetTitle(); }

CScriptBuilder* Workspace::GetBuilder() { return m_pBuilder.get(); }
const CScriptBuilder* Workspace::GetBuilder() const { return m_pBuilder.get(); }
CBuilderStorage* Workspace::GetTables() { return m_pTables.get(); }
CDeletedStorage* Workspace::GetDeletedTables() { return m_pDeletedTables.get(); }

IDatabaseInfo* Workspace::FindConnection(const CString& id) {
  if (!m_pConnectionManager) return nullptr;
  return m_pConnectionManager->GetDatabaseInfo(id).get();
}

bool Workspace::Build() {
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  return hooks.build ? hooks.build(*this) : false;
}

bool Workspace::ConnectForBuild() {
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  return hooks.connectAll ? hooks.connectAll(*this) : false;
}

void Workspace::Close() {
  // The designer lets go of the project first: a request it serves meanwhile
  // would read a page store that is closing.
  m_designerStorage.CloseProject();
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  if (m_pSubVersionManager) RunHook(hooks.closeSubversions, *this);
  RunHook(hooks.detachBackup, *this);
  m_designerStorage.GetDataStore().Close();
  m_folderHold.Release();
  m_pathProjectFile = AbsolutePath();
}

}  // namespace project
