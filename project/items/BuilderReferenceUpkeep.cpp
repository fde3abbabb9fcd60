// The builder keeps the settings that name a database table in step when a
// table or a connection is renamed or removed, records the structures of the
// project's tables and the code of its handlers, and settles the project's
// lists before a build reads them.
#include <memory>

#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/events/EventCatalogue.h"
#include "project/events/EventLocation.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/RevisionStore.h"
#include "project/tables/DatabaseStructure.h"
#include "project/tables/Field.h"
#include "project/tables/FieldFormats.h"
#include "project/tables/Lookup.h"
#include "project/tables/PageTypes.h"
#include "project/tables/TableInfo.h"

namespace {

constexpr char16_t kGlobalTable[] = u"<global>";
// The kind of table whose source is no database table.
constexpr int kDashboardKind = 4;
// The kind of change these revisions carry ("t").
constexpr int kBuilderRevisionAction = 5;

// The connection of exactly that id: never the default connection that an
// unknown id would give, so that a removed connection's name reaches no
// other database.
std::shared_ptr<project::IDatabaseInfo> ExistingConnection(CScriptBuilder& builder, const CString& id) {
  ConnectionManager* connections = builder.GetConnectionManager();
  if (!connections || id.IsEmpty() || !connections->GetConnections().Find(id).IsValid()) return nullptr;
  return project::FindConnection(builder.GetIWorkspace(), id);
}

// Every table-kind lookup of every edit format, with the connection it reads
// (its own, else its field's table's). Tables without fields, fields
// without formats and formats without lookup settings are passed over
// without creating any.
template <class Visit>
void ForEachTableLookup(CBuilderStorage* tables, project::IWorkspace* workspace, Visit visit) {
  if (!tables) return;
  for (TableHandle table = tables->FirstTable(); table.IsValid(); table.Next()) {
    if (!project::FindChildElement(table.GetNode(), TableInfo::Key::m_arrFieldObj)) continue;
    auto fields = table.Get()->GetFields();
    for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
      if (!project::FindChildElement(field.GetNode(), CField::Key::m_editFormats)) continue;
      auto formats = field.Get()->GetEditFormats();
      for (auto format = formats.Begin(); format.IsValid(); format.Next()) {
        pugi::xml_node element = project::FindChildElement(format.GetNode(), CEditFormatObj::Key::m_pLookupObj);
        if (!element) continue;
        CLookupObj lookup(element, workspace);
        if (lookup.GetLookupType() != CLookupObj::kDatabaseTable) continue;
        CString connection = lookup.GetConnectionID();
        if (connection.IsEmpty()) connection = table.Get()->GetConnectionID();
        visit(lookup, connection);
      }
    }
  }
}

// Opens a keyed list and each of its items once: the list element, its key
// index and every item's missing defaults are then in place.
template <class List>
void SettleList(List list) {
  for (auto item = list.Begin(); item.IsValid(); item.Next()) item.Get();
}

// One handler's code as a revision under its location, unless it is the
// event's stub. The revision is history only: a store that cannot be
// written costs the history, never the project.
void StoreCodeRevision(const AbsolutePath& folder, const events::CMyEvent* event, const events::CMyEvent* stubEvent,
                       const CString& code, const CString& table, const CString& tabId, const CString& page,
                       const CString& name) {
  if (!event || !stubEvent || stubEvent->IsStubCode(code)) return;
  const EventLocation location(event, table, tabId, project::PageKeyToPageType(page), name, table == kGlobalTable);
  CString error;
  repo::StoreEventVersion(folder, kBuilderRevisionAction, location.GetNamedPage(), code, repo::RevisionParams(),
                          error);
}

}  // namespace

void CScriptBuilder::SetTextSetting(project::IDatabaseInfo& database, const CString& table) {
  database.ForgetCachedStructures(table);
  // The per-table files of the last build no longer describe the table; an
  // empty name stands for every table.
  if (::BuildInfo* info = GetBuildInfo()) info->RemoveBuiltDBTable(table);
}

void CScriptBuilder::SaveTableCache(project::IDatabaseInfo& database) { database.SaveTableCache(); }

void CScriptBuilder::RenameTableReferences(const CString& connectionId, const CString& oldName,
                                           const CString& newName) {
  if (oldName.IsEmpty() || newName.IsEmpty()) return;
  std::shared_ptr<project::IDatabaseInfo> database = ExistingConnection(*this, connectionId);
  CString oldSelect;
  CString newSelect;
  if (database) {
    oldSelect = database->GetTableSelectStatement(oldName);
    SetTextSetting(*database, oldName);
    newSelect = database->GetTableSelectStatement(newName);
  }

  CBuilderStorage* tables = GetTables();
  ForEachTableLookup(tables, GetIWorkspace(), [&](CLookupObj& lookup, const CString& connection) {
    if (connection == connectionId && lookup.GetTable() == oldName) lookup.SetString(CLookupObj::Key::m_strTable, newName);
  });

  if (tables) {
    for (TableHandle table = tables->FirstTable(); table.IsValid(); table.Next()) {
      TableInfo& info = *table.Get();
      if (info.GetConnectionID() != connectionId || info.GetOriginalTable() != oldName) continue;
      if (database) database->RenameTableInQuery(info, oldName, newName, oldSelect, newSelect);
      info.SetOriginalTable(newName, false);
    }
  }

  if (GetLoginTableConnectionID() == connectionId && GetLoginTableName() == oldName) SetLoginTable(newName);
  if (GetSavedSearchesConnectionID() == connectionId && GetSavedSearchesTable() == oldName) {
    SetSavedSearchesTable(newName);
  }
  if (::AuditTrailSettings* audit = GetAuditTrailSettings()) {
    if (audit->GetLockingTableConnectionID() == connectionId && audit->GetLockingTable() == oldName) {
      audit->SetLockingTable(newName);
    }
    if (audit->GetLogTableConnectionID() == connectionId && audit->GetLogTable() == oldName) {
      audit->SetLogTable(newName);
    }
  }
}

bool CScriptBuilder::RemoveTableReferences(const CString& connectionId, const CString& table) {
  const bool wholeConnection = table.IsEmpty();
  // A setting names the removed table when it lies on this connection and
  // names that table (any table when the whole connection goes).
  auto names = [&](const CString& connection, const CString& name) {
    return connection == connectionId && (wholeConnection || name == table);
  };

  if (!wholeConnection) {
    if (std::shared_ptr<project::IDatabaseInfo> database = ExistingConnection(*this, connectionId)) {
      SetTextSetting(*database, table);
      SaveTableCache(*database);
    }
  }

  CBuilderStorage* tables = GetTables();
  ForEachTableLookup(tables, GetIWorkspace(), [&](CLookupObj& lookup, const CString& connection) {
    if (!names(connection, lookup.GetTable())) return;
    // The autofill pairs named the removed table's fields: they go with it.
    lookup.SetLookupTable(CString(), wholeConnection ? CString() : lookup.GetConnectionID());
  });

  bool loginTableRemoved = false;
  if (names(GetLoginTableConnectionID(), GetLoginTableName())) {
    CBuilderStorage::Tables::Iterator login = GetLoginTable();
    if (login.IsValid() && tables) {
      auto list = tables->GetTables();
      list.Erase(login);
      loginTableRemoved = true;
    }
    SetLoginTable(CString());
    SetLoginDataSource(CString());
    if (wholeConnection) SetLoginTableConnectionID(CString());
  }

  if (GetDynamicPermissions()) {
    const CString groups = GetString(Key::m_strUGGroups);
    const bool groupTableRemoved = GetUGConnectionID() == connectionId &&
                                   (wholeConnection || table == groups || table == GetString(Key::m_strUGMembers) ||
                                    table == GetString(Key::m_strUGRights));
    if (groups.IsEmpty() || groupTableRemoved) {
      SetUGConnectionID(CString());
      SetBool(Key::m_bDynamicPermissions, false);
      // The permission tables of the project go with the switch.
      UpdateSecurityTables(GetUGPrefix(), GetLoginMethod(), true);
    }
  }

  if (names(GetSavedSearchesConnectionID(), GetSavedSearchesTable())) {
    SetSavedSearchesTable(CString());
    if (wholeConnection) SetSavedSearchesConnectionID(CString());
  }
  if (::AuditTrailSettings* audit = GetAuditTrailSettings()) {
    if (names(audit->GetLockingTableConnectionID(), audit->GetLockingTable())) {
      audit->SetLockingTable(CString());
      if (wholeConnection) audit->SetLockingTableConnectionID(CString());
    }
    if (names(audit->GetLogTableConnectionID(), audit->GetLogTable())) {
      audit->SetLogTable(CString());
      if (wholeConnection) audit->SetLogTableConnectionID(CString());
    }
  }
  return loginTableRemoved;
}

void CScriptBuilder::MoveTablesToDeleted() {
  CBuilderStorage* tables = GetTables();
  CDeletedStorage* deleted = GetDeletedTables();
  if (!tables || !deleted) return;
  for (TableHandle table = tables->FirstTable(); table.IsValid(); table.Next()) {
    TableInfo& info = *table.Get();
    if (info.GetType() == kDashboardKind) continue;
    std::shared_ptr<project::IDatabaseInfo> database = ExistingConnection(*this, info.GetConnectionID());
    DBTableInfo structure;
    if (database && database->GetCachedTableStructure(info.GetSourceTableName(), structure)) {
      deleted->StoreTableStructure(structure);
    }
  }
}

void CScriptBuilder::StoreEventCodeVersions() {
  const AbsolutePath folder = GetSubversionFolder();
  const events::CEventsArray& catalogue = events::CEventsArray::Get();

  // Page handlers of one owner, then the handlers its controls carry.
  auto storeOwner = [&](const CString& tableName, events::CHandlerArray* pageHandlers,
                        project::PropertyContainerVector<events::ControlHandlerDescriptor> links) {
    if (pageHandlers) {
      auto list = pageHandlers->GetHandlers();
      for (auto handler = list.Begin(); handler.IsValid(); handler.Next()) {
        events::CEventHandler& item = *handler.Get();
        const events::CMyEvent* event = catalogue.FindById(item.GetEventID());
        StoreCodeRevision(folder, event, event, item.GetEventCode(), tableName, CString(), item.GetPage(),
                          item.GetName());
      }
    }
    events::CHandlerArray* controls = GetControlHandlers();
    if (!controls) return;
    for (auto link = links.Begin(); link.IsValid(); link.Next()) {
      auto handler = controls->FindByName(link.Get()->GetId());
      if (!handler.IsValid()) continue;
      const events::CMyEvent* event = catalogue.FindById(handler.Get()->GetEventID());
      if (!event) continue;
      auto subs = handler.Get()->GetSubHandlers();
      for (auto sub = subs.Begin(); sub.IsValid(); sub.Next()) {
        const events::CMyEvent* part = event->FindPart(sub.Get()->GetName());
        StoreCodeRevision(folder, event, part ? part : event, sub.Get()->GetEventCode(), tableName,
                          link.Get()->GetTabId(), link.Get()->GetPage(), handler.Get()->GetName());
      }
    }
  };

  // Walking the lists must not add empty ones to a project that has none.
  auto existingLinks = [this](pugi::xml_node owner, const PropertyName& name) {
    return project::PropertyContainerVector<events::ControlHandlerDescriptor>(project::FindChildElement(owner, name),
                                                                              GetIWorkspace());
  };
  storeOwner(kGlobalTable, GetEventHandlers(), existingLinks(GetNodeAddress(), Key::m_controlLinks));
  CBuilderStorage* tables = GetTables();
  if (!tables) return;
  for (TableHandle table = tables->FirstTable(); table.IsValid(); table.Next()) {
    TableInfo& info = *table.Get();
    pugi::xml_node handlersElement = project::FindChildElement(table.GetNode(), TableInfo::Key::m_arrEventHandlers);
    std::unique_ptr<events::CHandlerArray> handlers;
    if (handlersElement) handlers = std::make_unique<events::CHandlerArray>(handlersElement, GetIWorkspace());
    storeOwner(info.GetDataSourceTable(), handlers.get(),
               existingLinks(table.GetNode(), TableInfo::Key::m_controlLinks));
  }
}

void CScriptBuilder::PrepareProjectForBuild() {
  SettleList(GetOverridenFiles());
  SettleList(GetProjectMenus());
  SettleList(GetEncryptInfo());
  SettleList(GetFTPFiles());
  if (CUserGroupStorage* groups = GetUserGroups()) {
    auto list = groups->GetGroups();
    for (auto group = list.Begin(); group.IsValid(); group.Next()) SettleList(group.Get()->GetTablePermissions());
  }
  if (ConnectionManager* connections = GetConnectionManager()) {
    auto list = connections->GetConnections();
    for (auto connection = list.Begin(); connection.IsValid(); connection.Next()) {
      SettleList(connection.Get()->GetCustomDBConnections());
    }
  }
  auto settleHandlers = [](events::CHandlerArray& handlers) {
    auto list = handlers.GetHandlers();
    for (auto handler = list.Begin(); handler.IsValid(); handler.Next()) SettleList(handler.Get()->GetSubHandlers());
  };
  if (events::CHandlerArray* handlers = GetEventHandlers()) settleHandlers(*handlers);
  if (events::CHandlerArray* handlers = GetControlHandlers()) settleHandlers(*handlers);
  if (CProjectLabels* labels = GetProjectLabels()) {
    auto languages = labels->GetLanguageLabels();
    for (auto language = languages.Begin(); language.IsValid(); language.Next()) {
      SettleList(language.Get()->GetTableLabels());
    }
  }
  CBuilderStorage* tables = GetTables();
  if (!tables) return;
  for (TableHandle table = tables->FirstTable(); table.IsValid(); table.Next()) {
    TableInfo& info = *table.Get();
    SettleList(info.GetMasterTables());
    SettleList(info.GetReportGroupFields());
    SettleList(info.GetEditPageLayout());
    SettleList(info.GetAddPageLayout());
    SettleList(info.GetViewPageLayout());
    SettleList(info.GetRegisterPageLayout());
    events::CHandlerArray handlers = info.GetEventHandlers();
    settleHandlers(handlers);
    auto fields = info.GetFields();
    for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
      SettleList(field.Get()->GetEditFormats());
      SettleList(field.Get()->GetViewFormats());
      SettleList(field.Get()->GetZones());
    }
  }
}

void CScriptBuilder::FollowSourceTableRenames() {
  TableInfo::SetSourceTableRenamer([](project::IWorkspace* workspace, const CString& connectionId,
                                      const CString& oldName, const CString& newName) {
    project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
    if (CScriptBuilder* builder = open ? open->GetBuilder() : nullptr) {
      builder->RenameTableReferences(connectionId, oldName, newName);
    }
  });
}
