// The interface through which every project item reaches the open project.
#pragma once

namespace project {

class Workspace;

class IWorkspace {
 public:
  virtual ~IWorkspace() = default;
  // The open project; null when the interface holds none.
  virtual Workspace* GetWorkspace() = 0;
};

}  // namespace project
