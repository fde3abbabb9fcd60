// The SQL text of the query tree: every item prints itself, names quoted the
// way the connection's engine needs, in the layout the designer shows (one
// select-list item per line, a line per clause).
#include <algorithm>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"

namespace SQL {

namespace {

constexpr const char16_t* kLineBreak = u"\r\n";
constexpr int kOracle = 1;
constexpr int kMsAccess = 3;

// A tree used without a connection quotes nothing.
CString Quote(DatabaseInfo* info, const CString& name) { return info ? info->QuoteIfNeeded(name) : name; }

CString QuoteQualified(DatabaseInfo* info, const CString& name) {
  return info ? info->QuoteQualifiedIfNeeded(name) : name;
}

int DatabaseKind(const Query* root) {
  return root && root->m_pDatabaseInfo ? root->m_pDatabaseInfo->GetDatabaseType() : -1;
}

// An expression where a value stands. A subquery there needs its
// parentheses: printed bare, WHERE SELECT ... > 2 would read back as a
// statement of its own.
CString ExpressionText(const Entity& expression, const Query* root) {
  CString text = expression.ToSQL(root);
  if (expression.GetType() == SQLT_QUERY) return u"(" + text + u")";
  return text;
}

const char16_t* JoinKeyword(int32_t link, bool noCrossComma) {
  switch (link) {
    case SQLL_INNERJOIN:
      return u"INNER JOIN ";
    case SQLL_NATURALJOIN:
      return u"NATURAL JOIN ";
    case SQLL_LEFTJOIN:
      return u"LEFT OUTER JOIN ";
    case SQLL_RIGHTJOIN:
      return u"RIGHT OUTER JOIN ";
    case SQLL_FULLOUTERJOIN:
      return u"FULL OUTER JOIN ";
    case SQLL_CROSSJOIN:
      return noCrossComma ? u"" : u", ";
    default:
      return u"";
  }
}


// MS Access wants every chain of joins nested in parentheses, a chain ending
// at the next comma-separated (cross-join) item.
CString NestedFromList(const std::vector<std::unique_ptr<FromListItem>>& items, const Query* root) {
  CString text;
  int open = 0;
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    const FromListItem& item = *items[i];
    if (open > 0) {
      text += kLineBreak;
      text += item.ToSQLWithLink(root, false);
      text += u')';
      --open;
      continue;
    }
    size_t next = i + 1;
    while (next < count && items[next]->m_link != SQLL_CROSSJOIN) ++next;
    open = std::max(static_cast<int>(next - (i + 1)) - 1, 0);
    if (item.m_link == SQLL_CROSSJOIN) text += u',';
    if (i > 0) text += kLineBreak;
    text += CString(u'(', open);
    text += item.ToSQLWithLink(root, true);
  }
  return text;
}

}  // namespace

const char16_t* AggregateFunctionName(int32_t type) {
  switch (type) {
    case SQLF_AVG:
      return u"AVG";
    case SQLF_SUM:
      return u"SUM";
    case SQLF_MIN:
      return u"MIN";
    case SQLF_MAX:
      return u"MAX";
    case SQLF_COUNT:
      return u"COUNT";
    default:
      return nullptr;
  }
}

CString Entity::ToSQL(const Query* /*root*/) const { return m_sql; }

CString Entity::GetSQL() const { return ToSQL(dynamic_cast<const Query*>(this)); }

CString Table::ToSQL(const Query* /*root*/) const { return QuoteQualified(m_pDatabaseInfo, m_strName); }

CString SQLField::ToSQL(const Query* root) const {
  if (m_strTable.IsEmpty() || (root && root->m_fromlist.size() == 1)) return Quote(m_pDatabaseInfo, m_strName);
  return QuoteQualified(m_pDatabaseInfo, m_strTable) + u"." + Quote(m_pDatabaseInfo, m_strName);
}

CString FunctionCall::ToSQL(const Query* root) const {
  const char16_t* aggregate = AggregateFunctionName(m_functiontype);
  CString text = aggregate ? CString(aggregate) : m_strFunctionName;
  text += u'(';
  for (size_t i = 0; i < m_arguments.size(); ++i) {
    if (i > 0) text += u", ";
    if (m_arguments[i]) text += ExpressionText(*m_arguments[i], root);
  }
  text += u')';
  return text;
}

CString LogicalExpr::ToSQL(const Query* root) const {
  if (!m_parsed) return m_sql;
  CString text;
  if (!m_contained.empty()) {
    const char16_t* separator = m_uniontype == SQLL_AND ? u" AND " : u" OR ";
    for (size_t i = 0; i < m_contained.size(); ++i) {
      if (i > 0) text += separator;
      text += m_contained[i]->ToSQL(root);
    }
  } else if (m_column) {
    CString column;
    if (m_useAlias && m_column->GetType() == SQLT_FIELDLISTITEM) {
      // Quoted as the select list prints it, so that it still reads as one name.
      column = Quote(m_pDatabaseInfo, static_cast<const FieldListItem&>(*m_column).m_alias);
    } else {
      column = ExpressionText(*m_column, root);
    }
    text = m_strCase == u"NOT" ? u"NOT " + column : column + u" " + m_strCase;
  } else {
    return CString();
  }
  return m_inBrackets ? u"(" + text + u")" : text;
}

CString FieldListItem::ToSQL(const Query* root) const {
  // Only a damaged project file leaves an item without expression.
  CString text = m_expr ? ExpressionText(*m_expr, root) : m_sql;
  if (!m_alias.IsEmpty()) text += u" AS " + Quote(m_pDatabaseInfo, m_alias);
  return text;
}

CString JoinOn::ToSQL(const Query* root) const {
  CString text;
  const size_t pairs = std::min(m_field1.size(), m_field2.size());
  for (size_t i = 0; i < pairs; ++i) {
    if (i > 0) text += u" AND ";
    text += m_field1[i]->ToSQL(root) + u" = " + m_field2[i]->ToSQL(root);
  }
  return text;
}

CString FromListItem::ToSQLWithLink(const Query* root, bool noCrossComma) const {
  // Only a damaged project file leaves an item without table: its text as cut.
  if (!m_table) return m_sql;
  CString text = m_table->GetType() == SQLT_TABLE ? m_table->ToSQL(root) : u"(" + m_table->ToSQL(root) + u")";
  if (!m_alias.IsEmpty()) {
    text += DatabaseKind(root) == kOracle ? u" " : u" AS ";
    text += Quote(m_pDatabaseInfo, m_alias);
  }
  if (m_link == SQLL_MAIN) return text;
  text = JoinKeyword(m_link, noCrossComma) + text;
  if (!m_joinon.IsEmpty()) text += u" ON " + m_joinon.ToSQL(root);
  return text;
}

CString GroupByItem::ToSQL(const Query* root) const { return m_column ? ExpressionText(*m_column, root) : m_sql; }

CString OrderByItem::ToSQL(const Query* root) const {
  CString text;
  if (m_nColumn != 0) {
    text.Format(u"%d", m_nColumn);
  } else {
    text = m_column ? ExpressionText(*m_column, root) : m_sql;
  }
  if (!m_bAsc) text += u" DESC";
  return text;
}

CString Query::ToSQL(const Query* /*root*/) const {
  if (!m_parsed) return m_sql;
  // A query prints its own items as their root: its columns belong to its own
  // FROM list, so that list alone says whether their qualifiers can go (a
  // subquery joining two tables inside a one-table query keeps them). The
  // database kind is the same throughout the tree.
  const Query* root = this;
  CString text = m_strHead + kLineBreak;
  for (size_t i = 0; i < m_fieldlist.size(); ++i) {
    text += m_fieldlist[i]->ToSQL(root);
    if (i + 1 < m_fieldlist.size()) text += u',';
    text += kLineBreak;
  }
  // SELECT 1 has no FROM list, and a FROM without one would not run.
  if (!m_fromlist.empty()) {
    text += u"FROM ";
    if (DatabaseKind(root) == kMsAccess && m_fromlist.size() > 2) {
      text += NestedFromList(m_fromlist, root) + kLineBreak;
    } else {
      for (const auto& item : m_fromlist) text += item->ToSQLWithLink(root, false) + kLineBreak;
    }
  }
  CString where = m_where.ToSQL(root);
  if (!where.IsEmpty()) text += u"WHERE " + where + kLineBreak;
  if (!m_groupby.empty()) {
    text += u"GROUP BY ";
    for (size_t i = 0; i < m_groupby.size(); ++i) {
      if (i > 0) text += u", ";
      text += m_groupby[i]->ToSQL(root);
    }
    text += kLineBreak;
    CString having = m_having.ToSQL(root);
    if (!having.IsEmpty()) text += u"HAVING " + having + kLineBreak;
  }
  if (!m_orderby.empty()) {
    text += u"ORDER BY ";
    for (size_t i = 0; i < m_orderby.size(); ++i) {
      if (i > 0) text += u", ";
      text += m_orderby[i]->ToSQL(root);
    }
    text += kLineBreak;
  }
  if (!m_strTail.IsEmpty()) text += m_strTail + kLineBreak;
  return text;
}

}  // namespace SQL
