// The code editor's tokens of a layout description: how a text splits, which
// keyword each word is where it stands, and the questions a token answers.
#include <gtest/gtest.h>

#include <memory>

#include "layouts/model/LayoutTokens.h"
#include "tests/support/Growth.h"

namespace layoutBuilder {
namespace {

struct Expected {
  const char16_t* text;
  int charClass;
};

void ExpectTokens(const CString& text, bool keepBlanks, std::initializer_list<Expected> expected) {
  SCOPED_TRACE(CStringA(text).GetString());
  const std::vector<LayoutToken> tokens = TokenizeDescription(text, keepBlanks);
  ASSERT_EQ(tokens.size(), expected.size());
  size_t i = 0;
  for (const Expected& e : expected) {
    EXPECT_EQ(text.Mid(tokens[i].start, tokens[i].length), CString(e.text)) << "token " << i;
    EXPECT_EQ(tokens[i].charClass, e.charClass) << "token " << i;
    EXPECT_EQ(tokens[i].kind, kTokenUnclassified) << "token " << i;
    ++i;
  }
}

TEST(LayoutTokensTest, TextsSplitByCharacterClass) {
  ExpectTokens(u"beginblock top\r\n", false,
               {{u"beginblock", kCharWord}, {u"top", kCharWord}, {u"\r", kCharLineEnd}, {u"\n", kCharLineEnd}});
  ExpectTokens(u"beginblock top\r\n", true,
               {{u"beginblock", kCharWord},
                {u" ", kCharBlank},
                {u"top", kCharWord},
                {u"\r", kCharLineEnd},
                {u"\n", kCharLineEnd}});
  ExpectTokens(u"width=100%", false, {{u"width=", kCharWord}, {u"100", kCharDigit}, {u"%", kCharPercent}});
  ExpectTokens(u"3d", false, {{u"3", kCharDigit}, {u"d", kCharWord}});
  ExpectTokens(u"\t \tx.y_z9 =\"''", true,
               {{u"\t \t", kCharBlank},
                {u"x.y_z9", kCharWord},
                {u" ", kCharBlank},
                {u"=", kCharOther},
                {u"\"", kCharQuote},
                {u"'", kCharQuote},
                {u"'", kCharQuote}});
  // An equals sign ends a word, the next word starts afresh.
  ExpectTokens(u"a==b", false, {{u"a=", kCharWord}, {u"=", kCharOther}, {u"b", kCharWord}});
  // Characters outside ASCII are single tokens of their own.
  ExpectTokens(u"caf\u00e9s", false, {{u"caf", kCharWord}, {u"\u00e9", kCharOther}, {u"s", kCharWord}});
  ExpectTokens(u"", false, {});
}

TEST(LayoutTokensTest, CharacterClassesAndContinuation) {
  struct Case {
    char16_t ch;
    int charClass;
  };
  for (const Case& c : {Case{u'a', 1}, Case{u'Z', 1}, Case{u'_', 1}, Case{u'.', 1}, Case{u'0', 2}, Case{u'9', 2},
                        Case{u'\r', 3}, Case{u'\n', 3}, Case{u' ', 4}, Case{u'\t', 4}, Case{u'%', 5}, Case{u'"', 6},
                        Case{u'\'', 6}, Case{u'=', 0}, Case{u'-', 0}, Case{u'\v', 0}, Case{u'\u00e9', 0}}) {
    EXPECT_EQ(GetCharClass(c.ch), c.charClass) << static_cast<int>(c.ch);
  }
  bool takeAndEnd = false;
  EXPECT_TRUE(ContinuesToken(kCharWord, u'7', takeAndEnd));
  EXPECT_FALSE(takeAndEnd);
  EXPECT_TRUE(ContinuesToken(kCharWord, u'=', takeAndEnd));
  EXPECT_TRUE(takeAndEnd);
  EXPECT_FALSE(ContinuesToken(kCharDigit, u'a', takeAndEnd));
  EXPECT_FALSE(ContinuesToken(kCharPercent, u'%', takeAndEnd));
  EXPECT_FALSE(ContinuesToken(kCharLineEnd, u'\n', takeAndEnd));
}

// The kinds of every token of a text, blanks left out.
std::vector<int> Kinds(const CString& text) {
  std::vector<LayoutToken> tokens = TokenizeDescription(text, false);
  std::vector<int> kinds;
  for (int i = 0; i < static_cast<int>(tokens.size()); ++i) kinds.push_back(ClassifyToken(text, tokens, i));
  return kinds;
}

TEST(LayoutTokensTest, KeywordsByTheirPlaceOnTheLine) {
  struct Case {
    const char16_t* text;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {u"beginblock top\r\n", {3, 17, 2, 2}},
      {u"beginblock left width=200 screenbound\n", {3, 18, 10, 2, 35, 2}},
      {u"\tbegincontainer horizontal style=2 main\n", {5, 22, 11, 2, 0, 2}},
      {u"brick color2 center bottomsep table=orders x\n", {7, 32, 28, 30, 34, 0, 0, 2}},
      {u"header right grid\n", {8, 20, 24, 2}},
      // A line keyword is one only at the start of a line, a setting only
      // after it.
      {u"top brick\nleft\n", {0, 0, 2, 0, 2}},
      {u"endcontainer\nendblock\n@template=x\n", {6, 2, 4, 2, 2, 0, 0, 2}},
      {u"container navbar_form navbar bsgrid row column div menu vertical bare\n",
       {0, 37, 36, 40, 38, 39, 25, 26, 23, 0, 2}},
      // Case matters, and a word still being typed at the end is no keyword.
      {u"BeginBlock top\nbeginblock", {0, 17, 2, 0}},
      {u"brick x", {7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(CString(c.text)).GetString());
    EXPECT_EQ(Kinds(c.text), c.kinds);
  }
}

TEST(LayoutTokensTest, ClassifyingATokenClassifiesItsLineFirstAndKeepsKinds) {
  const CString text = u"beginblock\nbrick center color3 x\n";
  std::vector<LayoutToken> tokens = TokenizeDescription(text, false);
  ASSERT_EQ(tokens.size(), 7u);
  EXPECT_EQ(ClassifyToken(text, tokens, 4), 33);
  EXPECT_EQ(tokens[2].kind, 7);
  EXPECT_EQ(tokens[3].kind, 28);
  EXPECT_EQ(tokens[0].kind, kTokenUnclassified);  // another line
  // A kind once given is kept, whatever the text says now.
  tokens[3].kind = 31;
  EXPECT_EQ(ClassifyToken(text, tokens, 3), 31);
  EXPECT_EQ(ClassifyToken(text, tokens, -1), kTokenUnclassified);
  EXPECT_EQ(ClassifyToken(text, tokens, 7), kTokenUnclassified);
  // Tokens of a longer text are not read past the end of a shorter one.
  EXPECT_EQ(ClassifyToken(u"brick", tokens, 6), kTokenUnclassified);
}

TEST(LayoutTokensTest, PredicatesByKindAndClass) {
  struct Case {
    int charClass;
    int kind;
    bool number, percent, block, container, brick, line, setting;
  };
  const Case cases[] = {
      {kCharWord, 3, false, false, true, false, false, true, false},    // beginblock
      {kCharWord, 4, false, false, true, false, false, true, false},    // endblock
      {kCharWord, 5, false, false, false, true, false, true, false},    // begincontainer
      {kCharWord, 6, false, false, false, true, false, true, false},    // endcontainer
      {kCharWord, 7, false, false, false, false, true, true, false},    // brick
      {kCharWord, 8, false, false, false, false, true, true, false},    // header
      {kCharWord, 10, false, false, false, false, false, false, true},  // width=
      {kCharWord, 17, false, false, false, false, false, false, true},  // top
      {kCharWord, 41, false, false, false, false, false, false, true},  // container
      {kCharWord, 0, false, false, false, false, false, false, false},  // bare, or no keyword
      {kCharWord, 1, false, false, false, false, false, false, false},
      {kCharPercent, 2, false, true, false, false, false, false, false},
      {kCharDigit, 2, true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    LayoutToken token;
    token.charClass = c.charClass;
    token.kind = c.kind;
    EXPECT_EQ(token.IsNumber(), c.number);
    EXPECT_EQ(token.IsPercent(), c.percent);
    EXPECT_EQ(token.IsBlockKeyword(), c.block);
    EXPECT_EQ(token.IsContainerKeyword(), c.container);
    EXPECT_EQ(token.IsBrickKeyword(), c.brick);
    EXPECT_EQ(token.IsLineKeyword(), c.line);
    EXPECT_EQ(token.IsSettingKeyword(), c.setting);
  }
}

TEST(LayoutTokensTest, EveryKeywordOfTheTableClassifiesToItsKind) {
  ASSERT_EQ(GetKeywordCount(), 40);
  const LayoutKeyword* table = GetKeywordTable();
  for (int i = 0; i < GetKeywordCount(); ++i) {
    const LayoutKeyword& row = table[i];
    SCOPED_TRACE(CStringA(CString(row.keyword)).GetString());
    // A line keyword first on its line, a setting after a word; a trailing
    // blank so that the keyword does not end the text.
    const CString text = row.lineKeyword ? CString(row.keyword) + u" " : u"x " + CString(row.keyword) + u" ";
    std::vector<LayoutToken> tokens = TokenizeDescription(text, false);
    const int index = row.lineKeyword ? 0 : 1;
    ASSERT_GT(tokens.size(), static_cast<size_t>(index));
    // "@template=" is not one token: the at sign stands alone.
    if (row.keyword[0] == u'@') {
      EXPECT_EQ(ClassifyToken(text, tokens, index), kTokenNotWord);
      continue;
    }
    ASSERT_EQ(tokens[static_cast<size_t>(index)].length, CString(row.keyword).GetLength());
    // The first row of a text wins: "left" and "right" are block words.
    int expected = row.kind;
    for (int j = 0; j < i; ++j) {
      if (table[j].lineKeyword == row.lineKeyword && CString(table[j].keyword) == row.keyword) {
        expected = table[j].kind;
        break;
      }
    }
    EXPECT_EQ(ClassifyToken(text, tokens, index), expected);
    EXPECT_TRUE(IsKeywordText(row.keyword));
  }
  EXPECT_FALSE(IsKeywordText(u"Brick"));
  EXPECT_FALSE(IsKeywordText(u"orders"));
}

// A description many times larger tokenizes and classifies in proportional
// time, whatever the length of its lines and words.
TEST(LayoutTokensTest, TokenizingAndClassifyingGrowLinearly) {
  const testing_support::GrowingStep step = [](int n) {
    auto text = std::make_shared<CString>();
    for (int i = 0; i < n; ++i) *text += u"brick color2 table=\"t\" a_long_word_that_is_no_keyword x=1 ";
    *text += u"\n";
    *text += CString(u'w', n * 40);
    *text += u"\n";
    return [text] {
      for (bool keepBlanks : {true, false}) {
        std::vector<LayoutToken> tokens = TokenizeDescription(*text, keepBlanks);
        for (int i = 0; i < static_cast<int>(tokens.size()); ++i) ClassifyToken(*text, tokens, i);
      }
    };
  };
  EXPECT_TRUE(testing_support::GrowsLinearly(step, 500));
}

}  // namespace
}  // namespace layoutBuilder
