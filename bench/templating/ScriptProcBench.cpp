// Template expansion speed: a list page for a table of 200 fields, and the
// whole fixture file list of the template library, each single-threaded and
// with one worker per core sharing one evaluation cache, as a build runs.
// Figures are bytes of output per second (UTF-16 units counted as 2 bytes).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/Registry.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "builder/filelists/FileLists.h"
#include "project/items/ScriptBuilder.h"
#include "templating/ScriptProc.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::string bytes;
  platform::ReadWholeFile(platform::NativeToProgramPath(path.string()), bytes);
  return bytes;
}

// The repository's template library and the test languages, installed in a
// temporary folder named by a settings file of the benchmark's own.
void Install() {
  static std::once_flag once;
  std::call_once(once, []() {
    const std::filesystem::path source(QUARNELLE_SOURCE_DIR);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quarnelle-bench-templates-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(source / "library", root, std::filesystem::copy_options::recursive);
    std::filesystem::copy(source / "tests/templating/fixtures/lang", root / "lang",
                          std::filesystem::copy_options::recursive);
    setenv("QUARNELLE_MACHINE_REGISTRY", (root / "machine-registry.json").c_str(), 1);
    CRegistry registry(HKEY_LOCAL_MACHINE);
    registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3");
    registry.WriteString(u"InstallationPath", platform::NativeToProgramPath(root.string()));
    registry.Close();
  });
}

struct OpenProject {
  explicit OpenProject(const std::string& text) {
    document = std::make_shared<project::ProjectDocument>();
    document->LoadText(text);
    workspace.BuildObjectTree(document, false, false);
  }
  pugi::xml_node Builder() { return workspace.GetBuilder()->GetNodeAddress(); }
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
};

// The fixture project with a table of 200 fields added.
std::string WideProjectText() {
  std::string text = ReadFile(std::filesystem::path(QUARNELLE_SOURCE_DIR) / "tests/templating/fixtures/project.zavk");
  std::string table = "<v><m_strDataSourceTable>wide</m_strDataSourceTable><m_strShortTableName>wide"
                      "</m_strShortTableName><m_nType>0</m_nType><m_arrFieldObj>";
  for (int i = 0; i < 200; ++i) {
    table += "<v><m_strName>Field " + std::to_string(i) + "</m_strName><m_nDataType>" +
             std::to_string(i % 3 == 0 ? 3 : 202) + "</m_nDataType><m_bAutoInc>" + (i == 0 ? "1" : "0") +
             "</m_bAutoInc><m_nOrder>" + std::to_string(200 - i) + "</m_nOrder></v>";
  }
  table += "</m_arrFieldObj></v>";
  text.insert(text.find("</tables>"), table);
  return text;
}

// A list page as the library writes them: a grid row per field with its
// label, escaped values, conditions and a long absolute path per field.
const char16_t kListPage[] =
    u"<html><head><title>##pagetitlelabel(@TABLE.strDataSourceTable,\"list\")##</title></head><body>\r\n"
    u"<h1>##caption(@TABLE.strDataSourceTable)##</h1>\r\n"
    u"<table class=\"grid\" data-table=\"##@TABLE.strShortTableName h##\">\r\n"
    u"##foreach @TABLE.arrFieldObj as @f order nOrder##\r\n"
    u"  <tr data-index=\"##@index##\" class=\"##if @first##first##elseif @last##last##else##middle##endif##\">\r\n"
    u"    <th>##label(@TABLE.strDataSourceTable,@f.strName)##</th>\r\n"
    u"    <td id=\"edit_##@f.strName g##\" data-field=\"##@f.strName h##\">{$##@f.strName g##_value}</td>\r\n"
    u"    <td>##@BUILDER.tables{\"wide\"}.arrFieldObj[bAutoInc==1].strName h##</td>\r\n"
    u"##if @f.nDataType == 3##\r\n"
    u"    <td class=\"number\">##@f.strName j##</td>\r\n"
    u"##else##\r\n"
    u"    <td class=\"text\">##@f.strName n##</td>\r\n"
    u"##endif##\r\n"
    u"  </tr>\r\n"
    u"##endfor##\r\n"
    u"</table></body></html>\r\n";

int64_t ExpandListPage(CScriptProc& proc, project::IWorkspace* workspace) {
  ScriptContext request(PageLayoutHandle(), u"list.htm", 0, filesTxt::Context::Parse(u"wide", workspace),
                        PageDescriptor(u"wide", 11, CString(), CString()), false);
  request.SetText(kListPage);
  proc.Run(request);
  return static_cast<int64_t>(request.GetResult().GetLength()) * 2;
}

void BM_ListPageOf200Fields(benchmark::State& state) {
  Install();
  // Shared by every worker of every run, built by the first to arrive.
  static OpenProject project(WideProjectText());
  static ExpressionCache cache;
  CScriptProc proc(project.Builder(), &project.workspace, &cache);
  proc.LoadMacros();
  int64_t bytes = 0;
  for (auto _ : state) bytes += ExpandListPage(proc, &project.workspace);
  state.SetBytesProcessed(bytes);
}

struct FileListJob {
  filesTxt::Record record;
  CString source;
  int mode;
};

std::vector<FileListJob> FileListJobs(OpenProject& project) {
  std::vector<FileListJob> jobs;
  filesTxt::Manager manager(&project.workspace);
  for (const filesTxt::Record& record : manager.GetRecords()) {
    if (!filesTxt::IsTemplateFile(record.GetSource())) continue;
    const CString source = GetInstallationPath() + u"\\source\\" + record.GetSource().GetText();
    if (!PathExists(source)) continue;
    const int kind = filesTxt::GetOutputFileKind(record.GetTarget());
    jobs.push_back({record, source, kind == 0 ? 0 : kind == 1 ? 1 : 2});
  }
  return jobs;
}

void BM_WholeFixtureFileList(benchmark::State& state) {
  Install();
  static OpenProject project(
      ReadFile(std::filesystem::path(QUARNELLE_SOURCE_DIR) / "tests/templating/fixtures/project.zavk"));
  static ExpressionCache cache;
  static const std::vector<FileListJob> jobs = FileListJobs(project);
  CScriptProc proc(project.Builder(), &project.workspace, &cache);
  proc.LoadMacros();
  int64_t bytes = 0;
  const size_t workers = static_cast<size_t>(state.threads());
  for (auto _ : state) {
    // The workers share the list as a build's workers share its queue.
    for (size_t i = static_cast<size_t>(state.thread_index()); i < jobs.size(); i += workers) {
      const FileListJob& job = jobs[i];
      ScriptContext request(PageLayoutHandle(), job.source, job.mode, job.record.GetContext(), job.record.GetPage(),
                            false);
      proc.Run(request);
      bytes += static_cast<int64_t>(request.GetResult().GetLength()) * 2;
    }
  }
  state.SetBytesProcessed(bytes);
}

const int kCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK(BM_ListPageOf200Fields)->Threads(1)->Threads(kCores)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFixtureFileList)->Threads(1)->Threads(kCores)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
