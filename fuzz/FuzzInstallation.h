// What the fuzz targets of the project road share: a scratch folder of their
// own for every file the road touches, settings kept in it, an installation
// with the test language list, and message boxes that answer silently.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/system/Registry.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"

#ifndef QUARNELLE_SOURCE_DIR
#error "QUARNELLE_SOURCE_DIR names the checkout whose files are installed"
#endif

namespace fuzzing {

// Without a screen every box takes its default button: a damaged input is the
// usual case here and would print a box for each.
class QuietBoxes : public platform::IMessageBoxDriver {
 public:
  int Show(const platform::MessageBoxCall& call) override { return platform::DefaultButtonOf(call.type); }
};

// Makes the scratch folder (in memory where there is a place for it), points
// the settings into it and installs the test language list (and, when asked,
// the repository's template library) as the program's installation. Removed
// at exit.
inline std::filesystem::path InstallInScratchFolder(const char* name, bool templateLibrary) {
  namespace fs = std::filesystem;
  const fs::path source = QUARNELLE_SOURCE_DIR;
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path().string();
  pattern += std::string("/quarnelle-") + name + "-fuzz-XXXXXX";
  const char* made = mkdtemp(pattern.data());
  if (!made) {
    std::perror("mkdtemp");
    std::abort();
  }
  static fs::path folder;
  folder = made;
  const fs::path install = folder / "install";
  fs::create_directories(folder / "home/.config");
  if (templateLibrary) fs::copy(source / "library", install, fs::copy_options::recursive);
  fs::create_directories(install);
  fs::copy(source / "tests/templating/fixtures/lang", install / "lang", fs::copy_options::recursive);
  setenv("HOME", (folder / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "home/.config").c_str(), 1);
  setenv("QUARNELLE_MACHINE_REGISTRY", (folder / "machine-registry.json").c_str(), 1);
  static QuietBoxes boxes;
  platform::SetMessageBoxDriver(&boxes);
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3") ||
      !registry.WriteString(u"InstallationPath", platform::NativeToProgramPath(install.string()))) {
    std::fprintf(stderr, "the installation could not be made in %s\n", made);
    std::abort();
  }
  registry.Close();
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  });
  return folder;
}

}  // namespace fuzzing
