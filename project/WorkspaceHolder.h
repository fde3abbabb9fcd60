// The one place that holds the open project. Items built by interface code
// receive the holder as their project::IWorkspace and so follow whatever
// project it holds at the time of each call.
#pragma once

#include <memory>
#include <mutex>

#include "project/IWorkspace.h"

namespace project {

class WorkspaceHolder : public IWorkspace {
 public:
  static WorkspaceHolder& Instance();

  // The held project; null when none is open.
  Workspace* GetWorkspace() override;
  std::shared_ptr<Workspace> GetWorkspacePtr() const;
  bool IsProjectOpen() const;

  // Holds the project (an empty pointer closes it).
  void Hold(std::shared_ptr<Workspace> workspace);

 private:
  WorkspaceHolder() = default;

  mutable std::mutex m_mutex;
  std::shared_ptr<Workspace> m_pWorkspace;
};

}  // namespace project
