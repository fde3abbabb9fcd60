// The build's queue: the one entry point through which every gathering step
// adds a file, and the output folders the queued files need.
#include "builder/engine/BuildEngine.h"

namespace buildEngine {

namespace {

// Script files the build never minifies: charting code that breaks when its
// whitespace goes, and libraries shipped minified already.
bool IsExcludedFromMinifying(const RelativePath& output) {
  CString title = output.GetTitle();
  if (title.CompareNoCase(u"AnyChartHTML5") == 0 || title.CompareNoCase(u"anychart.min") == 0) return true;
  for (const char16_t* folder : {u"plugins", u"include\\yui", u"include\\yui2", u"include\\jquery-ui"}) {
    if (output.IsUnder(RelativePath(folder))) return true;
  }
  return false;
}

// Puts the task under the path, replacing a task whose path differs only in
// letter case: the key takes the spelling of the task added last.
void PutTask(FileQueue& queue, const RelativePath& output, BuildFileTask&& task) {
  queue.erase(output);
  queue.emplace(output, std::move(task));
}

}  // namespace

void BuildEngine::AddBuildFile(const RelativePath& output, BuildFileTask task) {
  if (m_bCompressJs && output.GetExtension().CompareNoCase(u"js") == 0 && !IsExcludedFromMinifying(output)) {
    task.SetMinified(true);
  }
  const bool generated = task.GetKind() != BuildFileKind::DeleteOutput &&
                         task.GetKind() != BuildFileKind::BuildStyle &&
                         task.GetKind() != BuildFileKind::DesignerPage;
  // One task per output path across both lists: a later step that moves a
  // path from the queue to the remaining files (or back) must not leave the
  // earlier task behind, or a build of the remaining files would write it a
  // second time from stale settings.
  if (m_nBuildMode == kIncrementalBuild && !NeedsRebuild(task)) {
    m_fileQueue.erase(output);
    PutTask(m_remainingFiles, output, std::move(task));
  } else {
    m_remainingFiles.erase(output);
    PutTask(m_fileQueue, output, std::move(task));
  }
  // The set follows the task that stays: a deletion that replaces an
  // expanded file leaves no file behind for publishing to upload.
  m_generatedFiles.erase(output);
  if (generated) m_generatedFiles.insert(output);
}

void BuildEngine::AddOutputFolder(const RelativePath& folder) {
  if (!folder.IsEmpty()) m_outputFolders.insert(folder);
}

void BuildEngine::CollectOutputFolders() {
  for (const auto& [output, task] : m_fileQueue) AddOutputFolder(output.GetFolder());
}

}  // namespace buildEngine
