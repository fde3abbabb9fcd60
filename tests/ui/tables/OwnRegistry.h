// The dialogs remember their placement in the user's settings: a test gives
// them a registry of its own in a temporary folder.
#pragma once

#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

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
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
};
