// The integer expression calculator: shunting-yard to postfix, then a stack
// machine over 32-bit two's-complement integers that wraps on overflow.
#include "templating/calculator/ExpressionCalculator.h"

#include <exception>
#include <string_view>
#include <vector>

#include "foundation/text/IntegerText.h"
#include "foundation/vocabulary/Identifiers.h"

namespace {

struct Operator {
  std::u16string_view text;
  int precedence;
};

// Table order gives the numbers FindOperator returns (entry 1 first).
constexpr Operator kOperators[] = {
    {u"!", 20},  {u"*", 19},  {u"/", 19},  {u"\\", 19}, {u"%", 19},  {u"-", 18},  {u"+", 18},  {u"<<", 17},
    {u">>", 17}, {u">", 16},  {u">=", 16}, {u"<", 16},  {u"<=", 16}, {u"==", 15}, {u"=", 15},  {u"!=", 15},
    {u"&", 14},  {u"^", 13},  {u"|", 12},  {u"&&", 11}, {u"!|", 10}, {u"!&", 10}, {u"||", 9},
};
constexpr int kOperatorCount = static_cast<int>(std::size(kOperators));
constexpr int kLongestRun = 14;

bool IsOperandChar(char16_t ch) { return IsAsciiAlnum(ch) || ch == u'.'; }

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f'; }

std::int32_t Wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Leading digits as a 64-bit number held at its limits, cut to 32 bits.
std::int32_t OperandValue(std::u16string_view token) { return Wrap(ReadLeadingDigits(token)); }

// Applies operator number op (1-based); false for a zero divisor.
bool Apply(int op, std::int32_t a, std::int32_t b, std::int32_t& result) {
  const std::int64_t wa = a;
  const std::int64_t wb = b;
  const std::uint32_t ua = static_cast<std::uint32_t>(a);
  const std::uint32_t ub = static_cast<std::uint32_t>(b);
  switch (op) {
    case 1: result = b == 0 ? 1 : 0; return true;
    case 2: result = Wrap(wa * wb); return true;
    case 3:
    case 4:
      if (b == 0) return false;
      result = Wrap(wa / wb);  // the smallest value divided by -1 wraps to itself
      return true;
    case 5:
      if (b == 0) return false;
      result = Wrap(wa % wb);
      return true;
    case 6: result = Wrap(wa - wb); return true;
    case 7: result = Wrap(wa + wb); return true;
    case 8: result = static_cast<std::int32_t>(ua << (ub & 31u)); return true;
    case 9: result = a >> (ub & 31u); return true;
    case 10: result = a > b; return true;
    case 11: result = a >= b; return true;
    case 12: result = a < b; return true;
    case 13: result = a <= b; return true;
    case 14:
    case 15: result = a == b; return true;
    case 16: result = a != b; return true;
    case 17: result = static_cast<std::int32_t>(ua & ub); return true;
    case 18: result = static_cast<std::int32_t>(ua ^ ub); return true;
    case 19: result = static_cast<std::int32_t>(ua | ub); return true;
    case 20: result = (a != 0 && b != 0) ? 1 : 0; return true;
    case 21: result = static_cast<std::int32_t>(~(ua | ub)); return true;
    case 22: result = static_cast<std::int32_t>(~(ua & ub)); return true;
    case 23: result = (a != 0 || b != 0) ? 1 : 0; return true;
    default: result = 0; return true;
  }
}

// A pending entry of the operator stack: an operator number, or 0 for "(".
struct Pending {
  int op;
};

void AppendToken(CString& out, std::u16string_view token) {
  out += u' ';
  out += token;
}

}  // namespace

bool IsOperatorChar(char16_t ch) {
  switch (ch) {
    case u'<': case u'>': case u'=': case u'*': case u'/': case u'%': case u'+':
    case u'-': case u'^': case u'&': case u'|': case u'\\': case u'!':
      return true;
    default:
      return false;
  }
}

int FindOperator(const char16_t* text, int left) {
  if (!text || left <= 0) return -1;
  int run = 0;
  while (run < left && run < kLongestRun && IsOperatorChar(text[run])) ++run;
  for (int length = run; length >= 1; --length) {
    const std::u16string_view prefix(text, static_cast<size_t>(length));
    for (int i = 0; i < kOperatorCount; ++i) {
      if (kOperators[i].text == prefix) return i + 1;
    }
  }
  return -1;
}

int GetOperandLength(const char16_t* text, int left) {
  int length = 0;
  while (length < left && IsOperandChar(text[length])) ++length;
  return length;
}

int InfixToPostfix(const char16_t* expression, int length, CString& postfix) {
  postfix.Empty();
  std::vector<Pending> stack;
  bool previousWasOperator = false;
  auto pop = [&]() {
    AppendToken(postfix, kOperators[stack.back().op - 1].text);
    stack.pop_back();
  };
  int pos = 0;
  while (pos < length) {
    const char16_t ch = expression[pos];
    if (IsBlank(ch)) {
      ++pos;
    } else if (ch == u'(') {
      stack.push_back({0});
      ++pos;
    } else if (ch == u')') {
      while (!stack.empty() && stack.back().op != 0) pop();
      if (stack.empty()) return kCalcSyntax;
      stack.pop_back();
      ++pos;
    } else {
      const int op = FindOperator(expression + pos, length - pos);
      if (op < 0) {
        const int operand = GetOperandLength(expression + pos, length - pos);
        if (operand == 0) return kCalcBadCharacter;
        AppendToken(postfix, std::u16string_view(expression + pos, static_cast<size_t>(operand)));
        pos += operand;
        previousWasOperator = false;
      } else {
        if (postfix.IsEmpty() || previousWasOperator) AppendToken(postfix, u"0");
        while (!stack.empty() && stack.back().op != 0 &&
               kOperators[stack.back().op - 1].precedence >= kOperators[op - 1].precedence) {
          pop();
        }
        stack.push_back({op});
        previousWasOperator = true;
        pos += static_cast<int>(kOperators[op - 1].text.size());
      }
    }
  }
  while (!stack.empty()) {
    if (stack.back().op == 0) return kCalcSyntax;
    pop();
  }
  return kCalcOk;
}

int EvaluatePostfix(const char16_t* postfix, int length, std::int32_t& value) {
  std::vector<std::int32_t> stack;
  int pos = 0;
  while (pos < length) {
    if (postfix[pos] == u' ') {
      ++pos;
      continue;
    }
    int end = pos;
    while (end < length && postfix[end] != u' ') ++end;
    const std::u16string_view token(postfix + pos, static_cast<size_t>(end - pos));
    if (IsOperatorChar(token.front())) {
      const int op = FindOperator(token.data(), static_cast<int>(token.size()));
      if (stack.size() < 2) return kCalcSyntax;
      const std::int32_t b = stack.back();
      stack.pop_back();
      const std::int32_t a = stack.back();
      std::int32_t result = 0;
      if (!Apply(op, a, b, result)) return kCalcDivideByZero;
      stack.back() = result;
    } else {
      stack.push_back(OperandValue(token));
    }
    pos = end;
  }
  if (stack.size() != 1) return kCalcNoSingleValue;
  value = stack.front();
  return kCalcOk;
}

int EvaluateExpression(const char16_t* expression, int length, std::int32_t& value) {
  if (!expression || length < 0) return kCalcNoSingleValue;
  try {
    CString postfix;
    int code = InfixToPostfix(expression, length, postfix);
    if (code != kCalcOk) return code;
    std::int32_t result = 0;
    code = EvaluatePostfix(postfix.GetString(), postfix.GetLength(), result);
    if (code == kCalcOk) value = result;
    return code;
  } catch (const std::exception&) {
    return kCalcNoSingleValue;
  }
}

bool CalculateExpression(const char16_t* expression, int length, int& value) {
  std::int32_t result = 0;
  if (EvaluateExpression(expression, length, result) != kCalcOk) return false;
  value = result;
  return true;
}
