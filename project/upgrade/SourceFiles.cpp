// Template source folders: direct lookups on disk, and the scanned trees the
// gathering of a build answers from.
#include "project/upgrade/SourceFiles.h"

#include <algorithm>

#include "foundation/environment/AppEnvironment.h"
#include "platform/FileSystem.h"
#include "project/business/ProjectBusinessTemplates.h"

namespace sourceFiles {

namespace {

const RelativePath kSource(u"source");

// Depth first, so that a folder's entries follow it; the folders on the way
// down are remembered by file id, so a link back up ends the descent instead
// of looping.
void ScanFolder(const AbsolutePath& root, const RelativePath& relative, std::vector<platform::FileId>& trail,
                std::map<CString, SourceFileEntry>& entries) {
  std::vector<platform::FileInfo> found;
  if (!platform::ListFolder((root + relative).GetText(), CString(), found)) return;
  for (const platform::FileInfo& info : found) {
    if (IsSkippedName(info.name)) continue;
    const RelativePath path = relative + RelativePath(info.name);
    entries[path.GetText()] = SourceFileEntry(path, root + path, info.isFolder);
    if (!info.isFolder) continue;
    if (std::find(trail.begin(), trail.end(), info.id) != trail.end()) continue;
    trail.push_back(info.id);
    ScanFolder(root, path, trail, entries);
    trail.pop_back();
  }
}

}  // namespace

bool IsSkippedName(const CString& name) {
  return name == u"." || name == u".." || name == u".svn" || name == u"CVS";
}

void SourceFolderIndex::Scan() {
  m_entries.clear();
  if (m_root.IsEmpty()) return;
  m_entries[CString()] = SourceFileEntry(RelativePath(), m_root, true);
  std::vector<platform::FileId> trail;
  platform::FileInfo rootInfo;
  if (platform::GetFileInfo(m_root.GetText(), rootInfo)) trail.push_back(rootInfo.id);
  ScanFolder(m_root, RelativePath(), trail, m_entries);
}

const SourceFileEntry* SourceFolderIndex::Find(const RelativePath& path) const {
  auto found = m_entries.find(path.GetText());
  return found == m_entries.end() ? nullptr : &found->second;
}

void SourceFolderIndex::CollectBelow(const RelativePath& folder, std::vector<SourceFileEntry>& out) const {
  const CString& prefix = folder.GetText();
  auto it = m_entries.find(prefix);
  if (it == m_entries.end()) return;
  const int length = prefix.GetLength();
  for (++it; it != m_entries.end(); ++it) {
    const CString& key = it->first;
    if (key.GetLength() <= length) break;
    // Keys that share the folder's text but go on with another character
    // than the separator ("include.txt", "include_x") sort among its entries.
    if (length > 0 && key.Left(length).CompareNoCase(prefix) != 0) break;
    if (length > 0 && key[length] != u'\\') continue;
    if (!it->second.GetRelativePath().IsEmpty()) out.push_back(it->second);
  }
}

Manager::Manager(project::IWorkspace* workspace, const AbsolutePath& projectFolder,
                 const AbsolutePath& installationFolder)
    : CWorkSpaceItem(workspace), m_projectFolder(projectFolder) {
  const AbsolutePath installation = installationFolder.IsEmpty() ? AbsolutePath(GetInstallationPath())
                                                                  : installationFolder;
  if (!installation.IsEmpty()) m_installation.SetRoot(installation + kSource);
}

Manager::~Manager() = default;

AbsolutePath Manager::GetProjectFolderNow() const {
  return m_projectFolder.IsEmpty() ? GetProjectFolder() : m_projectFolder;
}

AbsolutePath Manager::GetProjectSourceFolder() const {
  const AbsolutePath folder = GetProjectFolderNow();
  return folder.IsEmpty() ? AbsolutePath() : folder + kSource;
}

void Manager::SetCaching(bool on) {
  m_bCaching = on;
  if (on) {
    Rescan();
  } else {
    Clear();
  }
}

void Manager::Clear() {
  m_installation.Clear();
  m_project.Clear();
  m_business.clear();
}

void Manager::Rescan() {
  Clear();
  m_installation.Scan();
  m_project.SetRoot(GetProjectSourceFolder());
  m_project.Scan();
  std::vector<CString> names;
  GetBusinessTemplates(names);
  const AbsolutePath business = GetProjectFolderNow() + RelativePath(u"business");
  for (const CString& name : names) {
    SourceFolderIndex& index = m_business[name];
    index.SetRoot(business + RelativePath(name) + kSource);
    index.Scan();
  }
}

void Manager::UpdateProjectFolder(const AbsolutePath& projectFolder) {
  m_projectFolder = projectFolder;
  Rescan();
}

void Manager::GetBusinessTemplates(std::vector<CString>& out) const {
  for (const CString& name : project::ListProjectBusinessTemplates(GetProjectFolderNow())) {
    if (!IsSkippedName(name)) out.push_back(name);
  }
}

SourceFileEntry Manager::FindDirect(const CString& businessTemplate, const RelativePath& path, bool anyBusiness,
                                    bool library) const {
  // Each candidate with the business template it belongs to: the editors
  // expand what they find here and hand that name on to the processor, as
  // the gathering does with what its scans find.
  std::vector<std::pair<AbsolutePath, CString>> candidates;
  const AbsolutePath projectFolder = GetProjectFolderNow();
  const AbsolutePath business = projectFolder.IsEmpty() ? AbsolutePath() : projectFolder + RelativePath(u"business");
  if (anyBusiness) {
    if (!projectFolder.IsEmpty()) candidates.emplace_back(projectFolder + kSource + path, CString());
    std::vector<CString> names;
    GetBusinessTemplates(names);
    for (const CString& name : names) candidates.emplace_back(business + RelativePath(name) + kSource + path, name);
  } else if (!business.IsEmpty()) {
    candidates.emplace_back(business + RelativePath(businessTemplate) + kSource + path, businessTemplate);
  }
  if (library && !m_installation.GetRoot().IsEmpty()) candidates.emplace_back(m_installation.GetRoot() + path, CString());
  for (const auto& [candidate, name] : candidates) {
    platform::FileInfo info;
    if (platform::GetFileInfo(candidate.GetText(), info)) return SourceFileEntry(path, candidate, info.isFolder, name);
  }
  return SourceFileEntry();
}

SourceFileEntry Manager::FindFile(const RelativePath& path) const {
  if (path.IsEmpty()) return SourceFileEntry();
  if (!m_bCaching) return FindDirect(CString(), path, true, true);
  SourceFileEntry entry = FindOnProjectSide(path);
  if (!entry.IsEmpty()) return entry;
  if (const SourceFileEntry* found = m_installation.Find(path)) return *found;
  return SourceFileEntry();
}

SourceFileEntry Manager::FindOnProjectSide(const RelativePath& path) const {
  if (const SourceFileEntry* found = m_project.Find(path)) return *found;
  for (const auto& [name, index] : m_business) {
    if (const SourceFileEntry* found = index.Find(path)) {
      SourceFileEntry entry = *found;
      entry.SetBusinessTemplate(name);
      return entry;
    }
  }
  return SourceFileEntry();
}

SourceFileEntry Manager::FindFileInBusinessTemplate(const CString& businessTemplate, const RelativePath& path) const {
  if (path.IsEmpty()) return SourceFileEntry();
  if (!m_bCaching) return FindDirect(businessTemplate, path, businessTemplate.IsEmpty(), true);
  if (businessTemplate.IsEmpty()) return FindOnProjectSide(path);
  auto index = m_business.find(businessTemplate);
  if (index == m_business.end()) return SourceFileEntry();
  const SourceFileEntry* found = index->second.Find(path);
  if (!found) return SourceFileEntry();
  SourceFileEntry entry = *found;
  entry.SetBusinessTemplate(businessTemplate);
  return entry;
}

void Manager::ListFolder(const RelativePath& folder, std::vector<SourceFileEntry>& out) const {
  out.clear();
  m_installation.CollectBelow(folder, out);
  m_project.CollectBelow(folder, out);
  for (const auto& [name, index] : m_business) {
    const size_t first = out.size();
    index.CollectBelow(folder, out);
    for (size_t i = first; i < out.size(); ++i) out[i].SetBusinessTemplate(name);
  }
}

}  // namespace sourceFiles
