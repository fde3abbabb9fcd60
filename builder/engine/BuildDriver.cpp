// A whole build: the preparation, the gathering of the file list with the
// lookup caches on, the output folders, the workers and what follows them.
#include "builder/engine/BuildEngine.h"
#include "layouts/manager/LayoutManager.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/StyleManager.h"

namespace buildEngine {

namespace {

// Holds the style manager in its building state (catalogues settled, read
// only) from before the gathering until the workers have ended, also when a
// step throws.
class StyleBuildingScope {
 public:
  explicit StyleBuildingScope(styleManager::IStyleManager* manager) : m_pManager(manager) {
    if (m_pManager) m_pManager->SetBuilding(true);
  }
  ~StyleBuildingScope() {
    if (m_pManager) m_pManager->SetBuilding(false);
  }
  StyleBuildingScope(const StyleBuildingScope&) = delete;
  StyleBuildingScope& operator=(const StyleBuildingScope&) = delete;

 private:
  styleManager::IStyleManager* m_pManager;
};

// The layout manager gives page layouts without loading them while the
// gathering asks for every page; the workers then load what they expand.
class LayoutGatheringScope {
 public:
  explicit LayoutGatheringScope(layoutManager::ILayoutManager* manager) : m_pManager(manager) {
    if (m_pManager) m_pManager->SetBuilding(true);
  }
  ~LayoutGatheringScope() {
    if (m_pManager) m_pManager->SetBuilding(false);
  }
  LayoutGatheringScope(const LayoutGatheringScope&) = delete;
  LayoutGatheringScope& operator=(const LayoutGatheringScope&) = delete;

 private:
  layoutManager::ILayoutManager* m_pManager;
};

}  // namespace

bool BuildEngine::Build(int mode) {
  m_progress.Reset();
  m_progress.SetStage(u"Initializing...", 0);
  m_nBuildMode = mode;

  if (mode == kRemainingFiles) {
    m_fileQueue = m_remainingFiles;
    m_remainingFiles.clear();
    CollectOutputFolders();
    CreateOutputFolders();
    StyleBuildingScope styles(m_builder.GetStyleManager());
    return RunWorkers();
  }

  ResetBuildLists();
  AddUploadFolders();
  AddTemplatesCacheFolder();
  UpdateLookupLinkFieldTypes();
  PrepareProjectItems();
  m_builder.SetBool(CScriptBuilder::Key::m_bPDFUsed, QueryPdfUsed());

  StyleBuildingScope styles(m_builder.GetStyleManager());
  m_fileTimes.Clear();
  bool gathered = false;
  {
    LayoutGatheringScope layouts(m_builder.GetLayoutManager());
    gathered = GatherFiles();
  }
  if (!gathered) return false;

  CreateOutputFolders();
  if (BuildInfo* info = m_builder.GetBuildInfo()) info->StampBuildTime();
  RunWorkers();
  CollectGeneratedFiles();
  m_progress.SetStage(u"Copying files...", 0);
  CopyFileDatabases();
  return true;
}

}  // namespace buildEngine
