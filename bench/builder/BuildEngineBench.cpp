// A full build of a generated 200-table project (tables on a SQLite file, six
// fields each, two languages) against the shipped library with the build
// engine tests' fixture library laid over it, on 1, 2, 4 and one worker per
// processor; the speed-up is counted against the one-worker run.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/FolderWorkspace.h"
#include "builder/engine/BuildEngine.h"
#include "builder/layouts/BusinessLayoutLists.h"
#include "db/description/DatabaseInfo.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "layouts/manager/LayoutManager.h"
#include "platform/MessageBox.h"
#include "project/ProjectRoadHooks.h"
#include "project/WorkspaceHolder.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "styles/manager/StyleManager.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::ProgramPath;

constexpr int kTables = 200;
constexpr int kFields = 6;

fs::path Source() { return fs::path(QUARNELLE_SOURCE_DIR); }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TableName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "t%03d", index);
  return name;
}

// The fixture project's file with its three tables replaced by generated ones.
std::string GeneratedProject() {
  std::string text = ReadAll(Source() / "tests/builder/engine/fixtures/project/engine.zavk");
  std::ostringstream tables, dbtables;
  tables << "<tables>\n";
  dbtables << "<dbtables>\n";
  for (int t = 1; t <= kTables; ++t) {
    const std::string name = TableName(t);
    dbtables << "<v><name>" << name << "</name><schema /></v>\n";
    tables << "<v><m_strDataSourceTable>" << name << "</m_strDataSourceTable><m_strShortTableName>" << name
           << "</m_strShortTableName><m_strConnectionID>conn1</m_strConnectionID><m_strOriginalTable>" << name
           << "</m_strOriginalTable><m_nType>0</m_nType><m_arrFieldObj>\n";
    for (int f = 0; f < kFields; ++f) {
      tables << "<v><m_strName>f" << f << "</m_strName><m_strField>f" << f << "</m_strField><m_nDataType>"
             << (f == 0 ? 3 : 200) << "</m_nDataType><m_bAutoInc>" << (f == 0 ? 1 : 0) << "</m_bAutoInc><m_nOrder>"
             << f + 1 << "</m_nOrder></v>\n";
    }
    tables << "</m_arrFieldObj></v>\n";
  }
  tables << "</tables>";
  dbtables << "</dbtables>";
  auto replace = [&](const std::string& open, const std::string& close, const std::string& with) {
    const size_t from = text.find(open);
    const size_t to = text.find(close, from);
    if (from != std::string::npos && to != std::string::npos) text.replace(from, to + close.size() - from, with);
  };
  replace("<tables>", "</tables>", tables.str());
  replace("<dbtables>", "</dbtables>", dbtables.str());
  // The library's templates name the table "orders": keep one of that name.
  const size_t first = text.find("<m_strDataSourceTable>t001<");
  if (first != std::string::npos) text.replace(text.find("t001", first), 4, "orders");
  return text;
}

// The installation, the home folder and the generated project in a folder
// of the run, opened once with its managers attached.
struct GeneratedBuild {
  fs::path folder;
  std::string error;
  project::WorkspaceHolder holder;
  buildEngine::BuildEngine* engine = nullptr;

  GeneratedBuild() {
    folder = fs::temp_directory_path() / ("quarnelle-engine-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path install = folder / "install";
    fs::copy(Source() / "library", install, fs::copy_options::recursive);
    fs::copy(Source() / "tests/templating/fixtures/lang", install / "lang", fs::copy_options::recursive);
    fs::copy(Source() / "tests/builder/engine/fixtures/library", install,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    setenv("QUARNELLE_MACHINE_REGISTRY", (install / "machine-registry.json").c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "home/.config").c_str(), 1);
    fs::create_directories(folder / "home/.config");
    fs::create_directories(folder / "home/Documents/QuarnellePlugins");
    fs::copy(Source() / "tests/builder/engine/fixtures/plugins", folder / "home/Documents/QuarnellePlugins",
             fs::copy_options::recursive);
    CRegistry registry(HKEY_LOCAL_MACHINE);
    if (!registry.CreateKey(HKEY_LOCAL_MACHINE, GetSettingsVersionKey()) ||
        !registry.WriteString(u"InstallationPath", ProgramPath(install).GetText())) {
      error = "the installation could not be named";
      return;
    }
    registry.Close();

    const fs::path projectFolder = folder / "project";
    fs::copy(Source() / "tests/builder/engine/fixtures/project", projectFolder, fs::copy_options::recursive);
    fs::remove(projectFolder / "engine.sql");
    fs::create_directories(projectFolder / "subversion");
    fs::copy_file(Source() / "samples/shop/subversion/PAGES.sqlite", projectFolder / "subversion/PAGES.sqlite");
    {
      std::ofstream(projectFolder / "engine.zavk", std::ios::binary) << GeneratedProject();
      SqliteDatabase database;
      std::string sql = "BEGIN;";
      for (int t = 1; t <= kTables; ++t) {
        sql += "CREATE TABLE " + (t == 1 ? std::string("orders") : TableName(t)) +
               " (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, f2 TEXT, f3 TEXT, f4 TEXT, f5 TEXT);";
      }
      sql += "COMMIT;";
      if (!database.Open((projectFolder / "engine.sqlite").string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ||
          !database.Exec(sql)) {
        error = "the database could not be made: " + database.ErrorUtf8();
        return;
      }
    }

    ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
    project::GetProjectRoadHooks().initBuilderAfterLoad = [this](project::Workspace& workspace, bool) {
      CScriptBuilder* builder = workspace.GetBuilder();
      if (!builder) return;
      layoutManager::LayoutManager::Attach(*builder, &workspace, layoutManager::LayoutFolders::Default(),
                                           std::make_shared<layoutManager::BusinessLayoutLists>(&workspace));
      if (builder->GetStyleSettings()) {
        styleManager::StyleManager::Attach(*builder, &workspace, styleManager::StyleFolders::Default());
      }
      engine = &buildEngine::BuildEngine::Attach(*builder, &workspace);
    };
    if (!holder.OpenProject(ProgramPath(projectFolder / "engine.zavk"), false, true, nullptr) || !engine) {
      error = "the generated project did not open";
    }
  }
  ~GeneratedBuild() {
    holder.CloseProject(false, nullptr);
    project::GetProjectRoadHooks().initBuilderAfterLoad = nullptr;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

GeneratedBuild& TheBuild() {
  static GeneratedBuild build;
  return build;
}

// Seconds of the one-worker build, for the speed-up of the others.
double& OneWorkerSeconds() {
  static double seconds = 0;
  return seconds;
}

void BM_FullBuild(benchmark::State& state) {
  GeneratedBuild& build = TheBuild();
  if (!build.error.empty()) {
    state.SkipWithError(build.error.c_str());
    return;
  }
  const unsigned workers = static_cast<unsigned>(state.range(0));
  build.engine->SetWorkerCount(workers);
  double seconds = 0;
  size_t files = 0;
  // When the workers start and end, from the stages the progress shows: the
  // time before is the preparation and the gathering, which one thread does.
  using Clock = std::chrono::steady_clock;
  Clock::time_point workersStart, workersEnd;
  double serialSeconds = 0;
  build.engine->GetProgress().SetListener([&] {
    const CString stage = build.engine->GetProgress().GetStage();
    if (stage == u"Processing files" && build.engine->GetProgress().GetCurrent() == 0) workersStart = Clock::now();
    if (stage == u"Copying files...") workersEnd = Clock::now();
  });
  for (auto _ : state) {
    build.engine->GetProgress().Reset();
    const auto start = std::chrono::steady_clock::now();
    if (!build.engine->Build(buildEngine::BuildEngine::kFullBuild)) {
      state.SkipWithError("the build failed");
      return;
    }
    const auto end = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(end - start).count();
    serialSeconds += std::chrono::duration<double>(workersStart - start).count() +
                     std::chrono::duration<double>(end - workersEnd).count();
    if (!build.engine->GetProgress().GetErrors().empty()) {
      state.SkipWithError(ToUtf8String(build.engine->GetProgress().GetErrors().front()).c_str());
      return;
    }
    files = static_cast<size_t>(build.engine->GetBuildFileTotal());
  }
  build.engine->GetProgress().SetListener(nullptr);
  seconds /= static_cast<double>(state.iterations());
  state.counters["serial_ms"] = 1000 * serialSeconds / static_cast<double>(state.iterations());
  if (workers == 1) OneWorkerSeconds() = seconds;
  state.counters["workers"] = build.engine->GetWorkerCount();
  state.counters["files"] = static_cast<double>(files);
  if (OneWorkerSeconds() > 0) state.counters["speedup"] = OneWorkerSeconds() / seconds;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files));
}
// 0: one worker per processor of the affinity mask, the engine's default.
BENCHMARK(BM_FullBuild)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
