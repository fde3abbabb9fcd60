// Column lookups, the installed connection finder and the ADO type groups.
#include "project/tables/DatabaseStructure.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>

#include "project/Workspace.h"
#include "project/items/Connections.h"

const DBFieldInfo* DBTableInfo::FindField(const CString& name) const {
  for (const DBFieldInfo& field : m_fields) {
    if (field.m_strName == name) return &field;
  }
  return nullptr;
}

const DBFieldInfo* DBTableInfo::FindFieldNoCase(const CString& name) const {
  for (const DBFieldInfo& field : m_fields) {
    if (field.m_strName.CompareNoCase(name) == 0) return &field;
  }
  return nullptr;
}

namespace project {

namespace {

std::mutex g_finderMutex;
ConnectionFinder g_finder;

}  // namespace

void SetConnectionFinder(ConnectionFinder finder) {
  std::lock_guard lock(g_finderMutex);
  g_finder = std::move(finder);
}

std::shared_ptr<IDatabaseInfo> FindConnection(IWorkspace* workspace, const CString& id) {
  ConnectionFinder finder;
  {
    std::lock_guard lock(g_finderMutex);
    finder = g_finder;
  }
  if (finder) return finder(workspace, id);
  Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  ConnectionManager* connections = open ? open->GetConnectionManager() : nullptr;
  return connections ? connections->GetDatabaseInfo(id) : nullptr;
}

}  // namespace project

namespace {

bool OneOf(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

}  // namespace

bool IsBinaryAdoType(int type) { return OneOf(type, {128, 204, 205}); }
bool IsDateAdoType(int type) { return OneOf(type, {7, 133, 135}); }
bool IsTimeAdoType(int type) { return type == 134; }
bool IsBooleanAdoType(int type) { return type == 11; }
bool IsLongTextAdoType(int type) { return type == 201 || type == 203; }
bool IsStringAdoType(int type) { return OneOf(type, {8, 129, 130, 200, 201, 202, 203}); }
bool IsFloatAdoType(int type) { return OneOf(type, {4, 5, 6, 14, 131, 139}); }
bool IsIntegerAdoType(int type) { return OneOf(type, {2, 3, 10, 11, 16, 17, 18, 19, 20, 21, 1001}); }
bool IsNumericAdoType(int type) { return IsIntegerAdoType(type) || IsFloatAdoType(type); }

bool DatabaseKindHasSchemas(int kind) {
  return kind == kDatabaseOracle || kind == kDatabaseMSSQL || kind == kDatabasePostgre || kind == kDatabaseInformix ||
         kind == kDatabaseDB2;
}
