// The page designer's per-table objects of a project, created on first use
// and kept for the project's lifetime.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/CString.h"
#include "project/WorkSpaceItem.h"

// The page designer's view of one table. The designer derives its own kinds;
// the project only keeps them.
class WI {
 public:
  virtual ~WI() = default;
};

// A designer object that does nothing: what an empty name gets.
class DummyWI : public WI {};

class WIStorage : public project::CWorkSpaceItem {
 public:
  using Factory = std::function<std::shared_ptr<WI>(const CString& name, project::IWorkspace* workspace)>;

  explicit WIStorage(project::IWorkspace* workspace) : CWorkSpaceItem(workspace) {}

  // The object of that table, created on first use; never null. An empty
  // name gets a new object that does nothing.
  std::shared_ptr<WI> GetWI(const CString& name);

  // The page designer installs its maker of objects; until then every table
  // gets an object that does nothing.
  static void SetFactory(Factory factory);

 private:
  std::mutex m_mutex;
  std::map<CString, std::shared_ptr<WI>> m_items;
};
