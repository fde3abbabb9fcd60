// The project's database connections, kept in the project element: the
// default connection's identifier and one record per connection. Each
// connection's database is described by an IDatabaseInfo made on first request.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "project/connections/DatabaseInfo.h"
#include "project/properties/PropertyVector.h"

class ConnectionInfo : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strID;
    static const PropertyName m_strName;
    static const PropertyName m_strConnectionString;
    static const PropertyName m_nDatabaseType;
    static const PropertyName m_cLeftWrap;
    static const PropertyName m_cRightWrap;
    static const PropertyName m_lastDbSyncTime;
    static const PropertyName m_strDBPath;
    static const PropertyName m_bUseServerMapPath;
    static const PropertyName m_strCustomDBConnection;
    static const PropertyName m_connStringType;
    static const PropertyName m_strConnectInfo1;
    static const PropertyName m_strConnectInfo2;
    static const PropertyName m_strConnectInfo3;
    static const PropertyName m_strConnectInfo4;
    static const PropertyName m_strConnectInfo5;
    static const PropertyName m_strConnectInfo6;
    static const PropertyName m_strConnectInfo7;
    static const PropertyName m_strODBCString;
    static const PropertyName m_strODBCUID;
    static const PropertyName m_strODBCPWD;
    // The cached schema the database layer keeps beside the settings.
    static const PropertyName dbtables;
  };

  ConnectionInfo(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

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

  static void DeclareProperties();
};

class ConnectionManager : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strDefaultConnID;
    static const PropertyName m_arrConnections;
  };
  using Connections = project::IndexedPropertyVector<ConnectionInfo, true>;
  // The database layer's maker of database descriptions.
  using DatabaseInfoFactory =
      std::function<std::shared_ptr<project::IDatabaseInfo>(ConnectionInfo& connection, project::IWorkspace* workspace)>;

  ConnectionManager(pugi::xml_node projectElement, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetDefaultConnID() const { return GetString(Key::m_strDefaultConnID); }
  void SetDefaultConnID(const CString& id) { SetString(Key::m_strDefaultConnID, id); }
  Connections GetConnections() { return {GetNodeAddress(), Key::m_arrConnections, ConnectionInfo::Key::m_strID, GetIWorkspace()}; }
  // The connection of that identifier; an empty or unknown one means the
  // default connection. Invalid when the project has neither.
  Connections::Iterator FindConnection(const CString& id);
  // The default connection's identifier first, then the others in stored order.
  std::vector<CString> ListConnectionIds();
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
  static void DeclareProperties();

 private:
  std::map<CString, std::shared_ptr<project::IDatabaseInfo>> m_databases;
};
