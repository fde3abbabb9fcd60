// The project's database connections as the project stores them: the list
// and default connection kept in the project element, each connection's
// settings and its server connections. The connection wizard adds the
// behaviour.
#pragma once

#include "project/keys/StorageKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class CustomDBSettings : public project::DeclaredContainer<project::keys::CustomDBSettingsKeys> {
 public:
  CustomDBSettings(pugi::xml_node element, project::IWorkspace* workspace);
};

class ConnectionInfo : public project::DeclaredContainer<project::keys::ConnectionInfoKeys> {
 public:
  ConnectionInfo(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetID() const { return GetString(Key::m_strID); }
  CString GetName() const { return GetString(Key::m_strName); }
  CString GetConnectionString() const { return GetString(Key::m_strConnectionString); }
  int GetDatabaseType() const { return GetInt(Key::m_nDatabaseType); }
  // The time of the last synchronisation, a 64-bit number in decimal; 0 when
  // none is stored or the text is no number.
  ULONGLONG GetLastDbSyncTime() const;
  void SetLastDbSyncTime(ULONGLONG time);
  project::IndexedPropertyVector<CustomDBSettings, true> GetCustomDBConnections() {
    return {GetNodeAddress(), Key::m_CustomDBConnections, CustomDBSettings::Key::m_strName, GetIWorkspace()};
  }
};

class ConnectionManager : public project::DeclaredContainer<project::keys::ConnectionManagerKeys> {
 public:
  using Connections = project::IndexedPropertyVector<ConnectionInfo, true>;

  // Over the project element.
  ConnectionManager(pugi::xml_node projectElement, project::IWorkspace* workspace);

  CString GetDefaultConnID() const { return GetString(Key::m_strDefaultConnID); }
  Connections GetConnections() {
    return {GetNodeAddress(), Key::m_arrConnections, ConnectionInfo::Key::m_strID, GetIWorkspace()};
  }
  // The connection of that identifier; an empty or unknown identifier means
  // the default connection. Invalid when there is neither.
  Connections::Iterator FindConnection(const CString& id);
};
