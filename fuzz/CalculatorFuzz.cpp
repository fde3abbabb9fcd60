// libFuzzer target over the calculator of template conditions. Besides crashes
// it checks that the two passes agree with each other: the postfix form of an
// expression holds only operands and known operators, and the same postfix
// written back as a fully bracketed infix text evaluates to the same result.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/CString.h"
#include "templating/calculator/ExpressionCalculator.h"

namespace {

using fuzz::Check;
using fuzz::Fail;

std::vector<std::u16string_view> Tokens(const CString& postfix) {
  std::vector<std::u16string_view> tokens;
  const std::u16string_view text = postfix.view();
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == u' ') {
      ++pos;
      continue;
    }
    size_t end = text.find(u' ', pos);
    if (end == std::u16string_view::npos) end = text.size();
    tokens.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return tokens;
}

// The postfix tokens as an infix text with every operation in brackets; empty
// when the postfix does not reduce to one value.
bool Bracketed(const std::vector<std::u16string_view>& tokens, std::u16string& infix) {
  std::vector<std::u16string> stack;
  for (std::u16string_view token : tokens) {
    if (IsOperatorChar(token.front())) {
      if (stack.size() < 2) return false;
      std::u16string b = std::move(stack.back());
      stack.pop_back();
      std::u16string& a = stack.back();
      a = u"(" + a + u")" + std::u16string(token) + u"(" + b + u")";
    } else {
      stack.emplace_back(token);
    }
  }
  if (stack.size() != 1) return false;
  infix = std::move(stack.front());
  return true;
}

void Run(const CString& expression) {
  const char16_t* text = expression.GetString();
  const int length = expression.GetLength();

  std::int32_t value = 0x5eed;
  const int code = EvaluateExpression(text, length, value);
  Check(code >= kCalcOk && code <= kCalcNoSingleValue, "a known result code");
  if (code != kCalcOk) Check(value == 0x5eed, "the value is written only on success");
  int answer = 0x5eed;
  Check(CalculateExpression(text, length, answer) == (code == kCalcOk), "the processor's form agrees");
  if (code == kCalcOk) Check(answer == value, "the processor's form gives the same value");

  CString postfix;
  const int parsed = InfixToPostfix(text, length, postfix);
  if (parsed != kCalcOk) {
    Check(code == parsed, "a text that does not parse fails with the parser's code");
    return;
  }
  const std::vector<std::u16string_view> tokens = Tokens(postfix);
  for (std::u16string_view token : tokens) {
    if (IsOperatorChar(token.front())) {
      Check(FindOperator(token.data(), static_cast<int>(token.size())) > 0, "postfix operators are known");
      Check(static_cast<int>(token.size()) <= 2, "postfix operators are whole");
    } else {
      Check(GetOperandLength(token.data(), static_cast<int>(token.size())) == static_cast<int>(token.size()),
            "postfix operands are operand characters");
    }
  }
  std::int32_t direct = 0;
  const int evaluated = EvaluatePostfix(postfix.GetString(), postfix.GetLength(), direct);
  Check(evaluated == code, "both passes give the one-step result");
  if (evaluated == kCalcOk) Check(direct == value, "both passes give the one-step value");

  std::u16string infix;
  if (!Bracketed(tokens, infix)) {
    Check(code != kCalcOk, "a postfix that does not reduce is no success");
    return;
  }
  std::int32_t again = 0;
  const int code2 = EvaluateExpression(infix.data(), static_cast<int>(infix.size()), again);
  if (code == kCalcOk) {
    Check(code2 == kCalcOk, "the bracketed form evaluates");
    Check(again == value, "the bracketed form has the same value");
  } else {
    Check(code2 == code, "the bracketed form fails the same way");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  Run(FromUtf8String(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
