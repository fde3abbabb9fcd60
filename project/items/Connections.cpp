// The project's connections.
#include "project/items/Connections.h"

#include <charconv>
#include <cstring>
#include <mutex>
#include <string>

#include "project/connections/ConnectionStrings.h"
#include "project/connections/StoredDatabaseInfo.h"
#include "project/ProjectDocument.h"

namespace {

std::mutex g_factoryMutex;
ConnectionManager::DatabaseInfoFactory g_factory;

}  // namespace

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

void ConnectionManager::SetDatabaseInfoFactory(DatabaseInfoFactory factory) {
  std::lock_guard lock(g_factoryMutex);
  g_factory = std::move(factory);
}

std::vector<CString> ConnectionManager::ListConnectionIds() {
  std::vector<CString> ids;
  CString defaultId = GetDefaultConnID();
  Connections connections = GetConnections();
  if (connections.Find(defaultId).IsValid()) ids.push_back(defaultId);
  for (Connections::Iterator it = connections.Begin(); it.IsValid(); it.Next()) {
    CString id = it.Get()->GetID();
    if (id != defaultId) ids.push_back(id);
  }
  return ids;
}

int ConnectionManager::RemoveMalformedConnections() {
  pugi::xml_node list = GetConnections().GetNode();
  if (!list) return 0;
  std::vector<pugi::xml_node> malformed;
  for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
    bool connection = entry.type() == pugi::node_element && std::strcmp(entry.name(), "v") == 0 &&
                      *entry.child(ConnectionInfo::Key::m_strID.GetText()).child_value() != '\0';
    if (!connection) malformed.push_back(entry);
  }
  for (pugi::xml_node entry : malformed) project::RemoveChildElement(list, entry);
  return static_cast<int>(malformed.size());
}

std::set<CString> ConnectionManager::GetDatabaseTypeNames() {
  std::set<CString> names;
  Connections connections = GetConnections();
  for (Connections::Iterator it = connections.Begin(); it.IsValid(); it.Next()) {
    CString key = GetConnectionTypeKey(it.Get()->GetConnectionString());
    if (!key.IsEmpty()) names.insert(key);
  }
  return names;
}

std::shared_ptr<project::IDatabaseInfo> ConnectionManager::GetDatabaseInfo(const CString& id) {
  Connections::Iterator connection = FindConnection(id);
  if (!connection.IsValid()) return nullptr;
  CString key = connection.Get()->GetID();
  auto& slot = m_databases[key];
  if (!slot) {
    DatabaseInfoFactory factory;
    {
      std::lock_guard lock(g_factoryMutex);
      factory = g_factory;
    }
    if (factory) slot = factory(*connection.Get(), GetIWorkspace());
    if (!slot) slot = std::make_shared<project::StoredDatabaseInfo>(connection.GetNode());
  }
  return slot;
}

bool ConnectionManager::SetConnectionString(const CString& id, const CString& connectionString) {
  Connections::Iterator connection = FindConnection(id);
  if (!connection.IsValid()) return false;
  connection.Get()->SetConnectionString(connectionString);
  m_databases.erase(connection.Get()->GetID());
  return true;
}

void ConnectionManager::SetLastDbSyncTime(ULONGLONG fileTime, const CString& id) {
  Connections::Iterator connection = FindConnection(id);
  if (connection.IsValid()) connection.Get()->SetLastDbSyncTime(fileTime);
}
