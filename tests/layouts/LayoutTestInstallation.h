// What the layout tests share: an installation of their own, copied from a
// fixture folder and named in a machine settings file of the process's own,
// and a workspace over a folder that holds no project file. The program
// reads its installation once per process, so the first test that chooses
// one wins; ctest runs every test in a process of its own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"

namespace layouttests {

namespace fs = std::filesystem;

// Where the copy named by the tag lies for this process.
inline fs::path InstallationCopy(const std::string& tag) {
  return fs::temp_directory_path() / ("quarnelle-" + tag + "-" + std::to_string(getpid()));
}

// Copies the fixture installation and makes it the program's; every copy made
// goes when the process ends. True when it is the installation in use.
inline bool ChooseInstallation(const fs::path& fixture, const std::string& tag) {
  static std::vector<fs::path> copies;
  const fs::path folder = InstallationCopy(tag);
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(fixture, folder, fs::copy_options::recursive);
  if (copies.empty()) std::atexit([] { for (const fs::path& copy : copies) fs::remove_all(copy); });
  copies.push_back(folder);
  setenv("QUARNELLE_MACHINE_REGISTRY", (folder / "machine-registry.json").c_str(), 1);
  CRegistry registry(HKEY_LOCAL_MACHINE);
  const bool written = registry.CreateKey(HKEY_LOCAL_MACHINE, GetSettingsVersionKey()) &&
                       registry.WriteString(u"InstallationPath", platform::NativeToProgramPath(folder.string()));
  registry.Close();
  EXPECT_TRUE(written);
  return written && GetInstallationPath() == platform::NativeToProgramPath(folder.string());
}

class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(const AbsolutePath& folder) : m_folder(folder) {}
  AbsolutePath GetProjectFolder() const override { return m_folder; }

 private:
  AbsolutePath m_folder;
};

}  // namespace layouttests
