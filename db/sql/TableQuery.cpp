#include "db/sql/TableQuery.h"

#include "project/ProjectDocument.h"
#include "project/tables/TableInfo.h"

namespace SQL {

namespace {

const PropertyName kQueryElement{"query", true};

}  // namespace

void StoreTableQuery(TableInfo& table, const MainQuery& query) {
  pugi::xml_node element = table.GetNodeAddress();
  if (!element) return;
  pugi::xml_node stored = project::FindChildElement(element, kQueryElement);
  if (!stored) stored = project::AppendChildElement(element, kQueryElement);
  query.WriteXml(stored);
  table.SetSqlHead(query.m_strHead + u" " + query.m_strFieldList);
  table.SetSqlFrom(query.m_strFrom);
  table.SetSqlWhere(query.m_strWhere);
  table.SetSqlTail(query.m_strTail);
  table.SetGroupBy(!query.m_groupby.empty());
  table.SetOrderBy(query.m_strOrderBy);
}

bool LoadTableQuery(const TableInfo& table, MainQuery& query) {
  query.Clear();
  pugi::xml_node element = table.GetNodeAddress();
  pugi::xml_node stored = element ? project::FindChildElement(element, kQueryElement) : pugi::xml_node();
  if (!stored || !stored.first_child()) return false;
  query.ReadXml(stored);
  return true;
}

}  // namespace SQL
