// Gathering a build's files: every file the build writes into the output
// folder is decided here, before any worker starts, and queued once under
// its output path.
#include <algorithm>
#include <vector>

#include "builder/engine/BuildEngine.h"
#include "builder/filelists/RecordFileRules.h"
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/system/CustomMessageBox.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/ResourceStrings.h"
#include "layouts/manager/LayoutManager.h"
#include "platform/FileSystem.h"
#include "project/builder/OverriddenFiles.h"
#include "project/builder/SubVersions.h"
#include "project/items/EventHandlers.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"
#include "project/tables/PageTypes.h"
#include "styles/manager/StylePairs.h"

namespace buildEngine {

namespace {

constexpr const char16_t* kCustomFunctionsEvent = u"EVENT_JS_CUSTOM_FUNCTIONS";
const RelativePath kCustomFunctionsFile(u"include\\custom_functions.js");
const RelativePath kPluginsFolder(u"plugins");
// The one plugin the lists name that builds without its files.
const RelativePath kIgnoredPluginFile(u"plugins\\ckfinder");

bool IsIgnoredPluginFile(const RelativePath& source) {
  return source.GetText().CompareNoCase(kIgnoredPluginFile.GetText()) == 0;
}

// The plugin a path below "plugins" belongs to: its first folder there.
CString PluginOf(const RelativePath& source) {
  const CString& text = source.GetText();
  const int start = text.Find(u'\\') + 1;
  const int end = text.Find(u'\\', start);
  return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// Switches the source folders' scans on for the walk when the driver has
// not, so that folder records are known as folders and listings have
// something to list; leaves them as they were afterwards.
class SourceScanScope {
 public:
  explicit SourceScanScope(sourceFiles::Manager& sources) : m_sources(sources), m_bOwn(!sources.IsCaching()) {
    if (m_bOwn) m_sources.SetCaching(true);
  }
  ~SourceScanScope() {
    if (m_bOwn) m_sources.SetCaching(false);
  }
  SourceScanScope(const SourceScanScope&) = delete;
  SourceScanScope& operator=(const SourceScanScope&) = delete;

 private:
  sourceFiles::Manager& m_sources;
  bool m_bOwn;
};

// Folders on the way down, by file id: a link back up a folder tree of the
// user's ends the descent instead of looping.
using FolderTrail = std::vector<platform::FileId>;

}  // namespace

bool BuildEngine::IsMobileBuild() const {
  if (!m_builder.GetBool(CScriptBuilder::Key::m_bBuildMobile)) return false;
  layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(GetIWorkspace());
  return layouts && layouts->HasMobileProjectLayout();
}

int BuildEngine::FindOverriddenFileType(const CString& templateFileName) const {
  return GetOverriddenFileType(m_builder, templateFileName);
}

CString BuildEngine::GetPluginHelpTopic(const CString& pluginName) {
  return pluginName == u"wkhtmltopdf" ? CString(u"PDF_View_option.htm") : CString();
}

void BuildEngine::ReportMissingPlugin(const RelativePath& sourcePath) {
  // Every file of a missing plugin is missing: the user hears of the plugin
  // once per gathering, by its name, whichever of its files was asked for.
  const CString name = PluginOf(sourcePath);
  if (!m_reportedPlugins.insert(name).second) return;
  ShowCustomMessageBox(nullptr, CString(), FormatString(LoadResourceString(IDS_INSTALL_PLUGIN_TO_BUILD), name), 0, 2,
                       GetPluginHelpTopic(name));
}

void BuildEngine::AddFolderFiles(const RelativePath& outputBase, const AbsolutePath& folder, bool recursive,
                                 bool directionSheets) {
  FolderTrail trail;
  platform::FileInfo info;
  if (platform::GetFileInfo(folder.GetText(), info)) trail.push_back(info.id);
  struct Walker {
    BuildEngine& engine;
    bool recursive;
    bool directionSheets;
    FolderTrail& trail;

    void Walk(const RelativePath& base, const AbsolutePath& current) {
      std::vector<platform::FileInfo> entries;
      if (!platform::ListFolder(current.GetText(), CString(), entries)) return;
      // Files first, then the folders below, as each in name order.
      for (const platform::FileInfo& entry : entries) {
        if (entry.isFolder || entry.name == u".svn") continue;
        const RelativePath name(entry.name);
        const CString extension = name.GetExtension();
        RelativePath output = base + name;
        BuildFileKind kind = BuildFileKind::CopyFile;
        if (extension.CompareNoCase(u"less") == 0) {
          kind = BuildFileKind::CompileLess;
          output = base + name.ChangeExtension(u"css");
        } else if (directionSheets && extension.CompareNoCase(u"css") == 0) {
          kind = BuildFileKind::DirectionStyleSheet;
        }
        engine.AddBuildFile(output, BuildFileTask(kind, current + name, engine.GetOutputPath(output)));
      }
      if (!recursive) return;
      for (const platform::FileInfo& entry : entries) {
        if (!entry.isFolder || entry.name == u".svn") continue;
        if (std::find(trail.begin(), trail.end(), entry.id) != trail.end()) continue;
        trail.push_back(entry.id);
        Walk(base + RelativePath(entry.name), current + RelativePath(entry.name));
        trail.pop_back();
      }
    }
  } walker{*this, recursive, directionSheets, trail};
  walker.Walk(outputBase, folder);
}

void BuildEngine::AddSourceFile(const sourceFiles::SourceFileEntry& source, const filesTxt::Record& record,
                                bool mobile) {
  const RelativePath output = mobile ? record.GetMobileTarget() : record.GetTarget();
  BuildFileTask task;
  if (HasTemplateTextExtension(source.GetName().GetText())) {
    task = BuildFileTask(BuildFileKind::ExpandTemplate, source.GetName(), GetOutputPath(output));
    task.SetFileType(filesTxt::GetOutputFileKind(record.GetSource()));
    task.SetContext(record.GetContext());
    task.SetCodePages(BuildFileTask::kUtf8, GetProjectCodePage());
    // The page goes with its template, so that the expansion finds its layout.
    task.SetPage(record.GetPage());
  } else {
    task = BuildFileTask(BuildFileKind::CopyFile, source.GetName(), GetOutputPath(output));
  }
  task.SetMobile(mobile);
  AddBuildFile(output, std::move(task));
}

int BuildEngine::AddCustomizedPage(const PageDescriptor& page, const RelativePath& output, bool mobileView) {
  SubVersionManager* versions = GetSubVersionManager();
  if (!versions) return 1;
  SubVersionManager::Files::Iterator custom = versions->FindCustomPage(output.GetText(), mobileView);
  const CCustomFile* file = custom.GetIfValid();
  if (!file || file->Get_m_bCustom10()) return 1;
  const AbsolutePath copy = versions->GetCustomPagePath(file->GetName(), mobileView, false);
  BuildFileTask task(BuildFileKind::CopyFile, copy, GetOutputPath(output));
  task.SetCodePages(BuildFileTask::kUtf8, GetProjectCodePage());
  task.SetMobile(mobileView);
  AddBuildFile(output, std::move(task));

  // A free-form page keeps the user's copy in step with the layout its
  // table keeps for it; the refresh says whether anything changed.
  CString text;
  if (ReadTextFile(copy.GetText(), text, BuildFileTask::kUtf8) && RefreshCustomizedPage(page, mobileView, text)) {
    WriteTextFile(copy.GetText(), text, BuildFileTask::kUtf8);
  }
  return 0;
}

void BuildEngine::AddSourceFolder(const RelativePath& sourceFolder, const RelativePath& outputFolder,
                                  const filesTxt::Manager& fileLists) {
  std::vector<sourceFiles::SourceFileEntry> entries;
  m_sourceFiles.ListFolder(sourceFolder, entries);
  const int prefix = sourceFolder.GetText().GetLength();
  for (const sourceFiles::SourceFileEntry& entry : entries) {
    if (entry.IsFolder()) continue;
    const RelativePath& relative = entry.GetRelativePath();
    if (fileLists.IsListed(relative, sourceFolder)) continue;
    // A path that several source trees hold is copied from the tree a lookup
    // of it would choose (the project's own before a business template's),
    // not from whichever the listing names last.
    const sourceFiles::SourceFileEntry chosen = m_sourceFiles.FindFile(relative);
    const AbsolutePath& from = chosen.IsEmpty() ? entry.GetName() : chosen.GetName();
    const RelativePath below(prefix == 0 ? relative.GetText() : relative.GetText().Mid(prefix + 1));
    const RelativePath output = outputFolder + below;
    AddBuildFile(output, BuildFileTask(BuildFileKind::CopyFile, from, GetOutputPath(output)));
  }
}

void BuildEngine::AddCustomFunctionsFile() {
  CString code;
  if (events::CHandlerArray* handlers = m_builder.GetEventHandlers()) {
    auto list = handlers->GetHandlers();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      if (it.Get()->GetName() == kCustomFunctionsEvent) {
        code = it.Get()->GetEventCode();
        break;
      }
    }
  }
  BuildFileTask task(BuildFileKind::WriteText, AbsolutePath(), GetOutputPath(kCustomFunctionsFile));
  task.SetText(code);
  task.SetCodePages(BuildFileTask::kUtf8, BuildFileTask::kUtf8);
  AddBuildFile(kCustomFunctionsFile, std::move(task));
}

bool BuildEngine::GatherFiles() {
  ::BuildInfo* buildInfo = m_builder.GetBuildInfo();

  // 1. Settings the whole walk reads.
  m_bCompressJs = m_builder.GetBool(CScriptBuilder::Key::m_compressJSFiles);
  if (m_builder.GetBool(CScriptBuilder::Key::m_bBuildMobile)) {
    layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(GetIWorkspace());
    if (!layouts || !layouts->HasMobileProjectLayout()) m_builder.SetBool(CScriptBuilder::Key::m_bBuildMobile, false);
  }
  m_bMobileBuild = IsMobileBuild();

  // 2.
  m_nTotal = 0;
  m_nLastBuildTime = buildInfo ? buildInfo->GetBuildFileTime() : 0;

  // 3. Nothing of an earlier gathering survives.
  m_desktopLayoutStore.Clear();
  m_mobileLayoutStore.Clear();
  m_generatedFiles.clear();
  m_fileQueue.clear();
  m_remainingFiles.clear();
  m_reportedPlugins.clear();
  styleManager::ClearBuiltStyleFiles();
  m_unchangedNonProcessFiles.clear();
  m_builtFileSources.clear();
  m_builtTables.clear();
  if (buildInfo) buildInfo->ClearPendingBuiltFiles();

  // 4. The built-table set is empty already unless the last build's record
  // fills it.
  if (m_nBuildMode == kIncrementalBuild) {
    LoadIncrementalInputs();
  } else {
    ClearBuiltFiles();
  }

  // 5.
  m_bCompressJsChanged = buildInfo && m_bCompressJs != buildInfo->GetCompressJs();

  // 6-9.
  AddControlFiles(true);
  AddControlFiles(false);
  AddEmailTemplates();
  BuildPagesJson();
  AddCustomFunctionsFile();
  m_builder.ClearMenuIndex();

  // 10-11. The template library's file lists, record by record, then what
  // the lists do not name.
  {
    SourceScanScope scans(m_sourceFiles);
    filesTxt::Manager fileLists(GetIWorkspace());
    // A list that fails to expand gives no records at all: the build goes on
    // without its files, and the log says why they are missing.
    for (const CString& error : fileLists.GetErrors()) AddBuildLog(error);
    m_progress.SetStage(LoadResourceString(IDS_PREPARING_QUEUE), fileLists.GetCount());
    for (const filesTxt::Record& record : fileLists.GetRecords()) {
      GatherRecord(record, fileLists);
      m_progress.Step();
    }
    m_progress.SetStage(CString(), 0);
    AddSourceFolder(RelativePath(), RelativePath(), fileLists);
  }

  // 12-13.
  BuildStyles();
  AddHeaderFooterFiles(false);
  if (m_bMobileBuild) AddHeaderFooterFiles(true);

  // 14.
  const AbsolutePath projectFolder = GetProjectFolder();
  if (!projectFolder.IsEmpty()) {
    const AbsolutePath images = projectFolder + RelativePath(u"images");
    platform::FileInfo info;
    if (platform::GetFileInfo(images.GetText(), info) && info.isFolder) {
      AddFolderFiles(RelativePath(u"images"), images, false, false);
    }
  }

  // 15-16. The files folder comes after the output folders are collected:
  // its copies create their own folders.
  CollectOutputFolders();
  const AbsolutePath filesFolder = GetFilesFolder();
  if (!filesFolder.IsEmpty()) AddFolderFiles(RelativePath(), filesFolder, true, false);

  // 17.
  m_nPosition = 0;
  m_nTotal = static_cast<int>(m_fileQueue.size() + m_remainingFiles.size());
  return true;
}

void BuildEngine::GatherRecord(const filesTxt::Record& record, const filesTxt::Manager& fileLists) {
  const PageDescriptor page = record.GetPage();
  const bool hasPage = !page.IsEmpty();
  // 1. Layouts carry no per-page override mode in this program: every page
  // takes both of its variants from the lists.
  const bool adminPage = IsAdminPageType(page.GetType());
  const bool layoutOverridden = false;

  // 2.
  const int overriddenType =
      hasPage ? FindOverriddenFileType(page.GetTemplateFile(GetIWorkspace()).GetFileName().GetText()) : 0;

  // 3.
  const CString menuName = record.GetContext().GetMenuName();
  if (!menuName.IsEmpty()) m_builder.PrepareMenu(menuName, false);

  // 4.
  if (hasPage) RecordPageLayouts(page, m_bMobileBuild, layoutOverridden);

  // 5-6. A customized page is copied in place of its template.
  bool desktopDone = false;
  bool mobileDone = false;
  const bool mobileVariant = m_bMobileBuild && record.IsPageTemplate() && !layoutOverridden;
  if (record.IsPageTemplate() && !adminPage) {
    desktopDone = AddCustomizedPage(page, record.GetTarget(), overriddenType == COverridenFile::kDesktopMode) == 0;
    if (mobileVariant) {
      mobileDone =
          AddCustomizedPage(page, record.GetMobileTarget(), overriddenType != COverridenFile::kMobileMode) == 0;
    }
    if (desktopDone && (mobileDone || !mobileVariant)) return;
  }

  // 7.
  sourceFiles::SourceFileEntry source = m_sourceFiles.FindFile(record.GetSource());
  if (source.IsFolder()) {
    AddSourceFolder(record.GetSource(), record.GetTarget(), fileLists);
    return;
  }

  // 8. A business template may bring the output file itself; the security
  // pages come from the one the project's security settings name.
  const CString businessTemplate =
      filesTxt::IsSecurityPageFile(record) ? m_builder.GetSecurityBusinessTemplate() : CString();
  sourceFiles::SourceFileEntry standIn = m_sourceFiles.FindFileInBusinessTemplate(businessTemplate, record.GetTarget());
  if (!standIn.IsEmpty()) source = standIn;

  // 9. The build goes on without a file that exists nowhere.
  if (source.IsEmpty()) {
    if (hasPage) return;
    const RelativePath& sourcePath = record.GetSource();
    if (IsIgnoredPluginFile(sourcePath)) return;
    if (sourcePath.IsUnder(kPluginsFolder)) {
      ReportMissingPlugin(sourcePath);
    } else {
      AppMessageBoxEx(FormatString(LoadResourceString(IDS_UNABLE_TO_PROCESS_FILE), sourcePath.GetText()),
                      MB_ICONERROR);
    }
    return;
  }

  // 10.
  const CString fileName = source.GetName().GetFileName().GetText();
  if (fileName == u"project.xml") return;

  // 11. The developer's own Web.config stands in for the library's.
  if (fileName.CompareNoCase(u"Web.config") == 0) {
    if (SubVersionManager* versions = GetSubVersionManager()) {
      SubVersionManager::Files::Iterator custom = versions->FindCustomFile(fileName, false, false);
      if (const CCustomFile* file = custom.GetIfValid()) {
        // The lookup answers only records whose copy is still on disk.
        source = sourceFiles::SourceFileEntry(source.GetRelativePath(), file->GetPath(false, false), false);
      }
    }
  }

  // 12-13.
  if (!desktopDone) AddSourceFile(source, record, false);
  if (mobileVariant && !mobileDone) AddSourceFile(source, record, true);
}

}  // namespace buildEngine
