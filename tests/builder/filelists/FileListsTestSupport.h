// The installation of the file-list tests: the template tests' installation
// with the fixture extra list, its template and the test e-mail catalogue
// laid over it.
#pragma once

#include "tests/templating/TemplateInstallation.h"

namespace filelisttests {

class InstallationEnvironment : public templatetests::InstallationEnvironment {
 public:
  void SetUp() override {
    templatetests::InstallationEnvironment::SetUp();
    std::filesystem::copy(testing_support::TestDir() / "builder/filelists/fixtures/install", templatetests::InstallRoot(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
};

inline CString ProjectFolder() {
  return testing_support::ProgramPath(testing_support::TestDir() / "builder/filelists/fixtures/project");
}

}  // namespace filelisttests
