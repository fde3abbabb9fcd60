// The program as the app tests run it: a temporary home, the shipped
// installation files (the language list) standing for the installation
// folder, and the bundled sample project copied into a folder of its own.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/system/Registry.h"
#include "tests/project/road/ShopSample.h"
#include "tests/support/TestSupport.h"

namespace apptest {

// Call Install() under ASSERT_NO_FATAL_FAILURE.
class ShopInstallation {
 public:
  void Install() {
    env.Set("QUARNELLE_MACHINE_REGISTRY", (dir / "machine-registry.json").string());
    env.Set("HOME", (dir / "home").string());
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3"));
    ASSERT_TRUE(registry.WriteString(u"InstallationPath",
                                     testing_support::ProgramPath(testing_support::TestDir().parent_path() / "install")));
    registry.Close();
    roadtest::CopySample(Sample(), dir / "shop");
  }

  static std::filesystem::path Sample() { return roadtest::SampleFolder(); }
  std::filesystem::path ProjectFile() const { return dir / "shop/shop.zavk"; }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
};

}  // namespace apptest
