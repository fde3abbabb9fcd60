// The query corpus: every statement of tests/db/sql/corpus is parsed over the
// shop database and compared part by part with the golden text beside it
// (QUARNELLE_UPDATE_GOLDEN=1 rewrites the goldens); it must print to SQL
// that reads back to the same text, and come back equal from the project
// file. The statements under corpus/refused must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "db/sql/SqlQuery.h"
#include "tests/db/sql/ShopDatabase.h"

namespace {

namespace fs = std::filesystem;
using sql_testing::U8;

std::vector<fs::path> Statements(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

CString ReadStatement(const fs::path& file) {
  std::string text = testing_support::ReadBytes(file);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return FromUtf8String(text);
}

std::string OneLine(const CString& text) {
  std::string line = U8(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

std::string Describe(const SQL::Entity* item);

std::string DescribeCondition(const SQL::LogicalExpr& condition, const std::string& indent) {
  std::string flags;
  if (condition.m_inBrackets) flags += " (bracketed)";
  if (condition.m_havingmode) flags += " (having)";
  if (condition.m_useAlias) flags += " (by alias)";
  if (!condition.m_parsed) flags += " (unparsed: " + OneLine(condition.m_sql) + ")";
  if (!condition.m_contained.empty()) {
    std::string text = indent + (condition.m_uniontype == SQL::SQLL_AND ? "AND" : "OR") + flags + "\n";
    for (const auto& operand : condition.m_contained) text += DescribeCondition(*operand, indent + "  ");
    return text;
  }
  if (!condition.m_column) return indent + "empty" + flags + "\n";
  return indent + Describe(condition.m_column.get()) + " | " + U8(condition.m_strCase) + flags + "\n";
}

std::string Describe(const SQL::Entity* item) {
  if (!item) return "null";
  switch (item->GetType()) {
    case SQL::SQLT_SQLFIELD: {
      const auto* field = static_cast<const SQL::SQLField*>(item);
      return "column " + U8(field->m_strTable) + "." + U8(field->m_strName);
    }
    case SQL::SQLT_FUNCTIONCALL: {
      const auto* call = static_cast<const SQL::FunctionCall*>(item);
      static const char* const kinds[] = {"AVG", "SUM", "MIN", "MAX", "COUNT", "custom"};
      std::string text = "call " + U8(call->m_strFunctionName) + " (" +
                         (call->m_functiontype >= 0 && call->m_functiontype <= 5 ? kinds[call->m_functiontype] : "?") +
                         ") [";
      for (size_t i = 0; i < call->m_arguments.size(); ++i) {
        text += (i ? "; " : "") + Describe(call->m_arguments[i].get());
      }
      return text + "]";
    }
    case SQL::SQLT_QUERY: {
      const auto* query = static_cast<const SQL::Query*>(item);
      return "subquery {" + OneLine(query->m_strFieldList) + " | " + OneLine(query->m_strFrom) +
             (query->m_strWhere.IsEmpty() ? "" : " | WHERE " + OneLine(query->m_strWhere)) + "}";
    }
    case SQL::SQLT_FIELDLISTITEM:
      return "alias " + U8(static_cast<const SQL::FieldListItem*>(item)->m_alias);
    case SQL::SQLT_NONPARSEDENTITY:
      return "text \"" + OneLine(item->m_sql) + "\"";
    case SQL::SQLT_TABLE:
      return "table " + U8(static_cast<const SQL::Table*>(item)->m_strName);
    default:
      return "type " + std::to_string(item->GetType());
  }
}

std::string Golden(const SQL::MainQuery& query) {
  static const char* const links[] = {"MAIN", "INNER JOIN", "NATURAL JOIN", "LEFT JOIN",
                                      "RIGHT JOIN", "FULL OUTER JOIN", "CROSS JOIN", "?"};
  std::string text = "== parts\n";
  text += "head: " + U8(query.m_strHead) + "\n";
  text += "field list: " + U8(query.m_strFieldList) + "\n";
  text += "from: " + U8(query.m_strFrom) + "\n";
  text += "where: " + U8(query.m_strWhere) + "\n";
  text += "order by: " + U8(query.m_strOrderBy) + "\n";
  text += "tail: " + U8(query.m_strTail) + "\n";
  text += "== select list\n";
  for (const auto& item : query.m_fieldlist) {
    text += Describe(item->m_expr.get()) + (item->m_alias.IsEmpty() ? "" : " AS " + U8(item->m_alias)) + "\n";
  }
  text += "== from\n";
  for (const auto& item : query.m_fromlist) {
    text += std::string(links[std::clamp(item->m_link, 0, 7)]) + " " + Describe(item->m_table.get());
    if (!item->m_alias.IsEmpty()) text += " AS " + U8(item->m_alias);
    for (size_t i = 0; i < item->m_joinFields.m_field1.size(); ++i) {
      text += " pair " + Describe(item->m_joinFields.m_field1[i].get()) + " = " +
              Describe(item->m_joinFields.m_field2[i].get());
    }
    text += "\n";
    if (!item->m_joinon.IsEmpty()) text += DescribeCondition(item->m_joinon, "  on ");
  }
  if (!query.m_where.IsEmpty()) text += "== where\n" + DescribeCondition(query.m_where, "");
  if (!query.m_groupby.empty()) {
    text += "== group by\n";
    for (const auto& item : query.m_groupby) text += Describe(item->m_column.get()) + "\n";
  }
  if (!query.m_having.IsEmpty()) text += "== having\n" + DescribeCondition(query.m_having, "");
  if (!query.m_orderby.empty()) {
    text += "== order by\n";
    for (const auto& item : query.m_orderby) {
      text += Describe(item->m_column.get()) + (item->m_bAsc ? " ASC" : " DESC") +
              (item->m_nColumn ? " (position " + std::to_string(item->m_nColumn) + ")" : "") + "\n";
    }
  }
  std::string printed = U8(query.GetSQL());
  std::string lines;
  for (size_t i = 0; i < printed.size(); ++i) {
    if (printed[i] == '\r' && i + 1 < printed.size() && printed[i + 1] == '\n') continue;
    lines += printed[i];
  }
  text += "== printed\n" + lines;
  text += "== column index\n";
  for (int entry = 0; entry < query.GetColumnCount(); ++entry) {
    const SQL::ColsIndexItem& at = query.m_colsIndex[static_cast<size_t>(entry)];
    text += std::to_string(entry) + ": " + U8(query.GetColumnName(entry));
    if (!query.GetColumnTable(entry).IsEmpty()) text += " table=" + U8(query.GetColumnTable(entry));
    if (!query.GetColumnAlias(entry).IsEmpty()) text += " alias=" + U8(query.GetColumnAlias(entry));
    text += " [field " + std::to_string(at.m_nFieldIndex) + ", where " + std::to_string(at.m_nWhereIndex) +
            ", group " + std::to_string(at.m_nGroupIndex) + ", having " + std::to_string(at.m_nHavingIndex) +
            ", order " + std::to_string(at.m_nOrderIndex) + "]";
    std::vector<CString> filters;
    query.GetColumnFilters(entry, filters);
    for (const CString& filter : filters) text += " filter(" + U8(filter) + ")";
    if (query.IsColumnSorted(entry)) {
      text += std::string(query.IsColumnAscending(entry) ? " ascending" : " descending") + " by " +
              U8(query.GetColumnOrderByText(entry));
    }
    if (!query.GetColumnAggregate(entry).IsEmpty()) text += " " + U8(query.GetColumnAggregate(entry));
    if (!query.GetColumnHaving(entry).IsEmpty()) text += " having(" + U8(query.GetColumnHaving(entry)) + ")";
    text += "\n";
  }
  text += std::string("where simple: ") + (query.IsWhereSimple() ? "yes" : "no") +
          ", having simple: " + (query.IsHavingSimple() ? "yes" : "no") +
          ", designable: " + (query.IsDesignable() ? "yes" : "no") + "\n";
  return text;
}

class SqlCorpusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_shop = new sql_testing::ShopDatabase(); }
  static void TearDownTestSuite() {
    delete s_shop;
    s_shop = nullptr;
  }
  static DatabaseInfo* info() { return s_shop->info(); }
  static fs::path Folder() { return testing_support::TestDir() / "db/sql/corpus"; }
  static sql_testing::ShopDatabase* s_shop;
};

sql_testing::ShopDatabase* SqlCorpusTest::s_shop = nullptr;

TEST_F(SqlCorpusTest, TheCorpusCoversEnoughStatements) {
  EXPECT_GE(Statements(Folder()).size() + Statements(Folder() / "refused").size(), 40u);
}

TEST_F(SqlCorpusTest, EveryStatementMatchesItsGolden) {
  for (const fs::path& file : Statements(Folder())) {
    SCOPED_TRACE(file.filename().string());
    SQL::MainQuery query(info());
    ASSERT_TRUE(query.Parse(ReadStatement(file)));
    const std::string golden = "db/sql/corpus/" + file.stem().string() + ".expected";
    EXPECT_TRUE(testing_support::MatchesGolden(Golden(query), golden));
    // The layout of the printed text: CR LF between clauses and items.
    const std::string printed = U8(query.GetSQL());
    for (size_t i = 0; i < printed.size(); ++i) {
      if (printed[i] == '\n') {
        EXPECT_TRUE(i > 0 && printed[i - 1] == '\r') << "a bare line feed at " << i;
      }
    }
  }
}

// Also as printed for Oracle (every lower-case name quoted, FROM aliases
// without AS) and MS Access (three or more joined tables nested in
// parentheses).
TEST_F(SqlCorpusTest, EveryStatementPrintsToTextThatReadsBackTheSame) {
  for (int kind : {-2, 1, 3}) {
    s_shop->SetKind(kind);
    for (const fs::path& file : Statements(Folder())) {
      SCOPED_TRACE(file.filename().string() + " kind " + std::to_string(kind));
      SQL::MainQuery first(info());
      ASSERT_TRUE(first.Parse(ReadStatement(file)));
      const CString printed = first.GetSQL();
      SQL::MainQuery second(info());
      ASSERT_TRUE(second.Parse(printed)) << U8(printed);
      EXPECT_EQ(U8(second.GetSQL()), U8(printed));
      SQL::MainQuery third(info());
      ASSERT_TRUE(third.Parse(second.GetSQL()));
      EXPECT_TRUE(third.Equals(&second)) << "a printed query parses to the same tree at every later round";
      EXPECT_EQ(first.m_fromlist.size(), second.m_fromlist.size());
    }
  }
  s_shop->SetKind(-2);
}

TEST_F(SqlCorpusTest, EveryStatementComesBackEqualFromTheProjectFile) {
  for (const fs::path& file : Statements(Folder())) {
    SCOPED_TRACE(file.filename().string());
    SQL::MainQuery query(info());
    ASSERT_TRUE(query.Parse(ReadStatement(file)));
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("query");
    query.WriteXml(element);
    SQL::MainQuery read(info());
    read.ReadXml(element);
    // The join pairs are not stored; they come back from the ON conditions.
    for (auto& item : read.m_fromlist) item->ResolveJoin(read);
    EXPECT_TRUE(read.Equals(&query));
    EXPECT_EQ(U8(read.GetSQL()), U8(query.GetSQL()));
    read.BuildColumnIndex();
    EXPECT_EQ(Golden(read), Golden(query));
  }
}

TEST_F(SqlCorpusTest, RefusedStatementsAreRefused) {
  const auto files = Statements(Folder() / "refused");
  EXPECT_GE(files.size(), 10u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const CString text = ReadStatement(file);
    SQL::MainQuery query(info());
    EXPECT_FALSE(query.Parse(text));
    EXPECT_EQ(U8(query.m_sql), U8(text)) << "the text is kept as free SQL";
  }
}

}  // namespace
