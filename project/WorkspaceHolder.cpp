// The holder of the open project.
#include "project/WorkspaceHolder.h"

#include "project/Workspace.h"

namespace project {

WorkspaceHolder& WorkspaceHolder::Instance() {
  static WorkspaceHolder holder;
  return holder;
}

Workspace* WorkspaceHolder::GetWorkspace() {
  std::lock_guard lock(m_mutex);
  return m_pWorkspace.get();
}

std::shared_ptr<Workspace> WorkspaceHolder::GetWorkspacePtr() const {
  std::lock_guard lock(m_mutex);
  return m_pWorkspace;
}

bool WorkspaceHolder::IsProjectOpen() const {
  std::lock_guard lock(m_mutex);
  return m_pWorkspace != nullptr;
}

void WorkspaceHolder::Hold(std::shared_ptr<Workspace> workspace) {
  std::shared_ptr<Workspace> previous;
  {
    std::lock_guard lock(m_mutex);
    previous = std::move(m_pWorkspace);
    m_pWorkspace = std::move(workspace);
  }
  // The previous project goes outside the lock: its items may ask the holder.
}

}  // namespace project
