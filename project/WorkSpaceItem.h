// The base of every object that belongs to an open project: it keeps the
// interface through which it reaches the project and asks it anew on each
// call, so an item built from the holder follows whichever project is open.
#pragma once

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/IWorkspace.h"

class CScriptBuilder;
class CBuilderStorage;
class CDeletedStorage;
class ConnectionManager;
class SubVersionManager;
class WIStorage;

namespace project {

class IDatabaseInfo;
class LanguageInfo;

class CWorkSpaceItem {
 public:
  explicit CWorkSpaceItem(IWorkspace* workspace) : m_pWorkspace(workspace) {}
  CWorkSpaceItem(const CWorkSpaceItem&) = default;
  CWorkSpaceItem& operator=(const CWorkSpaceItem&) = default;
  virtual ~CWorkSpaceItem() = default;

  IWorkspace* GetIWorkspace() const { return m_pWorkspace; }
  // The open project, or null when the item reaches none.
  Workspace* GetWorkspace() const;

  // The project's parts; null while the project has none (or none is open).
  CScriptBuilder* GetBuilder() const;
  CBuilderStorage* GetTables() const;
  CDeletedStorage* GetDeletedTables() const;
  LanguageInfo* GetLanguageSettings() const;
  SubVersionManager* GetSubVersionManager() const;
  ConnectionManager* GetConnectionManager() const;
  WIStorage* GetDesignerStorage() const;
  // The database of the connection; the default one for an empty id.
  IDatabaseInfo* FindConnection(const CString& id) const;

  // Folders of the open project (empty paths when none is open); all but
  // the project folder and GetVisualFolderFor lie in the working copy.
  AbsolutePath GetProjectFolder() const;
  CString GetProjectName() const;
  AbsolutePath GetTmpFolder() const;
  AbsolutePath GetStylesFolder() const;
  AbsolutePath GetColorsFolder() const;
  AbsolutePath GetFilesFolder() const;
  AbsolutePath GetPageTemplatesFolder() const;
  AbsolutePath GetVisualFolder(bool mobile) const;
  AbsolutePath GetFreeformFolder(bool mobile) const;
  AbsolutePath GetVisualOriginalFolder(bool mobile) const;
  AbsolutePath GetVisualFolderFor(bool mobile) const;
  AbsolutePath GetSubversionFolder() const;
  AbsolutePath GetStyleCacheFolder() const;

 protected:
  IWorkspace* m_pWorkspace;
};

}  // namespace project
