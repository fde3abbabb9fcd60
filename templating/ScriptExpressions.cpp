// Expressions and variable paths: the recursive path walker over the project
// document and the variable stores, keys, filters, iif, the shared cache and
// the hand-over of arithmetic to the calculator.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/text/IntegerText.h"
#include "foundation/text/SplitText.h"
#include "project/keys/FieldKeys.h"
#include "project/keys/FormatKeys.h"
#include "project/keys/ProjectItemKeys.h"
#include "project/keys/StorageKeys.h"
#include "project/keys/TableKeys.h"
#include "project/keys/TablePartKeys.h"
#include "templating/calculator/ExpressionCalculator.h"
#include "templating/ScriptProc.h"

namespace {

bool IsAsciiLetterOrDigit(char16_t ch) {
  return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9');
}

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::string_view DropMemberPrefix(std::string_view name) {
  if (name.size() >= 2 && name[0] == 'm' && name[1] == '_') name.remove_prefix(2);
  return name;
}

// Names match ignoring case once a leading "m_" is dropped from each.
bool MemberNameMatches(std::string_view element, std::string_view sought) {
  element = DropMemberPrefix(element);
  if (element.size() != sought.size()) return false;
  for (size_t i = 0; i < element.size(); ++i) {
    if (LowerAscii(element[i]) != sought[i]) return false;
  }
  return true;
}

std::string LowerMemberName(const CString& name) {
  std::string utf8 = ToUtf8String(name);
  std::string lowered(DropMemberPrefix(utf8));
  for (char& ch : lowered) ch = LowerAscii(ch);
  return lowered;
}

// mode 0 splits a path; mode 1 finds an operator character. False for an
// unbalanced closing bracket (and, in mode 1, for no operator).
bool ScanPath(const CString& text, int mode, int& firstSquare, int& firstRound, int& firstCurly, int& stop) {
  firstSquare = firstRound = firstCurly = -1;
  bool quoted = false;
  int round = 0;
  int square = 0;
  int curly = 0;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const char16_t ch = text[i];
    if (mode == 0 && round == 0 && square == 0 && curly == 0 &&
        (ch == u'.' || firstSquare >= 0 || firstRound >= 0 || firstCurly >= 0)) {
      stop = i;
      return true;
    }
    if (ch == u'"' && (i == 0 || text[i - 1] != u'\\')) {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    switch (ch) {
      case u'(': if (firstRound < 0) firstRound = i; ++round; break;
      case u')': --round; break;
      case u'[': if (firstSquare < 0) firstSquare = i; ++square; break;
      case u']': --square; break;
      case u'{': if (firstCurly < 0) firstCurly = i; ++curly; break;
      case u'}': --curly; break;
      default: break;
    }
    if (round < 0 || square < 0 || curly < 0) return false;
    if (mode == 1 && round == 0 && square == 0 && curly == 0 && IsOperatorChar(ch)) {
      stop = i;
      return true;
    }
  }
  stop = length;
  return mode == 0;
}

// The key property of the items of a list, by the list's name; the first
// child element of each item for lists the table does not know.
const char* KeyPropertyOf(std::string_view listName) {
  using namespace project::keys;
  struct Key {
    const char* list;
    const PropertyName& key;
  };
  // The items of a connection's cached schema are no project items: "name" is
  // the schema's own spelling.
  static constexpr PropertyName kSchemaTableName("name");
  static constexpr Key kKeys[] = {
      {"tables", TableInfoKeys::m_strDataSourceTable},
      {"arrfieldobj", CFieldKeys::m_strName},
      {"arrconnections", ConnectionInfoKeys::m_strID},
      {"arrprojectmenus", MenuContainerKeys::m_strMenuName},
      {"arraddtabs", FormFieldsTabKeys::m_strTabId},
      {"arredittabs", FormFieldsTabKeys::m_strTabId},
      {"arrviewtabs", FormFieldsTabKeys::m_strTabId},
      {"arrregistertabs", FormFieldsTabKeys::m_strTabId},
      {"dbtables", kSchemaTableName},
      {"editformats", CEditFormatObjKeys::m_page},
      {"viewformats", CListFormatObjKeys::m_page},
  };
  for (const Key& key : kKeys) {
    if (MemberNameMatches(listName, key.list)) return key.key.GetText();
  }
  return nullptr;
}

}  // namespace

// The child item of a list whose key equals the text: the project's tables
// ignore letter case, every other list compares exactly.
pugi::xml_node FindChildByKey(pugi::xml_node list, const CString& key) {
  if (!list) return pugi::xml_node();
  const std::string sought = ToUtf8String(key);
  const char* keyName = KeyPropertyOf(list.name());
  const bool ignoreCase = MemberNameMatches(list.name(), "tables");
  for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    pugi::xml_node keyNode = keyName ? item.child(keyName) : item.first_child();
    const std::string_view text = keyNode.child_value();
    if (ignoreCase ? (text.size() == sought.size() &&
                      std::equal(text.begin(), text.end(), sought.begin(),
                                 [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }))
                   : text == sought) {
      return item;
    }
  }
  return pugi::xml_node();
}

bool CScriptProc::IsFunctionName(const CString& name) const {
  if (m_setFunctions.count(name)) return true;
  if (m_mapUserFunctions.empty()) return false;
  CString upper = name;
  upper.MakeUpper();
  return m_mapUserFunctions.count(upper) > 0;
}

bool CScriptProc::IsExpression(const CString& text) const {
  if (text.IsEmpty()) return false;
  if (text[0] >= u'0' && text[0] <= u'9') return true;
  int a = 0;
  int b = 0;
  int c = 0;
  int stop = 0;
  return ScanPath(text, 1, a, b, c, stop);
}

std::u16string CScriptProc::MakeCacheKey(const CString& expression) const {
  std::u16string key;
  key.reserve(static_cast<size_t>(expression.GetLength()) + 16);
  const int length = expression.GetLength();
  int i = 0;
  while (i < length) {
    if (expression[i] != u'@') {
      key.push_back(expression[i++]);
      continue;
    }
    int end = i + 1;
    // Names with underscores are names too: a reference cut at the underscore
    // would leave the variable's value out of the key.
    while (end < length && (IsAsciiLetterOrDigit(expression[end]) || expression[end] == u'_')) ++end;
    const CString name = expression.Mid(i, end - i);
    auto text = m_mapVars.find(name);
    if (text != m_mapVars.end()) {
      key += u'\x01';
      key += text->second.view();
      key += u'\x02';
    } else {
      auto object = m_mapObjects.find(name);
      if (object != m_mapObjects.end()) {
        key += u'\x03';
        key += FormatString(u"%llx", static_cast<unsigned long long>(
                                         reinterpret_cast<std::uintptr_t>(object->second.internal_object())))
                   .view();
        key += u'\x02';
      } else {
        key += name.view();
      }
    }
    i = end;
  }
  return key;
}

bool CScriptProc::EvaluateExpression(const CString& expression, pugi::xml_node current, ScriptValue& value) {
  // Only long absolute paths are shared, and only those without a function
  // step: a function's answer depends on the mode, the language and the page,
  // and a user function writes to the output as it runs.
  if (m_pExprCache && expression.GetLength() >= 31 && expression[0] == u'@' && expression.Find(u'(') < 0) {
    const std::u16string key = MakeCacheKey(expression);
    ExpressionCache::Entry entry;
    if (m_pExprCache->Find(key, entry)) {
      value = entry.value;
      return entry.result;
    }
    const bool result = EvaluatePath(expression, current, value);
    // A failure is never shared: under suppressed errors it would later hide
    // the error from a worker that reports it.
    if (result) m_pExprCache->Store(key, value, result);
    return result;
  }
  return EvaluatePath(expression, current, value);
}

pugi::xml_node CScriptProc::LookupMember(pugi::xml_node element, const CString& name) {
  ++m_nElementLookups;
  if (!element) return pugi::xml_node();
  const std::string sought = LowerMemberName(name);
  if (sought == "item" && MemberNameMatches(element.name(), sought)) return element;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (MemberNameMatches(child.name(), sought)) return child;
    if (std::string_view(child.name()) == "v") break;
  }
  return pugi::xml_node();
}

bool CScriptProc::EvaluatePath(const CString& expression, pugi::xml_node current, ScriptValue& value) {
  NestingScope nesting(*this);
  if (nesting.TooDeep()) return ThrowError(u"Expression nests too deeply: " + expression.Left(200));
  const int length = expression.GetLength();
  if (length == 0) return true;
  if (expression == u"len") {
    if (std::vector<pugi::xml_node>* array = value.AsArray()) {
      value.SetText(FormatString(u"%d", static_cast<int>(array->size())));
    } else {
      value.SetText(FormatString(u"%d", value.GetText().GetLength()));
    }
    return true;
  }
  if (expression == u"empty") {
    value.SetText(value.m_node.first_child() ? u"0" : u"1");
    return true;
  }
  if (length > 1 && expression[0] == u'"' && expression[length - 1] == u'"') {
    value.SetText(expression.Mid(1, length - 2));
    return true;
  }
  if (const std::optional<int> number = ReadWholeInt(expression, OutOfRange::Hold)) {
    value.SetText(FormatString(u"%d", *number));
    return true;
  }

  int square = -1;
  int round = -1;
  int curly = -1;
  int stop = 0;
  if (!ScanPath(expression, 0, square, round, curly, stop)) return false;
  const CString head = expression.Left(stop);
  const CString rest = stop < length ? expression.Mid(stop + 1) : CString();
  auto content = [&](int bracket) { return head.Mid(bracket + 1, head.GetLength() - bracket - 2); };

  int first = -1;
  for (int bracket : {square, round, curly}) {
    if (bracket >= 0 && bracket < head.GetLength() && (first < 0 || bracket < first)) first = bracket;
  }
  CString name = head;
  CString keyText;
  CString filterText;
  bool keyStep = false;
  bool filterStep = false;
  if (first >= 0 && first == round) {
    const CString functionName = head.Left(round);
    const CString arguments = content(round);
    if (functionName == u"iif") return Iif(arguments, current, value, rest);
    if (IsFunctionName(functionName)) {
      value.SetText(CallFunction(functionName, current, SplitText(arguments, u',', EmptyParts::Keep)));
      return true;
    }
    if (m_setLayoutFunctions.count(functionName)) {
      pugi::xml_node element;
      if (!CallLayoutFunction(functionName, arguments, current, element)) return false;
      value.SetElement(element);
      return EvaluatePath(rest, element, value);
    }
  } else if (first >= 0 && first == curly) {
    keyStep = true;
    name = head.Left(curly);
    keyText = content(curly);
  } else if (first >= 0 && first == square) {
    filterStep = true;
    name = head.Left(square);
    filterText = content(square);
  }

  auto variable = m_mapVars.find(name);
  if (variable != m_mapVars.end()) {
    value.SetText(variable->second);
    return true;
  }
  if (!name.IsEmpty() && name[0] == u'@') {
    auto object = m_mapObjects.find(name);
    if (object == m_mapObjects.end()) return ThrowError(u"Unknown context " + name);
    const pugi::xml_node element = object->second;
    value.SetElement(element);
    return EvaluatePath(rest, element, value);
  }
  const pugi::xml_node member = LookupMember(current, name);
  if (!member) return ThrowError(u"Couldn't find element " + name);
  value.SetElement(member);

  if (keyStep) {
    ScriptValue key;
    if (!EvaluatePath(keyText, current, key)) {
      return ThrowError(FormatString(u"Indexed search failed. Unknown variable %s{%s}", name, keyText));
    }
    const pugi::xml_node item = FindChildByKey(member, key.GetText());
    value.SetElement(item);
    return EvaluatePath(rest, item, value);
  }
  if (filterStep) {
    std::vector<pugi::xml_node>* array = value.AsArray();
    if (!array) return ThrowError(name + u" is not an array");
    const std::vector<pugi::xml_node> items = *array;
    const CString elementName = u"@element";
    const bool countOnly = rest == u"len";
    int matches = 0;
    for (const pugi::xml_node& item : items) {
      auto savedObject = m_mapObjects.find(elementName);
      const bool hadObject = savedObject != m_mapObjects.end();
      const pugi::xml_node oldObject = hadObject ? savedObject->second : pugi::xml_node();
      auto savedText = m_mapVars.find(elementName);
      const bool hadText = savedText != m_mapVars.end();
      const CString oldText = hadText ? savedText->second : CString();
      const bool itemIsElement = item.first_child().type() == pugi::node_element;
      if (itemIsElement) {
        m_mapObjects[elementName] = item;
      } else {
        m_mapVars[elementName] = FromUtf8String(item.first_child().value());
      }
      auto restore = [&]() {
        if (itemIsElement) {
          if (hadObject) m_mapObjects[elementName] = oldObject;
          else m_mapObjects.erase(elementName);
        } else {
          if (hadText) m_mapVars[elementName] = oldText;
          else m_mapVars.erase(elementName);
        }
      };
      CStringBuffer expanded(1023);
      int result = 0;
      bool ok = SubstituteOperands(filterText.GetString(), filterText.GetLength(), item, expanded, false);
      ok = ok && EvaluateNumber(expanded.GetAt(0), expanded.GetLength(), result);
      if (!ok) {
        restore();
        return false;
      }
      if (result != 0) {
        if (countOnly) {
          ++matches;
        } else {
          value.SetElement(item);
          const bool found = EvaluatePath(rest, item, value);
          restore();
          return found;
        }
      }
      restore();
    }
    if (matches > 0) {
      value.SetText(FormatString(u"%d", matches));
    } else {
      value.SetText(countOnly ? u"0" : u"");
    }
    return true;
  }
  return EvaluatePath(rest, member, value);
}

bool CScriptProc::Iif(const CString& arguments, pugi::xml_node current, ScriptValue& value, const CString& rest) {
  std::vector<CString> pieces;
  bool quoted = false;
  int depth = 0;
  int start = 0;
  const int length = arguments.GetLength();
  for (int i = 0; i < length; ++i) {
    const char16_t ch = arguments[i];
    if (!StepQuotesAndBrackets(ch, quoted, depth) && !quoted && depth == 0 && ch == u',') {
      pieces.push_back(arguments.Mid(start, i - start));
      start = i + 1;
    }
  }
  if (!quoted && depth == 0) pieces.push_back(arguments.Mid(start));
  if (pieces.size() != 3) return ThrowError(u"Wrong number of parameters in IIF call");
  CStringBuffer expanded(1023);
  int result = 0;
  if (!SubstituteOperands(pieces[0].GetString(), pieces[0].GetLength(), current, expanded, false)) return false;
  if (!EvaluateNumber(expanded.GetAt(0), expanded.GetLength(), result)) return false;
  CString chosen = result != 0 ? pieces[1] : pieces[2];
  chosen.Trim();
  if (!rest.IsEmpty()) chosen += u"." + rest;
  return EvaluateExpression(chosen, current, value);
}

bool CScriptProc::EvaluateNumber(const char16_t* text, int length, int& result) {
  if (!CalculateExpression(text, length, result)) {
    return ThrowError(u"Error evaluating expression " + CString(text, length));
  }
  return true;
}
