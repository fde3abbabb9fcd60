// The operators of the template language's expressions (text, priority and
// length) and the scan that reads the operator standing at a place in a text.
#pragma once

#include <span>

#include "platform/CString.h"

struct ExpressionOperator {
  const char16_t* text;
  int priority;  // higher binds tighter
  int length;    // in characters
};

// The characters of which operators are made.
inline constexpr const char16_t* kExpressionOperatorCharacters = u"<>=*/%+-^&|\\!";

// The 23 operators in the order in which the scan tries them. The table is a
// constant: readers on any thread need no lock.
std::span<const ExpressionOperator> GetExpressionOperators();

bool IsExpressionOperatorCharacter(char16_t c);

// The operator at `at` in `text`: of the run of operator characters that
// starts there, the longest prefix that is an operator (at "<=>" that is "<=",
// leaving ">" for the next token). Null when the text holds no operator at
// that place.
const ExpressionOperator* ScanExpressionOperator(const CString& text, int at);
