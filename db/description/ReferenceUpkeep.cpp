// What the builder's reference upkeep asks of a connection: a table's plain
// statement, and a renamed database table followed inside a table's query.
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "db/sql/SqlTokenizer.h"
#include "db/sql/TableQuery.h"
#include "project/ProjectDocument.h"
#include "project/tables/TableInfo.h"

namespace {

// The words after which a name in a statement is a table, and those that end
// the list of tables.
bool IsWord(const CString& token, std::initializer_list<const char16_t*> words) {
  for (const char16_t* word : words) {
    if (token.CompareNoCase(word) == 0) return true;
  }
  return false;
}

bool IntroducesTable(const CString& token) { return IsWord(token, {u"FROM", u"JOIN", u"UPDATE", u"INTO"}); }

bool EndsTableList(const CString& token) {
  return IsWord(token, {u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"LIMIT", u"UNION", u"ON", u"USING", u"SET",
                        u"VALUES", u"SELECT", u"EXCEPT", u"INTERSECT", u"WINDOW", u"OFFSET", u"FETCH"});
}

// The dot-separated parts of a name; a dot inside quotes belongs to its part.
std::vector<CString> SplitName(const CString& name, const CString& left, const CString& right) {
  std::vector<CString> parts;
  CString part;
  bool quoted = false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char16_t c = name[i];
    if (!quoted && !left.IsEmpty() && c == left[0]) {
      quoted = true;
    } else if (quoted && !right.IsEmpty() && c == right[0]) {
      quoted = false;
    } else if (!quoted && c == u'.') {
      parts.push_back(part);
      part.Empty();
      continue;
    }
    part += c;
  }
  parts.push_back(part);
  return parts;
}

CString JoinName(const std::vector<CString>& parts, size_t count) {
  CString text;
  for (size_t i = 0; i < count && i < parts.size(); ++i) {
    if (i > 0) text += u'.';
    text += parts[i];
  }
  return text;
}

class QueryRenamer {
 public:
  QueryRenamer(DatabaseInfo& database, const CString& oldName, const CString& newName)
      : m_database(database), m_left(database.GetLeftQuote()), m_right(database.GetRightQuote()),
        m_oldName(oldName), m_newName(newName) {}

  // The text with every mention of the old table renamed; false when the
  // text cannot be read as SQL (unbalanced parentheses, open quotes).
  bool Rename(const CString& text, CString& result, bool& changed) {
    std::vector<CString> tokens;
    std::vector<int> offsets;
    if (!TokenizeSql(text, tokens, offsets, m_left, m_right)) return false;
    int end = -1;
    MergeDottedTokens(tokens, offsets, 0, end);
    result = text;
    bool inTableList = false;
    // From the last token back, so that the earlier offsets stay valid.
    std::vector<std::pair<int, CString>> edits;  // token index, its new text
    for (size_t i = 0; i < tokens.size(); ++i) {
      const CString& token = tokens[i];
      if (token.IsEmpty()) continue;
      if (IntroducesTable(token)) {
        inTableList = true;
        continue;
      }
      if (EndsTableList(token)) inTableList = false;
      CString renamed;
      if (token[0] == u'(') {
        CString inner;
        bool innerChanged = false;
        if (token.GetLength() >= 2 && Rename(token.Mid(1, token.GetLength() - 2), inner, innerChanged) &&
            innerChanged) {
          edits.emplace_back(static_cast<int>(i), u"(" + inner + u")");
        }
        continue;
      }
      if (token[0] == u'\'' || IsNumericToken(token)) continue;
      if (RenameName(token, inTableList, renamed)) edits.emplace_back(static_cast<int>(i), renamed);
    }
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
      const int at = offsets[static_cast<size_t>(edit->first)];
      result = result.Left(at) + edit->second + result.Mid(at + tokens[static_cast<size_t>(edit->first)].GetLength());
    }
    changed = changed || !edits.empty();
    return true;
  }

 private:
  // A table name in a list of tables, or a column qualified by the table's
  // name anywhere.
  bool RenameName(const CString& token, bool inTableList, CString& renamed) {
    const std::vector<CString> parts = SplitName(token, m_left, m_right);
    if (inTableList && !SqlNamesDiffer(token, m_oldName, m_left, m_right)) {
      renamed = NewNameLike(token);
      return true;
    }
    if (parts.size() < 2) return false;
    const CString qualifier = JoinName(parts, parts.size() - 1);
    if (SqlNamesDiffer(qualifier, m_oldName, m_left, m_right)) return false;
    renamed = NewNameLike(qualifier) + u"." + parts.back();
    return true;
  }

  // The new name as the old one was written: in the connection's quotes when
  // it was quoted, else quoted only where the database needs it.
  CString NewNameLike(const CString& written) {
    const bool quoted = !m_left.IsEmpty() && written.Find(m_left) >= 0;
    if (!quoted) return m_database.QuoteQualifiedIfNeeded(m_newName);
    std::vector<CString> parts = SplitName(m_newName, CString(), CString());
    CString text;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) text += u'.';
      text += m_left + parts[i] + m_right;
    }
    return text;
  }

  DatabaseInfo& m_database;
  CString m_left;
  CString m_right;
  CString m_oldName;
  CString m_newName;
};

}  // namespace

CString DatabaseInfo::GetTableSelectStatement(const CString& table) {
  DBTableInfo structure;
  if (table.IsEmpty() || !ReadTableStructure(table, structure) || structure.dbfields.empty()) return CString();
  CString text = u"SELECT";
  for (size_t i = 0; i < structure.dbfields.size(); ++i) {
    text += i == 0 ? u" " : u",\r\n";
    text += QuoteIfNeeded(structure.dbfields[i].name);
  }
  return text + u"\r\nFROM " + QuoteQualifiedIfNeeded(table);
}

bool DatabaseInfo::RenameTableInQuery(::TableInfo& table, const CString& oldName, const CString& newName,
                                      const CString& oldSelect, const CString& newSelect) {
  const CString sql = table.GetSQL();
  if (sql.IsEmpty() || oldName.IsEmpty() || newName.IsEmpty()) return false;
  CString renamed;
  // The table's own statement, untouched by the developer, is the new
  // table's statement: its columns may differ from the old table's.
  if (!oldSelect.IsEmpty() && !newSelect.IsEmpty() &&
      SqlTextsEquivalent(sql, oldSelect, GetLeftQuote(), GetRightQuote())) {
    renamed = newSelect;
  } else {
    bool changed = false;
    QueryRenamer renamer(*this, oldName, newName);
    if (!renamer.Rename(sql, renamed, changed) || !changed) return false;
  }
  if (renamed == sql) return false;
  table.SetSQL(renamed);
  // A query kept as a tree beside its text follows the text; one the parser
  // cannot read keeps the tree it had.
  static const PropertyName kQueryElement{"query", true};
  if (project::FindChildElement(table.GetNodeAddress(), kQueryElement)) {
    SQL::MainQuery query(this);
    if (query.Parse(renamed)) SQL::StoreTableQuery(table, query);
  }
  return true;
}
