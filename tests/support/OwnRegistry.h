// The user's and the machine's settings (the registry) of a test's own, in a
// temporary folder, for the life of the object: what a test writes there, and
// what the code under test remembers, never reaches the real settings.
#pragma once

#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

class OwnRegistry {
 public:
  OwnRegistry() {
    env.Set("HOME", (dir.path() / "home").string());
    env.Set("XDG_CONFIG_HOME", (dir.path() / "config").string());
    env.Set("QUARNELLE_MACHINE_REGISTRY", (dir.path() / "machine.json").string());
    platform::DiscardRegistryCache();
  }
  ~OwnRegistry() { platform::DiscardRegistryCache(); }
  OwnRegistry(const OwnRegistry&) = delete;
  OwnRegistry& operator=(const OwnRegistry&) = delete;

 private:
  TempDir dir;
  ScopedEnv env;
};

}  // namespace testing_support
