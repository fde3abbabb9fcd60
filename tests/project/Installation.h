// The program's installation folder for the project tests: a temporary copy
// of tests/project/fixtures/install, named in a machine settings file of its
// own. Set up once per test program, before any test asks for the folder.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace testitems {

class InstallationEnvironment : public ::testing::Environment {
 public:
  // The copy's lang folder, where tests may change files.
  static std::filesystem::path LangFolder() { return Root() / "lang"; }

  void SetUp() override {
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(Root());
    std::filesystem::copy(testing_support::TestDir() / "project/fixtures/install", Root(),
                          std::filesystem::copy_options::recursive);
    setenv("QUARNELLE_MACHINE_REGISTRY", (Root() / "machine-registry.json").c_str(), 1);
    // Locale defaults of new projects follow the user's locale: fix it.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3"));
    ASSERT_TRUE(registry.WriteString(u"InstallationPath", platform::NativeToProgramPath(Root().string())));
    registry.Close();
    ASSERT_EQ(GetInstallationPath(), platform::NativeToProgramPath(Root().string()));
  }
  void TearDown() override { std::filesystem::remove_all(Root()); }

 private:
  static std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() / ("quarnelle-install-" + std::to_string(getpid()));
  }
};

}  // namespace testitems
