// The integer expression calculator: precedence, the inserted zero operand,
// every operator, wrapping arithmetic and the error codes.
#include <gtest/gtest.h>

#include <climits>
#include <span>

#include "templating/calculator/ExpressionCalculator.h"

namespace {

struct Case {
  const char16_t* expression;
  int code;
  int value;
};

int Calculate(const char16_t* text, std::int32_t& value) {
  const CString expression(text);
  return EvaluateExpression(expression.GetString(), expression.GetLength(), value);
}

// Each case's code, and its value on success; on an error the value is left
// as it was.
void ExpectCases(std::span<const Case> cases) {
  for (const Case& c : cases) {
    std::int32_t value = 12345;
    const int code = Calculate(c.expression, value);
    EXPECT_EQ(code, c.code) << ToUtf8String(CString(c.expression));
    if (c.code == kCalcOk) {
      EXPECT_EQ(value, c.value) << ToUtf8String(CString(c.expression));
    } else {
      EXPECT_EQ(value, 12345) << "the value is written only on success: " << ToUtf8String(CString(c.expression));
    }
  }
}

TEST(ExpressionCalculator, EvaluatesTheTableOfExpressions) {
  const Case cases[] = {
      {u"2+3*4", kCalcOk, 14},
      {u"(2+3)*4", kCalcOk, 20},
      {u"10-4-3", kCalcOk, 3},
      {u"2<<3", kCalcOk, 16},
      {u"-16>>2", kCalcOk, -4},
      {u"-5", kCalcOk, -5},
      {u"!0", kCalcOk, 1},
      {u"!7", kCalcOk, 0},
      {u"1 && !0", kCalcOk, 1},
      {u"2*-3", kCalcOk, -3},
      {u"2*(-3)", kCalcOk, -6},
      {u"3 = 3", kCalcOk, 1},
      {u"3 == 4", kCalcOk, 0},
      {u"3 != 4", kCalcOk, 1},
      {u"5 !& 1", kCalcOk, -2},
      {u"5 !| 2", kCalcOk, -8},
      {u"6 \\ 4", kCalcOk, 1},
      {u"7 / 2", kCalcOk, 3},
      {u"-7 % 3", kCalcOk, -1},
      {u"6 & 3", kCalcOk, 2},
      {u"6 | 3", kCalcOk, 7},
      {u"6 ^ 3", kCalcOk, 5},
      {u"0 || 0", kCalcOk, 0},
      {u"0 || 2", kCalcOk, 1},
      {u"2 >= 2 && 1 < 2 && 3 > 2 && 2 <= 2", kCalcOk, 1},
      {u"abc + 1", kCalcOk, 1},
      {u"1.9 * 2", kCalcOk, 2},
      {u"1 << 33", kCalcOk, 2},
      {u"(1+2", kCalcSyntax, 0},
      {u"1+2)", kCalcSyntax, 0},
      {u"1 + 2 #", kCalcBadCharacter, 0},
      {u"", kCalcNoSingleValue, 0},
      {u"1 2", kCalcNoSingleValue, 0},
  };
  ExpectCases(cases);
}

// Each row is "a looser b tighter c" over two neighbouring priority levels, with
// values that give another result when the two operators are grouped from the
// left: an operator that lost its level against the one below, or one that
// rose to the level above, changes a row. Every operator stands once as the
// tighter and once as the looser one of its neighbours.
TEST(ExpressionCalculator, EveryOperatorBindsBetweenTheLevelsAboveAndBelowIt) {
  const Case cases[] = {
      // || below !| and !&
      {u"0 || 0 !| 0", kCalcOk, 1},
      {u"0 || 0 !& 0", kCalcOk, 1},
      // !| and !& below &&
      {u"1 !| 1 && 1", kCalcOk, -2},
      {u"1 !& 1 && 1", kCalcOk, -2},
      // && below |, | below ^, ^ below &
      {u"1 && 1 | 2", kCalcOk, 1},
      {u"1 | 1 ^ 1", kCalcOk, 1},
      {u"1 ^ 3 & 2", kCalcOk, 3},
      // & below the equalities
      {u"1 & 2 == 2", kCalcOk, 1},
      {u"1 & 2 = 2", kCalcOk, 1},
      {u"1 & 2 != 2", kCalcOk, 0},
      // the equalities below the comparisons
      {u"1 == 2 > 1", kCalcOk, 1},
      {u"1 = 2 >= 1", kCalcOk, 1},
      {u"1 != 1 < 2", kCalcOk, 0},
      {u"1 == 2 <= 1", kCalcOk, 0},
      // the comparisons below the shifts
      {u"3 > 1 << 1", kCalcOk, 1},
      {u"1 >= 1 >> 1", kCalcOk, 1},
      {u"1 < 2 << 1", kCalcOk, 1},
      {u"1 <= 2 >> 1", kCalcOk, 1},
      // the shifts below + and -
      {u"1 << 3 - 1", kCalcOk, 4},
      {u"16 >> 1 + 1", kCalcOk, 4},
      // + and - below * / \ %
      {u"9 - 2 * 3", kCalcOk, 3},
      {u"1 + 2 / 2", kCalcOk, 2},
      {u"9 - 6 \\ 3", kCalcOk, 7},
      {u"1 + 7 % 4", kCalcOk, 4},
      // * / \ % below ! (whose left operand is the inserted zero)
      {u"2 * !0", kCalcOk, 2},
      {u"6 / !0", kCalcOk, 6},
      {u"6 \\ !0", kCalcOk, 6},
      {u"7 % !0", kCalcOk, 0},
      // A leading minus subtracts the whole product from the inserted zero;
      // parentheses outrank every level.
      {u"-2 * 3", kCalcOk, -6},
      {u"-(2 + 3) * 2", kCalcOk, -10},
      {u"!(2 - 2) + 1", kCalcOk, 2},
      {u"(1 | 1) ^ 1", kCalcOk, 0},
      {u"(1 << 3) - 1", kCalcOk, 7},
      {u"2 * (3 + 4) % 5", kCalcOk, 4},
  };
  ExpectCases(cases);
}

TEST(ExpressionCalculator, SignedOverflowWrapsInsteadOfBeingUndefined) {
  const Case cases[] = {
      {u"2147483647 + 1", kCalcOk, INT_MIN},
      {u"0 - 2147483647 - 2", kCalcOk, INT_MAX},
      {u"65536 * 65536", kCalcOk, 0},
      {u"2147483647 * 2", kCalcOk, -2},
      {u"1 << 31", kCalcOk, INT_MIN},
      {u"(0-2147483647-1) / (0-1)", kCalcOk, INT_MIN},
      {u"(0-2147483647-1) % (0-1)", kCalcOk, 0},
      // Operands longer than 64 bits hold at the 64-bit limit, then keep their
      // low 32 bits.
      {u"99999999999999999999999", kCalcOk, -1},
      {u"4294967297", kCalcOk, 1},
  };
  ExpectCases(cases);
}

TEST(ExpressionCalculator, DivisionByZeroIsAnErrorNotACrash) {
  for (const char16_t* text : {u"1/0", u"1 \\ 0", u"5 % 0", u"(2-2) + 3 / (1-1)"}) {
    std::int32_t value = 77;
    EXPECT_EQ(Calculate(text, value), kCalcDivideByZero) << ToUtf8String(CString(text));
    EXPECT_EQ(value, 77);
    int result = 0;
    const CString expression(text);
    EXPECT_FALSE(CalculateExpression(expression.GetString(), expression.GetLength(), result));
  }
}

TEST(ExpressionCalculator, OperatorsAreMatchedLongestFirst) {
  const CString text(u"<=>");
  EXPECT_EQ(FindOperator(text.GetString(), 3), 13) << "<= before <";
  EXPECT_EQ(FindOperator(u"!&x", 3), 22);
  EXPECT_EQ(FindOperator(u"!!", 2), 1) << "no '!!' operator: the first '!' alone";
  EXPECT_EQ(FindOperator(u"a", 1), -1);
  EXPECT_EQ(FindOperator(u"<<", 1), 12) << "never past the characters left";
  CString postfix;
  ASSERT_EQ(InfixToPostfix(u"-a+(b)", 6, postfix), kCalcOk);
  EXPECT_EQ(postfix, CString(u" 0 a - b +"));
}

}  // namespace
