// The project's own layouts: reading the working layouts folder, and the
// changes that keep its files and the set's maps in step.
#include <stdexcept>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/paths/PathText.h"
#include "layouts/sets/PageLayouts.h"
#include "platform/FileSystem.h"
#include "project/tables/PageTypes.h"

namespace layoutManager {

namespace {

constexpr UINT kUtf8 = 65001;

[[noreturn]] void Fail(const char* text) { throw std::runtime_error(text); }

CString MakeFileName(const CString& prefix, const CString& name) {
  return FormatString(CString(u"%s~%s.ly"), prefix, name);
}

// One layout a rename or delete works on: where it is filed by name, and its
// file.
struct Target {
  std::map<CString, LayoutEntry>* names;
  LayoutEntry entry;
  CString prefix;
  AbsolutePath newFile;
};

}  // namespace

UserModifiedLayouts::UserModifiedLayouts(const AbsolutePath& folder, project::IWorkspace* workspace,
                                         BusinessTemplateOfPage businessTemplateOfPage)
    : PageLayouts(folder, workspace), m_businessTemplateOfPage(std::move(businessTemplateOfPage)) {}

void UserModifiedLayouts::SetBusinessTemplateOfPage(BusinessTemplateOfPage businessTemplateOfPage) {
  std::lock_guard lock(m_mutex);
  m_businessTemplateOfPage = std::move(businessTemplateOfPage);
}

void UserModifiedLayouts::ClearLocked() {
  PageLayouts::ClearLocked();
  m_byPage.clear();
}

bool UserModifiedLayouts::HasLayoutLocked(const CString& name) const {
  if (PageLayouts::HasLayoutLocked(name)) return true;
  for (const auto& [page, names] : m_byPage) {
    if (names.count(name)) return true;
  }
  return false;
}

// Only ".ly" files are layouts: a backup or a half-written temporary file
// beside "list~Wide.ly" would otherwise sort before it and take its place.
void UserModifiedLayouts::Load() {
  if (m_path.IsEmpty()) return;
  for (const CString& fileName : GetFolderEntries(m_path, FindMode::Files)) {
    const AbsolutePath file = m_path + RelativePath(fileName);
    if (!PathExists(file)) continue;
    if (GetFileExtension(fileName).CompareNoCase(u"ly") != 0) continue;
    const CString title = GetFileTitle(fileName);
    const int tilde = title.Find(u'~');
    if (tilde < 0) continue;
    const CString prefix = title.Left(tilde);
    const CString name = title.Mid(tilde + 1);
    if (name.IsEmpty()) continue;
    const project::PageDescriptor page = project::PageDescriptor::FromKeyString(prefix);
    if (page.IsEmpty()) {
      const int pageType = project::PageKeyToPageType(prefix);
      if (pageType == 0) continue;
      LayoutEntry entry(name, file, pageType);
      entry.m_bUserModified = true;
      AddEntry(entry);
      continue;
    }
    LayoutEntry entry(name, file, page.GetType());
    entry.m_bUserModified = true;
    if (m_businessTemplateOfPage) entry.m_strBusinessTemplate = m_businessTemplateOfPage(page);
    m_byPage[page][name] = entry;
    m_byFile[file] = entry;
  }
}

std::vector<LayoutEntry> UserModifiedLayouts::GetLayoutsOfPage(const project::PageDescriptor& page) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  std::vector<LayoutEntry> layouts;
  auto found = m_byPage.find(page);
  if (found == m_byPage.end()) return layouts;
  for (const auto& [name, entry] : found->second) layouts.push_back(entry);
  return layouts;
}

LayoutEntry UserModifiedLayouts::CreateLayout(const CString& text, const CString& name,
                                              const project::PageDescriptor& page) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  const int pageType = page.GetType();
  const CString key = project::PageTypeToKey(pageType);
  if (!IsValidLayoutName(name) || key.IsEmpty() || m_path.IsEmpty()) Fail("invalid name");
  const AbsolutePath file = m_path + RelativePath(MakeFileName(key, name));
  NameMap& names = m_byPageType[pageType];
  if (names.count(name) || m_byFile.count(file) || PathExists(file)) Fail("new name exists");

  CreateFolders(m_path, CreateFolderMode::Silent);
  if (!WriteTextFile(file, text, kUtf8, false)) Fail("file write failed");

  LayoutEntry entry(name, file, pageType);
  entry.m_bUserModified = true;
  names.emplace(name, entry);
  m_byFile.emplace(file, entry);
  return entry;
}

LayoutEntry UserModifiedLayouts::CopyLayout(const LayoutEntry& source, const CString& newName,
                                            const project::PageDescriptor& page) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  const bool ofPage = !source.m_strBusinessTemplate.IsEmpty();
  const CString prefix = ofPage ? page.ToKeyString() : project::PageTypeToKey(source.m_nPageType);
  // The page's key text holds its table name: it must not lead out of the
  // folder any more than the layout name may.
  if (!IsValidLayoutName(newName) || !IsValidLayoutName(prefix) || m_path.IsEmpty()) Fail("invalid name");
  const AbsolutePath file = m_path + RelativePath(MakeFileName(prefix, newName));
  NameMap& names = ofPage ? m_byPage[page] : m_byPageType[source.m_nPageType];
  if (names.count(newName) || m_byFile.count(file) || PathExists(file)) Fail("new name exists");

  CreateFolders(m_path, CreateFolderMode::Silent);
  if (!platform::CopyFile(source.m_file, file, true)) Fail("file copy failed");

  LayoutEntry copy = source;
  copy.m_strName = newName;
  copy.m_file = file;
  copy.m_bUserModified = true;
  names.emplace(newName, copy);
  m_byFile.emplace(file, copy);
  return copy;
}

// Every check is made before the first file moves, and a rename of several
// files that fails half-way moves the others back, so the maps and the
// folder never disagree.
LayoutEntry UserModifiedLayouts::Rename(const CString& oldName, const CString& newName) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  if (!IsValidLayoutName(newName)) Fail("invalid name");

  std::vector<Target> targets;
  for (auto& [pageType, names] : m_byPageType) {
    auto found = names.find(oldName);
    if (found == names.end()) continue;
    targets.push_back({&names, found->second, project::PageTypeToKey(pageType), AbsolutePath()});
  }
  if (targets.empty()) {
    for (auto& [page, names] : m_byPage) {
      auto found = names.find(oldName);
      if (found == names.end()) continue;
      const LayoutEntry& entry = found->second;
      const CString prefix = entry.m_strBusinessTemplate.IsEmpty() ? project::PageTypeToKey(page.GetType())
                                                                   : page.ToKeyString();
      targets.push_back({&names, entry, prefix, AbsolutePath()});
    }
  }
  if (targets.empty()) Fail("not found");

  for (Target& target : targets) {
    if (target.names->count(newName)) Fail("new name exists");
    auto filed = m_byFile.find(target.entry.m_file);
    if (filed == m_byFile.end() || filed->second.m_strName != oldName) Fail("found in 1st map, not found in 2nd");
    target.newFile = target.entry.m_file.GetFolder() + RelativePath(MakeFileName(target.prefix, newName));
    // A change of letter case only names the same file, which is free.
    if (target.newFile.GetText().CompareNoCase(target.entry.m_file.GetText()) == 0) continue;
    if (m_byFile.count(target.newFile)) Fail("newname found in second array");
    if (PathExists(target.newFile)) Fail("new name exists");
  }

  for (size_t done = 0; done < targets.size(); ++done) {
    if (platform::MoveFile(targets[done].entry.m_file, targets[done].newFile, false)) continue;
    while (done > 0) {
      --done;
      platform::MoveFile(targets[done].newFile, targets[done].entry.m_file, false);
    }
    Fail("file rename failed");
  }

  for (Target& target : targets) {
    LayoutEntry renamed = target.entry;
    renamed.m_strName = newName;
    renamed.m_file = target.newFile;
    target.names->erase(oldName);
    target.names->emplace(newName, renamed);
    m_byFile.erase(target.entry.m_file);
    m_byFile.emplace(target.newFile, renamed);
    target.entry = renamed;
  }
  return targets.front().entry;
}

// A layout leaves the set only when its file left the disk.
void UserModifiedLayouts::Delete(const CString& name) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();

  std::vector<Target> targets;
  for (auto& [pageType, names] : m_byPageType) {
    auto found = names.find(name);
    if (found != names.end()) targets.push_back({&names, found->second, CString(), AbsolutePath()});
  }
  if (targets.empty()) {
    for (auto& [page, names] : m_byPage) {
      auto found = names.find(name);
      if (found != names.end()) targets.push_back({&names, found->second, CString(), AbsolutePath()});
    }
  }
  if (targets.empty()) Fail("not found");
  for (const Target& target : targets) {
    auto filed = m_byFile.find(target.entry.m_file);
    if (filed == m_byFile.end() || filed->second.m_strName != name) Fail("found in 1st map, not found in 2nd");
  }

  bool failed = false;
  for (const Target& target : targets) {
    if (!platform::DeleteFile(target.entry.m_file) && PathExists(target.entry.m_file)) {
      failed = true;
      continue;
    }
    target.names->erase(name);
    m_byFile.erase(target.entry.m_file);
  }
  if (failed) Fail("can't delete file on disk");
}

void UserModifiedLayouts::WriteLayoutText(const LayoutEntry& layout, const CString& text) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  auto filed = m_byFile.find(layout.m_file);
  if (filed == m_byFile.end() || !filed->second.m_bUserModified || !filed->second.m_file.IsUnder(m_path)) {
    Fail("not a user-modified layout");
  }
  if (!WriteTextFile(filed->second.m_file, text, kUtf8, false)) Fail("file write failed");
}

}  // namespace layoutManager
