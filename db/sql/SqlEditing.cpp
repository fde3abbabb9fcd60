// What the query designer and the table model read from a query and how they
// change it: tables added, moved and removed, fields, criteria, grouping and
// sorting. Every item handed in is cloned, so the caller keeps its own.
#include <algorithm>
#include <memory>
#include <utility>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "db/sql/SqlTokenizer.h"

namespace SQL {

namespace {

CString LeftQuoteOf(const DatabaseInfo* info) { return info ? info->GetLeftQuote() : CString(); }
CString RightQuoteOf(const DatabaseInfo* info) { return info ? info->GetRightQuote() : CString(); }

bool SameName(const DatabaseInfo* info, const CString& a, const CString& b) {
  return !SqlNamesDiffer(a, b, LeftQuoteOf(info), RightQuoteOf(info));
}

bool TokenEqual(const DatabaseInfo* info, const CString& a, const CString& b) {
  return SqlTextsEquivalent(a, b, LeftQuoteOf(info), RightQuoteOf(info));
}

CString QuoteName(DatabaseInfo* info, const CString& name) { return info ? info->QuoteIfNeeded(name) : name; }

CString QuoteQualifiedName(DatabaseInfo* info, const CString& name) {
  return info ? info->QuoteQualifiedIfNeeded(name) : name;
}

CString Numbered(const CString& text, int counter) { return FormatString(u"%s%d", text, counter); }

template <typename T>
bool InRange(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// A new aggregate or custom call of `functionName` over a copy of the argument.
std::unique_ptr<FunctionCall> MakeCall(Query& query, const CString& functionName, const Entity& argument) {
  auto call = std::make_unique<FunctionCall>(query.m_pDatabaseInfo);
  call->m_strFunctionName = functionName;
  // An empty argument text always parses: it only sets the type from the name.
  call->Parse(query);
  call->m_arguments.push_back(argument.Clone());
  return call;
}

// Makes `condition` an AND node to which criteria can be appended. A condition
// that is not one already (a single comparison, or an OR of several) becomes
// its first operand, in brackets, so that adding a criterion narrows it
// instead of dropping it or turning its ORs into ANDs.
void MakeAndNode(LogicalExpr& condition) {
  if (condition.m_uniontype != SQLL_AND && !condition.IsEmpty()) {
    auto previous = std::make_unique<LogicalExpr>(condition.m_pDatabaseInfo);
    previous->CopyFrom(condition);
    previous->m_inBrackets = true;
    const bool havingMode = condition.m_havingmode;
    condition.Clear();
    condition.m_havingmode = havingMode;
    condition.m_contained.push_back(std::move(previous));
  }
  condition.m_parsed = true;
  condition.m_uniontype = SQLL_AND;
}

}  // namespace

// --- accessors ---------------------------------------------------------------

CString Query::GetHead() const { return m_strHead; }
CString Query::GetFieldListText() const { return m_strFieldList; }
CString Query::GetFromText() const { return m_strFrom; }
CString Query::GetWhereText() const { return m_strWhere; }
CString Query::GetOrderByText() const { return m_strOrderBy; }
CString Query::GetTailText() const { return m_strTail; }

int Query::GetFieldCount() const { return static_cast<int>(m_fieldlist.size()); }

FieldListItem* Query::GetFieldItem(int index) const {
  return InRange(m_fieldlist, index) ? m_fieldlist[static_cast<size_t>(index)].get() : nullptr;
}

CString Query::GetFieldText(int index) const {
  const FieldListItem* item = GetFieldItem(index);
  return item ? item->m_sql : CString();
}

int Query::GetFromCount() const { return static_cast<int>(m_fromlist.size()); }

bool Query::HasGroupBy() const { return !m_groupby.empty(); }

Entity* Query::GetHavingColumn(int index) const {
  if (m_having.m_contained.empty()) return m_having.m_column.get();
  return InRange(m_having.m_contained, index) ? m_having.m_contained[static_cast<size_t>(index)]->m_column.get()
                                              : nullptr;
}

CString Query::GetFromItemName(int index) const {
  return InRange(m_fromlist, index) ? m_fromlist[static_cast<size_t>(index)]->GetName() : CString();
}

CString Query::GetFromItemSource(int index) const {
  if (!InRange(m_fromlist, index)) return CString();
  const FromListItem& item = *m_fromlist[static_cast<size_t>(index)];
  if (const Table* table = item.GetTable()) return table->m_strName;
  return item.m_table ? item.m_table->m_sql : CString();
}

CString Query::GetNameOfTable(const CString& tableText) const {
  for (int i = 0; i < GetFromCount(); ++i) {
    if (GetFromItemSource(i) == tableText) return GetFromItemName(i);
  }
  return tableText;
}

bool Query::HasFromItem(const CString& name) const {
  return std::any_of(m_fromlist.begin(), m_fromlist.end(), [&](const std::unique_ptr<FromListItem>& item) {
    return SameName(m_pDatabaseInfo, item->GetName(), name);
  });
}

CString Query::GetTableNameOfItem(const CString& name) const {
  for (const auto& item : m_fromlist) {
    const Table* table = item->GetTable();
    if (table && item->GetName().CompareNoCase(name.view()) == 0) return table->m_strName;
  }
  return CString();
}

void Query::ListAllColumns(std::vector<CString>& columns) const {
  const bool qualify = m_fromlist.size() >= 2;
  for (const auto& item : m_fromlist) {
    const Table* table = item->GetTable();
    if (!table) continue;
    for (const CString& column : table->m_columns) {
      CString name = QuoteName(m_pDatabaseInfo, column);
      if (qualify) name = QuoteQualifiedName(m_pDatabaseInfo, item->GetName()) + u"." + name;
      columns.push_back(name);
    }
  }
}

namespace {

// Whether an ORDER BY expression, printed, is a select-list expression or one
// of the texts the caller counts as such.
bool IsInFieldList(const Query& query, const CString& text, const std::vector<CString>& texts) {
  for (const auto& field : query.m_fieldlist) {
    if (field->m_expr && TokenEqual(query.m_pDatabaseInfo, text, field->m_expr->ToSQL(&query))) return true;
  }
  return std::any_of(texts.begin(), texts.end(),
                     [&](const CString& other) { return TokenEqual(query.m_pDatabaseInfo, text, other); });
}

// The ORDER BY items whose expression may be missing from the select list. An
// item written as a number names a select-list position, so its expression is
// there by definition; added, it would only add the number as a constant.
bool NamesAnExpression(const OrderByItem& order) { return order.m_column && order.m_nColumn <= 0; }

}  // namespace

bool Query::OrderByInFieldList(const std::vector<CString>& texts) const {
  for (const auto& order : m_orderby) {
    if (NamesAnExpression(*order) && !IsInFieldList(*this, order->m_column->ToSQL(this), texts)) return false;
  }
  return true;
}

// --- editing -----------------------------------------------------------------

bool Query::AddTable(const CString& tableName, CString& name) {
  const CString plain = m_pDatabaseInfo ? m_pDatabaseInfo->UnquoteIdentifier(tableName) : tableName;

  auto clashes = [&](const CString& candidate) {
    return std::any_of(m_fromlist.begin(), m_fromlist.end(), [&](const std::unique_ptr<FromListItem>& item) {
      if (!item->m_alias.IsEmpty() && SameName(m_pDatabaseInfo, item->m_alias, candidate)) return true;
      const Table* table = item->GetTable();
      return table && SameName(m_pDatabaseInfo, table->m_strName, candidate);
    });
  };
  CString candidate = plain;
  for (int counter = 1; clashes(candidate); ++counter) candidate = Numbered(plain, counter);

  auto item = std::make_unique<FromListItem>(m_pDatabaseInfo);
  if (candidate != plain) item->m_alias = candidate;
  auto table = std::make_unique<Table>(m_pDatabaseInfo);
  table->m_strName = plain;
  if (m_pDatabaseInfo) m_pDatabaseInfo->ListFieldNames(plain, table->m_columns);
  item->m_table = std::move(table);
  item->m_parsed = true;
  item->m_link = m_fromlist.empty() ? SQLL_MAIN : SQLL_CROSSJOIN;

  name = candidate;
  m_fromlist.push_back(std::move(item));
  return true;
}

void Query::RemoveFromItems(const CString& name) {
  std::erase_if(m_fromlist,
                [&](const std::unique_ptr<FromListItem>& item) { return SameName(m_pDatabaseInfo, item->GetName(), name); });
}

void Query::MoveFromItem(int from, int to) {
  const int count = GetFromCount();
  if (from == to || from < 0 || from >= count || to < 0 || to > count) return;
  auto item = std::move(m_fromlist[static_cast<size_t>(from)]);
  m_fromlist.insert(m_fromlist.begin() + to, std::move(item));
  m_fromlist.erase(m_fromlist.begin() + (to < from ? from + 1 : from));
}

void Query::ClearLists(bool clearWhere, bool clearHaving) {
  m_fieldlist.clear();
  m_groupby.clear();
  m_orderby.clear();
  if (clearWhere) m_where.Clear();
  if (clearHaving) m_having.Clear();
}

void Query::MakeUniqueAlias(CString& alias) const {
  CString candidate = alias;
  auto taken = [&](const CString& text) {
    return std::any_of(m_fieldlist.begin(), m_fieldlist.end(), [&](const std::unique_ptr<FieldListItem>& item) {
      return item->GetOutputName().CompareNoCase(text.view()) == 0;
    });
  };
  for (int counter = 1; taken(candidate); ++counter) candidate = Numbered(alias, counter);
  alias = candidate;
}

namespace {

// The last steps of adding a select-list item: an output name that another
// item already has gets a number, kept as the alias.
void AppendField(Query& query, std::unique_ptr<FieldListItem> item) {
  const CString output = item->GetOutputName();
  CString unique = output;
  query.MakeUniqueAlias(unique);
  if (unique != output && !output.IsEmpty()) item->m_alias = unique;
  query.m_fieldlist.push_back(std::move(item));
}

}  // namespace

void Query::AddField(const Entity& expression, const CString& alias, const CString& functionName) {
  auto item = std::make_unique<FieldListItem>(m_pDatabaseInfo);
  item->m_alias = alias;
  if (!functionName.IsEmpty()) {
    item->m_expr = MakeCall(*this, functionName, expression);
  } else {
    item->m_expr = expression.Clone();
  }
  AppendField(*this, std::move(item));
}

void Query::AddColumn(const CString& columnName, const CString& tableName) {
  SQLField field(m_pDatabaseInfo);
  field.m_strName = columnName;
  field.m_strTable = tableName;
  AddField(field, CString(), CString());
}

int Query::AddExpressionField(const CString& text, const CString& alias) {
  auto expression = std::make_unique<NonParsedEntity>(m_pDatabaseInfo);
  expression->SetText(text);
  auto item = std::make_unique<FieldListItem>(m_pDatabaseInfo);
  item->m_alias = alias;
  item->m_expr = std::move(expression);
  AppendField(*this, std::move(item));
  return GetFieldCount() - 1;
}

void Query::AddWhereOrCondition(const Entity& expression, const CString& comparison, LogicalExpr*& group) {
  MakeAndNode(m_where);
  if (!group) {
    auto created = std::make_unique<LogicalExpr>(m_pDatabaseInfo);
    created->m_parsed = true;
    created->m_uniontype = SQLL_OR;
    created->m_inBrackets = true;
    group = created.get();
    m_where.m_contained.push_back(std::move(created));
  }
  auto condition = std::make_unique<LogicalExpr>(m_pDatabaseInfo);
  condition->m_column = expression.Clone();
  condition->m_strCase = comparison;
  condition->m_parsed = true;
  group->m_contained.push_back(std::move(condition));
}

void Query::AddHavingCondition(const Entity& expression, const CString& comparison, const CString& functionName) {
  MakeAndNode(m_having);
  auto condition = std::make_unique<LogicalExpr>(m_pDatabaseInfo);
  if (!functionName.IsEmpty()) {
    condition->m_column = MakeCall(*this, functionName, expression);
  } else {
    condition->m_column = expression.Clone();
  }
  condition->m_strCase = comparison;
  condition->m_parsed = true;
  condition->m_useAlias = expression.GetType() == SQLT_FIELDLISTITEM;
  m_having.m_contained.push_back(std::move(condition));
}

void Query::AddGroupBy(const Entity& expression) {
  auto item = std::make_unique<GroupByItem>(m_pDatabaseInfo);
  item->m_column = expression.Clone();
  item->m_parsed = true;
  m_groupby.push_back(std::move(item));
}

void Query::AddOrderBy(const Entity& expression, bool ascending) {
  auto item = std::make_unique<OrderByItem>(m_pDatabaseInfo);
  item->m_column = expression.Clone();
  item->m_bAsc = ascending ? 1 : 0;
  item->m_nColumn = 0;
  item->m_parsed = true;
  m_orderby.push_back(std::move(item));
}

bool Query::AddWhereCondition(const CString& conditionText, int32_t unionType) {
  auto added = std::make_unique<LogicalExpr>(m_pDatabaseInfo);
  added->m_sql = conditionText;
  if (!added->Parse(*this)) return false;

  if (m_where.IsEmpty()) {
    m_where.CopyFrom(*added);
    return true;
  }
  added->m_inBrackets = true;
  auto previous = std::make_unique<LogicalExpr>(m_pDatabaseInfo);
  previous->CopyFrom(m_where);
  previous->m_inBrackets = true;
  m_where.Clear();
  m_where.m_parsed = true;
  m_where.m_uniontype = unionType;
  m_where.m_contained.push_back(std::move(previous));
  m_where.m_contained.push_back(std::move(added));
  return true;
}

bool Query::SetOrderBy(const CString& text) {
  auto item = std::make_unique<OrderByItem>(m_pDatabaseInfo);
  item->m_sql = text;
  if (!item->Parse(*this)) return false;
  m_orderby.clear();
  m_strOrderBy = u"ORDER BY " + text;
  m_orderby.push_back(std::move(item));
  return true;
}

void Query::AddOrderByToFieldList(const std::vector<CString>& texts) {
  for (const auto& order : m_orderby) {
    if (!NamesAnExpression(*order)) continue;
    const CString text = order->m_column->ToSQL(this);
    if (IsInFieldList(*this, text, texts)) continue;
    auto owned = std::make_unique<FieldListItem>(m_pDatabaseInfo);
    FieldListItem* item = owned.get();
    item->m_sql = text;
    const int index = GetFieldCount();
    // In the list while it parses: a qualified star replaces the item at its
    // index by the table's columns, and that item must be there.
    m_fieldlist.push_back(std::move(owned));
    const bool parsed = item->Parse(*this, index, false);
    const bool stillThere = InRange(m_fieldlist, index) && m_fieldlist[static_cast<size_t>(index)].get() == item;
    if (!stillThere) continue;
    if (parsed) {
      item->m_alias = text;
    } else {
      m_fieldlist.erase(m_fieldlist.begin() + index);
    }
  }
}

}  // namespace SQL
