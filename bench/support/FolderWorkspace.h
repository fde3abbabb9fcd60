// What the benchmarks that open a project share: a workspace whose project
// folder is a folder of the run, and program paths of native ones.
#pragma once

#include <filesystem>

#include "foundation/paths/PathValues.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"

namespace benchsupport {

inline AbsolutePath ProgramPath(const std::filesystem::path& path) {
  return AbsolutePath(platform::NativeToProgramPath(path.string()));
}

class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(const AbsolutePath& folder) : m_folder(folder) {}
  AbsolutePath GetProjectFolder() const override { return m_folder; }

 private:
  AbsolutePath m_folder;
};

}  // namespace benchsupport
