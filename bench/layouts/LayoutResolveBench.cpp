// Resolving the layout of every page of the generated project of 200 tables
// (scripts/gen/table_project.py), as a build does: on one thread, and on one
// worker per core all asking the one layout manager at once. The layouts are
// our test library's (tests/layouts/manager/fixtures/install).
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/FolderWorkspace.h"
#include "foundation/paths/PathValues.h"
#include "layouts/manager/LayoutManager.h"
#include "layouts/model/Layout.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"
#include "project/ProjectDocument.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TableInfo.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::FolderWorkspace;
using benchsupport::ProgramPath;
using project::PageDescriptor;

// The generated project opened once per run, with a manager attached, and
// every page of every table.
struct Generated {
  fs::path folder;
  std::unique_ptr<project::Workspace> project;
  layoutManager::LayoutManager* manager = nullptr;
  std::vector<PageDescriptor> pages;
  std::string error;

  explicit Generated(int tables) {
    folder = fs::temp_directory_path() / ("quarnelle-layout-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "gen.zavk";
    const std::string command = "python3 \"" QUARNELLE_SOURCE_DIR "/scripts/gen/table_project.py\" \"" +
                                file.string() + "\" " + std::to_string(tables);
    if (std::system(command.c_str()) != 0) {
      error = "scripts/gen/table_project.py could not be run";
      return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto document = std::make_shared<project::ProjectDocument>();
    if (!document->LoadText(text.str())) {
      error = "the generated project did not parse";
      return;
    }
    project = std::make_unique<FolderWorkspace>(ProgramPath(folder));
    project->BuildObjectTree(document, false, false);
    project::Workspace* workspace = project.get();
    const fs::path install = fs::path(QUARNELLE_SOURCE_DIR) / "tests/layouts/manager/fixtures/install";
    manager = &layoutManager::LayoutManager::Attach(*workspace->GetBuilder(), workspace,
                                                    {ProgramPath(install), ProgramPath(folder / "docs")});
    CBuilderStorage::Tables list = workspace->GetTables()->GetTables();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      std::set<int> types;
      it.Get()->GetDesignerPageTypes(types);
      // The generated tables never met the page designer: the pages of their kind.
      if (types.empty()) {
        for (int type : TableInfo::GetDefaultPageTypes(it.Get()->GetType())) types.insert(type);
      }
      for (int type : types) pages.emplace_back(it.Get()->GetDataSourceTable(), type, CString());
    }
  }
  ~Generated() {
    project.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Generated& Project() {
  static Generated generated(200);
  return generated;
}

// One page as a build worker asks for it: the info, then its layout.
size_t Resolve(layoutManager::LayoutManager& manager, const PageDescriptor& page) {
  layoutManager::PageLayoutInfo info = manager.GetPageLayoutInfo(page, false);
  if (info.IsEmpty()) return 0;
  return info.LoadLayout()->blocks.size();
}

void BM_ResolveAllPages(benchmark::State& state) {
  Generated& project = Project();
  if (!project.error.empty()) {
    state.SkipWithError(project.error.c_str());
    return;
  }
  layoutManager::LayoutManager& manager = *project.manager;
  manager.SetBuilding(true);
  const unsigned threads = state.range(0) == 0 ? std::max(1u, std::thread::hardware_concurrency())
                                               : static_cast<unsigned>(state.range(0));
  // The first pass loads the sets and parses each file once.
  for (const PageDescriptor& page : project.pages) Resolve(manager, page);
  const size_t parses = manager.GetParseCount();
  const size_t builds = manager.GetCandidateBuildCount();
  for (auto _ : state) {
    std::vector<std::thread> workers;
    std::atomic<size_t> blocks{0};
    for (unsigned w = 0; w < threads; ++w) {
      workers.emplace_back([&, w] {
        size_t mine = 0;
        for (size_t i = w; i < project.pages.size(); i += threads) mine += Resolve(manager, project.pages[i]);
        blocks += mine;
      });
    }
    for (std::thread& worker : workers) worker.join();
    benchmark::DoNotOptimize(blocks.load());
  }
  if (manager.GetParseCount() != parses || manager.GetCandidateBuildCount() != builds) {
    state.SkipWithError("a lookup parsed a layout or built a candidate list again");
  }
  state.counters["pages"] = static_cast<double>(project.pages.size());
  state.counters["threads"] = threads;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(project.pages.size()));
}
BENCHMARK(BM_ResolveAllPages)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
