// A hold on a project folder against other running instances of the
// program. Several holds of this process on one folder (the open project and
// the one being read in its place) share the folder's lock, which goes when
// the last of them is let go.
#pragma once

#include "foundation/paths/PathValues.h"

namespace project {

class ProjectFolderHold {
 public:
  ProjectFolderHold() = default;
  ~ProjectFolderHold() { Release(); }
  ProjectFolderHold(const ProjectFolderHold&) = delete;
  ProjectFolderHold& operator=(const ProjectFolderHold&) = delete;
  ProjectFolderHold(ProjectFolderHold&& other) noexcept;
  ProjectFolderHold& operator=(ProjectFolderHold&& other) noexcept;

  // Holds the folder unless another instance does; then it shows "Another
  // copy of Brenik is working in this directory..." and returns false. A
  // hold of another folder is let go first.
  bool Acquire(const AbsolutePath& folder);
  void Release();
  const AbsolutePath& GetFolder() const { return m_folder; }
  bool IsHeld() const { return !m_folder.IsEmpty(); }

 private:
  AbsolutePath m_folder;
};

}  // namespace project
