// The open project's designer proxies: one per table name, kept alive by
// reference counts, announced to the designer when taken and freed when the
// last reference goes. The announcements leave in the order of the changes
// that caused them, and none is sent while the storage's lock is held: the
// designer may call back into the storage while it handles one.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "project/designer/DesignerDataStore.h"
#include "project/designer/WI.h"

class WIStorage : public project::CWorkSpaceItem {
 public:
  explicit WIStorage(project::IWorkspace* workspace);
  ~WIStorage() override;
  WIStorage(const WIStorage&) = delete;
  WIStorage& operator=(const WIStorage&) = delete;

  // The proxy of the table, holding one reference until the last copy of
  // the handle goes. An empty name gets a new DummyWI of its own.
  std::shared_ptr<WI> GetWI(const CString& tableName);
  void AddRef(const CString& tableName);
  void Release(const CString& tableName);
  void OnWIReleased(WI* proxy);

  // The provider of a workspace's calls: the business-template stub for a
  // business template's project, else the installed one (the designer's
  // wizard step), else the workspace's own designer data. Null without
  // either of the last two.
  static WizardInterfaceProvider* GetProvider(project::IWorkspace* workspace);
  // The designer's wizard step installs itself; null returns the calls to
  // the in-process designer data.
  static void SetWizardProvider(WizardInterfaceProvider* provider);

  // A copy of a file the designer manages; empty when the designer gives none.
  CString GetTempFileName(const CString& fileName);
  void MakeProjectConfig(bool newProject, const CString& baseDir, const nlohmann::json& nativeLangs);
  // The same for this storage's project: its "tmp" folder and the languages
  // the program knows. Called once the object tree of a project opened or
  // created is built.
  void MakeProjectConfig(bool newProject);
  void CloseProject();

  // The designer data kept in process for this project.
  DesignerDataStore& GetDataStore() { return m_dataStore; }
  // How many references the table's proxy holds; 0 when it has none.
  int GetRefCount(const CString& tableName) const;

 private:
  struct Core;
  // One reference more; the table's proxy, or null for an empty name.
  std::shared_ptr<WI> TakeReference(const CString& tableName);
  DesignerDataStore m_dataStore;
  std::shared_ptr<Core> m_core;
};
