// The expression operators and their scan.
#include "project/startup/ExpressionOperators.h"

#include <array>

namespace {

constexpr std::array<ExpressionOperator, 23> kOperators{{
    {u"!", 20, 1},  {u"*", 19, 1},  {u"/", 19, 1},  {u"\\", 19, 1}, {u"%", 19, 1},  {u"-", 18, 1},
    {u"+", 18, 1},  {u"<<", 17, 2}, {u">>", 17, 2}, {u">", 16, 1},  {u">=", 16, 2}, {u"<", 16, 1},
    {u"<=", 16, 2}, {u"==", 15, 2}, {u"=", 15, 1},  {u"!=", 15, 2}, {u"&", 14, 1},  {u"^", 13, 1},
    {u"|", 12, 1},  {u"&&", 11, 2}, {u"!|", 10, 2}, {u"!&", 10, 2}, {u"||", 9, 2},
}};

bool MatchesAt(const CString& text, int at, const ExpressionOperator& op) {
  for (int i = 0; i < op.length; ++i) {
    if (text[at + i] != op.text[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const ExpressionOperator> GetExpressionOperators() { return kOperators; }

bool IsExpressionOperatorCharacter(char16_t c) {
  for (const char16_t* p = kExpressionOperatorCharacters; *p; ++p) {
    if (*p == c) return true;
  }
  return false;
}

const ExpressionOperator* ScanExpressionOperator(const CString& text, int at) {
  if (at < 0) return nullptr;
  int run = 0;
  while (at + run < text.GetLength() && IsExpressionOperatorCharacter(text[at + run])) ++run;
  for (int length = run; length > 0; --length) {
    for (const ExpressionOperator& op : kOperators) {
      if (op.length == length && MatchesAt(text, at, op)) return &op;
    }
  }
  return nullptr;
}
