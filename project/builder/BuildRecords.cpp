// Build records and packaging settings.
#include "project/builder/BuildRecords.h"

NonProcessFile::NonProcessFile(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

BuiltFile::BuiltFile(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

BuildInfo::BuildInfo(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

FILETIME BuildInfo::GetBuildTime() const {
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(GetInt(Key::m_nBuildTimeLow));
  time.dwHighDateTime = static_cast<DWORD>(GetInt(Key::m_nBuildTimeHigh));
  return time;
}

void BuildInfo::SetBuildTime(const FILETIME& time) {
  SetInt(Key::m_nBuildTimeLow, static_cast<int>(time.dwLowDateTime));
  SetInt(Key::m_nBuildTimeHigh, static_cast<int>(time.dwHighDateTime));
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
