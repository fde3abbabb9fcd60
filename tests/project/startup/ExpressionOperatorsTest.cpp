// The scan of expression operators: the longest operator at a place, and the
// priorities the expression reader builds its tree with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "project/startup/ExpressionOperators.h"

namespace {

TEST(ExpressionOperatorsTest, TheLongestOperatorAtAPlaceIsTaken) {
  struct Case {
    const char16_t* text;
    int at;
    const char* op;  // null when there is none
    int priority;
  } cases[] = {
      {u"<=>", 0, "<=", 16},   {u"<=>", 2, ">", 16},    {u"a!|b", 1, "!|", 10}, {u"!x", 0, "!", 20},
      {u"a&&b", 1, "&&", 11},  {u"a & b", 2, "&", 14},  {u"x||y", 1, "||", 9},  {u"==", 0, "==", 15},
      {u"=!", 0, "=", 15},     {u"!=", 0, "!=", 15},    {u"<<1", 0, "<<", 17},  {u">>=", 0, ">>", 17},
      {u"a\\b", 1, "\\", 19},  {u"+-", 0, "+", 18},     {u"!&", 0, "!&", 10},   {u"^", 0, "^", 13},
      {u"abc", 0, nullptr, 0}, {u"<", 1, nullptr, 0},   {u"", 0, nullptr, 0},   {u"<", -1, nullptr, 0},
      {u"a-", 5, nullptr, 0},
  };
  for (const Case& c : cases) {
    const ExpressionOperator* op = ScanExpressionOperator(c.text, c.at);
    std::string where = ToUtf8String(CString(c.text)) + " at " + std::to_string(c.at);
    if (!c.op) {
      EXPECT_EQ(op, nullptr) << where;
      continue;
    }
    ASSERT_NE(op, nullptr) << where;
    EXPECT_EQ(ToUtf8String(CString(op->text)), c.op) << where;
    EXPECT_EQ(op->priority, c.priority) << where;
  }
}

TEST(ExpressionOperatorsTest, EveryOperatorIsMadeOfOperatorCharactersAndListedOnce) {
  std::set<std::u16string> texts;
  for (const ExpressionOperator& op : GetExpressionOperators()) {
    std::u16string text(op.text);
    EXPECT_EQ(static_cast<int>(text.size()), op.length);
    for (char16_t c : text) EXPECT_TRUE(IsExpressionOperatorCharacter(c));
    EXPECT_TRUE(texts.insert(text).second);
    // Each operator scans as itself.
    EXPECT_EQ(ScanExpressionOperator(op.text, 0), &op);
  }
  EXPECT_EQ(texts.size(), 23u);
  EXPECT_EQ(std::u16string(kExpressionOperatorCharacters).size(), 13u);
}

}  // namespace
