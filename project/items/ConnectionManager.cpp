// Declarations of the connection records and the manager's lookups.
#include "project/items/ConnectionManager.h"

#include <mutex>

#include "project/connections/ConnectionStrings.h"
#include "project/connections/StoredDatabaseInfo.h"

using project::DeclareIntValue;
using project::DeclareKey;
using project::DeclareValue;

const ClassTag ConnectionInfo::kClassTag("ConnectionInfo");
const PropertyName ConnectionInfo::Key::m_strID("m_strID", true);
const PropertyName ConnectionInfo::Key::m_strName("m_strName", true);
const PropertyName ConnectionInfo::Key::m_strConnectionString("m_strConnectionString", true);
const PropertyName ConnectionInfo::Key::m_nDatabaseType("m_nDatabaseType", true);
const PropertyName ConnectionInfo::Key::m_cLeftWrap("m_cLeftWrap", true);
const PropertyName ConnectionInfo::Key::m_cRightWrap("m_cRightWrap", true);
const PropertyName ConnectionInfo::Key::m_lastDbSyncTime("m_lastDbSyncTime", true);
const PropertyName ConnectionInfo::Key::m_strDBPath("m_strDBPath", true);
const PropertyName ConnectionInfo::Key::m_bUseServerMapPath("m_bUseServerMapPath", true);
const PropertyName ConnectionInfo::Key::m_strCustomDBConnection("m_strCustomDBConnection", true);
const PropertyName ConnectionInfo::Key::m_connStringType("m_connStringType", true);
const PropertyName ConnectionInfo::Key::m_strConnectInfo1("m_strConnectInfo1", true);
const PropertyName ConnectionInfo::Key::m_strConnectInfo2("m_strConnectInfo2", true);
const PropertyName ConnectionInfo::Key::m_strConnectInfo3("m_strConnectInfo3", true);
const PropertyName ConnectionInfo::Key::m_strConnectInfo4("m_strConnectInfo4", true);
const PropertyName ConnectionInfo::Key::m_strConnectInfo5("m_strConnectInfo5", true);
const PropertyName ConnectionInfo::Key::m_strConnectInfo6("m_strConnectInfo6", true);
const PropertyName ConnectionInfo::Key::m_strConnectInfo7("m_strConnectInfo7", true);
const PropertyName ConnectionInfo::Key::m_strODBCString("m_strODBCString", true);
const PropertyName ConnectionInfo::Key::m_strODBCUID("m_strODBCUID", true);
const PropertyName ConnectionInfo::Key::m_strODBCPWD("m_strODBCPWD", true);
const PropertyName ConnectionInfo::Key::dbtables("dbtables", true);

ConnectionInfo::ConnectionInfo(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void ConnectionInfo::DeclareProperties() {
  DeclareKey(Key::m_strID);
  DeclareValue(Key::m_strName);
  DeclareValue(Key::m_strConnectionString);
  DeclareIntValue(Key::m_nDatabaseType, 0);
  DeclareValue(Key::m_cLeftWrap);
  DeclareValue(Key::m_cRightWrap);
  DeclareValue(Key::m_lastDbSyncTime);
  DeclareValue(Key::m_strDBPath, u"db");
  DeclareValue(Key::m_bUseServerMapPath, u"1");
  DeclareValue(Key::m_strCustomDBConnection);
  DeclareValue(Key::m_connStringType);
  for (const PropertyName* part : {&Key::m_strConnectInfo1, &Key::m_strConnectInfo2, &Key::m_strConnectInfo3,
                                   &Key::m_strConnectInfo4, &Key::m_strConnectInfo5, &Key::m_strConnectInfo6,
                                   &Key::m_strConnectInfo7, &Key::m_strODBCString, &Key::m_strODBCUID,
                                   &Key::m_strODBCPWD}) {
    DeclareValue(*part);
  }
}

const ClassTag ConnectionManager::kClassTag("ConnectionManager");
const PropertyName ConnectionManager::Key::m_strDefaultConnID("m_strDefaultConnID", true);
const PropertyName ConnectionManager::Key::m_arrConnections("m_arrConnections", true);

namespace {

std::mutex g_factoryMutex;
ConnectionManager::DatabaseInfoFactory g_factory;

}  // namespace

ConnectionManager::ConnectionManager(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : PropertyContainer(projectElement, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void ConnectionManager::DeclareProperties() {
  DeclareValue(Key::m_strDefaultConnID);
  project::DeclareKeyedList<ConnectionInfo>(Key::m_arrConnections);
}

void ConnectionManager::SetDatabaseInfoFactory(DatabaseInfoFactory factory) {
  std::lock_guard lock(g_factoryMutex);
  g_factory = std::move(factory);
}

ConnectionManager::Connections::Iterator ConnectionManager::FindConnection(const CString& id) {
  Connections connections = GetConnections();
  if (!id.IsEmpty()) {
    Connections::Iterator found = connections.Find(id);
    if (found.IsValid()) return found;
  }
  return connections.Find(GetDefaultConnID());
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
  if (connection.IsValid()) {
    connection.Get()->SetString(ConnectionInfo::Key::m_lastDbSyncTime, FormatString(u"%I64u", fileTime));
  }
}
