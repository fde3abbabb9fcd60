// The change set of a database synchronisation and its report.
#include "project/connections/DatabaseSyncChanges.h"

#include "foundation/resources/HtmlResources.h"
#include "foundation/text/TemplatePlaceholders.h"

namespace {

constexpr WORD kSyncReportTemplate = 10080;
constexpr char16_t kBullet[] = u"\t\u25CF ";

}  // namespace

void DatabaseSyncChanges::Clear() {
  m_deletedTables.clear();
  m_changedTables.clear();
}

void DatabaseSyncChanges::AddDeletedTable(const CString& table) { m_deletedTables.insert(table); }

void DatabaseSyncChanges::AddDeletedField(const CString& table, const CString& field) {
  m_changedTables[table].first.insert(field);
}

void DatabaseSyncChanges::AddNewField(const CString& table, const CString& field) {
  m_changedTables[table].second.insert(field);
}

int DatabaseSyncChanges::GetDeletedFieldCount() const {
  int count = 0;
  for (const auto& entry : m_changedTables) count += static_cast<int>(entry.second.first.size());
  return count;
}

int DatabaseSyncChanges::GetNewFieldCount() const {
  int count = 0;
  for (const auto& entry : m_changedTables) count += static_cast<int>(entry.second.second.size());
  return count;
}

CString DatabaseSyncChanges::GetReportText() const {
  if (IsEmpty()) return CString();
  CString report;
  LoadHtmlResourceById(kSyncReportTemplate, report);

  CString deletedList;
  for (const CString& table : m_deletedTables) deletedList += kBullet + table + u"\n";
  CString changedList;
  for (const auto& [table, fields] : m_changedTables) {
    changedList += kBullet + table + u":\n";
    for (const CString& field : fields.first) changedList += u"\t\t - " + field + u"\n";
    for (const CString& field : fields.second) changedList += u"\t\t + " + field + u"\n";
  }

  PlaceholderMap values;
  if (!deletedList.IsEmpty()) {
    values[u"deleted"] = u"1";
    values[u"deleted_list"] = deletedList;
  }
  if (!changedList.IsEmpty()) {
    values[u"changed"] = u"1";
    values[u"changed_list"] = changedList;
  }
  ExpandTemplatePlaceholders(report, values);
  report.Trim();
  return report;
}
