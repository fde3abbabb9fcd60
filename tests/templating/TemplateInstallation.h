// The installation the template tests run against: a temporary copy of the
// repository's template library with the fixture language files, named in a
// machine settings file of its own, and the fixture project loaded into a
// workspace.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "templating/ScriptProc.h"
#include "tests/support/TestSupport.h"

namespace templatetests {

inline std::filesystem::path InstallRoot() {
  return std::filesystem::temp_directory_path() / ("quarnelle-templates-" + std::to_string(getpid()));
}

inline std::filesystem::path RepositoryRoot() { return testing_support::TestDir().parent_path(); }

class InstallationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::filesystem::remove_all(InstallRoot());
    std::filesystem::create_directories(InstallRoot());
    std::filesystem::copy(RepositoryRoot() / "library", InstallRoot(), std::filesystem::copy_options::recursive);
    std::filesystem::copy(testing_support::TestDir() / "templating/fixtures/lang", InstallRoot() / "lang",
                          std::filesystem::copy_options::recursive);
    setenv("QUARNELLE_MACHINE_REGISTRY", (InstallRoot() / "machine-registry.json").c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3"));
    ASSERT_TRUE(registry.WriteString(u"InstallationPath", platform::NativeToProgramPath(InstallRoot().string())));
    registry.Close();
    ASSERT_EQ(GetInstallationPath(), platform::NativeToProgramPath(InstallRoot().string()));
  }
  void TearDown() override { std::filesystem::remove_all(InstallRoot()); }
};

// The fixture project, open in a workspace of its own.
struct FixtureProject {
  explicit FixtureProject(const char* name = "templating/fixtures/project.zavk") {
    document = std::make_shared<project::ProjectDocument>();
    const std::string text = testing_support::ReadBytes(testing_support::TestDir() / name);
    EXPECT_TRUE(document->LoadText(text));
    workspace.BuildObjectTree(document, false, false);
  }
  pugi::xml_node Builder() { return workspace.GetBuilder()->GetNodeAddress(); }

  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
};

// A processor over the fixture project with the common functions loaded, and
// the expansion of texts in a context given by its key.
class ProcessorTest : public ::testing::Test {
 public:
  void SetUp() override { MakeProcessor(nullptr); }
  void MakeProcessor(std::shared_ptr<ITemplateServices> services) {
    proc = std::make_unique<CScriptProc>(project.Builder(), &project.workspace, nullptr, std::move(services));
    proc->LoadMacros();
  }
  filesTxt::Context Key(const CString& key) { return filesTxt::Context::Parse(key, &project.workspace); }
  CString Expand(const CString& text, const CString& key = CString(), int mode = 2, const CString& file = u"t.htm") {
    ScriptContext request(PageLayoutHandle(), file, mode, Key(key), PageDescriptor(), false);
    request.SetText(text);
    proc->Run(request);
    return request.GetResult();
  }
  // The message of the error the text raises; empty when it raises none.
  CString ErrorOf(const CString& text, const CString& key = CString(), const CString& file = u"t.htm") {
    try {
      Expand(text, key, 2, file);
    } catch (const CScriptProcException& e) {
      return e.GetMessage();
    }
    return CString();
  }

  FixtureProject project;
  std::unique_ptr<CScriptProc> proc;
};

}  // namespace templatetests
