// The project's connections.
#include "project/items/Connections.h"

#include <charconv>
#include <string>

CustomDBSettings::CustomDBSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

ConnectionInfo::ConnectionInfo(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

ULONGLONG ConnectionInfo::GetLastDbSyncTime() const {
  std::string text = ToUtf8String(GetString(Key::m_lastDbSyncTime));
  ULONGLONG time = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), time);
  return result.ec == std::errc() ? time : 0;
}

void ConnectionInfo::SetLastDbSyncTime(ULONGLONG time) { SetString(Key::m_lastDbSyncTime, FormatString(u"%llu", time)); }

ConnectionManager::ConnectionManager(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : DeclaredContainer(projectElement, workspace) {
  FillDefaults(false, false);
}

ConnectionManager::Connections::Iterator ConnectionManager::FindConnection(const CString& id) {
  Connections connections = GetConnections();
  if (!id.IsEmpty()) {
    Connections::Iterator found = connections.Find(id);
    if (found.IsValid()) return found;
  }
  return connections.Find(GetDefaultConnID());
}
