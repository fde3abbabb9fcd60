// Build records and packaging settings.
#include "project/builder/BuildRecords.h"

#include <algorithm>

#include "platform/FileTime.h"

NonProcessFile::NonProcessFile(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void NonProcessFile::AddIncludes(const std::set<CString>& includes) {
  if (includes.empty()) return;
  std::set<CString> stored;
  GetIncludes(stored);
  if (std::includes(stored.begin(), stored.end(), includes.begin(), includes.end())) return;
  stored.insert(includes.begin(), includes.end());
  SetIncludes(stored);
}

bool NonProcessFile::IsChanged(ULONGLONG buildTime, const std::function<ULONGLONG(const CString&)>& modifiedTime) const {
  if (modifiedTime(GetFilename()) > buildTime) return true;
  std::set<CString> includes;
  GetIncludes(includes);
  return std::any_of(includes.begin(), includes.end(),
                     [&](const CString& path) { return modifiedTime(path) > buildTime; });
}

BuiltFile::BuiltFile(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

BuildInfo::BuildInfo(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

FILETIME BuildInfo::GetBuildTime() const {
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(GetBuildTimeLow());
  time.dwHighDateTime = static_cast<DWORD>(GetBuildTimeHigh());
  return time;
}

void BuildInfo::SetBuildTime(const FILETIME& time) {
  SetBuildTimeLow(static_cast<int>(time.dwLowDateTime));
  SetBuildTimeHigh(static_cast<int>(time.dwHighDateTime));
}

ULONGLONG BuildInfo::GetBuildFileTime() const {
  FILETIME time = GetBuildTime();
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void BuildInfo::StampBuildTime() { SetBuildTime(platform::GetSystemTimeAsFileTime()); }

void BuildInfo::GetBuiltDBTables(std::set<CString>& tables) const {
  tables.clear();
  GetStringSet(Key::m_builtDBTables, tables);
}

void BuildInfo::RemoveBuiltDBTable(const CString& name) {
  if (name.IsEmpty()) {
    ClearBuiltDBTables();
    return;
  }
  std::set<CString> tables;
  GetBuiltDBTables(tables);
  if (tables.erase(name) != 0) SetBuiltDBTables(tables);
}

void BuildInfo::RecordNonProcessFile(const CString& templatePath, const std::set<CString>& includes) {
  auto files = GetNonProcessFiles();
  auto item = files.Find(templatePath);
  if (!item.IsValid()) {
    item = files.Add();
    item.Get()->SetFilename(templatePath);
  }
  item.Get()->AddIncludes(includes);
}

void BuildInfo::AddPendingBuiltFile(const CString& outputName, const CString& sourcePath) {
  wxtl::CriticalSection::Lock hold(m_lock);
  m_pendingBuiltFiles.emplace_back(outputName, sourcePath);
}

void BuildInfo::ClearPendingBuiltFiles() {
  wxtl::CriticalSection::Lock hold(m_lock);
  m_pendingBuiltFiles.clear();
}

std::vector<BuildInfo::PendingBuiltFile> BuildInfo::GetPendingBuiltFiles() const {
  wxtl::CriticalSection::Lock hold(m_lock);
  return m_pendingBuiltFiles;
}

void BuildInfo::StorePendingBuiltFiles() {
  auto files = GetBuiltFiles();
  for (const PendingBuiltFile& pending : GetPendingBuiltFiles()) {
    auto item = files.Find(pending.first);
    if (!item.IsValid()) {
      item = files.Add();
      item.Get()->SetFilename(pending.first);
    }
    item.Get()->SetSource(pending.second);
  }
}

NetProjectFile::NetProjectFile(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

COverridenFile::COverridenFile(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CCreateAppSettings::CCreateAppSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}
