// The designer's share of a build of a generated 200-table project: the
// context and active pages gathered once per build, then every table's
// pages designed and written, on one thread; reported per table.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/FolderWorkspace.h"
#include "builder/designer/DesignerServer.h"
#include "builder/engine/BuildEngine.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/environment/EmbeddedServer.h"
#include "foundation/system/Registry.h"
#include "project/ProjectRoadHooks.h"
#include "project/WorkspaceHolder.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "db/description/DatabaseInfo.h"
#include "tests/builder/engine/GeneratedProject.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::ProgramPath;

constexpr int kTables = 200;

fs::path Source() { return fs::path(QUARNELLE_SOURCE_DIR); }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped library as the installation, the generated project opened with
// its engine, and the designer's server in process.
struct DesignerBuild {
  fs::path folder;
  std::string error;
  project::WorkspaceHolder holder;
  buildEngine::BuildEngine* engine = nullptr;

  DesignerBuild() {
    folder = fs::temp_directory_path() / ("quarnelle-designer-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path install = folder / "install";
    fs::create_directories(install);
    fs::copy(Source() / "library", install, fs::copy_options::recursive);
    fs::copy(Source() / "tests/templating/fixtures/lang", install / "lang", fs::copy_options::recursive);
    setenv("QUARNELLE_MACHINE_REGISTRY", (install / "machine-registry.json").c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    fs::create_directories(folder / "home");
    CRegistry registry(HKEY_LOCAL_MACHINE);
    if (!registry.CreateKey(HKEY_LOCAL_MACHINE, GetSettingsVersionKey()) ||
        !registry.WriteString(u"InstallationPath", ProgramPath(install).GetText())) {
      error = "the installation could not be named";
      return;
    }
    registry.Close();

    const fs::path projectFolder = folder / "project";
    fs::copy(Source() / "tests/builder/engine/fixtures/project", projectFolder, fs::copy_options::recursive);
    fs::create_directories(projectFolder / "subversion");
    fs::copy_file(Source() / "samples/shop/subversion/PAGES.sqlite", projectFolder / "subversion/PAGES.sqlite");
    // Read before the stream opens: opening empties the file.
    const std::string generated = generatedproject::ProjectText(ReadAll(projectFolder / "engine.zavk"), kTables);
    std::ofstream(projectFolder / "engine.zavk", std::ios::binary) << generated;
    SqliteDatabase database;
    if (!database.Open((projectFolder / "engine.sqlite").string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ||
        !database.Exec(generatedproject::DatabaseSql(kTables))) {
      error = "the database could not be made: " + database.ErrorUtf8();
      return;
    }

    InstallEmbeddedServer(std::make_unique<designerServer::InProcessServerLauncher>());
    StartEmbeddedServer();
    ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
    project::GetProjectRoadHooks().initBuilderAfterLoad = [this](project::Workspace& workspace, bool) {
      if (CScriptBuilder* builder = workspace.GetBuilder()) engine = &buildEngine::BuildEngine::Attach(*builder, &workspace);
    };
    if (!holder.OpenProject(ProgramPath(projectFolder / "engine.zavk"), false, true, nullptr) || !engine) {
      error = "the generated project did not open";
    }
  }
  ~DesignerBuild() {
    holder.CloseProject(false, nullptr);
    project::GetProjectRoadHooks().initBuilderAfterLoad = nullptr;
    StopEmbeddedServer();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

void BM_DesignerTablePages(benchmark::State& state) {
  static DesignerBuild build;
  if (!build.error.empty()) {
    state.SkipWithError(build.error.c_str());
    return;
  }
  buildEngine::BuildEngine& engine = *build.engine;
  double contextSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.LoadDesignerContext();
    contextSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int t = 1; t <= kTables; ++t) {
      CString error;
      if (!engine.BuildTablePages(FromUtf8String(generatedproject::TableName(t)), engine.GetOutputDir(), 65001,
                                  error)) {
        state.SkipWithError(ToUtf8String(error).c_str());
        return;
      }
    }
  }
  state.counters["context_ms"] = 1000 * contextSeconds / static_cast<double>(state.iterations());
  state.counters["per_table"] =
      benchmark::Counter(static_cast<double>(kTables), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * kTables);
}
BENCHMARK(BM_DesignerTablePages)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
