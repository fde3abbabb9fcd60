// The incremental build's test of each gathered file against what the last
// build recorded, and the inputs that test reads.
#include <algorithm>

#include "builder/engine/BuildEngine.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"

namespace buildEngine {

namespace {

// Paths in a build name files without regard to case: the recorded and the
// gathered spellings of one file may differ, and the keys of the sets and
// maps of this step are folded so that they meet.
CString FoldPath(const CString& path) {
  CString folded = path;
  folded.MakeLower();
  return folded;
}

bool HasExtension(const AbsolutePath& path, const char16_t* extension) {
  return path.GetExtension().CompareNoCase(extension) == 0;
}

}  // namespace

bool BuildEngine::NeedsRebuild(const BuildFileTask& task) {
  const AbsolutePath& source = task.GetSourcePath();
  const CString output = task.GetOutputPath().GetText();

  // What the tables say of a template or style whose source is not a plain
  // file known to be unchanged.
  auto byTables = [&]() {
    const bool templateOrStyle =
        task.GetKind() == BuildFileKind::ExpandTemplate || task.GetKind() == BuildFileKind::BuildStyle;
    if (!templateOrStyle || m_unchangedNonProcessFiles.count(FoldPath(source.GetText()))) return false;
    const filesTxt::Context& context = task.GetContext();
    if (task.GetKind() == BuildFileKind::ExpandTemplate && context.IsEmpty()) return true;
    // One file per database table: built when this build first meets it.
    if (context.GetKind() == static_cast<int>(filesTxt::ContextKind::DbTable)) {
      return m_builtTables.insert(context.GetDbTableName()).second;
    }
    if (task.GetKind() != BuildFileKind::ExpandTemplate) return true;
    const CString subject = context.GetSubjectName();
    if (subject.IsEmpty()) return true;
    CBuilderStorage* tables = GetTables();
    TableHandle table = tables ? tables->FindTable(subject) : TableHandle();
    if (!table.IsValid()) return true;
    switch (static_cast<int>(table.Get()->IsModified())) {
      case 0:
        return false;
      case 2:
        // The title test is exact: only the add page follows this state.
        return source.GetTitle() == u"add";
      default:
        // Modified, or a state this program does not know: building again
        // is never wrong, keeping a stale page is.
        return true;
    }
  };
  // What a file the tables would keep may still need.
  auto byFile = [&]() {
    if (HasExtension(source, u"htm")) {
      SubVersionManager* versions = GetSubVersionManager();
      if (versions && versions->FindCustomPage(output, task.IsMobile()).IsValid()) return true;
    }
    if (m_bCompressJsChanged && HasExtension(source, u"js")) return true;
    if (source.IsEmpty()) return true;
    auto recorded = m_builtFileSources.find(FoldPath(output));
    if (recorded == m_builtFileSources.end() || recorded->second.CompareNoCase(source.GetText()) != 0) return true;
    return IsFileChangedSinceLastBuild(source);
  };

  const bool rebuild = byTables() || byFile();
  if (rebuild) {
    if (::BuildInfo* info = m_builder.GetBuildInfo()) {
      auto builtFiles = info->GetBuiltFiles();
      if (auto item = builtFiles.Find(output); item.IsValid()) builtFiles.Erase(item);
    }
  }
  return rebuild;
}

void BuildEngine::CollectUnchangedNonProcessFiles() {
  ::BuildInfo* info = m_builder.GetBuildInfo();
  if (!info) return;
  auto records = info->GetNonProcessFiles();
  for (auto it = records.Begin(); it.IsValid(); it.Next()) {
    NonProcessFile& record = *it.Get();
    if (!IsNonProcessFileChanged(record)) m_unchangedNonProcessFiles.insert(FoldPath(record.GetFilename()));
  }
}

bool BuildEngine::IsNonProcessFileChanged(NonProcessFile& record) {
  if (IsFileChangedSinceLastBuild(AbsolutePath(record.GetFilename()))) return true;
  std::set<CString> includes;
  record.GetIncludes(includes);
  return std::any_of(includes.begin(), includes.end(),
                     [this](const CString& include) { return IsFileChangedSinceLastBuild(AbsolutePath(include)); });
}

bool BuildEngine::IsFileChangedSinceLastBuild(const AbsolutePath& path) {
  // The time cache keys its entries by the exact text; one file asked under
  // two spellings is read under the first one met. The spellings go with the
  // cache when the driver empties it for a new build.
  if (m_fileTimes.GetCount() == 0) m_fileTimeSpellings.clear();
  auto spelling = m_fileTimeSpellings.try_emplace(FoldPath(path.GetText()), path).first;
  return m_fileTimes.IsNewerThan(spelling->second, m_nLastBuildTime);
}

void BuildEngine::LoadBuiltFileSources() {
  ::BuildInfo* info = m_builder.GetBuildInfo();
  if (!info) return;
  auto builtFiles = info->GetBuiltFiles();
  for (auto it = builtFiles.Begin(); it.IsValid(); it.Next()) {
    m_builtFileSources[FoldPath(it.Get()->GetFilename())] = it.Get()->GetSource();
  }
}

void BuildEngine::LoadIncrementalInputs() {
  m_unchangedNonProcessFiles.clear();
  m_builtFileSources.clear();
  m_builtTables.clear();
  m_nLastBuildTime = 0;
  m_bCompressJsChanged = false;
  ::BuildInfo* info = m_builder.GetBuildInfo();
  if (!info) return;
  m_nLastBuildTime = info->GetBuildFileTime();
  m_bCompressJsChanged = m_builder.GetBool(CScriptBuilder::Key::m_compressJSFiles) != info->GetCompressJs();
  CollectUnchangedNonProcessFiles();
  LoadBuiltFileSources();
  info->GetBuiltDBTables(m_builtTables);
}

void BuildEngine::ClearBuiltFiles() {
  m_builtFileSources.clear();
  if (::BuildInfo* info = m_builder.GetBuildInfo()) info->ClearBuiltFiles();
}

}  // namespace buildEngine
