// The scanner of the template language: plain text, directives between "##"
// pairs, the blank-line rules, block ends, and the block directives ##if,
// ##foreach, ##repeat, ##with and ##set, and the operand pass of conditions.
#include <algorithm>
#include <string_view>

#include "foundation/text/Crc32.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "templating/ScriptProc.h"



namespace {

bool IsBlankChar(char16_t ch) { return ch == u' ' || ch == u'\t'; }
bool IsWordSeparator(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

// Walks back over blanks and tabs; true at the text's start or right after a
// CR LF pair, with p moved to the line's start.
bool IsAtLineStart(const char16_t* text, int& p) {
  int i = p;
  while (i > 0 && IsBlankChar(text[i - 1])) --i;
  if (i == 0) {
    p = 0;
    return true;
  }
  if (i >= 2 && text[i - 1] == u'\n' && text[i - 2] == u'\r') {
    p = i;
    return true;
  }
  return false;
}

// Walks forward over blanks and tabs; true when a CR LF pair follows, with p
// moved past it.
bool SkipBlankLineEnd(const char16_t* text, int length, int& p) {
  int i = p;
  while (i < length && IsBlankChar(text[i])) ++i;
  if (i + 1 < length && text[i] == u'\r' && text[i + 1] == u'\n') {
    p = i + 2;
    return true;
  }
  return false;
}

int CountNewlines(const char16_t* text, int from, int to) {
  if (to <= from) return 0;
  return static_cast<int>(std::count(text + from, text + to, u'\n'));
}

bool MatchesAt(const char16_t* text, int length, int pos, const CString& marker) {
  const int n = marker.GetLength();
  return n > 0 && pos + n <= length && std::u16string_view(text + pos, static_cast<size_t>(n)) == marker.view();
}

// The CRC-32 of the low byte of every unit, as conditions compare texts.
std::uint32_t TextCrc(const CString& value) { return GetSharedCrc32().LowBytesCrc32(value); }

}  // namespace

const CKeyword* CScriptProc::FindKeyword(const CString& name) const {
  for (const CKeyword& keyword : m_arrKeywords) {
    if (keyword.m_strName == name) return &keyword;
  }
  return nullptr;
}

DirectiveKind CScriptProc::GetDirectiveKind(const CString& word) const {
  if (IsFunctionName(word)) return DirectiveKind::Function;
  if (const CKeyword* keyword = FindKeyword(word)) return keyword->m_nId;
  return DirectiveKind::Output;
}

CString CScriptProc::ArgText(const char16_t* text, const ArgSpan& span) const {
  return CString(text + span.start, span.length);
}

void CScriptProc::OutputHeldIndent(const char16_t* text, const Directive& directive) {
  OutputText(text + directive.indentStart, directive.indentLength);
}

bool CScriptProc::ProcessBlock(const char16_t* text, int length, pugi::xml_node current, int lineBase) {
  NestingScope nesting(*this);
  if (nesting.TooDeep()) {
    return ThrowError(FormatString(u"Templates nest more than %d levels deep (includes, blocks and function calls)",
                                   kMaxNesting));
  }
  const std::u16string_view view(text, static_cast<size_t>(length));
  int pos = 0;
  int line = lineBase;
  while (pos < length) {
    size_t found = view.find(u"##", static_cast<size_t>(pos));
    if (found == std::u16string_view::npos) {
      OutputText(text + pos, length - pos);
      return true;
    }
    int q = static_cast<int>(found);
    if (q + 3 < length && text[q + 2] == u'#' && text[q + 3] != u'#') ++q;

    Directive directive;
    directive.open = q;
    int lineStart = q;
    if (IsAtLineStart(text, lineStart)) {
      OutputText(text + pos, lineStart - pos);
      directive.atLineStart = true;
      directive.indentStart = lineStart;
      directive.indentLength = q - lineStart;
    } else {
      OutputText(text + pos, q - pos);
      directive.indentStart = q;
    }
    line += CountNewlines(text, pos, q + 2);
    directive.line = line;
    pos = q + 2;
    if (!ParseDirective(text, length, pos, directive)) continue;
    line += CountNewlines(text, q + 2, directive.end);
    m_nLine = line;
    if (!ExecuteDirective(text, length, pos, directive, current, line)) return false;
    line += CountNewlines(text, directive.end, pos);
  }
  return true;
}

bool CScriptProc::ParseDirective(const char16_t* text, int length, int& pos, Directive& directive) {
  const std::u16string_view view(text, static_cast<size_t>(length));
  const size_t closing = view.find(u"##", static_cast<size_t>(pos));
  if (closing == std::u16string_view::npos) {
    // The indentation first, so that an unclosed pair keeps its place.
    OutputHeldIndent(text, directive);
    OutputText(u"##", 2);
    return false;
  }
  const int close = static_cast<int>(closing);
  bool quoted = false;
  int depth = 0;
  int start = -1;
  std::vector<ArgSpan> words;
  for (int i = pos; i <= close; ++i) {
    const char16_t ch = i < close ? text[i] : u' ';
    const bool separator = i == close || (!quoted && depth == 0 && IsWordSeparator(ch));
    if (separator) {
      if (start >= 0) words.push_back({start, i - start});
      start = -1;
      continue;
    }
    if (start < 0) start = i;
    StepQuotesAndBrackets(ch, quoted, depth);
  }
  pos = close + 2;
  directive.end = pos;
  if (words.empty()) {
    OutputHeldIndent(text, directive);
    return false;
  }
  directive.word = ArgText(text, words.front());
  directive.args.assign(words.begin() + 1, words.end());
  directive.kind = GetDirectiveKind(directive.word);
  int after = directive.end;
  directive.standsAlone = directive.atLineStart && SkipBlankLineEnd(text, length, after);
  directive.afterLine = after;
  return true;
}

bool CScriptProc::ExecuteDirective(const char16_t* text, int length, int& pos, Directive& directive,
                                   pugi::xml_node current, int& /*line*/) {
  switch (directive.kind) {
    case DirectiveKind::Output: return ExecuteOutput(text, directive, current);
    case DirectiveKind::Function: {
      OutputHeldIndent(text, directive);
      std::vector<CString> pieces;
      for (const ArgSpan& span : directive.args) pieces.push_back(ArgText(text, span));
      OutputString(CallFunction(directive.word, current, pieces));
      return true;
    }
    case DirectiveKind::If: return ExecuteIf(text, length, pos, directive, current);
    case DirectiveKind::Foreach: return ExecuteForeach(text, length, pos, directive, current);
    case DirectiveKind::Repeat: return ExecuteRepeat(text, length, pos, directive, current);
    case DirectiveKind::Include: OutputHeldIndent(text, directive); return ExecuteInclude(text, directive, current);
    case DirectiveKind::Fndef: return ExecuteFndef(text, length, pos, directive);
    case DirectiveKind::Brick: OutputHeldIndent(text, directive); return IncludeBrick(text, directive.args, current);
    case DirectiveKind::BrickParam:
      OutputHeldIndent(text, directive);
      if (directive.args.empty()) return ThrowError(u"Include: missing file name");
      return IncludeNamedFile(ArgText(text, directive.args.front()), current, CString());
    case DirectiveKind::BrickTrim:
      OutputHeldIndent(text, directive);
      if (directive.args.empty()) return ThrowError(u"Invalid brick trim parameter");
      OutputString(BrickTrim(ArgText(text, directive.args.front())));
      return true;
    case DirectiveKind::With: return ExecuteWith(text, length, pos, directive, current);
    case DirectiveKind::Set: OutputHeldIndent(text, directive); return ExecuteSet(text, directive, current);
  }
  return true;
}

int CScriptProc::FindBlockEnd(const char16_t* text, int length, int& pos, const CString& keywordName) {
  const CKeyword* keyword = FindKeyword(keywordName);
  const std::u16string_view view(text, static_cast<size_t>(length));
  int depth = 1;
  size_t i = static_cast<size_t>(pos);
  while (keyword && (i = view.find(u'#', i)) != std::u16string_view::npos) {
    const int at = static_cast<int>(i);
    if (MatchesAt(text, length, at, keyword->m_strStart)) {
      ++depth;
      i += static_cast<size_t>(keyword->m_strStart.GetLength());
    } else if (MatchesAt(text, length, at, keyword->m_strEnd)) {
      i += static_cast<size_t>(keyword->m_strEnd.GetLength());
      if (--depth == 0) {
        const int blockLength = at - pos;
        pos = static_cast<int>(i);
        return blockLength;
      }
    } else {
      ++i;
    }
  }
  ThrowError(u"Cannot find closing tag for " + keywordName);
  return 0;
}

CScriptProc::Block CScriptProc::FindBlock(const char16_t* text, int length, int& pos, const Directive& directive,
                                          const CString& keywordName) {
  Block block;
  int& blockStart = block.start;
  int& blockLength = block.length;
  int& blockLine = block.line;
  blockLine = directive.line + CountNewlines(text, directive.open, directive.end);
  if (directive.standsAlone) {
    blockStart = directive.afterLine;
    ++blockLine;
  } else {
    OutputHeldIndent(text, directive);
    blockStart = directive.end;
  }
  int p = blockStart;
  blockLength = FindBlockEnd(text, length, p, keywordName);
  if (p == blockStart) {
    // The end was not found and errors are suppressed: an empty block, and
    // scanning goes on right after the directive.
    pos = directive.end;
    blockLength = 0;
    return block;
  }
  const int markerStart = blockStart + blockLength;
  int markerLine = markerStart;
  int after = p;
  if (IsAtLineStart(text, markerLine) && markerLine >= blockStart && SkipBlankLineEnd(text, length, after)) {
    blockLength = markerLine - blockStart;
    pos = after;
  } else {
    pos = p;
  }
  return block;
}

bool CScriptProc::EvaluateCondition(const CString& condition, pugi::xml_node current, int& result) {
  CStringBuffer expanded;
  if (!ExpandMacros(condition.GetString(), condition.GetLength(), expanded)) return false;
  expanded.TrimRight();
  CStringBuffer substituted;
  if (!SubstituteOperands(expanded.GetAt(0), expanded.GetLength(), current, substituted, false)) return false;
  return EvaluateNumber(substituted.GetAt(0), substituted.GetLength(), result);
}

bool CScriptProc::ExecuteIf(const char16_t* text, int length, int& pos, Directive& directive,
                            pugi::xml_node current) {
  CString firstCondition;
  for (const ArgSpan& span : directive.args) firstCondition += ArgText(text, span);

  struct Branch {
    CString condition;
    int start;
    int length;
    int conditionLine;
  };
  std::vector<Branch> branches;
  const std::u16string_view view(text, static_cast<size_t>(length));
  auto lineAt = [&](int p) { return directive.line + CountNewlines(text, directive.open, p); };

  int blockStart = directive.end;
  {
    int p = blockStart;
    if (SkipBlankLineEnd(text, length, p)) blockStart = p;
  }
  CString condition = firstCondition;
  int conditionLine = directive.line;
  int depth = 1;
  size_t i = static_cast<size_t>(blockStart);
  bool closed = false;
  while (!closed) {
    i = view.find(u"##", i);
    if (i == std::u16string_view::npos) return ThrowError(u"Couldn't find ##endif##");
    const int open = static_cast<int>(i);
    const size_t closing = view.find(u"##", i + 2);
    if (closing == std::u16string_view::npos) return ThrowError(u"Couldn't find ##endif##");
    const int close = static_cast<int>(closing);
    const std::u16string_view inner = view.substr(i + 2, closing - i - 2);
    i = closing + 2;
    if (inner.starts_with(u"if ")) {
      ++depth;
      continue;
    }
    const bool isElseIf = depth == 1 && inner.starts_with(u"elseif ");
    const bool isElse = depth == 1 && inner == u"else";
    const bool isEndIf = inner == u"endif";
    if (isEndIf && --depth > 0) continue;
    if (!isElseIf && !isElse && !isEndIf) continue;
    // The marker closes the current block; a marker alone on its line takes
    // its line with it.
    int blockEnd = open;
    int next = close + 2;
    int markerLine = open;
    int after = next;
    if (IsAtLineStart(text, markerLine) && markerLine >= blockStart && SkipBlankLineEnd(text, length, after)) {
      blockEnd = markerLine;
      next = after;
    }
    branches.push_back({condition, blockStart, blockEnd - blockStart, conditionLine});
    blockStart = next;
    i = static_cast<size_t>(next);
    if (isElseIf) {
      condition = CString(inner.substr(7));
      conditionLine = lineAt(open);
    } else if (isElse) {
      condition = u"1";
      conditionLine = lineAt(open);
    } else {
      closed = true;
      pos = next;
    }
  }
  if (!directive.standsAlone) OutputHeldIndent(text, directive);
  for (size_t b = 0; b < branches.size(); ++b) {
    const Branch& branch = branches[b];
    if (b > 0) m_nLine = branch.conditionLine;
    int value = 0;
    if (!EvaluateCondition(branch.condition, current, value)) return false;
    if (value != 0) return ProcessBlock(text + branch.start, branch.length, current, lineAt(branch.start));
  }
  return true;
}

bool CScriptProc::ExecuteForeach(const char16_t* text, int length, int& pos, Directive& directive,
                                 pugi::xml_node current) {
  const Block block = FindBlock(text, length, pos, directive, u"foreach");
  const std::vector<ArgSpan>& args = directive.args;
  if (args.size() <= 2) return false;

  CString loopVar;
  CString filter;
  CString distinct;
  CString order;
  bool descending = false;
  auto isKeyword = [&](size_t k) {
    const CString word = ArgText(text, args[k]);
    return word.CompareNoCase(u"filter") == 0 || word.CompareNoCase(u"distinct") == 0 ||
           word.CompareNoCase(u"order") == 0;
  };
  for (size_t k = 1; k < args.size(); ++k) {
    const CString word = ArgText(text, args[k]);
    const bool hasNext = k + 1 < args.size();
    if (word.CompareNoCase(u"as") == 0 && hasNext) {
      loopVar = ArgText(text, args[++k]);
    } else if ((word.CompareNoCase(u"filter") == 0 || word.CompareNoCase(u"distinct") == 0) && hasNext) {
      size_t last = k + 1;
      while (last + 1 < args.size() && !isKeyword(last + 1)) ++last;
      const int start = args[k + 1].start;
      const CString clause(text + start, args[last].start + args[last].length - start);
      (word.CompareNoCase(u"filter") == 0 ? filter : distinct) = clause;
      k = last;
    } else if (word.CompareNoCase(u"order") == 0 && hasNext) {
      const CString next = ArgText(text, args[k + 1]);
      if (next.CompareNoCase(u"desc") == 0) {
        descending = true;
        ++k;
      } else {
        order = next;
        ++k;
        if (k + 1 < args.size() && ArgText(text, args[k + 1]).CompareNoCase(u"desc") == 0) {
          descending = true;
          ++k;
        }
      }
    }
  }
  auto expand = [&](CString& clause) {
    if (clause.IsEmpty()) return true;
    CStringBuffer buffer;
    if (!ExpandMacros(clause.GetString(), clause.GetLength(), buffer)) return false;
    buffer.CopyTo(clause);
    return true;
  };
  CString collection = ArgText(text, args[0]);
  if (!expand(collection) || !expand(filter) || !expand(distinct) || !expand(order)) return false;

  std::vector<pugi::xml_node> items;
  if (collection.view().starts_with(u"MenuChildren")) {
    CString itemExpression = collection.Mid(12);
    itemExpression.Trim(u"() ");
    if (!GetMenuChildren(itemExpression, current, items)) return false;
  } else {
    ScriptValue value;
    if (!EvaluateExpression(collection, current, value)) return false;
    std::vector<pugi::xml_node>* array = value.AsArray();
    if (!array) return ThrowError(collection + u" is not an array");
    items = *array;
  }
  if (!FilterAndSort(items, loopVar, filter, order, distinct)) return false;

  LoopVariablesScope loopVariables(*this);
  for (const char16_t* name : {u"@first", u"@last", u"@index"}) loopVariables.SaveText(name);
  loopVariables.SaveObject(loopVar);
  const int count = static_cast<int>(items.size());
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const pugi::xml_node item = items[static_cast<size_t>(descending ? count - 1 - i : i)];
    m_mapVars[u"@first"] = i == 0 ? u"1" : u"0";
    m_mapVars[u"@last"] = i == count - 1 ? u"1" : u"0";
    m_mapVars[u"@index"] = FormatString(u"%d", i + 1);
    m_mapObjects[loopVar] = item;
    ok = ProcessBlock(text + block.start, block.length, item, block.line);
  }
  return ok;
}

bool CScriptProc::ExecuteRepeat(const char16_t* text, int length, int& pos, Directive& directive,
                                pugi::xml_node current) {
  const Block block = FindBlock(text, length, pos, directive, u"repeat");
  if (directive.args.empty()) return ThrowError(u"##repeat needs a count");
  int count = 0;
  if (!EvaluateCondition(ArgText(text, directive.args[0]), current, count)) return false;
  const CString counter = directive.args.size() > 1 ? ArgText(text, directive.args[1]) : CString(u"@i");
  LoopVariablesScope loopVariables(*this);
  for (const CString& name : {counter, CString(u"@first"), CString(u"@last"), CString(u"@index")}) {
    loopVariables.SaveText(name);
  }
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const CString number = FormatString(u"%d", i + 1);
    m_mapVars[u"@first"] = i == 0 ? u"1" : u"0";
    m_mapVars[u"@last"] = i == count - 1 ? u"1" : u"0";
    m_mapVars[u"@index"] = number;
    m_mapVars[counter] = number;
    ok = ProcessBlock(text + block.start, block.length, current, block.line);
  }
  return ok;
}

void CScriptProc::LoopVariablesScope::SaveText(const CString& name) {
  auto it = m_proc.m_mapVars.find(name);
  const bool bound = it != m_proc.m_mapVars.end();
  m_saved.push_back({name, false, bound, bound ? it->second : CString(), pugi::xml_node()});
}

void CScriptProc::LoopVariablesScope::SaveObject(const CString& name) {
  auto it = m_proc.m_mapObjects.find(name);
  const bool bound = it != m_proc.m_mapObjects.end();
  m_saved.push_back({name, true, bound, CString(), bound ? it->second : pugi::xml_node()});
}

CScriptProc::LoopVariablesScope::~LoopVariablesScope() {
  // All names go first: a name saved twice (a counter named "@index") is put
  // back once, from what it held before the loop.
  for (const Saved& saved : m_saved) {
    if (saved.object) {
      m_proc.m_mapObjects.erase(saved.name);
    } else {
      m_proc.m_mapVars.erase(saved.name);
    }
  }
  for (const Saved& saved : m_saved) {
    if (saved.object && saved.bound) m_proc.m_mapObjects[saved.name] = saved.node;
    // An empty text is not put back: the loops have always dropped it.
    if (!saved.object && !saved.text.IsEmpty()) m_proc.m_mapVars[saved.name] = saved.text;
  }
}

bool CScriptProc::ExecuteWith(const char16_t* text, int length, int& pos, Directive& directive,
                              pugi::xml_node current) {
  const Block block = FindBlock(text, length, pos, directive, u"with");
  const std::vector<ArgSpan>& args = directive.args;
  if (args.size() <= 2) return false;
  CString name;
  for (size_t k = 1; k + 1 < args.size(); ++k) {
    if (ArgText(text, args[k]).CompareNoCase(u"as") == 0) {
      name = ArgText(text, args[k + 1]);
      break;
    }
  }
  if (name.IsEmpty()) return false;
  ScriptValue value;
  if (!EvaluateExpression(ArgText(text, args[0]), current, value)) return false;

  auto object = m_mapObjects.find(name);
  const bool hadObject = object != m_mapObjects.end();
  const pugi::xml_node savedObject = hadObject ? object->second : pugi::xml_node();
  if (hadObject) m_mapObjects.erase(object);
  auto variable = m_mapVars.find(name);
  const bool hadVariable = variable != m_mapVars.end();
  const CString savedVariable = hadVariable ? variable->second : CString();
  if (hadVariable) m_mapVars.erase(variable);

  if (value.IsText()) {
    m_mapVars[name] = value.GetText();
  } else {
    m_mapObjects[name] = value.m_node;
  }
  const bool ok = ProcessBlock(text + block.start, block.length, current, block.line);
  if (value.IsText()) {
    m_mapVars.erase(name);
  } else {
    m_mapObjects.erase(name);
  }
  if (hadObject) m_mapObjects[name] = savedObject;
  if (hadVariable) m_mapVars[name] = savedVariable;
  return ok;
}

bool CScriptProc::ExecuteSet(const char16_t* text, Directive& directive, pugi::xml_node current) {
  if (directive.args.empty()) return ThrowError(u"##set needs a name and a value");
  const int start = directive.args.front().start;
  const int end = directive.args.back().start + directive.args.back().length;
  const CString span(text + start, end - start);
  const int equals = span.Find(u'=');
  CString name = equals >= 0 ? span.Left(equals) : span;
  name.Trim();
  CString raw = equals >= 0 ? span.Mid(equals + 1) : CString();
  raw.TrimLeft(u" \t\r\n");
  CString valueText;
  if (raw.GetLength() >= 2 && raw[0] == u'"' && raw[raw.GetLength() - 1] == u'"') {
    valueText = raw;
  } else {
    CStringBuffer expanded;
    if (!ExpandMacros(raw.GetString(), raw.GetLength(), expanded)) return false;
    expanded.CopyTo(valueText);
  }
  if (IsExpression(valueText)) {
    CStringBuffer substituted;
    if (!SubstituteOperands(valueText.GetString(), valueText.GetLength(), current, substituted, false)) return false;
    int number = 0;
    if (!EvaluateNumber(substituted.GetAt(0), substituted.GetLength(), number)) return false;
    m_mapVars[name] = FormatString(u"%d", number);
    m_mapObjects.erase(name);
    return true;
  }
  ScriptValue value;
  if (!EvaluateExpression(valueText, current, value)) return false;
  if (value.IsText()) {
    m_mapVars[name] = value.GetText();
    m_mapObjects.erase(name);
  } else {
    m_mapObjects[name] = value.m_node;
    m_mapVars.erase(name);
  }
  return true;
}

bool CScriptProc::ExecuteOutput(const char16_t* text, Directive& directive, pugi::xml_node current) {
  OutputHeldIndent(text, directive);
  CStringBuffer expanded;
  if (!ExpandMacros(directive.word.GetString(), directive.word.GetLength(), expanded)) return false;
  expanded.TrimRight();
  CString expression;
  expanded.CopyTo(expression);
  ScriptValue value;
  if (!EvaluateExpression(expression, current, value)) return false;
  CString result = value.GetText();
  if (!directive.args.empty()) {
    const CString letters = ArgText(text, directive.args.front());
    for (char16_t letter : letters.view()) {
      if (!ApplyModifier(result, letter, CString())) {
        if (!ThrowError(FormatString(LoadResourceString(IDS_UNKNOWN_MODIFIER), letter))) return false;
      }
    }
  }
  OutputString(result);
  return true;
}

bool CScriptProc::ExecuteFndef(const char16_t* text, int length, int& pos, Directive& directive) {
  int bodyStart = directive.standsAlone ? directive.afterLine : directive.end;
  int p = directive.end;
  const int blockLength = FindBlockEnd(text, length, p, u"fndef");
  if (p == directive.end) {
    pos = directive.end;
    return false;
  }
  const int markerStart = directive.end + blockLength;
  pos = p;
  int markerLine = markerStart;
  int after = p;
  if (IsAtLineStart(text, markerLine) && SkipBlankLineEnd(text, length, after)) pos = after;
  if (directive.args.empty()) return false;
  if (!directive.standsAlone) {
    OutputHeldIndent(text, directive);
    bodyStart = directive.end;
  }
  CString name = ArgText(text, directive.args.front());
  name.MakeUpper();
  if (m_mapUserFunctions.count(name)) return true;
  UserFunction function;
  function.body = CString(text + bodyStart, std::max(0, markerStart - bodyStart));
  for (size_t k = 1; k < directive.args.size(); ++k) function.params.push_back(ArgText(text, directive.args[k]));
  m_mapUserFunctions.emplace(name, std::move(function));
  return true;
}

bool CScriptProc::NormalizeOperand(const CString& value, CStringBuffer& out) const {
  if (value.IsEmpty()) {
    out.AppendChar(u'0');
    return true;
  }
  bool numeric = true;
  for (int i = 0; i < value.GetLength() && numeric; ++i) {
    const char16_t ch = value[i];
    numeric = (ch >= u'0' && ch <= u'9') || ch == u'.' || (ch == u'-' && i == 0);
  }
  if (numeric) {
    out.AppendString(value);
  } else {
    out.AppendString(FormatString(u"%u", TextCrc(value)));
  }
  return true;
}

bool CScriptProc::SubstituteOperands(const char16_t* text, int length, pugi::xml_node current, CStringBuffer& out,
                                     bool keepRaw) {
  auto append = [&](const CString& value) {
    if (keepRaw) {
      out.AppendString(value);
    } else {
      NormalizeOperand(value, out);
    }
  };
  int i = 0;
  while (i < length) {
    const char16_t ch = text[i];
    if (ch == u'"') {
      int end = i + 1;
      while (end < length && text[end] != u'"') ++end;
      if (end >= length) return true;  // a string still open at the end is dropped
      append(CString(text + i + 1, end - i - 1));
      i = end + 1;
    } else if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_' || ch == u'@') {
      int end = i + 1;
      int depth = 0;
      while (end < length) {
        const char16_t c = text[end];
        if (c == u'(' || c == u'[' || c == u'{') {
          ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
          if (depth == 0) break;
          --depth;
        } else if (depth == 0 && !((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'.')) {
          break;
        }
        ++end;
      }
      ScriptValue value;
      if (!EvaluateExpression(CString(text + i, end - i), current, value)) return false;
      append(value.GetText());
      i = end;
    } else {
      out.AppendChar(ch);
      ++i;
    }
  }
  return true;
}

bool StepQuotesAndBrackets(char16_t ch, bool& quoted, int& depth) {
  if (ch == u'"') {
    quoted = !quoted;
    return true;
  }
  if (quoted) return false;
  if (ch == u'(' || ch == u'[') {
    ++depth;
    return true;
  }
  if (ch == u')' || ch == u']') {
    --depth;
    return true;
  }
  return false;
}
