// A database description from the project's stored connection.
#include "project/connections/StoredDatabaseInfo.h"

#include <algorithm>

#include "project/connections/ConnectionStrings.h"
#include "project/keys/StorageKeys.h"

namespace project {

namespace {

using keys::ConnectionInfoKeys;

CString ChildText(pugi::xml_node element, const char* name) { return FromUtf8String(element.child(name).child_value()); }

}  // namespace

StoredDatabaseInfo::StoredDatabaseInfo(pugi::xml_node connection)
    : m_connectionString(ChildText(connection, ConnectionInfoKeys::m_strConnectionString.GetText())),
      m_left(ChildText(connection, ConnectionInfoKeys::m_cLeftWrap.GetText())),
      m_right(ChildText(connection, ConnectionInfoKeys::m_cRightWrap.GetText())) {
  if (pugi::xml_node tables = connection.child("dbtables")) m_cache.append_copy(tables);
}

CString StoredDatabaseInfo::ResolveTableName(const CString& name) {
  for (pugi::xml_node table : m_cache.child("dbtables").children()) {
    CString cached = ChildText(table, "name");
    if (cached.CompareNoCase(name) == 0) return cached;
  }
  return name;
}

CString StoredDatabaseInfo::TranslateSqlFunction(const CString& name, const std::vector<CString>& arguments) {
  CString call = name + u"(";
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) call += u", ";
    call += arguments[i];
  }
  return call + u")";
}

CString StoredDatabaseInfo::GetDatabaseFilePath() const { return GetStoredDatabaseFile(m_connectionString); }

void StoredDatabaseInfo::ExportSchema(pugi::xml_node target, const std::vector<CString>* tables) {
  for (pugi::xml_node table : m_cache.child("dbtables").children()) {
    if (table.type() != pugi::node_element) continue;
    CString name = ChildText(table, "name");
    if (tables && std::none_of(tables->begin(), tables->end(),
                               [&](const CString& wanted) { return wanted.CompareNoCase(name) == 0; })) {
      continue;
    }
    target.append_copy(table);
  }
}

}  // namespace project
