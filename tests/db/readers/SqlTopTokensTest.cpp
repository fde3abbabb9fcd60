// The top-level tokens the readers look at before they change a statement.
#include "db/readers/SqlTopTokens.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Texts(const char16_t* sql, const CString& left = u"\"", const CString& right = u"\"") {
  std::vector<SqlTopToken> tokens;
  if (!SplitTopLevelSql(sql, left, right, tokens)) return {"<failed>"};
  std::vector<std::string> texts;
  for (const SqlTopToken& token : tokens) texts.push_back(ToUtf8String(token.text));
  return texts;
}

}  // namespace

TEST(SqlTopTokensTest, GroupsLiteralsAndQuotedNamesAreOneToken) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts(u"SELECT a, \"b c\" FROM t WHERE x IN (1, (2)) AND s = 'it''s;' ;;"),
            (V{"SELECT", "a", ",", "\"b c\"", "FROM", "t", "WHERE", "x", "IN", "(1, (2))", "AND", "s", "=", "'it''s;'"}));
  EXPECT_EQ(Texts(u"select /* limit */ x -- limit\nfrom [my table]"), (V{"select", "x", "from", "[my table]"}));
  EXPECT_EQ(Texts(u"select `a)` from t", u"`", u"`"), (V{"select", "`a)`", "from", "t"}));
  EXPECT_EQ(Texts(u"f(')') + g(\"(\")"), (V{"f", "(')')", "+", "g", "(\"(\")"}));
  EXPECT_EQ(Texts(u""), V{});
}

TEST(SqlTopTokensTest, UnfinishedTextFails) {
  for (const char16_t* sql : {u"select (1", u"select 1)", u"select 'open", u"select \"open", u"select /* open"}) {
    EXPECT_EQ(Texts(sql), std::vector<std::string>{"<failed>"}) << ToUtf8String(sql);
  }
}

TEST(SqlTopTokensTest, OffsetsPointIntoTheStatement) {
  std::vector<SqlTopToken> tokens;
  CString sql = u"  SELECT  x ;";
  ASSERT_TRUE(SplitTopLevelSql(sql, u"\"", u"\"", tokens));
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].offset, 2);
  EXPECT_EQ(tokens[1].offset, 10);
}
