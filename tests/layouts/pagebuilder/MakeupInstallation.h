// The installation the page builder tests read makeups from: the
// repository's makeups and the fixture makeups copied into the program's
// makeups folder. When no other test of the program has named an installation
// yet, a temporary one is made and named in a machine settings file of its
// own; otherwise the makeups join the one already named.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace pagebuildertests {

inline std::filesystem::path MakeupsFolder() {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    if (!std::getenv("QUARNELLE_MACHINE_REGISTRY")) {
      static const fs::path root = fs::temp_directory_path() / ("quarnelle-makeups-" + std::to_string(getpid()));
      fs::remove_all(root);
      fs::create_directories(root);
      setenv("QUARNELLE_MACHINE_REGISTRY", (root / "machine-registry.json").c_str(), 1);
      CRegistry registry(HKEY_LOCAL_MACHINE);
      registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3");
      registry.WriteString(u"InstallationPath", platform::NativeToProgramPath(root.string()));
      registry.Close();
      std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
      });
    }
    const auto native = platform::ProgramToNativePath(GetInstallationPath());
    const fs::path makeups = fs::path(native.value_or(".")) / "templates" / "makeups";
    fs::create_directories(makeups);
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(testing_support::TestDir().parent_path() / "library/templates/makeups", makeups, options);
    fs::copy(testing_support::TestDir() / "layouts/pagebuilder/fixtures/makeups", makeups, options);
    return makeups;
  }();
  return folder;
}

}  // namespace pagebuildertests
