// The SQL tokenizer, the joining of dotted names and the name and text
// comparisons that the parser, the query comparisons and the readers share.
#include "db/sql/SqlTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Growth.h"

namespace {

using Strings = std::vector<std::string>;

const Strings kRejected{"<rejected>"};

Strings Tokens(const char16_t* sql, const CString& left = u"[", const CString& right = u"]") {
  std::vector<CString> tokens;
  std::vector<int> offsets;
  if (!TokenizeSql(sql, tokens, offsets, left, right)) return kRejected;
  EXPECT_EQ(tokens.size(), offsets.size());
  Strings texts;
  for (const CString& token : tokens) texts.push_back(ToUtf8String(token));
  return texts;
}

struct TokenCase {
  const char16_t* sql;
  Strings expected;
};

TEST(SqlTokenizerTest, SplitsTopLevelTokens) {
  const TokenCase cases[] = {
      {u"SELECT a FROM t;;", {"SELECT", "a", "FROM", "t"}},
      {u"a <= b", {"a", "<=", "b"}},
      {u"a<>b", {"a", "<>", "b"}},
      {u"a||b != c>=d", {"a", "||", "b", "!=", "c", ">=", "d"}},
      {u"COUNT(*)", {"COUNT", "(*)"}},
      {u"[dbo].[t].[c]", {"[dbo].[t].[c]"}},
      {u"t.[c] + 1", {"t.[c]", "+", "1"}},
      {u"x.\"my col\"", {"x.\"my col\""}},
      {u"10px", {"10", "px"}},
      {u"1.5e3", {"1.5e3"}},
      {u"schema.table.col", {"schema.table.col"}},
      {u"/* a * b */ SELECT 1", {"SELECT", "1"}},
      {u"SELECT a -- the key\n, b // other\nFROM t", {"SELECT", "a", ",", "b", "FROM", "t"}},
      {u"SELECT a, \"b c\" FROM t WHERE x IN (1, (2)) AND s = 'it''s;' ;;",
       {"SELECT", "a", ",", "\"b c\"", "FROM", "t", "WHERE", "x", "IN", "(1, (2))", "AND", "s", "=", "'it''s;'"}},
      // Inside a group a comment is kept, and the quote in it counts for nothing.
      {u"f(a /* ' ) */, b)", {"f", "(a /* ' ) */, b)"}},
      // Comment markers inside literals and quoted names are text.
      {u"'--x' [/*y]", {"'--x'", "[/*y]"}},
      {u"f(')') + g(\"(\")", {"f", "(')')", "+", "g", "(\"(\")"}},
      {u"N'abc'", {"N", "'abc'"}},
      // A double quote that ends the text opens nothing.
      {u"a\"", {"a\""}},
      {u"", {}},
      {u" ;", {}},
      {u"SELECT a FROM t; SELECT b", {"SELECT", "a", "FROM", "t", ";", "SELECT", "b"}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(Tokens(c.sql), c.expected) << ToUtf8String(c.sql);
}

TEST(SqlTokenizerTest, QuotesAreTheConnections) {
  EXPECT_EQ(Tokens(u"select `a)` from t", u"`", u"`"), (Strings{"select", "`a)`", "from", "t"}));
  // Without brackets as quotes a bracket is a word character.
  EXPECT_EQ(Tokens(u"select [my table]", u"\"", u"\""), (Strings{"select", "[my", "table]"}));
  // An empty quote text recognises nothing; the double quote still quotes.
  EXPECT_EQ(Tokens(u"a \"b c\" [d e]", u"", u""), (Strings{"a", "\"b c\"", "[d", "e]"}));
  // Quote texts of more than one character.
  EXPECT_EQ(Tokens(u"x <<a b>> y", u"<<", u">>"), (Strings{"x", "<<a b>>", "y"}));
}

TEST(SqlTokenizerTest, RefusesUnfinishedText) {
  for (const char16_t* sql : {u"select (1", u"select 1)", u"select 'open", u"select \"open", u"select [open",
                              u"select /* open", u"select 1 -- no line feed", u"(a))(", u"select ')' )"}) {
    EXPECT_EQ(Tokens(sql), kRejected) << ToUtf8String(sql);
  }
  EXPECT_EQ(Tokens(u"select 1 -- with line feed\n"), (Strings{"select", "1"}));
}

TEST(SqlTokenizerTest, OffsetsPointIntoTheText) {
  std::vector<CString> tokens;
  std::vector<int> offsets;
  CString sql = u"  SELECT  x , [a].b /*c*/(d) ;";
  ASSERT_TRUE(TokenizeSql(sql, tokens, offsets, u"[", u"]"));
  ASSERT_EQ(tokens.size(), 5u);
  for (size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(sql.Mid(offsets[i], tokens[i].GetLength()), tokens[i]) << i;
  }
  EXPECT_EQ((std::vector<int>{2, 10, 12, 14, 25}), offsets);
}

TEST(SqlTokenizerTest, MergesDottedNames) {
  struct MergeCase {
    Strings in;
    Strings out;
  };
  const MergeCase cases[] = {
      {{"t.", "*"}, {"t.*"}},
      {{"a", ".b", "c"}, {"a.b", "c"}},
      {{"a", ".", "b", "+", "x.", "y.", "z"}, {"a.b", "+", "x.y.z"}},
      {{"a", ".5"}, {"a", ".5"}},
      {{"x.", "5"}, {"x.", "5"}},
      {{".a", "b"}, {".a", "b"}},
  };
  for (const MergeCase& c : cases) {
    std::vector<CString> tokens;
    for (const std::string& t : c.in) tokens.emplace_back(FromUtf8String(t));
    MergeDottedTokens(tokens);
    Strings out;
    for (const CString& t : tokens) out.push_back(ToUtf8String(t));
    EXPECT_EQ(out, c.out);
  }

  // A range: tokens outside it stay, the end moves down by one per join.
  std::vector<CString> tokens{u"a.", u"b", u"c.", u"d", u"e.", u"f"};
  std::vector<int> offsets{0, 2, 4, 6, 8, 10};
  int end = 4;
  MergeDottedTokens(tokens, offsets, 1, end);
  EXPECT_EQ(end, 3);
  EXPECT_EQ((std::vector<CString>{u"a.", u"b", u"c.d", u"e.", u"f"}), tokens);
  EXPECT_EQ((std::vector<int>{0, 2, 4, 8, 10}), offsets);
}

TEST(SqlTokenizerTest, TellsNumbers) {
  for (const char16_t* text : {u"5", u"0", u"-3", u" +2.5", u"5abc", u"1e5", u".5", u"0.0"}) {
    EXPECT_TRUE(IsNumericToken(text)) << ToUtf8String(text);
  }
  for (const char16_t* text : {u"", u".x", u"abc", u"+", u"-", u".", u"e5", u"x1"}) {
    EXPECT_FALSE(IsNumericToken(text)) << ToUtf8String(text);
  }
}

TEST(SqlTokenizerTest, ComparesNames) {
  struct NameCase {
    const char16_t* a;
    const char16_t* b;
    bool differ;
  };
  const NameCase cases[] = {
      {u"dbo.Orders", u"orders", false},  {u"a.x", u"b.x", true},       {u"[dbo].[Orders]", u"DBO.orders", false},
      {u"x", u"X", false},                {u"x", u"y", true},           {u"", u"", true},
      {u"[]", u"x", true},                {u"s.t.c", u"t.c", false},    {u"s.t.c", u"u.t.c", true},
      {u"t.", u"t", true},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(SqlNamesDiffer(c.a, c.b, u"[", u"]"), c.differ) << ToUtf8String(c.a) << " / " << ToUtf8String(c.b);
  }
}

TEST(SqlTokenizerTest, ComparesTexts) {
  struct TextCase {
    const char16_t* a;
    const char16_t* b;
    bool equivalent;
  };
  const TextCase cases[] = {
      {u"SELECT a FROM t", u"SELECT  a\r\n FROM t;;", true},
      {u"SELECT a /* note */ FROM t", u"SELECT a FROM t -- end\n", true},
      {u"SELECT a FROM t", u"select a FROM t", false},
      {u"SELECT f(a, b) FROM t", u"SELECT f(a,b) FROM t", false},
      {u"SELECT 'x' FROM t", u"SELECT 'x' FROM t", true},
      {u"SELECT (a", u"SELECT (a", true},
      {u"SELECT (a", u"SELECT  (a", false},
      {u"SELECT a", u"SELECT a b", false},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(SqlTextsEquivalent(c.a, c.b, u"[", u"]"), c.equivalent)
        << ToUtf8String(c.a) << " / " << ToUtf8String(c.b);
  }
}

TEST(SqlTokenizerTest, StaysLinear) {
  // Long words, deep groups, many comments and strings: every rule runs.
  auto step = [](int n) -> std::function<void()> {
    CString sql = u"SELECT ";
    for (int i = 0; i < n; ++i) sql += u"t.[c] + 'x''y' /* c */, f((a)), 1.5e3 -- l\n";
    return [sql] {
      std::vector<CString> tokens;
      std::vector<int> offsets;
      EXPECT_TRUE(TokenizeSql(sql, tokens, offsets, u"[", u"]"));
      MergeDottedTokens(tokens);
    };
  };
  // Alone it takes about 4 times as long for 4 times the text; beside other
  // busy tests the larger token arrays lose the caches first, so the bound is
  // looser than the default, still below the 16 times of a quadratic pass.
  EXPECT_TRUE(testing_support::GrowsLinearly(step, 500, 12.0));
  // A long dotted chain joined by the merge.
  auto merge = [](int n) -> std::function<void()> {
    std::vector<CString> tokens;
    for (int i = 0; i < n; ++i) tokens.emplace_back(u"a.");
    tokens.emplace_back(u"z");
    // Every run merges a fresh copy: a merged list has nothing left to join.
    return [tokens] {
      std::vector<CString> copy = tokens;
      MergeDottedTokens(copy);
      EXPECT_EQ(copy.size(), 1u);
    };
  };
  EXPECT_TRUE(testing_support::GrowsLinearly(merge, 2000));
}

}  // namespace
