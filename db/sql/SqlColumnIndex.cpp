// The column index of a top-level query: one entry per column the query
// mentions, tying its places in the select list, WHERE, GROUP BY, HAVING and
// ORDER BY together for the designer's grid and the table model; with the
// aggregate detection and the join pairs that go with it.
#include <algorithm>
#include <memory>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlParserSupport.h"
#include "db/sql/SqlQuery.h"
#include "db/sql/SqlTokenizer.h"

using namespace SQL::parsing;

namespace SQL {

namespace {

// An aggregate over one argument stands for that argument, so that SUM(t.x)
// meets t.x.
Entity* Unwrap(Entity* item) {
  if (item && item->GetType() == SQLT_FUNCTIONCALL) {
    auto* call = static_cast<FunctionCall*>(item);
    if (call->m_functiontype != SQLF_CUSTOM && call->m_arguments.size() == 1) return call->m_arguments[0].get();
  }
  return item;
}

template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

bool LogicalExpr::IsIndexable() const {
  if (!m_havingmode) return IsGridCondition();
  if (m_contained.empty()) return true;
  if (m_uniontype == SQLL_OR) return false;
  for (const auto& operand : m_contained) {
    if (!operand->m_contained.empty()) return false;
  }
  return true;
}

// --- conditions as the index counts them -------------------------------------

int MainQuery::GetWhereConditionCount() const {
  if (m_where.m_contained.empty()) return m_where.m_column ? 1 : 0;
  return m_where.m_uniontype == SQLL_OR ? 1 : static_cast<int>(m_where.m_contained.size());
}

int MainQuery::GetHavingConditionCount() const {
  if (m_having.m_contained.empty()) return m_having.m_column ? 1 : 0;
  return static_cast<int>(m_having.m_contained.size());
}

Entity* MainQuery::GetWhereConditionColumn(int n) const {
  if (n < 0 || n >= GetWhereConditionCount()) return nullptr;
  if (m_where.m_contained.empty()) return m_where.m_column.get();
  const LogicalExpr* condition = m_where.m_contained[static_cast<size_t>(n)].get();
  if (!condition->m_contained.empty()) condition = condition->m_contained.front().get();
  return condition->m_column.get();
}

Entity* MainQuery::GetHavingConditionColumn(int n, bool raw) const {
  if (n < 0 || n >= GetHavingConditionCount()) return nullptr;
  Entity* column = m_having.m_contained.empty() ? m_having.m_column.get()
                                                : m_having.m_contained[static_cast<size_t>(n)]->m_column.get();
  return raw ? column : Unwrap(column);
}

// --- the index ---------------------------------------------------------------

int MainQuery::GetColumnCount() const { return static_cast<int>(m_colsIndex.size()); }

Entity* MainQuery::GetColumnEntity(int entry, bool raw) const {
  if (entry < 0 || entry >= GetColumnCount()) return nullptr;
  const ColsIndexItem& item = m_colsIndex[static_cast<size_t>(entry)];
  if (item.m_nFieldIndex >= 0) {
    FieldListItem* field = At(m_fieldlist, item.m_nFieldIndex);
    if (!field) return nullptr;
    // In a grouped query an aggregate column meets the column it aggregates.
    return !raw && !m_groupby.empty() ? Unwrap(field->m_expr.get()) : field->m_expr.get();
  }
  if (item.m_nGroupIndex >= 0) {
    GroupByItem* group = At(m_groupby, item.m_nGroupIndex);
    return group ? group->m_column.get() : nullptr;
  }
  if (item.m_nOrderIndex >= 0) {
    OrderByItem* order = At(m_orderby, item.m_nOrderIndex);
    return order ? order->m_column.get() : nullptr;
  }
  if (item.m_nWhereIndex >= 0) return GetWhereConditionColumn(item.m_nWhereIndex);
  if (item.m_nHavingIndex >= 0) return GetHavingConditionColumn(item.m_nHavingIndex, raw);
  return nullptr;
}

int MainQuery::FindIndexEntry(const Entity* item, bool raw) const {
  if (!item) return -1;
  for (int entry = 0; entry < GetColumnCount(); ++entry) {
    const Entity* column = GetColumnEntity(entry, raw);
    if (column && column->Equals(item)) return entry;
  }
  return -1;
}

int MainQuery::FindIndexEntryByAlias(const CString& alias) const {
  for (int entry = 0; entry < GetColumnCount(); ++entry) {
    const FieldListItem* field = At(m_fieldlist, m_colsIndex[static_cast<size_t>(entry)].m_nFieldIndex);
    if (field && field->m_alias.CompareNoCase(alias) == 0) return entry;
  }
  return -1;
}

void MainQuery::BuildColumnIndex() {
  m_colsIndex.clear();
  for (size_t i = 0; i < m_fieldlist.size(); ++i) {
    ColsIndexItem item;
    item.m_nFieldIndex = static_cast<int32_t>(i);
    m_colsIndex.push_back(item);
  }

  // A column with two separate WHERE conditions gets two entries.
  if (m_where.IsIndexable()) {
    for (int n = 0; n < GetWhereConditionCount(); ++n) {
      const int entry = FindIndexEntry(GetWhereConditionColumn(n), false);
      if (entry < 0 || m_colsIndex[static_cast<size_t>(entry)].m_nWhereIndex >= 0) {
        ColsIndexItem item;
        item.m_nWhereIndex = n;
        m_colsIndex.push_back(item);
      } else {
        m_colsIndex[static_cast<size_t>(entry)].m_nWhereIndex = n;
      }
    }
  }

  for (size_t n = 0; n < m_groupby.size(); ++n) {
    const int entry = FindIndexEntry(m_groupby[n]->m_column.get(), false);
    if (entry < 0) {
      ColsIndexItem item;
      item.m_nGroupIndex = static_cast<int32_t>(n);
      m_colsIndex.push_back(item);
    } else {
      m_colsIndex[static_cast<size_t>(entry)].m_nGroupIndex = static_cast<int32_t>(n);
    }
  }

  if (m_having.IsIndexable()) {
    for (int n = 0; n < GetHavingConditionCount(); ++n) {
      const Entity* raw = GetHavingConditionColumn(n, true);
      // HAVING cnt > 1 names the select-list item aliased cnt: the condition
      // belongs to that item's entry, whose expression no column equals.
      int entry = raw && raw->GetType() == SQLT_FIELDLISTITEM
                      ? FindIndexEntryByAlias(static_cast<const FieldListItem*>(raw)->m_alias)
                      : -1;
      if (entry < 0 || m_colsIndex[static_cast<size_t>(entry)].m_nHavingIndex >= 0) entry = FindIndexEntry(raw, true);
      if (entry < 0 || m_colsIndex[static_cast<size_t>(entry)].m_nHavingIndex >= 0) {
        entry = FindIndexEntry(GetHavingConditionColumn(n, false), true);
      }
      if (entry >= 0 && m_colsIndex[static_cast<size_t>(entry)].m_nHavingIndex < 0) {
        m_colsIndex[static_cast<size_t>(entry)].m_nHavingIndex = n;
      } else {
        ColsIndexItem item;
        item.m_nHavingIndex = n;
        m_colsIndex.push_back(item);
      }
    }
  }

  for (size_t n = 0; n < m_orderby.size(); ++n) {
    const OrderByItem& order = *m_orderby[n];
    int entry = -1;
    if (order.m_nColumn > 0 && order.m_nColumn <= GetColumnCount()) {
      entry = order.m_nColumn - 1;
    } else {
      entry = FindIndexEntry(order.m_column.get(), false);
      // ORDER BY total finds the select-list item aliased total, also when
      // the alias is written in quotes.
      if (entry < 0 && order.m_column) {
        entry = FindIndexEntryByAlias(Unquote(m_pDatabaseInfo, order.m_column->ToSQL(this)));
      }
    }
    if (entry >= 0) {
      m_colsIndex[static_cast<size_t>(entry)].m_nOrderIndex = static_cast<int32_t>(n);
    } else {
      ColsIndexItem item;
      item.m_nOrderIndex = static_cast<int32_t>(n);
      m_colsIndex.push_back(item);
    }
  }
}

// --- what the grid shows -----------------------------------------------------

SQLField* MainQuery::GetColumnField(int entry) const {
  Entity* column = GetColumnEntity(entry, false);
  return column && column->GetType() == SQLT_SQLFIELD ? static_cast<SQLField*>(column) : nullptr;
}

CString MainQuery::GetColumnName(int entry) const {
  if (const SQLField* field = GetColumnField(entry)) return field->m_strName;
  const Entity* column = GetColumnEntity(entry, false);
  return column ? column->m_sql : CString();
}

CString MainQuery::GetColumnAlias(int entry) const {
  if (entry < 0 || entry >= GetColumnCount()) return CString();
  const FieldListItem* field = At(m_fieldlist, m_colsIndex[static_cast<size_t>(entry)].m_nFieldIndex);
  return field ? field->m_alias : CString();
}

CString MainQuery::GetColumnTable(int entry) const {
  const SQLField* field = GetColumnField(entry);
  return field ? field->m_strTable : CString();
}

bool MainQuery::IsColumnOutput(int entry) const {
  return entry >= 0 && entry < GetColumnCount() && m_colsIndex[static_cast<size_t>(entry)].m_nFieldIndex != -1;
}

bool MainQuery::IsColumnSorted(int entry) const {
  return entry >= 0 && entry < GetColumnCount() && m_colsIndex[static_cast<size_t>(entry)].m_nOrderIndex != -1;
}

bool MainQuery::IsColumnGrouped(int entry) const {
  return entry >= 0 && entry < GetColumnCount() && m_colsIndex[static_cast<size_t>(entry)].m_nGroupIndex != -1;
}

bool MainQuery::IsColumnAscending(int entry) const {
  if (entry < 0 || entry >= GetColumnCount()) return false;
  const OrderByItem* order = At(m_orderby, m_colsIndex[static_cast<size_t>(entry)].m_nOrderIndex);
  return order && order->m_bAsc != 0;
}

int MainQuery::GetColumnSortPosition(int entry) const {
  if (entry < 0 || entry >= GetColumnCount()) return 0;
  return m_colsIndex[static_cast<size_t>(entry)].m_nOrderIndex + 1;
}

void MainQuery::GetColumnFilters(int entry, std::vector<CString>& filters) const {
  filters.clear();
  if (entry < 0 || entry >= GetColumnCount() || !IsWhereSimple()) return;
  const int n = m_colsIndex[static_cast<size_t>(entry)].m_nWhereIndex;
  if (n < 0) return;
  const LogicalExpr* node = &m_where;
  if (m_where.m_uniontype == SQLL_AND && !m_where.m_contained.empty()) {
    node = At(m_where.m_contained, n);
    if (!node) return;
  }
  if (node->m_contained.empty()) {
    filters.push_back(node->m_strCase);
  } else {
    for (const auto& alternative : node->m_contained) filters.push_back(alternative->m_strCase);
  }
}

CString MainQuery::GetColumnAggregate(int entry) const {
  if (entry < 0 || entry >= GetColumnCount()) return CString();
  const ColsIndexItem& item = m_colsIndex[static_cast<size_t>(entry)];
  const Entity* column = nullptr;
  if (item.m_nFieldIndex >= 0) {
    const FieldListItem* field = At(m_fieldlist, item.m_nFieldIndex);
    column = field ? field->m_expr.get() : nullptr;
  } else if (item.m_nHavingIndex >= 0) {
    column = GetHavingConditionColumn(item.m_nHavingIndex, true);
  }
  if (!column || column->GetType() != SQLT_FUNCTIONCALL) return CString();
  const char16_t* name = AggregateFunctionName(static_cast<const FunctionCall*>(column)->m_functiontype);
  return name ? CString(name) : CString();
}

CString MainQuery::GetColumnHaving(int entry) const {
  if (entry < 0 || entry >= GetColumnCount() || !IsHavingSimple()) return CString();
  const int n = m_colsIndex[static_cast<size_t>(entry)].m_nHavingIndex;
  if (n < 0) return CString();
  if (m_having.m_uniontype == SQLL_AND && !m_having.m_contained.empty()) {
    const LogicalExpr* operand = At(m_having.m_contained, n);
    return operand ? operand->m_strCase : CString();
  }
  return m_having.m_strCase;
}

CString MainQuery::GetColumnOrderByText(int entry) const {
  if (entry < 0 || entry >= GetColumnCount()) return CString();
  const OrderByItem* order = At(m_orderby, m_colsIndex[static_cast<size_t>(entry)].m_nOrderIndex);
  if (!order) return CString();
  if (order->m_nColumn < 1) {
    const CString text = order->m_column ? order->m_column->m_sql : order->m_sql;
    const CString left = LeftQuote(m_pDatabaseInfo);
    const CString right = RightQuote(m_pDatabaseInfo);
    for (const auto& field : m_fieldlist) {
      if (!SqlNamesDiffer(field->m_alias, text, left, right)) {
        return field->m_expr ? field->m_expr->ToSQL(this) : text;
      }
    }
    return order->m_column ? order->m_column->ToSQL(this) : text;
  }
  const FieldListItem* field = At(m_fieldlist, order->m_nColumn - 1);
  if (field && field->m_expr) return field->m_expr->ToSQL(this);
  CString number;
  number.Format(u"%d", order->m_nColumn);
  return number;
}

int MainQuery::FindColumn(const CString& tableName, const CString& columnName) const {
  const CString left = LeftQuote(m_pDatabaseInfo);
  const CString right = RightQuote(m_pDatabaseInfo);
  for (int entry = 0; entry < GetColumnCount(); ++entry) {
    const SQLField* field = GetColumnField(entry);
    if (field && !SqlNamesDiffer(tableName, field->m_strTable, left, right) &&
        !SqlNamesDiffer(columnName, field->m_strName, left, right)) {
      return entry;
    }
  }
  return -1;
}

// --- query-level checks ------------------------------------------------------

bool MainQuery::IsWhereSimple() const { return m_where.IsGridCondition(); }

bool MainQuery::IsHavingSimple() const { return m_having.IsGridCondition(); }

bool MainQuery::IsDesignable() const {
  for (const auto& field : m_fieldlist) {
    if (field->m_expr && field->m_expr->GetType() == SQLT_QUERY) return false;
  }
  for (const auto& from : m_fromlist) {
    if (from->m_table && from->m_table->GetType() == SQLT_QUERY) return false;
    if (from->m_joinFields.m_field1.empty() && !from->m_joinon.IsEmpty()) return false;
  }
  return true;
}

// --- joins -------------------------------------------------------------------

int MainQuery::GetJoinPairCount() const {
  int count = 0;
  for (const auto& from : m_fromlist) count += static_cast<int>(from->m_joinFields.m_field1.size());
  return count;
}

void MainQuery::GetJoinPair(int n, CString& table1, CString& column1, CString& table2, CString& column2,
                            int& outerSide, bool& inner) const {
  if (n < 0) return;
  for (const auto& from : m_fromlist) {
    const JoinOn& pairs = from->m_joinFields;
    const int count = static_cast<int>(std::min(pairs.m_field1.size(), pairs.m_field2.size()));
    if (n >= count) {
      n -= count;
      continue;
    }
    const SQLField& left = *pairs.m_field1[static_cast<size_t>(n)];
    const SQLField& right = *pairs.m_field2[static_cast<size_t>(n)];
    table1 = left.m_strTable;
    column1 = left.m_strName;
    table2 = right.m_strTable;
    column2 = right.m_strName;
    outerSide = from->m_link == SQLL_LEFTJOIN ? -1 : from->m_link == SQLL_RIGHTJOIN ? 1 : 0;
    inner = from->m_link == SQLL_INNERJOIN;
    return;
  }
}

bool MainQuery::SetJoin(int fromPosition, int32_t joinKind, const std::vector<CString>& tables1,
                        const std::vector<CString>& columns1, const std::vector<CString>& tables2,
                        const std::vector<CString>& columns2) {
  FromListItem* from = At(m_fromlist, fromPosition);
  if (!from) return false;
  from->m_link = joinKind;
  from->m_joinFields.Clear();
  from->m_joinon.Clear();
  if (joinKind == SQLL_MAIN || joinKind == SQLL_CROSSJOIN) return true;
  DatabaseInfo* info = m_pDatabaseInfo;
  auto name = [info](const CString& table, const CString& column) {
    return info ? info->QuoteQualifiedIfNeeded(table) + u"." + info->QuoteIfNeeded(column) : table + u"." + column;
  };
  auto field = [&](const CString& text, std::unique_ptr<SQLField>& out) {
    FieldListItem temporary(info);
    temporary.m_sql = text;
    if (!temporary.Parse(*this, -1, false) || !temporary.m_expr || temporary.m_expr->GetType() != SQLT_SQLFIELD) {
      return false;
    }
    out.reset(static_cast<SQLField*>(temporary.m_expr.release()));
    return true;
  };
  const size_t pairs = std::min({tables1.size(), columns1.size(), tables2.size(), columns2.size()});
  for (size_t i = 0; i < pairs; ++i) {
    std::unique_ptr<SQLField> left;
    std::unique_ptr<SQLField> right;
    if (!field(name(tables1[i], columns1[i]), left) || !field(name(tables2[i], columns2[i]), right)) return false;
    from->m_joinFields.m_field1.push_back(std::move(left));
    from->m_joinFields.m_field2.push_back(std::move(right));
  }
  from->m_joinon.m_sql = from->m_joinFields.ToSQL(this);
  from->m_joinon.Parse(*this);
  return true;
}

void MainQuery::Assign(const MainQuery& other) {
  CopyFrom(other);
  // The old entries describe the old tree: left in place they would point
  // into the new lists at the wrong items.
  m_colsIndex.clear();
  if (!other.m_colsIndex.empty()) BuildColumnIndex();
}

std::vector<Table*> Query::CollectReferencedTables() {
  std::vector<Table*> tables;
  CollectTables(tables, this);
  return tables;
}

}  // namespace SQL
