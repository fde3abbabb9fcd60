// The query tree's own operations: construction, clearing, deep copies,
// structural and textual comparison, the criteria-grid shapes of a condition
// and the collection of the tables a tree refers to.
#include <set>
#include <string>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "db/sql/SqlTokenizer.h"

namespace SQL {

namespace {

// Both null is equal, one null is not, both set compare structurally.
bool BothNullOrEqual(const Entity* a, const Entity* b) {
  if (!a || !b) return a == b;
  return a->Equals(b);
}

template <typename T>
bool ListsEqual(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!BothNullOrEqual(a[i].get(), b[i].get())) return false;
  }
  return true;
}

template <typename T>
void CloneList(const std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to) {
  to.clear();
  to.reserve(from.size());
  for (const auto& item : from) to.push_back(item ? CloneAs(*item) : nullptr);
}

EntityPtr CloneOrNull(const EntityPtr& item) { return item ? item->Clone() : nullptr; }

void CollectFrom(Entity* item, std::vector<Table*>& tables, Query* scope) {
  if (item) item->CollectTables(tables, scope);
}

CString LeftQuoteOf(const DatabaseInfo* info) { return info ? info->GetLeftQuote() : CString(); }
CString RightQuoteOf(const DatabaseInfo* info) { return info ? info->GetRightQuote() : CString(); }

}  // namespace

// --- Entity --------------------------------------------------------------------

Entity::Entity(DatabaseInfo* info) : m_pDatabaseInfo(info) {}

Entity::~Entity() = default;

void Entity::CollectTables(std::vector<Table*>& /*tables*/, Query* /*scope*/) {}

void Entity::Clear() {
  m_parsed = false;
  m_sql.Empty();
}

bool Entity::Equals(const Entity* other) const { return EqualsText(other); }

bool Entity::EqualsText(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  if (m_sql.CompareNoCase(other->m_sql) == 0) return true;
  const CString left = LeftQuoteOf(m_pDatabaseInfo);
  const CString right = RightQuoteOf(m_pDatabaseInfo);
  std::vector<CString> mine, theirs;
  std::vector<int> myOffsets, theirOffsets;
  if (!TokenizeSql(m_sql, mine, myOffsets, left, right)) return false;
  if (!TokenizeSql(other->m_sql, theirs, theirOffsets, left, right)) return false;
  MergeDottedTokens(mine);
  MergeDottedTokens(theirs);
  if (mine.size() != theirs.size()) return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    if (SqlNamesDiffer(mine[i], theirs[i], left, right)) return false;
  }
  return true;
}

void Entity::CopyFrom(const Entity& other) {
  m_sql = other.m_sql;
  m_parsed = other.m_parsed;
}

// --- Table ---------------------------------------------------------------------

Table::Table(DatabaseInfo* info) : Entity(info) {}
Table::~Table() = default;

void Table::CollectTables(std::vector<Table*>& tables, Query* /*scope*/) { tables.push_back(this); }

EntityPtr Table::Clone() const {
  auto copy = std::make_unique<Table>(m_pDatabaseInfo);
  copy->Entity::CopyFrom(*this);
  copy->m_strName = m_strName;
  copy->m_columns = m_columns;
  return copy;
}

bool Table::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& table = static_cast<const Table&>(*other);
  return m_strName == table.m_strName && m_columns == table.m_columns;
}

// --- SQLField ------------------------------------------------------------------

SQLField::SQLField(DatabaseInfo* info) : Entity(info) {}

SQLField::SQLField(const SQLField& other)
    : Entity(other.m_pDatabaseInfo), m_strTable(other.m_strTable), m_strName(other.m_strName) {
  Entity::CopyFrom(other);
}

SQLField::~SQLField() = default;

void SQLField::CollectTables(std::vector<Table*>& tables, Query* scope) {
  if (!scope) return;
  CString qualifier = m_strTable;
  CString matched;
  Entity* owner = scope->FindTableOfField(m_strName, qualifier, matched);
  if (owner && owner->GetType() == SQLT_TABLE) tables.push_back(static_cast<Table*>(owner));
}

EntityPtr SQLField::Clone() const { return std::make_unique<SQLField>(*this); }

bool SQLField::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& field = static_cast<const SQLField&>(*other);
  return m_strName == field.m_strName && m_strTable == field.m_strTable;
}

// --- FunctionCall --------------------------------------------------------------

FunctionCall::FunctionCall(DatabaseInfo* info) : Entity(info) {}

FunctionCall::FunctionCall(const FunctionCall& other)
    : Entity(other.m_pDatabaseInfo),
      m_functiontype(other.m_functiontype),
      m_strFunctionName(other.m_strFunctionName) {
  Entity::CopyFrom(other);
  CloneList(other.m_arguments, m_arguments);
}

FunctionCall::~FunctionCall() = default;

void FunctionCall::CollectTables(std::vector<Table*>& tables, Query* scope) {
  for (auto& argument : m_arguments) CollectFrom(argument.get(), tables, scope);
}

EntityPtr FunctionCall::Clone() const { return std::make_unique<FunctionCall>(*this); }

bool FunctionCall::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& call = static_cast<const FunctionCall&>(*other);
  return m_functiontype == call.m_functiontype && m_strFunctionName == call.m_strFunctionName &&
         ListsEqual(m_arguments, call.m_arguments);
}

// --- LogicalExpr ---------------------------------------------------------------

LogicalExpr::LogicalExpr(DatabaseInfo* info) : Entity(info) { LogicalExpr::Clear(); }

LogicalExpr::~LogicalExpr() = default;

void LogicalExpr::CollectTables(std::vector<Table*>& tables, Query* scope) {
  CollectFrom(m_column.get(), tables, scope);
  for (auto& operand : m_contained) CollectFrom(operand.get(), tables, scope);
}

void LogicalExpr::Clear() {
  Entity::Clear();
  m_uniontype = SQLL_UNKNOWN;
  m_column.reset();
  m_havingmode = false;
  m_inBrackets = false;
  m_useAlias = false;
  m_contained.clear();
  m_strCase.Empty();
}

EntityPtr LogicalExpr::Clone() const {
  auto copy = std::make_unique<LogicalExpr>(m_pDatabaseInfo);
  copy->CopyFrom(*this);
  return copy;
}

void LogicalExpr::CopyFrom(const LogicalExpr& other) {
  if (&other == this) return;
  Clear();
  CloneList(other.m_contained, m_contained);
  m_uniontype = other.m_uniontype;
  m_column = CloneOrNull(other.m_column);
  m_strCase = other.m_strCase;
  m_havingmode = other.m_havingmode;
  m_inBrackets = other.m_inBrackets;
  m_useAlias = other.m_useAlias;
  Entity::CopyFrom(other);
}

bool LogicalExpr::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& expr = static_cast<const LogicalExpr&>(*other);
  return m_uniontype == expr.m_uniontype && m_strCase == expr.m_strCase && m_havingmode == expr.m_havingmode &&
         m_inBrackets == expr.m_inBrackets && m_useAlias == expr.m_useAlias &&
         BothNullOrEqual(m_column.get(), expr.m_column.get()) && ListsEqual(m_contained, expr.m_contained);
}

bool LogicalExpr::IsEmpty() const { return !m_column && m_contained.empty(); }

bool LogicalExpr::IsColumnOrGroup() const {
  if (m_uniontype != SQLL_OR) return false;
  if (m_contained.empty()) return true;
  if (m_contained.size() > 4) return false;
  for (const auto& operand : m_contained) {
    if (operand->m_uniontype != SQLL_UNKNOWN || !operand->m_contained.empty()) return false;
    if (!operand->m_column) return false;
    int type = operand->m_column->GetType();
    if (type != SQLT_SQLFIELD && type != SQLT_FUNCTIONCALL) return false;
  }
  const Entity* first = m_contained.front()->m_column.get();
  for (const auto& operand : m_contained) {
    if (!operand->m_column->Equals(first)) return false;
  }
  return true;
}

bool LogicalExpr::IsGridCondition() const {
  switch (m_uniontype) {
    case SQLL_UNKNOWN:
      return true;
    case SQLL_OR:
      return IsColumnOrGroup();
    case SQLL_AND:
      for (const auto& operand : m_contained) {
        switch (operand->m_uniontype) {
          case SQLL_AND:
            return false;
          case SQLL_OR:
            if (!operand->IsColumnOrGroup() || operand->m_contained.empty() ||
                !operand->m_contained.front()->m_column) {
              return false;
            }
            break;
          default:
            if (!operand->m_column) return false;
            break;
        }
      }
      return true;
    default:
      return false;
  }
}

// --- FieldListItem -------------------------------------------------------------

FieldListItem::FieldListItem(DatabaseInfo* info) : Entity(info) {}
FieldListItem::~FieldListItem() = default;

void FieldListItem::CollectTables(std::vector<Table*>& tables, Query* scope) {
  CollectFrom(m_expr.get(), tables, scope);
}

EntityPtr FieldListItem::Clone() const {
  auto copy = std::make_unique<FieldListItem>(m_pDatabaseInfo);
  copy->Entity::CopyFrom(*this);
  copy->m_alias = m_alias;
  copy->m_expr = CloneOrNull(m_expr);
  return copy;
}

bool FieldListItem::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& item = static_cast<const FieldListItem&>(*other);
  return m_alias == item.m_alias && BothNullOrEqual(m_expr.get(), item.m_expr.get());
}

CString FieldListItem::GetOutputName() const {
  if (!m_alias.IsEmpty()) return m_alias;
  if (const SQLField* field = GetField()) return field->m_strName;
  return CString();
}

SQLField* FieldListItem::GetField() const {
  return m_expr && m_expr->GetType() == SQLT_SQLFIELD ? static_cast<SQLField*>(m_expr.get()) : nullptr;
}

// --- JoinOn --------------------------------------------------------------------

JoinOn::JoinOn(DatabaseInfo* info) : Entity(info) {}
JoinOn::~JoinOn() = default;

void JoinOn::Clear() {
  // The text stays: it is what the pairs are parsed from again.
  m_field1.clear();
  m_field2.clear();
}

EntityPtr JoinOn::Clone() const {
  auto copy = std::make_unique<JoinOn>(m_pDatabaseInfo);
  copy->CopyFrom(*this);
  return copy;
}

void JoinOn::CopyFrom(const JoinOn& other) {
  if (&other == this) return;
  Entity::CopyFrom(other);
  CloneList(other.m_field1, m_field1);
  CloneList(other.m_field2, m_field2);
}

bool JoinOn::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& join = static_cast<const JoinOn&>(*other);
  return ListsEqual(m_field1, join.m_field1) && ListsEqual(m_field2, join.m_field2);
}

// --- FromListItem --------------------------------------------------------------

FromListItem::FromListItem(DatabaseInfo* info) : Entity(info), m_joinon(info), m_joinFields(info) {}
FromListItem::~FromListItem() = default;

void FromListItem::CollectTables(std::vector<Table*>& tables, Query* scope) {
  CollectFrom(m_table.get(), tables, scope);
  m_joinon.CollectTables(tables, scope);
}

EntityPtr FromListItem::Clone() const {
  auto copy = std::make_unique<FromListItem>(m_pDatabaseInfo);
  copy->Entity::CopyFrom(*this);
  copy->m_link = m_link;
  copy->m_table = CloneOrNull(m_table);
  copy->m_alias = m_alias;
  copy->m_joinon.CopyFrom(m_joinon);
  copy->m_joinFields.CopyFrom(m_joinFields);
  return copy;
}

bool FromListItem::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& item = static_cast<const FromListItem&>(*other);
  return m_link == item.m_link && m_alias == item.m_alias && m_joinon.Equals(&item.m_joinon) &&
         m_joinFields.Equals(&item.m_joinFields) && BothNullOrEqual(m_table.get(), item.m_table.get());
}

CString FromListItem::GetName() const {
  if (!m_alias.IsEmpty()) return m_alias;
  if (const Table* table = GetTable()) return table->m_strName;
  return CString();
}

Table* FromListItem::GetTable() const {
  return m_table && m_table->GetType() == SQLT_TABLE ? static_cast<Table*>(m_table.get()) : nullptr;
}

// --- GroupByItem, OrderByItem --------------------------------------------------

GroupByItem::GroupByItem(DatabaseInfo* info) : Entity(info) {}
GroupByItem::~GroupByItem() = default;

void GroupByItem::CollectTables(std::vector<Table*>& tables, Query* scope) {
  CollectFrom(m_column.get(), tables, scope);
}

EntityPtr GroupByItem::Clone() const {
  auto copy = std::make_unique<GroupByItem>(m_pDatabaseInfo);
  copy->Entity::CopyFrom(*this);
  copy->m_column = CloneOrNull(m_column);
  return copy;
}

bool GroupByItem::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  return BothNullOrEqual(m_column.get(), static_cast<const GroupByItem&>(*other).m_column.get());
}

OrderByItem::OrderByItem(DatabaseInfo* info) : Entity(info) {}
OrderByItem::~OrderByItem() = default;

void OrderByItem::CollectTables(std::vector<Table*>& tables, Query* scope) {
  CollectFrom(m_column.get(), tables, scope);
}

EntityPtr OrderByItem::Clone() const {
  auto copy = std::make_unique<OrderByItem>(m_pDatabaseInfo);
  copy->Entity::CopyFrom(*this);
  copy->m_column = CloneOrNull(m_column);
  copy->m_bAsc = m_bAsc;
  copy->m_nColumn = m_nColumn;
  return copy;
}

bool OrderByItem::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& item = static_cast<const OrderByItem&>(*other);
  return m_bAsc == item.m_bAsc && m_nColumn == item.m_nColumn && BothNullOrEqual(m_column.get(), item.m_column.get());
}

// --- NonParsedEntity -----------------------------------------------------------

NonParsedEntity::NonParsedEntity(DatabaseInfo* info) : Entity(info) {}
NonParsedEntity::~NonParsedEntity() = default;

EntityPtr NonParsedEntity::Clone() const {
  auto copy = std::make_unique<NonParsedEntity>(m_pDatabaseInfo);
  copy->Entity::CopyFrom(*this);
  return copy;
}

void NonParsedEntity::SetText(const CString& text) {
  m_sql = text;
  m_parsed = true;
}

// --- Query ---------------------------------------------------------------------

Query::Query(DatabaseInfo* info) : Entity(info), m_where(info), m_having(info) {}
Query::~Query() = default;

void Query::CollectTables(std::vector<Table*>& tables, Query* scope) {
  m_where.CollectTables(tables, scope);
  m_having.CollectTables(tables, scope);
  for (auto& item : m_fieldlist) CollectFrom(item.get(), tables, scope);
  for (auto& item : m_fromlist) CollectFrom(item.get(), tables, scope);
  for (auto& item : m_groupby) CollectFrom(item.get(), tables, scope);
  for (auto& item : m_orderby) CollectFrom(item.get(), tables, scope);

  // One entry per table name, the last occurrence kept, in their order.
  std::set<std::u16string> seen;
  std::vector<Table*> kept;
  for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
    if (seen.insert((*it)->m_strName.str()).second) kept.push_back(*it);
  }
  tables.assign(kept.rbegin(), kept.rend());
}

void Query::Clear() {
  Entity::Clear();
  m_strHead.Empty();
  m_strFieldList.Empty();
  m_strFrom.Empty();
  m_strWhere.Empty();
  m_strOrderBy.Empty();
  m_strTail.Empty();
  m_where.Clear();
  m_having.Clear();
  m_fieldlist.clear();
  m_fromlist.clear();
  m_groupby.clear();
  m_orderby.clear();
}

EntityPtr Query::Clone() const {
  auto copy = std::make_unique<Query>(m_pDatabaseInfo);
  copy->CopyFrom(*this);
  return copy;
}

void Query::CopyFrom(const Query& other) {
  if (&other == this) return;
  Entity::CopyFrom(other);
  m_strHead = other.m_strHead;
  m_strFieldList = other.m_strFieldList;
  m_strFrom = other.m_strFrom;
  m_strWhere = other.m_strWhere;
  m_strOrderBy = other.m_strOrderBy;
  m_strTail = other.m_strTail;
  m_where.CopyFrom(other.m_where);
  m_having.CopyFrom(other.m_having);
  CloneList(other.m_fieldlist, m_fieldlist);
  CloneList(other.m_fromlist, m_fromlist);
  CloneList(other.m_groupby, m_groupby);
  CloneList(other.m_orderby, m_orderby);
}

bool Query::Equals(const Entity* other) const {
  if (!other || other->GetType() != GetType()) return false;
  const auto& query = static_cast<const Query&>(*other);
  return m_strHead == query.m_strHead && m_strFieldList == query.m_strFieldList && m_strFrom == query.m_strFrom &&
         m_strWhere == query.m_strWhere && m_strOrderBy == query.m_strOrderBy && m_strTail == query.m_strTail &&
         m_where.Equals(&query.m_where) && m_having.Equals(&query.m_having) &&
         ListsEqual(m_fieldlist, query.m_fieldlist) && ListsEqual(m_fromlist, query.m_fromlist) &&
         ListsEqual(m_groupby, query.m_groupby) && ListsEqual(m_orderby, query.m_orderby);
}

// --- MainQuery -----------------------------------------------------------------

MainQuery::MainQuery(DatabaseInfo* info) : Query(info) {}
MainQuery::~MainQuery() = default;

void MainQuery::Clear() {
  Query::Clear();
  m_colsIndex.clear();
}

}  // namespace SQL
