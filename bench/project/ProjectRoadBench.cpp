// Opening (with the working copies) and saving (with the commits) the
// bundled sample and a generated project of 200 tables whose folders hold
// some hundred page and user files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFieldsPerTable = 12;
constexpr int kPageFiles = 100;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Element(int indent, const std::string& name, const std::string& text) {
  std::string pad(indent, '\t');
  return text.empty() ? pad + "<" + name + " />\n" : pad + "<" + name + ">" + text + "</" + name + ">\n";
}

// A project shaped like the sample, with `tables` tables.
std::string GeneratedProject(int tables) {
  std::string text = "<?xml version=\"1.0\"?>\n<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\">\n";
  text += Element(1, "m_strDefaultConnID", "conn1") + Element(1, "m_strDefaultLanguage", "English");
  text += "\t<m_arrLanguages>\n" + Element(2, "v", "English") + "\t</m_arrLanguages>\n";
  text += "\t<m_arrConnections>\n\t\t<v>\n" + Element(3, "m_strID", "conn1") +
          Element(3, "m_strConnectionString", "sqlite;shop.sqlite") + Element(3, "m_cLeftWrap", "\"") +
          Element(3, "m_cRightWrap", "\"") + "\t\t</v>\n\t</m_arrConnections>\n\t<tables>\n";
  for (int t = 0; t < tables; ++t) {
    std::string name = "table" + std::to_string(t);
    text += "\t\t<v>\n" + Element(3, "m_strDataSourceTable", name) + Element(3, "m_strShortTableName", name) +
            Element(3, "m_strConnectionID", "conn1") + Element(3, "m_strOriginalTable", name) +
            Element(3, "m_nType", "0") + Element(3, "m_strSQL", "select * from \"" + name + "\"");
    if (t > 0) {
      text += "\t\t\t<m_arrMasterTables>\n\t\t\t\t<v>\n" + Element(5, "m_strMasterTable", "table0") +
              "\t\t\t\t\t<m_arrMasterKeys>\n" + Element(6, "v", "field0") + "\t\t\t\t\t</m_arrMasterKeys>\n" +
              "\t\t\t\t\t<m_arrDetailKeys>\n" + Element(6, "v", "field1") + "\t\t\t\t\t</m_arrDetailKeys>\n" +
              "\t\t\t\t</v>\n\t\t\t</m_arrMasterTables>\n";
    }
    text += "\t\t\t<m_arrFieldObj>\n";
    for (int f = 0; f < kFieldsPerTable; ++f) {
      std::string field = "field" + std::to_string(f);
      text += "\t\t\t\t<v>\n" + Element(5, "m_strName", field) + Element(5, "m_strField", field) +
              Element(5, "m_nDataType", f == 0 ? "3" : "200") + Element(5, "m_bAutoInc", f == 0 ? "1" : "0") +
              "\t\t\t\t</v>\n";
    }
    text += "\t\t\t</m_arrFieldObj>\n\t\t</v>\n";
  }
  return text + "\t</tables>\n</project>\n";
}

class Installation {
 public:
  Installation() : root(fs::temp_directory_path() / ("quarnelle-road-bench-" + std::to_string(getpid()))) {
    fs::create_directories(root / "home/.config");
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "home/.config").c_str(), 1);
    setenv("QUARNELLE_MACHINE_REGISTRY", (root / "machine-registry.json").c_str(), 1);
    CRegistry registry(HKEY_LOCAL_MACHINE);
    registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3");
    registry.WriteString(u"InstallationPath",
                         platform::NativeToProgramPath((fs::path(QUARNELLE_SOURCE_DIR) / "install").string()));
    registry.Close();
  }
  ~Installation() { fs::remove_all(root); }

  // The project of that many tables (0: the bundled sample), saved once by
  // the program so that its file is in the program's own form.
  AbsolutePath Project(int tables) {
    fs::path folder = root / ("p" + std::to_string(tables));
    fs::path file = folder / "shop.zavk";
    if (fs::exists(file)) return AbsolutePath(platform::NativeToProgramPath(file.string()));
    fs::path sample = fs::path(QUARNELLE_SOURCE_DIR) / "samples/shop";
    fs::create_directories(folder / "subversion");
    fs::copy_file(sample / "shop.sqlite", folder / "shop.sqlite");
    fs::copy_file(sample / "subversion/PAGES.sqlite", folder / "subversion/PAGES.sqlite");
    if (tables == 0) {
      fs::copy_file(sample / "shop.zavk", file);
    } else {
      WriteFile(file, GeneratedProject(tables));
      std::string page(4096, 'p');
      for (int i = 0; i < kPageFiles; ++i) {
        WriteFile(folder / "visual" / ("table" + std::to_string(i) + "_list.php"), page);
        WriteFile(folder / "files/images" / ("image" + std::to_string(i) + ".png"), page);
      }
    }
    AbsolutePath path(platform::NativeToProgramPath(file.string()));
    if (auto workspace = project::Workspace::OpenProjectFile(path, true, nullptr)) workspace->Save(false, nullptr);
    return path;
  }

  fs::path root;
};

Installation& TheInstallation() {
  static Installation installation;
  return installation;
}

void BM_OpenProject(benchmark::State& state) {
  AbsolutePath path = TheInstallation().Project(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::shared_ptr<project::Workspace> workspace = project::Workspace::OpenProjectFile(path, true, nullptr);
    if (!workspace) state.SkipWithError("the project did not open");
    benchmark::DoNotOptimize(workspace.get());
  }
  if (auto workspace = project::Workspace::OpenProjectFile(path, true, nullptr)) {
    state.counters["tables"] = workspace->GetTables()->GetTables().Count();
    state.counters["bytes"] = static_cast<double>(workspace->GetXmlText(false).size());
  }
}
BENCHMARK(BM_OpenProject)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

// The first open of a project: its working copies are made from nothing.
void BM_OpenProjectFirstTime(benchmark::State& state) {
  AbsolutePath path = TheInstallation().Project(static_cast<int>(state.range(0)));
  fs::path tmp = fs::path(*platform::ResolveNativePath(path.GetFolder())) / "tmp";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(tmp);
    state.ResumeTiming();
    std::shared_ptr<project::Workspace> workspace = project::Workspace::OpenProjectFile(path, true, nullptr);
    if (!workspace) state.SkipWithError("the project did not open");
    benchmark::DoNotOptimize(workspace.get());
  }
}
BENCHMARK(BM_OpenProjectFirstTime)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_SaveProject(benchmark::State& state) {
  AbsolutePath path = TheInstallation().Project(static_cast<int>(state.range(0)));
  std::shared_ptr<project::Workspace> workspace = project::Workspace::OpenProjectFile(path, true, nullptr);
  if (!workspace) {
    state.SkipWithError("the project did not open");
    return;
  }
  for (auto _ : state) {
    if (!workspace->Save(false, nullptr)) state.SkipWithError("the project was not saved");
  }
}
BENCHMARK(BM_SaveProject)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
