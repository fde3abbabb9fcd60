// A whole build: the preparation, the gathering of the file list with the
// lookup caches on, the output folders, the workers and what follows them.
#include <functional>

#include "builder/engine/BuildEngine.h"
#include "layouts/manager/LayoutManager.h"
#include "project/items/ScriptBuilder.h"
#include "project/upgrade/SourceFiles.h"
#include "styles/manager/StyleManager.h"

namespace buildEngine {

namespace {

// Holds a switch of a neighbour on for a step of the build and turns it off
// again when the step ends, also when it throws.
class SwitchScope {
 public:
  explicit SwitchScope(std::function<void(bool)> set) : m_set(std::move(set)) {
    if (m_set) m_set(true);
  }
  ~SwitchScope() {
    if (m_set) m_set(false);
  }
  SwitchScope(const SwitchScope&) = delete;
  SwitchScope& operator=(const SwitchScope&) = delete;

 private:
  std::function<void(bool)> m_set;
};

// The style manager settles its catalogues and is only read from before the
// gathering until the workers have ended.
std::function<void(bool)> StyleBuilding(styleManager::IStyleManager* manager) {
  if (!manager) return {};
  return [manager](bool on) { manager->SetBuilding(on); };
}

// The layout manager gives page layouts without loading them while the
// gathering asks for every page; the workers then load what they expand.
std::function<void(bool)> LayoutLightMode(layoutManager::ILayoutManager* manager) {
  if (!manager) return {};
  return [manager](bool on) { manager->SetBuilding(on); };
}

// While the workers run, the page layout stores are only looked up.
std::function<void(bool)> StoresBuilding(PageLayoutStore& desktop, PageLayoutStore& mobile) {
  return [&desktop, &mobile](bool on) {
    desktop.SetBuilding(on);
    mobile.SetBuilding(on);
  };
}

}  // namespace

bool BuildEngine::Build(int mode) {
  m_progress.Reset();
  m_progress.SetStage(u"Initializing...", 0);
  m_nBuildMode = mode;

  if (mode == kRemainingFiles) {
    m_fileQueue = m_remainingFiles;
    CollectOutputFolders();
    CreateOutputFolders();
    SwitchScope styles(StyleBuilding(m_builder.GetStyleManager()));
    SwitchScope stores(StoresBuilding(m_desktopLayoutStore, m_mobileLayoutStore));
    return RunWorkers();
  }

  ResetBuildLists();
  AddUploadFolders();
  AddTemplatesCacheFolder();
  UpdateLookupLinkFieldTypes();
  PrepareProjectItems();
  m_builder.SetBool(CScriptBuilder::Key::m_bPDFUsed, QueryPdfUsed());

  SwitchScope styles(StyleBuilding(m_builder.GetStyleManager()));
  m_fileTimes.Clear();
  bool gathered = false;
  {
    // Switched off in reverse order, the source folders last. The template
    // source folders are scanned once for the gathering, which asks for the
    // same files for every table and page.
    sourceFiles::Manager& sourceFiles = GetSourceFiles();
    SwitchScope sources([&sourceFiles](bool on) { sourceFiles.SetCaching(on); });
    SwitchScope layouts(LayoutLightMode(m_builder.GetLayoutManager()));
    gathered = GatherFiles();
  }
  if (!gathered) return false;

  CreateOutputFolders();
  if (BuildInfo* info = m_builder.GetBuildInfo()) info->StampBuildTime();
  {
    SwitchScope stores(StoresBuilding(m_desktopLayoutStore, m_mobileLayoutStore));
    RunWorkers();
  }
  CollectGeneratedFiles();
  m_progress.SetStage(u"Copying files...", 0);
  CopyFileDatabases();
  return true;
}

}  // namespace buildEngine
