// The installation the designer server's tests render over: the template
// tests' copy of the library, made when no other test of the program made it.
#pragma once

#include <filesystem>

#include "tests/templating/TemplateInstallation.h"

namespace designerservertests {

inline void EnsureInstallation() {
  if (!std::filesystem::exists(templatetests::InstallRoot() / "templates/makeups/one-column.htm")) {
    static templatetests::InstallationEnvironment installation;
    installation.SetUp();
  }
}

}  // namespace designerservertests
