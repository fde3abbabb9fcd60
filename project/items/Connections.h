// The project's database connections as the project stores them: the list
// and default connection kept in the project element, each connection's
// settings and its server connections. Each connection's database is
// described by an IDatabaseInfo made on first request.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "project/connections/DatabaseInfo.h"
#include "project/keys/StorageKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class CustomDBSettings : public project::DeclaredContainer<project::keys::CustomDBSettingsKeys> {
 public:
  CustomDBSettings(pugi::xml_node element, project::IWorkspace* workspace);

  CString Get_m_strName() const { return GetString(Key::m_strName); }
  // The publishing profile that switches the connection to these settings.
  CString Get_m_strProfileName() const { return GetString(Key::m_strProfileName); }
};

class ConnectionInfo : public project::DeclaredContainer<project::keys::ConnectionInfoKeys> {
 public:
  ConnectionInfo(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetID() const { return GetString(Key::m_strID); }
  void SetID(const CString& id) { SetKeyString(Key::m_strID, id); }
  CString GetName() const { return GetString(Key::m_strName); }
  void SetName(const CString& name) { SetString(Key::m_strName, name); }
  CString GetConnectionString() const { return GetString(Key::m_strConnectionString); }
  void SetConnectionString(const CString& text) { SetString(Key::m_strConnectionString, text); }
  int GetDatabaseType() const { return GetInt(Key::m_nDatabaseType); }
  void SetDatabaseType(int type) { SetInt(Key::m_nDatabaseType, type); }
  CString GetLeftWrap() const { return GetString(Key::m_cLeftWrap); }
  CString GetRightWrap() const { return GetString(Key::m_cRightWrap); }
  void SetWrappers(const CString& left, const CString& right) {
    SetString(Key::m_cLeftWrap, left);
    SetString(Key::m_cRightWrap, right);
  }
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
  // The database layer's maker of database descriptions.
  using DatabaseInfoFactory =
      std::function<std::shared_ptr<project::IDatabaseInfo>(ConnectionInfo& connection, project::IWorkspace* workspace)>;

  // Over the project element.
  ConnectionManager(pugi::xml_node projectElement, project::IWorkspace* workspace);

  CString GetDefaultConnID() const { return GetString(Key::m_strDefaultConnID); }
  void SetDefaultConnID(const CString& id) { SetString(Key::m_strDefaultConnID, id); }
  Connections GetConnections() {
    return {GetNodeAddress(), Key::m_arrConnections, ConnectionInfo::Key::m_strID, GetIWorkspace()};
  }
  // The connection of that identifier; an empty or unknown identifier means
  // the default connection. Invalid when there is neither.
  Connections::Iterator FindConnection(const CString& id);
  // The default connection's identifier first, then the others in stored order.
  std::vector<CString> ListConnectionIds();
  // Takes out of the list what is no connection (text, elements of another
  // name, entries without an identifier), which would otherwise count as
  // connections without a name; returns how many entries went.
  int RemoveMalformedConnections();
  // The kinds of database the project connects to, by their type keys.
  std::set<CString> GetDatabaseTypeNames();
  // The description of the connection's database, made once per connection;
  // null when the project has no such connection.
  std::shared_ptr<project::IDatabaseInfo> GetDatabaseInfo(const CString& id);
  // Stores a connection string; the next request describes the new database.
  bool SetConnectionString(const CString& id, const CString& connectionString);
  // Records when the project was last brought in line with the database.
  void SetLastDbSyncTime(ULONGLONG fileTime, const CString& id);

  static void SetDatabaseInfoFactory(DatabaseInfoFactory factory);

 private:
  std::map<CString, std::shared_ptr<project::IDatabaseInfo>> m_databases;
};
