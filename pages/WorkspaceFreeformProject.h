// The free-form project over the project a holder holds: tables and their
// free-form settings read from and written to the project document, the
// working copy's free-form folders and its page store. It follows whatever
// project the holder holds at the time of each call.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "pages/FreeformProject.h"

namespace project {
class WorkspaceHolder;
}

class WorkspaceFreeformProject : public IFreeformProject {
 public:
  explicit WorkspaceFreeformProject(project::WorkspaceHolder& holder);
  ~WorkspaceFreeformProject() override;
  WorkspaceFreeformProject(const WorkspaceFreeformProject&) = delete;
  WorkspaceFreeformProject& operator=(const WorkspaceFreeformProject&) = delete;

  // The tables answer for the table of that data-source name in whichever
  // project is open when they are asked; their pointers stay valid as long as
  // this object.
  IFreeformTable* FindTable(const CString& dataSourceName) override;
  // The table of the project's login data source.
  IFreeformTable* GetLoginTable() override;
  std::vector<IFreeformTable*> GetTables() override;
  // The working copy's folder; empty while no project is open.
  AbsolutePath GetFreeformFolder(bool mobile) override;
  FreeformPage DescribePage(int pageType, const CString& tableName) override;
  // The working copy's page store; null while no project is open.
  ISubVersionStore* GetSubVersionStore() override;

 private:
  class Table;
  class Info;
  class Store;

  Table* TableNamed(const CString& dataSourceName);

  project::WorkspaceHolder& m_holder;
  std::mutex m_mutex;
  std::map<CString, std::unique_ptr<Table>> m_tables;
  std::unique_ptr<Store> m_pStore;
};
