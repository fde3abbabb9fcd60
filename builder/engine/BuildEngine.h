// The build side of the project's builder: gathers every file of the web
// application into one queue keyed by output path, creates the output
// folders, runs one template worker per processor over the queue, records
// what was built for the next incremental build, and expands single pages
// for the editors outside a build.
//
// The members are grouped by the step they serve; each step lives in its own
// source file (BuildDriver.cpp, ProcessFile.cpp, GatherFiles.cpp, ...).
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/engine/BuildFileTask.h"
#include "builder/engine/BuildProgress.h"
#include "builder/filelists/FileLists.h"
#include "builder/layouts/PageLayoutStore.h"
#include "foundation/files/FileStampMap.h"
#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "project/builder/BuildEngineHook.h"
#include "project/builder/BuildRecords.h"
#include "project/builder/CodeNameTable.h"
#include "project/designer/WI.h"
#include "project/upgrade/SourceFiles.h"
#include "templating/ScriptContext.h"
#include "templating/ScriptProc.h"

class CScriptBuilder;
class ServerProvider;

namespace sourceFiles {
class SourceFileEntry;
}
namespace layoutManager {
class LayoutManager;
class PageLayoutInfo;
}
namespace styleManager {
class StyleManager;
}
namespace events {
class CEventHandler;
}

namespace buildEngine {

// Output paths relative to the output folder, ordered by their text without
// regard to case: the order in which the workers take the tasks.
struct OutputPathLess {
  bool operator()(const RelativePath& a, const RelativePath& b) const {
    return a.GetText().CompareNoCase(b.GetText()) < 0;
  }
};
using FileQueue = std::map<RelativePath, BuildFileTask, OutputPathLess>;
using PathSet = std::set<RelativePath, OutputPathLess>;

class BuildEngine : public project::CWorkSpaceItem {
 public:
  enum BuildMode : int { kFullBuild = 0, kIncrementalBuild = 1, kRemainingFiles = 2 };

  BuildEngine(CScriptBuilder& builder, project::IWorkspace* workspace);
  ~BuildEngine() override;
  BuildEngine(const BuildEngine&) = delete;
  BuildEngine& operator=(const BuildEngine&) = delete;

  // Attaches a new engine to the project's builder (which then builds through
  // it); the engine of an open project, null when none is attached.
  static BuildEngine& Attach(CScriptBuilder& builder, project::IWorkspace* workspace);
  static BuildEngine* Of(project::IWorkspace* workspace);

  CScriptBuilder& GetScriptBuilder() const { return m_builder; }
  BuildProgress& GetProgress() { return m_progress; }
  // The page designer's server the build asks: the workspace's own unless
  // one is set here (a test's); null only without a workspace.
  void SetServerProvider(ServerProvider* provider) { m_pServerProvider = provider; }
  ServerProvider* GetServerProvider() const { return m_pServerProvider; }
  ServerProvider* GetDesignerServer() const;
  // How many workers a build runs; 0 (the default) means one per processor
  // of the process's affinity mask.
  void SetWorkerCount(unsigned count) { m_nWorkerOverride = count; }

  // ---- The driver (BuildDriver.cpp)
  // 0 full build, 1 incremental build, 2 the files an incremental build left.
  bool Build(int mode);
  int GetBuildMode() const { return m_nBuildMode; }
  void CreateOutputFolders();
  bool RunWorkers();
  void BuildWorkerProc();
  // Takes the first task of the queue with its number; the end marker when
  // the queue is empty.
  void PopNextFile(BuildFileTask& task, int& number);
  // The same for a worker: a designer request is taken only once no table
  // pages are still being built; FinishDesignerPage tells that one is done.
  void TakeNextFile(BuildFileTask& task, int& number);
  void FinishDesignerPage();
  void FinishBuild();
  void CopyFileDatabases();
  void ResetBuildLists();
  void AddUploadFolders();
  void AddTemplatesCacheFolder();
  void UpdateLookupLinkFieldTypes();
  void CollectGeneratedFiles();
  void PrepareProjectItems();
  // Asks the page designer whether the project's pages use PDF output: true
  // only for the answer true or a non-zero integer.
  bool QueryPdfUsed();
  AbsolutePath GetOutputPath(const RelativePath& relative) const;
  AbsolutePath GetOutputDir() const;
  unsigned GetWorkerCount() const;

  // ---- Processing one file (ProcessFile.cpp)
  bool ProcessFile(BuildFileTask task, CScriptProc& processor, CScriptProcException& error);
  ScriptContext BuildTask(const BuildFileTask& task) const;
  CString ProcessDesignerPage(const PageDescriptor& page, bool designer);
  // A new template processor for a worker or the editors, over the project
  // document and the neighbours' template services. Macros are the caller's
  // to load. Without a cache every evaluation reads the project afresh, as
  // the editors need while the project changes under them.
  std::unique_ptr<CScriptProc> MakeProcessor();
  // The same for the workers of one build, which share the evaluation cache
  // the driver keeps for that build (the project does not change meanwhile).
  std::unique_ptr<CScriptProc> MakeProcessor(ExpressionCache* cache);

  // ---- Page text steps (PageTextSteps.cpp)
  // Whether the page is built in step with the free-form layout its table
  // keeps for it (a register page: the login table's). Never for a page whose
  // customised copy is of the older kind, which is built as it stands.
  // `mobile` names the edition.
  bool NeedsFreeFormConversion(const PageDescriptor& page, bool mobile);
  // Brings a page text that needs it in step with that layout; true when the
  // text changed.
  bool ConvertToFreeForm(CString& text, const PageDescriptor& page, bool mobile);
  // The same without the customised-copy test: the gathering refreshes
  // customised copies with it.
  bool RefreshCustomizedPage(const PageDescriptor& page, bool mobile, CString& text);
  // The workers' LESS step; false with the compiler's own text in `error`.
  bool CompileLess(const AbsolutePath& source, const AbsolutePath& destination,
                   const std::map<CString, CString>& variables, CString& error);
  // Puts the button of an AJAX handler into the page's customised copy (made
  // from the generated page when the page has none yet) and records the copy.
  // False with the pages untouched for a handler of another event, and with
  // the reason in `error` when there is no page text to start from or the
  // copy cannot be written.
  bool InsertButtonIntoPage(const events::CEventHandler& handler, const PageDescriptor& page, CString& error);
  // The events dialog's button placed on a page of its table (of no table:
  // the project-wide controls). Its control is linked to the page; when
  // another control of that table uses the button's id already, the button
  // goes in as a copy of its handler under a new name, its control taking
  // the other control's properties. Then the button is inserted.
  bool AddButtonToPages(const PageDescriptor& page, const CString& buttonName, CString& error);
  // A name for a new item that no custom label of the project has: the base
  // ("New Button" when empty) made an identifier, then with 1, 2, ... after.
  static CString MakeUniqueItemName(CScriptBuilder& builder, const CString& base);

  // ---- Gathering (GatherFiles.cpp)
  bool GatherFiles();
  void AddBuildFile(const RelativePath& output, BuildFileTask task);
  void CollectOutputFolders();
  void AddOutputFolder(const RelativePath& folder);
  void AddSourceFile(const sourceFiles::SourceFileEntry& source, const filesTxt::Record& record, bool mobile);
  int AddCustomizedPage(const PageDescriptor& page, const RelativePath& output, bool mobileView);
  void AddSourceFolder(const RelativePath& sourceFolder, const RelativePath& outputFolder,
                       const filesTxt::Manager& fileLists);
  void AddFolderFiles(const RelativePath& outputBase, const AbsolutePath& folder, bool recursive,
                      bool directionSheets);
  void ReportMissingPlugin(const RelativePath& sourcePath);
  static CString GetPluginHelpTopic(const CString& pluginName);
  bool IsMobileBuild() const;
  // The overridden-file record's type for a template file name (0 none);
  // consulted only while the project builds mobile pages.
  int FindOverriddenFileType(const CString& templateFileName) const;
  void AddCustomFunctionsFile();
  // The template source folders of the project. The driver switches its
  // caching on around the gathering; the editors and workers look up files
  // directly.
  sourceFiles::Manager& GetSourceFiles() { return m_sourceFiles; }
  const sourceFiles::Manager& GetSourceFiles() const { return m_sourceFiles; }
  // One record of the file lists: its page's notes, its customized copies,
  // its source, and the task of each variant.
  void GatherRecord(const filesTxt::Record& record, const filesTxt::Manager& fileLists);

  // ---- The designer's pages (DesignerPages.cpp)
  // Table name ("<global>" for the project-wide pages) -> page key -> ids.
  using ActivePages = std::map<CString, std::map<CString, std::vector<CString>>>;
  // Queues one designer entry per table, one for "<global>", the page
  // catalogue and the default pages the library or the user's copies give.
  void BuildPagesJson();
  // Opens the project in the designer when another (or none) is open there.
  void OpenInDesigner();
  void LoadDesignerContext();
  void CollectActivePages(const ActivePages& activePages);
  // `variant` selects the custom-file list of the sub-version store.
  void AddDefaultPages(bool variant);
  // One table's designed pages, on a worker; false with the reason in `error`.
  bool BuildTablePages(const CString& tableName, const AbsolutePath& outputFolder, UINT codePage, CString& error);
  // The designer-built text of one page, for the editors; callers are
  // serialised process-wide.
  CString BuildDesignerPage(const PageDescriptor& page);
  // What the designer needs besides the page to build it: the page's theme
  // and size, its fields' formats, the menus, the page templates and the
  // captcha kind, read from the project without changing it.
  WI::PageBuildData MakePageBuildData(const PageDescriptor& page) const;
  // The page of a designer answer: a text as it is, an object's "html" with
  // its "css" put in before the head ends (at the start without one).
  static CString ComposeDesignerPage(const nlohmann::json& answer);
  // Resets the landing page to the welcome page when it no longer exists:
  // looked up in the given lists, else in the designer's list of its table.
  void ValidateLandingPage(const std::map<CString, WI::PagesList>* pageLists = nullptr);
  // The image files directly in the project's "images" folder, by name.
  void GetProjectImages(std::set<CString>& names) const;
  // Page key -> its first id (a text), or all its ids (an array); keys with
  // no id are left out.
  CommonPropertyMap GetActivePageFirsts(const CString& table) const;
  CommonPropertyMap GetActivePageLists(const CString& table) const;
  const nlohmann::json& GetDesignerContext() const { return m_designerContext; }
  const ActivePages& GetActivePages() const { return m_activePages; }
  const std::map<CString, std::set<CString>>& GetActivePageNames() const { return m_activePageNames; }

  // ---- Incremental builds (Incremental.cpp)
  bool NeedsRebuild(const BuildFileTask& task);
  void CollectUnchangedNonProcessFiles();
  bool IsNonProcessFileChanged(NonProcessFile& record);
  bool IsFileChangedSinceLastBuild(const AbsolutePath& path);
  void LoadBuiltFileSources();
  void ClearBuiltFiles();
  // Everything NeedsRebuild reads, anew from the build record: the last
  // build's time, the unchanged copied files, the built files' sources, the
  // built database tables and whether the script compression changed since.
  // The gathering of an incremental build calls it before it queues files.
  void LoadIncrementalInputs();
  size_t GetRemainingFileCount() const { return m_remainingFiles.size(); }
  int GetBuildFileTotal() const { return m_nTotal; }

  // ---- Style sheets, includes, control files, e-mail (GatherStyles.cpp,
  // GatherIncludes.cpp, GatherControls.cpp, GatherEmail.cpp)
  void BuildStyles();
  void GetHeaderFooterFiles(std::map<RelativePath, AbsolutePath, OutputPathLess>& files, bool mobile) const;
  void AddHeaderFooterFiles(bool mobile);
  void AddControlFiles(bool edit);
  void AddControlPluginFiles(const CString& name, bool edit);
  void CollectUsedEditFormats(std::set<CString>& formats);
  void CollectUsedViewFormats(std::set<CString>& formats);
  static RelativePath GetControlClassFile(const CString& baseName);
  void AddEmailTemplates();

  // ---- Page layout stores (PageInfo.cpp)
  // The store of the desktop pages, or of the pages' mobile variant.
  PageLayoutStore& GetPageLayoutStore(bool mobile) { return mobile ? m_mobileLayoutStore : m_desktopLayoutStore; }
  const PageLayoutStore& GetPageLayoutStore(bool mobile) const {
    return mobile ? m_mobileLayoutStore : m_desktopLayoutStore;
  }
  // The gathering's record of one page: its mobile layout first when the
  // mobile variant is built, then its desktop layout, and its style pair
  // unless the page's layout is overridden.
  void RecordPageLayouts(const PageDescriptor& page, bool mobileBuild, bool layoutOverridden);
  // The style pairs of the desktop pages, but for pages on a Bootstrap
  // layout, which take their look from their theme.
  std::set<styleManager::StringPair> GetPageStylePairs() const;
  // The sheets of every layout in the store, written below the folder
  // ("pagestyles" or "pagestyles\mobile").
  void AddPageStyleTasks(const PageLayoutStore::LayoutStyles& sheets, const RelativePath& folder);

  // ---- Page files and page lists (PageFiles.cpp)
  bool IsPageFileCustomized(const PageDescriptor& page);
  // The custom file's name in the sub-version store; empty when the page has
  // none.
  CString GetPageCustomFile(const PageDescriptor& page);
  // The same for the mobile or the desktop copy of the page.
  bool IsPageFileCustomized(const PageDescriptor& page, bool mobile);
  CString GetPageCustomFile(const PageDescriptor& page, bool mobile);
  void ListNamedPages(std::vector<project::NamedPage>& pages, bool globalOnly);
  void GetLabelEditorPageTypes(std::vector<int>& types, bool restrict);
  static PageDescriptor GetWelcomePageDescriptor();
  void GetOutputFiles(std::vector<RelativePath>& files) const;
  void GetWritableFolders(std::vector<RelativePath>& folders) const;
  static void GetIncludeFileNames(std::vector<RelativePath>& names);
  void GetVisualEditorItemNames(std::set<CString>& names) const;
  void GetOtherVisualEditorItemNames(std::set<CString>& names) const;

  // ---- Page templates for the editors (EditorPages.cpp)
  void PrepareEditorProcessor();
  void ResetEditorProcessor() { m_bEditorProcessorPrepared = false; }
  RelativePath GetPageTemplateFile(const PageDescriptor& page) const;
  CString ProcessPageTemplate(const PageDescriptor& page, CString& error, bool designer);
  CString ProcessLayoutPage(const PageDescriptor& page, CString& error);
  CString ProcessPageLayout(const PageDescriptor& page, CString& error);
  CString ProcessString(ScriptContext& context, CString& error);
  CString ProcessSourceFile(const RelativePath& path, const filesTxt::Context& context, CString& error);
  CString GetPageText(const PageDescriptor& page, CString& error, bool mobile);
  bool HasCustomFile(const PageDescriptor& page);
  CString GetPageDisplayName(const PageDescriptor& page) const;
  CString ExpandSourceFileForProfile(const RelativePath& file, const CString& profileName);
  // How the processor treats a template by its extension, in any case: 0 an
  // HTML page ("htm", "html", "cshtml"), 1 a script ("js"), 2 anything else.
  static int GetTemplateFileType(const RelativePath& path);

  // ---- What the build holds, for the steps and the tests.
  const FileQueue& GetFileQueue() const { return m_fileQueue; }
  const FileQueue& GetRemainingFiles() const { return m_remainingFiles; }
  const PathSet& GetOutputFolders() const { return m_outputFolders; }
  const PathSet& GetGeneratedFiles() const { return m_generatedFiles; }
  const PathSet& GetWritableFolderSet() const { return m_writableFolders; }
  const std::set<CString>& GetBuiltTables() const { return m_builtTables; }
  // Lines for the build log: where file databases were copied, style sheets
  // that could not be written, and the like.
  std::vector<CString> GetBuildLog() const;
  void AddBuildLog(const CString& line);

 private:
  CScriptBuilder& m_builder;
  ServerProvider* m_pServerProvider = nullptr;
  unsigned m_nWorkerOverride = 0;
  BuildProgress m_progress;

  // The build (driver and gathering).
  int m_nBuildMode = kFullBuild;
  FileQueue m_fileQueue;
  FileQueue m_remainingFiles;
  int m_nTotal = 0;
  int m_nPosition = 0;
  PathSet m_outputFolders;
  PathSet m_writableFolders;
  PathSet m_generatedFiles;
  std::set<CString> m_builtTables;
  // Guards the queue, the position and the build record's non-processed
  // templates while the workers run.
  std::mutex m_queueLock;
  std::condition_variable m_designerPagesDone;
  int m_nDesignerPagesRunning = 0;
  bool m_bCompressJs = false;
  bool m_bMobileBuild = false;
  std::set<CString> m_reportedPlugins;

  // The designer's data of the current build: filled on the build thread
  // before the workers start, only read by them.
  nlohmann::json m_designerContext = nlohmann::json::object();
  ActivePages m_activePages;
  std::map<CString, std::set<CString>> m_activePageNames;

  // Incremental inputs.
  ULONGLONG m_nLastBuildTime = 0;
  std::set<CString> m_unchangedNonProcessFiles;
  std::map<CString, CString> m_builtFileSources;
  bool m_bCompressJsChanged = false;
  FileStampMap m_fileTimes;

  // The editors' processor, never used by the workers.
  std::unique_ptr<CScriptProc> m_pEditorProcessor;
  bool m_bEditorProcessorPrepared = false;

  mutable std::mutex m_logLock;
  std::vector<CString> m_buildLog;

  // Gathering (GatherFiles.cpp): the template source folders.
  sourceFiles::Manager m_sourceFiles{m_pWorkspace};

  // Incremental builds (Incremental.cpp): the first spelling met of each
  // path whose time the file-time cache holds, keyed by the folded path.
  std::map<CString, AbsolutePath> m_fileTimeSpellings;

  // The driver (BuildWorkers.cpp): the evaluation cache the workers of one
  // run share; set only while that run's workers live.
  ExpressionCache* m_pWorkerCache = nullptr;

  void PopNextFileLocked(BuildFileTask& task, int& number);
  // The code page the generated application's texts are written in
  // (GatherIncludes.cpp); UTF-8 while the project names none.
  UINT GetProjectCodePage() const;

  // ---- Page layout stores (PageInfo.cpp): filled by the gathering, read by
  // the workers and the style step; kept for a build of the remaining files.
  PageLayoutStore m_desktopLayoutStore;
  PageLayoutStore m_mobileLayoutStore;
};

}  // namespace buildEngine
