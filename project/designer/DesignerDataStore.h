// The page designer's data kept in the program itself: per table its table,
// field and master/details properties, page types and page lists as JSON,
// answering the designer's named calls. Readers on any number of threads may
// ask at once; writes are written through to the project's page store.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/designer/PagesDatabase.h"
#include "project/designer/WizardInterfaceProvider.h"

class DesignerDataStore : public WizardInterfaceProvider {
 public:
  DesignerDataStore() = default;
  // Closes the project in the designer when this store's project is the open one.
  ~DesignerDataStore();
  DesignerDataStore(const DesignerDataStore&) = delete;
  DesignerDataStore& operator=(const DesignerDataStore&) = delete;

  // Opens the page store (created when missing) and takes every table's data
  // from it, replacing what was held. Rows that hold no JSON object are left
  // out and named in `error`; the store is still opened then.
  bool Open(const CString& pagesDbPath, CString& error);
  void Close();
  bool IsOpen() const;
  // The last failure to write through to the page store; empty when none.
  CString GetLastStoreError() const;

  void SetWorkspace(project::IWorkspace* workspace) override;
  nlohmann::json Call(const std::string& name, const nlohmann::json& args) override;
  nlohmann::json CallAsync(const std::string& name, const nlohmann::json& args, Callback callback) override;
  nlohmann::json CallAndWait(const std::string& name, const nlohmann::json& args) override;
  // Makes this store's project the designer's open one; its "baseDir" must
  // be the project's working folder "tmp", else an error object answers.
  nlohmann::json OpenProject(const nlohmann::json& config) override;
  nlohmann::json CloseProject(const nlohmann::json& args) override;
  nlohmann::json ReloadDesigner(const nlohmann::json& args) override;
  // {"fileName": the project's page store} -> {"tempFileName": a consistent
  // copy of it in a new temporary file}; false for any other file.
  nlohmann::json CopyPagesDb(const nlohmann::json& args) override;
  void* GetPendingReload() override { return nullptr; }

  // One named call; a malformed call answers an error object, never throws.
  // A table the store holds nothing for answers what the project file gives
  // it (DesignerDefaults); the first change stores that with the change.
  nlohmann::json Handle(const std::string& method, const nlohmann::json& args);
  // A copy of everything held for a table; null when nothing is.
  nlohmann::json GetTableData(const std::string& table) const;
  std::vector<std::string> GetTableNames() const;

 private:
  using Tables = std::map<std::string, nlohmann::json>;
  // The names of the tables a write changed; erased ones are removed from the store.
  using Touched = std::set<std::string>;

  nlohmann::json Read(const std::string& method, const nlohmann::json& args) const;
  // A table's data as a reader sees it: what is stored, with the parts asked
  // for (DesignerDefaults' parts) that the store lacks or holds with another
  // type taken from the defaults; those are made in `scratch`, else the
  // stored data answers as it is. Under the lock.
  const nlohmann::json& RecordOf(const std::string& name, pugi::xml_node tables, unsigned parts,
                                 nlohmann::json& scratch) const;
  // The tables whose pages the project builds: the project's in their
  // stored order; without a project the stored ones. Under the lock.
  std::vector<std::string> DesignerTables(pugi::xml_node tables) const;
  nlohmann::json BuildPage(const std::string& method, const nlohmann::json& args);
  project::IWorkspace* GetWorkspace() const;
  nlohmann::json Write(const std::string& method, const nlohmann::json& args, Touched& touched);
  void Persist(const Touched& touched);

  mutable std::shared_mutex m_mutex;
  Tables m_tables;
  // Serialises the write-through, so the last write of a table is the one stored.
  mutable std::mutex m_storeMutex;
  std::unique_ptr<PagesDatabase> m_db;
  CString m_strLastStoreError;
  project::IWorkspace* m_pWorkspace = nullptr;
};
