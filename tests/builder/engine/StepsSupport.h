// The gathering steps' project (tests/builder/engine/fixtures/steps): a copy
// in a temporary folder with an installation of styles and layouts of its
// own, the fixture plugins as the installed ones, a style and a layout manager
// attached, and an engine over the project's builder whose queue the tests
// read.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "builder/engine/BuildEngine.h"
#include "foundation/text/Encoding.h"
#include "layouts/manager/LayoutManager.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/StyleManager.h"
#include "tests/builder/engine/BuildDriverSupport.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace steptests {

namespace fs = std::filesystem;

using drivertests::FolderWorkspace;

inline fs::path Fixtures() { return testing_support::TestDir() / "builder/engine/fixtures/steps"; }
inline AbsolutePath In(const fs::path& path) { return drivertests::ProgramPathOf(path); }

class GatheringStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(Fixtures() / "install", temp.path() / "install", fs::copy_options::recursive);
    fs::copy(Fixtures() / "project", temp.path() / "project", fs::copy_options::recursive);
    fs::create_directories(temp.path() / "docs");
    document = testitems::LoadDocument(testing_support::ReadBytes(temp.path() / "project/steps.zavk"));
    workspace = std::make_unique<FolderWorkspace>(In(temp.path() / "project"));
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
    builder->SetOutputDir(In(Output()));
    builder->LoadFormatCatalogues(In(Fixtures() / "plugins/edit"), In(Fixtures() / "plugins/view"));
    styles = &styleManager::StyleManager::Attach(*builder, workspace.get(), {In(temp.path() / "install")});
    layouts = &layoutManager::LayoutManager::Attach(*builder, workspace.get(),
                                                     {In(temp.path() / "install"), In(temp.path() / "docs")});
    // As during a build: layouts are chosen without preview sheets.
    layouts->SetBuilding(true);
    engine = std::make_unique<buildEngine::BuildEngine>(*builder, workspace.get());
  }

  fs::path Output() const { return temp.path() / "output"; }
  fs::path ProjectFolder() const { return temp.path() / "project"; }
  AbsolutePath Install(const char* relative) const { return In(temp.path() / "install" / relative); }

  const buildEngine::BuildFileTask* Find(const char16_t* output) const {
    auto found = engine->GetFileQueue().find(RelativePath(output));
    return found == engine->GetFileQueue().end() ? nullptr : &found->second;
  }
  // The queued output paths below the folder with their kinds.
  std::map<std::string, buildEngine::BuildFileKind> QueuedUnder(const char16_t* folder) const {
    std::map<std::string, buildEngine::BuildFileKind> found;
    for (const auto& [output, task] : engine->GetFileQueue()) {
      if (output.IsUnder(RelativePath(folder))) found.emplace(ToUtf8String(output.GetText()), task.GetKind());
    }
    return found;
  }

  testing_support::TempDir temp;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<FolderWorkspace> workspace;
  CScriptBuilder* builder = nullptr;
  styleManager::StyleManager* styles = nullptr;
  layoutManager::LayoutManager* layouts = nullptr;
  std::unique_ptr<buildEngine::BuildEngine> engine;
};

}  // namespace steptests
