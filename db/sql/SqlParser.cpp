// The SQL parser: cuts one SELECT statement at its top-level keywords and
// builds the query tree out of the pieces it recognises, keeping the rest as
// text. It never throws and never tells the user; every step answers a bool.
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlParserSupport.h"
#include "db/sql/SqlQuery.h"
#include "db/sql/SqlTokenizer.h"

using namespace SQL::parsing;

namespace SQL {

namespace {

// The words that end a part of the statement.
const std::initializer_list<const char16_t*> kFromItemEnd = {u",", u"JOIN", u"WHERE", u"GROUP", u"ORDER", u"LIMIT",
                                                             u"UNION"};
const std::initializer_list<const char16_t*> kWhereEnd = {u"GROUP", u"ORDER", u"LIMIT", u"UNION"};
const std::initializer_list<const char16_t*> kGroupItemEnd = {u",", u"HAVING", u"ORDER", u"LIMIT", u"UNION"};
const std::initializer_list<const char16_t*> kHavingEnd = {u"ORDER", u"LIMIT", u"UNION"};
const std::initializer_list<const char16_t*> kOrderItemEnd = {u",", u"LIMIT", u"UNION"};

// The operators of a simple condition, in the order they are looked for.
const std::initializer_list<const char16_t*> kConditionOperators = {
    u"=", u"==", u"!=", u"<>", u">", u">=", u"<", u"<=", u"!>", u"!<", u"IN", u"BETWEEN", u"LIKE", u"EXISTS", u"NOT", u"IS"};

// The tokenizer's operators: a token among them before a select-list item's
// last word means that word ends an expression, not an alias.
const std::initializer_list<const char16_t*> kTokenizerOperators = {u"+", u"-", u"/", u"*", u"||", u",", u"=",
                                                                    u"!=", u"<>", u"<=", u">=", u"<", u">", u";"};

// The words that may stand before JOIN.
bool IsJoinWord(const CString& token) {
  return IsAnyOf(token, {u"INNER", u"NATURAL", u"LEFT", u"RIGHT", u"FULL", u"CROSS"});
}

int FindEnd(const TokenList& tokens, int from, std::initializer_list<const char16_t*> words) {
  int i = from;
  while (i < tokens.Count() && !IsAnyOf(tokens.Text(i), words)) ++i;
  return i;
}

// The list items between commas from `pos` up to one of `endWords` (",",
// which separates items, among them). Answers false for a list that cannot
// be printed back as written: an item left empty between two commas, or no
// item at all when `needsItems` (GROUP BY and ORDER BY would otherwise
// vanish from the printed statement, with a HAVING after them).
template <typename MakeItem>
bool CutList(const TokenList& tokens, int& pos, std::initializer_list<const char16_t*> endWords, bool needsItems,
             int& lastToken, MakeItem makeItem) {
  int items = 0;
  while (true) {
    const int runStart = pos;
    pos = FindEnd(tokens, pos, endWords);
    if (pos == runStart) {
      // An empty item: a trailing comma ends the list; a second comma in a
      // row leaves what follows it without a place in the printed statement.
      if (pos < tokens.Count() && tokens.Text(pos) == u",") return false;
      break;
    }
    makeItem(runStart, pos - 1);
    lastToken = pos - 1;
    ++items;
    if (pos < tokens.Count() && tokens.Text(pos) == u",") {
      ++pos;
      continue;
    }
    break;
  }
  return items > 0 || !needsItems;
}

// Takes off the parentheses that wrap a whole condition, however many there
// are: (a = 1), ((a = 1)) and a = 1 are the same condition. Answers how many
// pairs were taken off, or -1 when the text does not tokenize; `tokens` holds
// the tokens of what is left.
int StripWrappingParentheses(CString& text, DatabaseInfo* info, TokenList& tokens) {
  int stripped = 0;
  while (true) {
    if (!tokens.Read(text, info, true)) return -1;
    if (tokens.Count() != 1 || !IsGroup(tokens.Text(0))) return stripped;
    text = GroupInside(tokens.Text(0));
    ++stripped;
  }
}

int StripWrappingParentheses(CString& text, DatabaseInfo* info) {
  TokenList tokens;
  return StripWrappingParentheses(text, info, tokens);
}

// The select-list alias of the run [first, last]: sets `alias` and the last
// token of the expression.
void CutAlias(const TokenList& tokens, int first, int last, CString& alias, int& exprLast) {
  exprLast = last;
  alias.Empty();
  if (last == first) return;
  const CString& l = tokens.Text(last);
  const CString& p = tokens.Text(last - 1);
  if (IsGroup(l) || IsWord(l, u"end") || l == u"*" || l.view().starts_with(u'.') || p.view().ends_with(u'.')) return;
  if (IsWord(p, u"AS") && last - 1 != first) {
    alias = l;
    exprLast = last - 2;
    return;
  }
  if (IsAnyOf(p, kTokenizerOperators)) return;
  alias = l;
  exprLast = last - 1;
}

CString CleanAlias(const CString& written, DatabaseInfo* info) {
  CString alias = written;
  const int n = alias.GetLength();
  if (n >= 2 && alias[0] == alias[n - 1] && (alias[0] == u'\'' || alias[0] == u'"')) alias = alias.Mid(1, n - 2);
  if (!alias.IsEmpty()) alias = Unquote(info, alias);
  return alias;
}

std::unique_ptr<NonParsedEntity> MakeText(DatabaseInfo* info, const CString& text) {
  auto item = std::make_unique<NonParsedEntity>(info);
  item->SetText(text);
  return item;
}

// The expression of a free-standing item (an operand, an argument, a GROUP
// BY or ORDER BY expression): parsed by a temporary select-list item that
// hands its expression over.
bool ParseExpression(Query& query, DatabaseInfo* info, const CString& text, bool aliasLookup, EntityPtr& expr) {
  FieldListItem temporary(info);
  temporary.m_sql = text;
  if (!temporary.Parse(query, -1, aliasLookup)) return false;
  expr = std::move(temporary.m_expr);
  return true;
}

// The position of the last "." of a column reference that is not inside
// identifier quotes, scanning from the end (where the right quote opens a
// quoted stretch); -1 when there is none.
int QualifierDot(const CString& token, const CString& left, const CString& right) {
  const std::u16string_view text = token.view();
  bool quoted = false;
  for (int i = static_cast<int>(text.size()) - 1; i >= 0; --i) {
    const std::u16string_view upTo = text.substr(0, static_cast<size_t>(i) + 1);
    if (!quoted && !right.IsEmpty() && upTo.ends_with(right.view())) {
      quoted = true;
      i -= right.GetLength() - 1;
    } else if (quoted && !left.IsEmpty() && upTo.ends_with(left.view())) {
      quoted = false;
      i -= left.GetLength() - 1;
    } else if (!quoted && text[static_cast<size_t>(i)] == u'.') {
      return i;
    }
  }
  return -1;
}

bool IsFunctionNameToken(const CString& token) {
  if (token.IsEmpty() || IsNumericToken(token)) return false;
  for (char16_t c : token.view()) {
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    const bool digit = c >= u'0' && c <= u'9';
    if (!letter && !digit && c != u'.' && c != u'$' && c != u'_') return false;
  }
  return true;
}

// A qualified star: the item is replaced in the select list by one item per
// column of the table it names (of every table when it names none).
bool ExpandStar(FieldListItem& self, Query& query, int index, int answering) {
  DatabaseInfo* info = self.m_pDatabaseInfo;
  // Every table the star stands for must list its columns: a subquery's
  // columns are not known here.
  std::vector<std::unique_ptr<FieldListItem>> columns;
  for (size_t i = 0; i < query.m_fromlist.size(); ++i) {
    if (answering >= 0 && static_cast<int>(i) != answering) continue;
    const FromListItem& from = *query.m_fromlist[i];
    const Table* table = from.GetTable();
    if (!table) return false;
    for (const CString& name : table->m_columns) {
      auto field = std::make_unique<SQLField>(info);
      field->m_strTable = from.GetName();
      field->m_strName = name;
      field->m_sql = from.GetName() + u"." + name;
      auto item = std::make_unique<FieldListItem>(info);
      item->m_sql = field->m_sql;
      item->m_expr = std::move(field);
      columns.push_back(std::move(item));
    }
  }
  // A star with no table to stand for would leave nothing in its place.
  if (columns.empty()) return false;
  if (index < 0 || index >= static_cast<int>(query.m_fieldlist.size()) ||
      query.m_fieldlist[static_cast<size_t>(index)].get() != &self) {
    return false;
  }
  // This item leaves the list; it stays alive until the call returns.
  std::unique_ptr<FieldListItem> owned = std::move(query.m_fieldlist[static_cast<size_t>(index)]);
  auto at = query.m_fieldlist.erase(query.m_fieldlist.begin() + index);
  query.m_fieldlist.insert(at, std::make_move_iterator(columns.begin()), std::make_move_iterator(columns.end()));
  return true;
}

}  // namespace

// --- statements --------------------------------------------------------------

bool Query::ParseText(const CString& text) {
  DepthGuard depth;
  m_sql = text;
  if (!depth.Allowed() || text.IsEmpty()) return false;
  DatabaseInfo* info = m_pDatabaseInfo;
  TokenList tokens;
  if (!tokens.Read(text, info, false) || tokens.Count() == 0 || !IsWord(tokens.Text(0), u"select")) return false;
  const int n = tokens.Count();

  // The head: SELECT and the words that may follow it.
  int pos = 1;
  bool takesArgument = false;
  while (pos < n && IsSelectHeadWord(tokens.Text(pos), takesArgument)) {
    pos += takesArgument && pos + 1 < n ? 2 : 1;
  }
  m_strHead = text.Left(tokens.End(pos - 1));

  // The select list.
  m_fieldlist.clear();
  const int listFirst = pos;
  int listLast = -1;
  bool emptyAlias = false;
  const bool listCut = CutList(tokens, pos, {u",", u"from"}, false, listLast, [&](int first, int last) {
    CString alias;
    int exprLast = last;
    CutAlias(tokens, first, last, alias, exprLast);
    auto item = std::make_unique<FieldListItem>(info);
    item->m_sql = tokens.Cut(first, exprLast);
    item->m_alias = CleanAlias(alias, info);
    // An alias written as '' is no alias, and without one the word before it
    // would read back as the alias.
    if (!alias.IsEmpty() && item->m_alias.IsEmpty()) emptyAlias = true;
    m_fieldlist.push_back(std::move(item));
  });
  if (!listCut || emptyAlias) return false;
  if (listLast >= listFirst) m_strFieldList = tokens.Cut(listFirst, listLast);

  // The FROM list: runs end before a comma, a join's words or the next clause.
  m_fromlist.clear();
  if (pos < n && IsWord(tokens.Text(pos), u"from")) {
    const int fromPos = pos;
    int runStart = pos + 1;
    int scan = runStart;
    int lastToken = fromPos;
    while (true) {
      const int stop = FindEnd(tokens, scan, kFromItemEnd);
      int runEnd = stop;
      const bool atJoin = stop < n && IsWord(tokens.Text(stop), u"JOIN");
      if (atJoin && stop - 1 >= scan) {
        if (IsWord(tokens.Text(stop - 1), u"OUTER")) {
          runEnd = stop - 2;
        } else if (IsJoinWord(tokens.Text(stop - 1))) {
          runEnd = stop - 1;
        }
      }
      if (runEnd <= runStart) return false;
      auto item = std::make_unique<FromListItem>(info);
      item->m_sql = tokens.Cut(runStart, runEnd - 1);
      m_fromlist.push_back(std::move(item));
      lastToken = runEnd - 1;
      if (stop < n && tokens.Text(stop) == u",") {
        runStart = scan = stop + 1;
      } else if (atJoin) {
        runStart = runEnd;
        scan = stop + 1;
      } else {
        pos = stop;
        break;
      }
    }
    m_strFrom = tokens.Cut(fromPos, lastToken);
  }

  // WHERE.
  m_where.Clear();
  m_where.m_parsed = true;
  if (pos < n && IsWord(tokens.Text(pos), u"WHERE")) {
    m_where.m_parsed = false;
    const int first = ++pos;
    pos = FindEnd(tokens, pos, kWhereEnd);
    if (pos > first) {
      m_strWhere = tokens.Cut(first, pos - 1);
      CString condition = m_strWhere;
      if (StripWrappingParentheses(condition, info) < 0) return false;
      m_where.m_sql = condition;
    }
  }

  // GROUP BY and HAVING.
  m_groupby.clear();
  m_having.Clear();
  if (pos + 1 < n && IsWord(tokens.Text(pos), u"GROUP") && IsWord(tokens.Text(pos + 1), u"BY")) {
    pos += 2;
    int lastToken = -1;
    const bool cut = CutList(tokens, pos, kGroupItemEnd, true, lastToken, [&](int first, int last) {
      auto item = std::make_unique<GroupByItem>(info);
      item->m_sql = tokens.Cut(first, last);
      m_groupby.push_back(std::move(item));
    });
    if (!cut) return false;
    if (pos < n && IsWord(tokens.Text(pos), u"HAVING")) {
      const int first = ++pos;
      pos = FindEnd(tokens, pos, kHavingEnd);
      if (pos > first) {
        CString condition = tokens.Cut(first, pos - 1);
        if (StripWrappingParentheses(condition, info) < 0) return false;
        m_having.m_sql = condition;
        m_having.m_havingmode = true;
      }
    }
  }

  // ORDER BY.
  m_orderby.clear();
  if (pos + 1 < n && IsWord(tokens.Text(pos), u"ORDER") && IsWord(tokens.Text(pos + 1), u"BY")) {
    const int orderPos = pos;
    pos += 2;
    int lastToken = -1;
    const bool cut = CutList(tokens, pos, kOrderItemEnd, true, lastToken, [&](int first, int last) {
      auto item = std::make_unique<OrderByItem>(info);
      item->m_sql = tokens.Cut(first, last);
      m_orderby.push_back(std::move(item));
    });
    if (!cut) return false;
    m_strOrderBy = tokens.Cut(orderPos, lastToken);
  }

  // Whatever follows the last clause is kept as it stands.
  if (pos < n) m_strTail = tokens.Cut(pos, n - 1);

  if (m_fieldlist.empty()) return false;
  // A parenthesised join adds FROM items behind the one being parsed.
  for (size_t i = 0; i < m_fromlist.size(); ++i) {
    if (!m_fromlist[i]->Parse(*this, static_cast<int>(i))) return false;
  }
  // A qualified star replaces its item by the table's columns, which need no
  // parse of their own.
  for (size_t i = 0; i < m_fieldlist.size();) {
    const size_t before = m_fieldlist.size();
    if (!m_fieldlist[i]->Parse(*this, static_cast<int>(i), false)) return false;
    i += m_fieldlist.size() + 1 - before;
  }
  for (auto& item : m_groupby) {
    if (!item->Parse(*this)) return false;
  }
  if (!m_having.m_sql.IsEmpty() && !m_having.Parse(*this)) return false;
  for (auto& item : m_orderby) {
    if (!item->Parse(*this)) return false;
  }
  if (!m_where.m_sql.IsEmpty() && !m_where.Parse(*this)) return false;
  m_parsed = true;
  return true;
}

bool MainQuery::Parse(const CString& text) {
  Clear();
  if (!ParseText(text)) return false;
  for (auto& item : m_fromlist) item->ResolveJoin(*this);
  BuildColumnIndex();
  // One column cannot be grouped and aggregated at once.
  for (int entry = 0; entry < GetColumnCount(); ++entry) {
    if (m_colsIndex[static_cast<size_t>(entry)].m_nGroupIndex >= 0 && !GetColumnAggregate(entry).IsEmpty()) {
      return false;
    }
  }
  return true;
}

Entity* Query::FindTableOfField(const CString& column, CString& qualifier, CString& matchedName) const {
  for (const auto& item : m_fromlist) {
    if (item->FindColumn(column, qualifier, matchedName)) return item->m_table.get();
  }
  return nullptr;
}

// --- FROM items --------------------------------------------------------------

bool FromListItem::Parse(Query& query, int index) {
  DepthGuard depth;
  if (!depth.Allowed()) return false;
  DatabaseInfo* info = m_pDatabaseInfo;
  TokenList tokens;
  if (!tokens.Read(m_sql, info, true)) return false;
  std::vector<CString> words = tokens.Texts();
  int s = 0;
  int e = static_cast<int>(words.size());
  if (index > 0) {
    bool joined = false;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
      if (IsWord(words[static_cast<size_t>(i)], u"JOIN")) {
        s = i + 1;
        joined = true;
      } else if (joined && IsWord(words[static_cast<size_t>(i)], u"ON")) {
        e = i;
      }
    }
    if (e < s) return false;
  }

  if (index == 0) {
    // A parenthesised first item: a derived table, or joins in parentheses
    // that become FROM items of their own, ((a JOIN b ON x) JOIN c ON y)
    // giving a, JOIN b ON x, JOIN c ON y.
    while (s < e && IsGroup(words[static_cast<size_t>(s)])) {
      const CString insideText = GroupInside(words[static_cast<size_t>(s)]);
      TokenList inside;
      if (!inside.Read(insideText, info, true) || inside.Count() == 0) return false;
      if (IsWord(inside.Text(0), u"SELECT")) {
        auto subquery = std::make_unique<Query>(info);
        if (!subquery->ParseText(insideText)) return false;
        int next = s + 1;
        if (next < e && IsWord(words[static_cast<size_t>(next)], u"AS")) ++next;
        if (next < e) m_alias = words[static_cast<size_t>(next)];
        m_table = std::move(subquery);
        m_parsed = true;
        return true;
      }
      int j = inside.Count();
      for (int i = 0; i < inside.Count(); ++i) {
        if (IsWord(inside.Text(i), u"JOIN")) {
          j = i;
          if (i >= 2 && IsWord(inside.Text(i - 1), u"OUTER")) {
            j = i - 2;
          } else if (i >= 1 && IsJoinWord(inside.Text(i - 1))) {
            j = i - 1;
          }
          break;
        }
      }
      if (j < inside.Count()) {
        auto joined = std::make_unique<FromListItem>(info);
        joined->m_sql = inside.Cut(j, inside.Count() - 1);
        query.m_fromlist.insert(query.m_fromlist.begin() + index + 1, std::move(joined));
      }
      std::vector<CString> replaced(words.begin(), words.begin() + s);
      for (int i = 0; i < j; ++i) replaced.push_back(inside.Text(i));
      replaced.insert(replaced.end(), words.begin() + s + 1, words.end());
      e += j - 1;
      words = std::move(replaced);
    }
  }

  // The table part: a name, with an alias after it or after AS.
  const int count = e - s;
  if (count < 1 || count > 3) return false;
  if (count == 3 && !IsWord(words[static_cast<size_t>(s + 1)], u"AS")) return false;
  if (count >= 2) m_alias = Unquote(info, words[static_cast<size_t>(e - 1)]);

  bool unknown = false;
  const CString& source = words[static_cast<size_t>(s)];
  CString trimmedInside = IsGroup(source) ? GroupInside(source) : CString();
  trimmedInside.Trim();
  if (IsGroup(source) && trimmedInside.Left(6).CompareNoCase(u"SELECT") == 0) {
    auto subquery = std::make_unique<Query>(info);
    const bool parsed = subquery->ParseText(GroupInside(source));
    m_table = std::move(subquery);
    if (!parsed) return false;
  } else {
    auto table = std::make_unique<Table>(info);
    table->m_strName = Unquote(info, source);
    if (info) {
      info->ResolveTableName(table->m_strName);
      if (!info->ListFieldNames(table->m_strName, table->m_columns)) table->m_columns.clear();
    }
    unknown = table->m_columns.empty();
    m_table = std::move(table);
  }

  // The join kind, from the words before the table part.
  if (s == 0) {
    m_link = index == 0 ? SQLL_MAIN : SQLL_CROSSJOIN;
  } else if (s == 1) {
    m_link = SQLL_INNERJOIN;
  } else if (s == 2) {
    const CString& word = words[0];
    if (IsWord(word, u"left")) {
      m_link = SQLL_LEFTJOIN;
    } else if (IsWord(word, u"right")) {
      m_link = SQLL_RIGHTJOIN;
    } else if (IsWord(word, u"inner")) {
      m_link = SQLL_INNERJOIN;
    } else if (IsWord(word, u"natural")) {
      m_link = SQLL_NATURALJOIN;
    } else if (IsWord(word, u"full")) {
      m_link = SQLL_FULLOUTERJOIN;
    } else if (IsWord(word, u"cross")) {
      m_link = SQLL_CROSSJOIN;
    } else {
      return false;
    }
  } else if (s == 3) {
    if (!IsWord(words[1], u"outer")) return false;
    if (IsWord(words[0], u"left")) {
      m_link = SQLL_LEFTJOIN;
    } else if (IsWord(words[0], u"right")) {
      m_link = SQLL_RIGHTJOIN;
    } else if (IsWord(words[0], u"full")) {
      m_link = SQLL_FULLOUTERJOIN;
    } else {
      return false;
    }
  } else {
    return false;
  }

  // The ON condition: required by every join but a cross join, which may
  // not have one.
  if (s > 0) {
    const bool hasOn = e < tokens.Count();
    if (hasOn) {
      if (m_link == SQLL_CROSSJOIN || e == tokens.Count() - 1) return false;
      m_joinon.Clear();
      CString condition = tokens.Cut(e + 1, tokens.Count() - 1);
      const int stripped = StripWrappingParentheses(condition, info);
      if (stripped < 0) return false;
      m_joinon.m_sql = condition;
      m_joinon.m_inBrackets = stripped > 0;
      if (!m_joinon.Parse(query)) return false;
    } else if (m_link != SQLL_CROSSJOIN) {
      return false;
    }
  }
  if (unknown) return false;
  m_parsed = true;
  return true;
}

bool FromListItem::FindColumn(const CString& column, CString& qualifier, CString& foundName) const {
  if (!m_table) return false;
  const CString name = GetName();
  if (!qualifier.IsEmpty()) {
    if (qualifier.CompareNoCase(name) == 0) {
      qualifier = name;
    } else if (SqlNamesDiffer(qualifier, name, LeftQuote(m_pDatabaseInfo), RightQuote(m_pDatabaseInfo))) {
      return false;
    }
  }
  if (column == u"*") return true;
  if (m_table->GetType() == SQLT_QUERY) {
    for (const auto& field : static_cast<const Query&>(*m_table).m_fieldlist) {
      const CString output = field->GetOutputName();
      if (output.CompareNoCase(column) == 0) {
        qualifier = name;
        foundName = output;
        return true;
      }
    }
  } else if (m_table->GetType() == SQLT_TABLE) {
    for (const CString& listed : static_cast<const Table&>(*m_table).m_columns) {
      if (listed.CompareNoCase(column) == 0) {
        qualifier = name;
        foundName = listed;
        return true;
      }
    }
  }
  return false;
}

bool FromListItem::ResolveJoin(Query& query) {
  m_joinFields.Clear();
  m_joinFields.m_sql = m_joinon.m_sql;
  if (!m_joinFields.Parse(query)) {
    m_joinFields.Clear();
    return false;
  }
  // Every pair is turned so that its left side is a column of this item.
  const CString name = GetName();
  for (size_t i = 0; i < m_joinFields.m_field1.size(); ++i) {
    if (m_joinFields.m_field2[i]->m_strTable.CompareNoCase(name) == 0) {
      std::swap(m_joinFields.m_field1[i], m_joinFields.m_field2[i]);
    } else if (m_joinFields.m_field1[i]->m_strTable.CompareNoCase(name) != 0) {
      return false;
    }
  }
  return true;
}

bool JoinOn::Parse(Query& query) {
  DepthGuard depth;
  Clear();
  if (m_sql.IsEmpty()) return true;
  if (!depth.Allowed()) return false;
  DatabaseInfo* info = m_pDatabaseInfo;
  TokenList tokens;
  bool ok = tokens.Read(m_sql, info, true);
  for (int pos = 0; ok && pos < tokens.Count();) {
    const int end = FindEnd(tokens, pos, {u"AND"});
    if (end - pos == 1 && IsGroup(tokens.Text(pos))) {
      JoinOn group(info);
      group.m_sql = GroupInside(tokens.Text(pos));
      ok = group.Parse(query);
      for (size_t i = 0; ok && i < group.m_field1.size(); ++i) {
        m_field1.push_back(std::move(group.m_field1[i]));
        m_field2.push_back(std::move(group.m_field2[i]));
      }
    } else if (end - pos == 3 && tokens.Text(pos + 1) == u"=") {
      EntityPtr left;
      EntityPtr right;
      ok = ParseExpression(query, info, tokens.Text(pos), false, left) &&
           ParseExpression(query, info, tokens.Text(pos + 2), false, right) && left->GetType() == SQLT_SQLFIELD &&
           right->GetType() == SQLT_SQLFIELD;
      if (ok) {
        m_field1.emplace_back(static_cast<SQLField*>(left.release()));
        m_field2.emplace_back(static_cast<SQLField*>(right.release()));
      }
    } else {
      ok = false;
    }
    // An AND at the very end leaves an empty last condition.
    if (ok && end < tokens.Count() && end + 1 == tokens.Count()) ok = false;
    pos = end + 1;
  }
  if (!ok) Clear();
  return ok;
}

// --- expressions -------------------------------------------------------------

bool FieldListItem::Parse(Query& query, int index, bool aliasLookup) {
  DepthGuard depth;
  if (!depth.Allowed()) return false;
  DatabaseInfo* info = m_pDatabaseInfo;
  TokenList tokens;
  if (!tokens.Read(m_sql, info, true)) return false;
  m_expr.reset();
  const int n = tokens.Count();

  if (n == 1) {
    const CString& token = tokens.Text(0);
    if (token.Left(7).CompareNoCase(u"(select") == 0) {
      auto subquery = std::make_unique<Query>(info);
      if (!subquery->ParseText(GroupInside(token))) return false;
      m_expr = std::move(subquery);
      return true;
    }
    if (IsGroup(token)) {
      m_expr = MakeText(info, m_sql);
      return true;
    }
    if (!IsNumericToken(token)) {
      // A column reference, perhaps qualified by a table name or alias.
      const int dot = QualifierDot(token, LeftQuote(info), RightQuote(info));
      CString qualifier = dot > 0 ? token.Left(dot) : CString();
      CString column = Unquote(info, dot > 0 ? token.Mid(dot + 1) : token);
      const bool star = column == u"*";
      if (!(star && (qualifier.IsEmpty() || index < 0))) {
        int answering = -1;
        CString found;
        for (size_t i = 0; i < query.m_fromlist.size(); ++i) {
          // An unqualified name belongs to the main table.
          if (i > 0 && qualifier.IsEmpty()) break;
          if (query.m_fromlist[i]->FindColumn(column, qualifier, found)) {
            answering = static_cast<int>(i);
            break;
          }
        }
        if (!column.IsEmpty() && !qualifier.IsEmpty()) {
          if (!star) {
            if (answering >= 0) {
              auto field = std::make_unique<SQLField>(info);
              field->m_sql = token;
              field->m_strTable = qualifier;
              field->m_strName = found;
              m_expr = std::move(field);
            } else {
              m_expr = MakeText(info, m_sql);
            }
            return true;
          }
          return ExpandStar(*this, query, index, answering);
        }
      }
    }
  }

  if (!m_expr && n < 3) {
    CString name;
    CString arguments;
    bool call = false;
    if (n == 1) {
      const CString& token = tokens.Text(0);
      const int open = token.Find(u'(');
      if (!IsGroup(token) && token.view().ends_with(u')') && open > 0) {
        name = token.Left(open);
        arguments = token.Mid(open + 1, token.GetLength() - open - 2);
        call = true;
      }
    } else if (n == 2 && IsGroup(tokens.Text(1)) && IsFunctionNameToken(tokens.Text(0))) {
      name = tokens.Text(0);
      arguments = GroupInside(tokens.Text(1));
      call = true;
    }
    if (call) {
      auto function = std::make_unique<FunctionCall>(info);
      function->m_sql = arguments;
      function->m_strFunctionName = name;
      if (!function->Parse(query)) return false;
      m_expr = std::move(function);
    }
  }

  if (!m_expr && aliasLookup && n == 1) {
    const CString name = Unquote(info, tokens.Text(0));
    for (const auto& field : query.m_fieldlist) {
      if (field.get() != this && field->m_alias.CompareNoCase(name) == 0) {
        m_expr = field->Clone();
        break;
      }
    }
  }

  if (!m_expr) m_expr = MakeText(info, m_sql);
  return true;
}

bool FunctionCall::Parse(Query& query) {
  DepthGuard depth;
  if (!depth.Allowed()) return false;
  DatabaseInfo* info = m_pDatabaseInfo;
  if (m_strFunctionName.CompareNoCase(u"AVG") == 0) {
    m_functiontype = SQLF_AVG;
  } else if (m_strFunctionName.CompareNoCase(u"SUM") == 0) {
    m_functiontype = SQLF_SUM;
  } else if (m_strFunctionName.CompareNoCase(u"COUNT") == 0) {
    m_functiontype = SQLF_COUNT;
  } else if (m_strFunctionName.CompareNoCase(u"MIN") == 0) {
    m_functiontype = SQLF_MIN;
  } else if (m_strFunctionName.CompareNoCase(u"MAX") == 0) {
    m_functiontype = SQLF_MAX;
  } else {
    m_functiontype = SQLF_CUSTOM;
  }
  TokenList tokens;
  if (!tokens.Read(m_sql, info, false)) return false;
  m_arguments.clear();
  for (int pos = 0; pos < tokens.Count();) {
    const int end = FindEnd(tokens, pos, {u","});
    if (end > pos) {
      const CString text = tokens.Cut(pos, end - 1);
      if (m_functiontype == SQLF_CUSTOM) {
        m_arguments.push_back(MakeText(info, text));
      } else {
        EntityPtr argument;
        if (!ParseExpression(query, info, text, false, argument)) return false;
        m_arguments.push_back(std::move(argument));
      }
    }
    pos = end + 1;
  }
  m_sql = m_strFunctionName + u"(" + m_sql + u")";
  m_parsed = true;
  return true;
}

// --- conditions --------------------------------------------------------------

bool LogicalExpr::Parse(Query& query) {
  DepthGuard depth;
  if (!depth.Allowed()) return false;
  DatabaseInfo* info = m_pDatabaseInfo;
  m_contained.clear();
  m_column.reset();
  m_strCase.Empty();
  m_uniontype = SQLL_UNKNOWN;
  m_useAlias = false;

  // Parentheses around the whole condition only bracket it: the inside is
  // parsed as the condition itself, so that (a = 1 OR b = 2) is an OR node
  // and ((a = 1)) the same tree as (a = 1).
  TokenList tokens;
  const int stripped = StripWrappingParentheses(m_sql, info, tokens);
  if (stripped < 0 || tokens.Count() == 0) return false;
  if (stripped > 0) m_inBrackets = true;
  const int n = tokens.Count();
  // A comma at the top level of a condition belongs to no condition; printed
  // in a FROM list it would end the item there.
  for (int i = 0; i < n; ++i) {
    if (tokens.Text(i) == u",") return false;
  }

  // OR binds more weakly than AND; the AND of a BETWEEN is no separator.
  std::vector<int> separators;
  for (int i = 0; i < n; ++i) {
    if (IsWord(tokens.Text(i), u"OR")) separators.push_back(i);
  }
  int32_t kind = SQLL_OR;
  if (separators.empty()) {
    kind = SQLL_AND;
    bool between = false;
    for (int i = 0; i < n; ++i) {
      if (IsWord(tokens.Text(i), u"BETWEEN")) {
        between = true;
      } else if (IsWord(tokens.Text(i), u"AND")) {
        if (between) {
          between = false;
        } else {
          separators.push_back(i);
        }
      }
    }
  }

  if (!separators.empty()) {
    m_uniontype = kind;
    separators.push_back(n);
    int first = 0;
    for (int separator : separators) {
      auto operand = std::make_unique<LogicalExpr>(info);
      operand->m_havingmode = m_havingmode;
      if (separator == first + 1 && IsGroup(tokens.Text(first))) {
        operand->m_sql = GroupInside(tokens.Text(first));
        operand->m_inBrackets = true;
      } else if (separator > first) {
        operand->m_sql = tokens.Cut(first, separator - 1);
      }
      LogicalExpr* added = operand.get();
      m_contained.push_back(std::move(operand));
      if (!added->Parse(query)) return false;
      first = separator + 1;
    }
    m_parsed = true;
    return true;
  }

  // A simple condition: an operand, then the operator and the rest.
  int op = 0;
  while (op < n && !IsAnyOf(tokens.Text(op), kConditionOperators)) ++op;
  CString operand;
  if (op == n) {
    m_strCase = u"= True";
    operand = m_sql;
  } else if (op > 0) {
    operand = tokens.Cut(0, op - 1);
    m_strCase = m_sql.Mid(tokens.Begin(op));
    m_strCase.TrimRight();
  } else if (IsWord(tokens.Text(0), u"NOT") && n > 1) {
    m_strCase = u"NOT";
    operand = tokens.Cut(1, n - 1);
  } else {
    return false;
  }
  EntityPtr column;
  if (!ParseExpression(query, info, operand, m_havingmode, column)) return false;
  m_useAlias = column->GetType() == SQLT_FIELDLISTITEM;
  m_column = std::move(column);
  m_parsed = true;
  return true;
}

// --- GROUP BY and ORDER BY ---------------------------------------------------

bool GroupByItem::Parse(Query& query) {
  TokenList tokens;
  if (!tokens.Read(m_sql, m_pDatabaseInfo, false)) return false;
  if (!ParseExpression(query, m_pDatabaseInfo, m_sql, false, m_column)) return false;
  m_parsed = true;
  return true;
}

bool OrderByItem::Parse(Query& query) {
  TokenList tokens;
  if (!tokens.Read(m_sql, m_pDatabaseInfo, true)) return false;
  m_bAsc = 1;
  int n = tokens.Count();
  if (n > 1 && IsAnyOf(tokens.Text(n - 1), {u"ASC", u"DESC"})) {
    m_bAsc = IsWord(tokens.Text(n - 1), u"ASC") ? 1 : 0;
    // The expression keeps its quotes: "Total Sum" DESC must print quoted.
    CString expression = m_sql.Left(tokens.Begin(n - 1));
    expression.Trim();
    m_sql = expression;
    --n;
  }
  m_nColumn = 0;
  if (n == 1) {
    long long number = 0;
    for (char16_t c : m_sql.view()) {
      if (c < u'0' || c > u'9') break;
      number = std::min<long long>(number * 10 + (c - u'0'), INT_MAX);
    }
    m_nColumn = static_cast<int32_t>(number);
    if (m_nColumn > 0) {
      m_column = MakeText(m_pDatabaseInfo, m_sql);
      return true;
    }
  }
  if (!ParseExpression(query, m_pDatabaseInfo, m_sql, false, m_column)) return false;
  m_parsed = true;
  return true;
}

}  // namespace SQL

bool IsSelectHeadWord(const CString& token, bool& takesArgument) {
  if (IsAnyOf(token, {u"PERCENT", u"DISTINCT", u"DISTINCTROW"})) {
    takesArgument = false;
    return true;
  }
  if (IsAnyOf(token, {u"TOP", u"BOTTOM"})) {
    takesArgument = true;
    return true;
  }
  return false;
}
