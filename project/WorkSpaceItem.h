// The base of every object that belongs to an open project: it keeps the
// interface through which it reaches the project and asks it anew on each call.
#pragma once

#include "project/IWorkspace.h"

class CScriptBuilder;
class CBuilderStorage;
class WIStorage;

namespace project {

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
  // The project's settings, tables, language settings and designer storage;
  // null while the project has none.
  CScriptBuilder* GetBuilder() const;
  CBuilderStorage* GetTables() const;
  LanguageInfo* GetLanguageSettings() const;
  WIStorage* GetDesignerStorage() const;

 protected:
  IWorkspace* m_pWorkspace;
};

}  // namespace project
