// The integer expression calculator behind template conditions: infix text
// to postfix by operator precedence, then evaluated on 32-bit integers.
#pragma once

#include <cstdint>

#include "platform/CString.h"

// Result codes of the calculator.
enum : int {
  kCalcOk = 0,
  // Unbalanced parentheses, or an operator without its two operands.
  kCalcSyntax = 1,
  // Division or remainder by zero.
  kCalcDivideByZero = 2,
  // A character that begins neither an operand nor an operator.
  kCalcBadCharacter = 3,
  // No value, or more than one value, is left.
  kCalcNoSingleValue = 4,
};

// One of "<>=*/%+-^&|\!".
bool IsOperatorChar(char16_t ch);
// The table number (1 to 23) of the longest operator at text, looking at no
// more than `left` characters; -1 when none starts there.
int FindOperator(const char16_t* text, int left);
// The number of operand characters (ASCII letters, digits, ".") at text.
int GetOperandLength(const char16_t* text, int left);
// The postfix form: every token preceded by one blank.
int InfixToPostfix(const char16_t* expression, int length, CString& postfix);
int EvaluatePostfix(const char16_t* postfix, int length, std::int32_t& value);
// Both passes; the value is written only when the result is kCalcOk.
int EvaluateExpression(const char16_t* expression, int length, std::int32_t& value);

// The form the template processor asks for: true with the value, false on
// any error.
bool CalculateExpression(const char16_t* expression, int length, int& value);
