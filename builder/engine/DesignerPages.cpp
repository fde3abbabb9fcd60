// The build's side of the page designer: the designer context, the pages it
// builds per table, the default pages the template library or the user's
// copies provide, the page catalogue, and the page lookups the template
// language and the wizard ask of the designer's answers.
#include <filesystem>
#include <system_error>

#include "builder/designer/LangFetcher.h"
#include "builder/designer/PageDescriptions.h"
#include "builder/designer/ProjectFetcher.h"
#include "builder/designer/TableInfoFetcher.h"
#include "builder/engine/BuildEngine.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/BusyThreads.h"
#include "foundation/system/ErrorReports.h"
#include "foundation/text/UrlEncoding.h"
#include "foundation/vocabulary/Identifiers.h"
#include "platform/NativePath.h"
#include "project/WIStorage.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/designer/DesignerSession.h"
#include "project/designer/ServerProvider.h"
#include "project/designer/WI.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/PageTypes.h"
#include "project/tables/TableInfo.h"

namespace buildEngine {

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kGlobalTable = u"<global>";
const RelativePath kPagesCatalogue(u"include\\pages\\pages.json");

std::string Utf8(const CString& text) { return ToUtf8String(text); }

CString TextMember(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? FromUtf8String(found->get<std::string>()) : CString();
}

// The output folder as the designer reads it: no surrounding quotes,
// backslashes only, none doubled.
CString NormaliseFolderText(CString text) {
  text.Trim();
  if (text.GetLength() >= 2 && text[0] == u'"' && text[text.GetLength() - 1] == u'"') {
    text = text.Mid(1, text.GetLength() - 2);
  }
  text.Replace(u"/", u"\\");
  while (text.Replace(u"\\\\", u"\\") > 0) {
  }
  return text;
}

// Marks the calling thread quiet for the designer's requests while it
// lives: a failed request answers its text instead of opening a box.
class QuietCalls {
 public:
  QuietCalls() : m_bWas(IsMainThreadBusy()) { SetMainThreadBusy(true); }
  ~QuietCalls() { SetMainThreadBusy(m_bWas); }
  QuietCalls(const QuietCalls&) = delete;
  QuietCalls& operator=(const QuietCalls&) = delete;

 private:
  bool m_bWas;
};

// True when the path lies below the folder, both as written and on disk:
// no ".." climbs out, and no link on the way leads elsewhere.
bool ConfinedTo(const AbsolutePath& path, const AbsolutePath& folder) {
  const RelativePath relative = path.MakeRelative(folder);
  if (relative.IsEmpty() || !filesTxt::StaysInsideFolder(relative)) return false;
  const std::optional<std::string> nativePath = platform::ProgramToNativePath(path.GetText());
  const std::optional<std::string> nativeFolder = platform::ProgramToNativePath(folder.GetText());
  if (!nativePath || !nativeFolder) return false;
  std::error_code error;
  const fs::path realFolder = fs::weakly_canonical(fs::path(*nativeFolder), error);
  if (error) return false;
  const fs::path realPath = fs::weakly_canonical(fs::path(*nativePath), error);
  if (error) return false;
  auto step = realFolder.begin();
  auto inner = realPath.begin();
  for (; step != realFolder.end(); ++step, ++inner) {
    if (step->empty()) continue;
    if (inner == realPath.end() || *inner != *step) return false;
  }
  return inner != realPath.end();
}

}  // namespace

ServerProvider* BuildEngine::GetDesignerServer() const {
  if (m_pServerProvider) return m_pServerProvider;
  project::Workspace* workspace = GetWorkspace();
  return workspace ? &workspace->GetServerProvider() : nullptr;
}

void BuildEngine::OpenInDesigner() {
  project::Workspace* workspace = GetWorkspace();
  if (!workspace) return;
  {
    DesignerSession::Lease lease = DesignerSession::Acquire();
    if (lease && lease.GetWorkspace() == GetIWorkspace()) return;
  }
  WIStorage* storage = GetDesignerStorage();
  if (!storage) return;
  storage->MakeProjectConfig(false, workspace->GetTmpFolder().GetText(),
                             LangFetcher(GetIWorkspace()).ExportLanguageNames());
}

void BuildEngine::BuildPagesJson() {
  // 1.
  LoadDesignerContext();

  // 2-3. One entry per table and one for the project-wide pages; each names
  // the folder its pages land in.
  const UINT codePage = GetProjectCodePage();
  auto addTable = [&](const CString& tableName, const CString& folderName) {
    BuildFileTask task(BuildFileKind::DesignerPage, AbsolutePath(tableName + u"_pages"), GetOutputDir());
    task.SetCodePages(BuildFileTask::kUtf8, codePage);
    task.SetContext(filesTxt::Context(GetIWorkspace(), filesTxt::ContextKind::Table, tableName));
    // Only identifier letters reach the key: a short name that would climb
    // out of "templates" or name a second folder level does not (the
    // designer refuses such a table with an error naming it).
    CString folder = folderName;
    if (tableName != kGlobalTable && ToIdentifier(folder) != folder) folder = u"_" + ToIdentifier(folder);
    RelativePath output = RelativePath(u"templates") + RelativePath(folder);
    for (int suffix = 2; m_fileQueue.count(output) != 0 || m_remainingFiles.count(output) != 0; ++suffix) {
      output = RelativePath(u"templates") + RelativePath(FormatString(u"%s_%d", folder, suffix));
    }
    AddBuildFile(output, std::move(task));
  };
  if (CBuilderStorage* tables = GetTables()) {
    for (TableHandle table = tables->FirstTable(); table.IsValid(); table.Next()) {
      addTable(table.Get()->GetDataSourceTable(), table.Get()->GetShortTableName());
    }
  }
  addTable(kGlobalTable, u".global");

  // 4. The catalogue is answered from the designer's data, whatever order
  // the workers take the entries in; the queue still hands it out last.
  BuildFileTask catalogue(BuildFileKind::FetchJson, AbsolutePath(), GetOutputPath(kPagesCatalogue));
  catalogue.SetCodePages(BuildFileTask::kUtf8, BuildFileTask::kUtf8);
  BuildHttpRequest request;
  request.method = "PUT";
  request.url = "build/table_pages";
  request.body = "";
  catalogue.SetHttpRequest(request);
  AddBuildFile(kPagesCatalogue, std::move(catalogue));

  // 5.
  AddDefaultPages(false);
}

void BuildEngine::LoadDesignerContext() {
  OpenInDesigner();
  project::IWorkspace* workspace = GetIWorkspace();
  // 1-2.
  m_designerContext = nlohmann::json::object();
  const CString installation = NormaliseFolderText(GetInstallationPath());
  m_designerContext["outDir"] = Utf8(NormaliseFolderText(GetOutputDir().GetText()));
  m_designerContext["appDir"] = Utf8(installation);
  m_designerContext["srcDir"] = Utf8(installation + u"\\templates\\pd");
  m_designerContext["project"] = ProjectFetcher(workspace).ExportProject();
  m_designerContext["labels"] = LangFetcher(workspace).ExportLanguageBundle(nlohmann::json{{"lang", ""}});
  m_designerContext["tableCaptions"] = LangFetcher(workspace).ExportTableCaptions(CString());
  m_designerContext["pageTemplates"] = ProjectFetcher(workspace).ExportPageTemplates(true);

  // 3.
  m_activePages.clear();
  ServerProvider* server = GetDesignerServer();
  const nlohmann::json answer = server ? server->Call("pages/active") : nlohmann::json();
  if (answer.is_array()) {
    for (const nlohmann::json& entry : answer) {
      if (!entry.is_object()) continue;
      m_activePages[TextMember(entry, "table")][TextMember(entry, "page")].push_back(TextMember(entry, "pageId"));
    }
  }
  // 4.
  CollectActivePages(m_activePages);
}

void BuildEngine::CollectActivePages(const ActivePages& activePages) {
  m_activePageNames.clear();
  for (const auto& [table, keys] : activePages) {
    const CString pageTable = table == kGlobalTable ? CString() : table;
    for (const auto& [key, ids] : keys) {
      const project::PageType type = project::PageKeyToPageType(key);
      if (type == 0) continue;
      for (const CString& id : ids) {
        const PageDescriptor page(pageTable, type, id);
        const RelativePath file = page.GetTemplateFile(GetIWorkspace());
        if (file.IsEmpty() || m_sourceFiles.FindFile(file).IsEmpty()) continue;
        m_activePageNames[table].insert(page.GetPageName());
      }
    }
  }
}

void BuildEngine::AddDefaultPages(bool variant) {
  ServerProvider* server = GetDesignerServer();
  if (!server) return;
  // 1.
  const nlohmann::json answer = server->Call("defaultpages");
  if (!answer.is_object()) return;
  SubVersionManager* versions = GetSubVersionManager();
  const UINT codePage = GetProjectCodePage();
  // 2.
  for (const auto& [tableName, keys] : answer.items()) {
    if (!keys.is_object()) continue;
    const CString table = FromUtf8String(tableName);
    for (const auto& [key, id] : keys.items()) {
      if (!id.is_string()) continue;
      // 2.1
      const PageDescriptor page(table == kGlobalTable ? CString() : table, project::PageKeyToPageType(FromUtf8String(key)),
                                CString(), FromUtf8String(id.get<std::string>()));
      const RelativePath templateFile = page.GetTemplateFile(GetIWorkspace());
      if (templateFile.IsEmpty()) continue;
      // 2.2 Only the user's copy made for the current page format counts.
      const CString fileName = templateFile.GetFileName().GetText();
      AbsolutePath source;
      if (versions) {
        SubVersionManager::Files::Iterator custom = versions->FindCustomFile(fileName, variant, false);
        const CCustomFile* file = custom.GetIfValid();
        if (file && file->Get_m_bCustom10()) source = versions->GetCustomPagePath(file->GetName(), variant, false);
      }
      if (source.IsEmpty()) {
        const sourceFiles::SourceFileEntry entry = m_sourceFiles.FindFile(templateFile);
        if (entry.IsEmpty() || entry.IsFolder()) continue;
        source = entry.GetName();
      }
      // 2.3
      RelativePath output = templateFile;
      if (!project::IsValidPageType(page.GetEffectiveType())) {
        output = templateFile.GetFolder() + RelativePath(u".global_" + fileName);
      }
      // 2.4-2.5
      BuildFileTask task(BuildFileKind::CopyFile, source, GetOutputPath(output));
      task.SetCodePages(BuildFileTask::kUtf8, codePage);
      task.SetPage(page);
      AddBuildFile(output, std::move(task));
    }
  }
}

bool BuildEngine::BuildTablePages(const CString& tableName, const AbsolutePath& outputFolder, UINT codePage,
                                  CString& error) {
  ServerProvider* server = GetDesignerServer();
  if (!server) {
    error = FormatString(u"Error building '%s' templates", tableName);
    return false;
  }
  project::IWorkspace* workspace = GetIWorkspace();
  // 1-2.
  nlohmann::json body = m_designerContext.is_object() ? m_designerContext : nlohmann::json::object();
  CString labelsName;
  if (tableName == kGlobalTable) {
    body["table"] = TableInfoFetcher(workspace).ExportGlobalTableInfo();
    labelsName = m_builder.GetLoginDataSource();
  } else {
    body["table"] = TableInfoFetcher(workspace).ExportTableInfo(tableName);
    labelsName = tableName;
  }
  // 3.
  if (!labelsName.IsEmpty()) {
    nlohmann::json& labels = body["labels"];
    if (!labels.is_object()) labels = nlohmann::json::object();
    labels["tableLabels"] =
        nlohmann::json{{Utf8(labelsName), LangFetcher(workspace).ExportTableLabels(labelsName, CString())}};
  }
  // 4.
  nlohmann::json customPages = nlohmann::json::array();
  const nlohmann::json listed = TableInfoFetcher(workspace).ExportCustomPages(tableName);
  if (listed.is_array()) {
    for (const nlohmann::json& page : listed) customPages.push_back(page);
  }
  if (auto names = m_activePageNames.find(tableName); names != m_activePageNames.end()) {
    for (const CString& name : names->second) customPages.push_back(Utf8(name));
  }
  body["customPages"] = std::move(customPages);
  // 5-6.
  body["customCSS"] = TableInfoFetcher(workspace).ExportCustomCss(tableName);
  body["styles"] = TableInfoFetcher(workspace).ExportPageStyles(tableName);

  // 7.
  nlohmann::json answer;
  {
    QuietCalls quiet;
    answer = server->Put("/table/" + std::string(UrlEncodeUtf8Strict(tableName).view()) + "/build", body);
  }
  // 8-9.
  if (HasBrenikError(answer)) {
    CString title;
    if (!FormatErrorReport(answer, error, title) || error.IsEmpty()) error = FromUtf8String(answer.dump());
    return false;
  }
  if (!answer.is_object()) {
    error = FormatString(u"Error building '%s' templates", tableName);
    return false;
  }

  // 10. Every path the answer names is checked before anything is written:
  // an answer that reaches outside the output folder writes nothing.
  const AbsolutePath outputDir = outputFolder.IsEmpty() ? GetOutputDir() : outputFolder;
  auto outside = [&](const AbsolutePath& path) {
    error = FormatString(u"Error building '%s' templates: the designer named a file outside the output folder: %s",
                         tableName, path.GetText());
    return false;
  };
  std::vector<AbsolutePath> saved;
  if (auto files = answer.find("savedFiles"); files != answer.end() && files->is_array()) {
    for (const nlohmann::json& file : *files) {
      if (!file.is_string()) continue;
      const AbsolutePath path(FromUtf8String(file.get<std::string>()));
      if (!ConfinedTo(path, outputDir)) return outside(path);
      saved.push_back(path);
    }
  }
  std::vector<std::pair<AbsolutePath, CString>> pages;
  if (auto written = answer.find("pages"); written != answer.end() && written->is_object()) {
    for (const auto& [name, page] : written->items()) {
      if (!page.is_object()) continue;
      const AbsolutePath path(FromUtf8String(name));
      if (!ConfinedTo(path, outputDir)) return outside(path);
      pages.emplace_back(path, TextMember(page, "html"));
    }
  }
  // The designer's pages are rebuilt by every build: they are listed for
  // publishing, not recorded as built for the next incremental build.
  std::lock_guard<std::mutex> lock(m_queueLock);
  auto produced = [&](const AbsolutePath& path) { m_generatedFiles.insert(path.MakeRelative(GetOutputDir())); };
  for (const AbsolutePath& path : saved) produced(path);
  for (const auto& [path, html] : pages) {
    // The designer may name folders the gathering did not make.
    CreateFolders(path.GetFolder().GetText(), CreateFolderMode::Silent);
    if (!WriteTextFile(path.GetText(), html, codePage, true)) {
      error = FormatString(u"Error writing file: %s", path.GetText());
      return false;
    }
    produced(path);
  }
  return true;
}

CString BuildEngine::BuildDesignerPage(const PageDescriptor& page) {
  static std::recursive_mutex s_lock;
  std::lock_guard<std::recursive_mutex> lock(s_lock);
  WIStorage* storage = GetDesignerStorage();
  if (!storage) return CString();
  std::shared_ptr<WI> designer = storage->GetWI(page.GetTableName().IsEmpty() ? CString(kGlobalTable) : page.GetTableName());
  if (!designer) return CString();
  return ComposeDesignerPage(designer->buildPage(page, false, MakePageBuildData(page)));
}

WI::PageBuildData BuildEngine::MakePageBuildData(const PageDescriptor& page) const {
  project::IWorkspace* workspace = GetIWorkspace();
  WI::PageBuildData data;
  // The page's own theme and size where it has them, else the project's.
  const CString table = page.GetTableName().IsEmpty() ? CString(kGlobalTable) : page.GetTableName();
  const nlohmann::json styles = TableInfoFetcher(workspace).ExportPageStyles(table);
  nlohmann::json chosen = styles.is_object() ? styles.value("project", nlohmann::json::object()) : nlohmann::json();
  if (styles.is_object()) {
    auto pages = styles.find("pages");
    if (pages != styles.end() && pages->is_object()) {
      auto own = pages->find(Utf8(page.GetPageName()));
      if (own != pages->end() && own->is_object()) chosen = *own;
    }
  }
  if (chosen.is_object()) {
    data.theme = TextMember(chosen, "theme");
    data.size = TextMember(chosen, "size");
  }
  const nlohmann::json formats = TableInfoFetcher(workspace).ExportFieldFormats(page);
  if (formats.is_object()) data.fieldsFormat = formats;
  const nlohmann::json menus = ProjectFetcher(workspace).ExportMenus();
  if (menus.is_object()) data.menus = menus;
  const nlohmann::json templates = ProjectFetcher(workspace).ExportPageTemplates(false);
  if (templates.is_object()) data.pageTemplates = templates;
  // Read where it is stored: asking the builder for its captcha settings
  // would add them to the project.
  const pugi::xml_node captcha = m_builder.GetNodeAddress().child("m_pCaptchaSettings").child("m_nType");
  data.captchaType = captcha ? captcha.text().as_int() : 0;
  return data;
}

CString BuildEngine::ComposeDesignerPage(const nlohmann::json& answer) {
  if (answer.is_string()) return FromUtf8String(answer.get<std::string>());
  if (!answer.is_object()) return CString();
  const CString html = TextMember(answer, "html");
  return designerServer::InsertCustomCss(html, TextMember(answer, "css"));
}

bool BuildEngine::QueryPdfUsed() {
  // The driver asks before the gathering opens the project in the designer.
  OpenInDesigner();
  ServerProvider* server = GetDesignerServer();
  if (!server) return false;
  const nlohmann::json answer = server->Call("pdfused");
  if (answer.is_boolean()) return answer.get<bool>();
  if (answer.is_number_integer()) return answer.get<long long>() != 0;
  return false;
}

void BuildEngine::ValidateLandingPage(const std::map<CString, WI::PagesList>* pageLists) {
  const int landingType = m_builder.GetLandingPageType();
  if (landingType == 2) {
    if (m_builder.GetString(CScriptBuilder::Key::m_strLandingURL).IsEmpty()) m_builder.SetLandingPageType(0);
    return;
  }
  if (landingType != 1) return;
  const PageDescriptor landing = m_builder.GetLandingPage();
  const CString table = landing.GetTableName().IsEmpty() ? CString(kGlobalTable) : landing.GetTableName();
  WI::PagesList list;
  if (pageLists && !pageLists->empty()) {
    if (auto found = pageLists->find(table); found != pageLists->end()) list = found->second;
  } else if (WIStorage* storage = GetDesignerStorage()) {
    if (std::shared_ptr<WI> designer = storage->GetWI(table)) list = designer->getPagesList(false);
  }
  bool valid = false;
  if (auto ids = list.find(project::PageTypeToKey(landing.GetEffectiveType())); ids != list.end()) {
    for (const CString& pageId : ids->second) valid = valid || pageId == landing.GetPageName();
  }
  if (!valid) m_builder.SetLandingPageType(0);
}

void BuildEngine::GetProjectImages(std::set<CString>& names) const {
  names.clear();
  const AbsolutePath folder = GetFilesFolder();
  if (folder.IsEmpty()) return;
  const AbsolutePath images = folder + RelativePath(u"images");
  FindFiles(images.GetText(), names, FindMode::Files);
  for (auto it = names.begin(); it != names.end();) {
    it = GetFileKindByExtension(RelativePath(*it)) == FileKind::Image ? std::next(it) : names.erase(it);
  }
}

CommonPropertyMap BuildEngine::GetActivePageFirsts(const CString& table) const {
  CommonPropertyMap firsts;
  if (auto found = m_activePages.find(table); found != m_activePages.end()) {
    for (const auto& [key, ids] : found->second) {
      if (!ids.empty()) firsts[key] = Utf8(ids.front());
    }
  }
  return firsts;
}

CommonPropertyMap BuildEngine::GetActivePageLists(const CString& table) const {
  CommonPropertyMap lists;
  if (auto found = m_activePages.find(table); found != m_activePages.end()) {
    for (const auto& [key, ids] : found->second) {
      if (ids.empty()) continue;
      nlohmann::json all = nlohmann::json::array();
      for (const CString& id : ids) all.push_back(Utf8(id));
      lists[key] = std::move(all);
    }
  }
  return lists;
}

}  // namespace buildEngine
