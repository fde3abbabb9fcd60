// Macros of "macros.txt" and their textual expansion, and the references to
// the project's custom labels.
#include <algorithm>

#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "project/items/LabelItems.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageDescriptor.h"
#include "templating/ScriptProc.h"

namespace {

bool IsIdentChar(char16_t ch) {
  return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_';
}

// Whether the text holds the name as a whole identifier. A macro without
// parameters whose body does never stops expanding: the name comes back as a
// whole identifier every time, since the one it replaced stood between
// characters that end identifiers.
bool HoldsIdentifier(const CString& text, const CString& name) {
  const int length = text.GetLength();
  for (int i = 0; i < length;) {
    if (!IsIdentChar(text[i])) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < length && IsIdentChar(text[i])) ++i;
    if (text.view().substr(start, i - start) == name.view()) return true;
  }
  return false;
}

bool IsSpaceChar(char16_t ch) { return ch == u' ' || ch == u'\r' || ch == u'\n' || ch == u'\t'; }

struct Span {
  int start;
  int length;
};

// A parenthesised list: the index after its ")" (0 when the text does not
// start with "(" or the list is not closed), with each argument trimmed.
int ParseParenList(const char16_t* text, int length, std::vector<Span>& args) {
  args.clear();
  if (length < 1 || text[0] != u'(') return 0;
  bool hasClose = false;
  for (int i = 1; i < length && !hasClose; ++i) hasClose = text[i] == u')';
  if (!hasClose) return 0;
  int depth = 0;
  int start = 1;
  auto add = [&](int end) {
    int s = start;
    int e = end;
    while (s < e && IsSpaceChar(text[s])) ++s;
    while (e > s && IsSpaceChar(text[e - 1])) --e;
    args.push_back({s, e - s});
  };
  for (int i = 1; i < length; ++i) {
    const char16_t ch = text[i];
    if (ch == u'(') {
      ++depth;
    } else if (ch == u')') {
      if (--depth == -1) {
        add(i);
        return i + 1;
      }
    } else if (ch == u',' && depth == 0) {
      add(i);
      start = i + 1;
    }
  }
  add(length);
  return 0;
}

}  // namespace

bool CScriptProc::LoadDefines(const CString& path) {
  CString text;
  if (!ReadTextFile(path, text, CP_UTF8)) return false;
  m_strFileName = path;
  m_nLine = 0;
  const std::u16string_view view = text.view();
  const int length = text.GetLength();
  int previous = 0;
  int pos = 0;
  while (pos < length - 8) {
    const size_t found = view.find(u"##define", static_cast<size_t>(pos));
    if (found == std::u16string_view::npos) break;
    const int at = static_cast<int>(found);
    m_nLine += static_cast<int>(std::count(text.GetString() + previous, text.GetString() + at, u'\n'));
    previous = at;
    int p = at + 8;
    while (p < length && IsSpaceChar(text[p])) ++p;
    const int nameStart = p;
    while (p < length && IsIdentChar(text[p])) ++p;
    const CString name = text.Mid(nameStart, p - nameStart);
    if (m_mapMacros.count(name)) {
      if (!ThrowError(FormatString(LoadResourceString(IDS_MACRO_EXISTS), name))) return false;
    }
    const int beforeBlanks = p;
    while (p < length && IsSpaceChar(text[p])) ++p;
    const int bodyStart = (p > beforeBlanks && p < length && text[p] == u'(') ? p - 1 : p;
    const size_t closing = view.find(u"##", static_cast<size_t>(bodyStart));
    // A body that runs into the next entry's "##define" has lost its own
    // closing "##": report it rather than swallow the next macro.
    if (closing == std::u16string_view::npos || view.substr(closing).starts_with(u"##define")) {
      if (!ThrowError(u"Cannot find where ##define ends")) return false;
    }
    const int bodyEnd = static_cast<int>(closing);
    CString body;
    bool inBlank = false;
    for (int i = bodyStart; i < bodyEnd; ++i) {
      if (IsSpaceChar(text[i])) {
        inBlank = true;
        continue;
      }
      if (inBlank) body += u' ';
      inBlank = false;
      body += text[i];
    }
    if (inBlank && body.IsEmpty()) body.Empty();
    // A body that began with blanks keeps one, so that "name (x)" stays a
    // macro without parameters.
    if (bodyStart < bodyEnd && IsSpaceChar(text[bodyStart]) && !body.IsEmpty() && body[0] != u' ') {
      body = u" " + body;
    }
    m_mapMacros[name] = body;
    pos = bodyEnd + 2;
  }
  return true;
}

bool CScriptProc::ExpandMacros(const char16_t* text, int length, CStringBuffer& out) {
  out.Empty();
  out.Append(text, length);
  if (m_mapMacros.empty() || length <= 0) return true;
  const std::u16string original(text, static_cast<size_t>(length));
  auto memo = m_expandedMacros.find(original);
  if (memo != m_expandedMacros.end()) {
    out.Empty();
    out.Append(memo->second.data(), static_cast<int>(memo->second.size()));
    return true;
  }
  int replacements = 0;
  bool replaced = true;
  while (replaced) {
    replaced = false;
    int i = 0;
    while (i < out.GetLength()) {
      const char16_t* buffer = out.GetAt(0);
      if (!IsIdentChar(buffer[i])) {
        ++i;
        continue;
      }
      const int start = i;
      while (i < out.GetLength() && IsIdentChar(buffer[i])) ++i;
      const CString name(buffer + start, i - start);
      auto macro = m_mapMacros.find(name);
      if (macro == m_mapMacros.end()) continue;
      const CString& body = macro->second;
      const bool withoutParameters = body.IsEmpty() || body[0] != u'(';
      if (++replacements > kMaxMacroReplacements || (withoutParameters && HoldsIdentifier(body, name))) {
        return ThrowError(u"Macro expansion does not end (a macro uses itself?): " + name);
      }
      if (withoutParameters) {
        out.Replace(start, i - start, body.GetString(), body.GetLength());
        i = start + body.GetLength();
        replaced = true;
        continue;
      }
      std::vector<Span> formals;
      const int formalEnd = ParseParenList(body.GetString(), body.GetLength(), formals);
      if (formalEnd == 0) return ThrowError(u"Cannot get macro parameters: " + body);
      std::vector<Span> actuals;
      int actualEnd = ParseParenList(out.GetAt(i), out.GetLength() - i, actuals);
      if (actualEnd == 0) {
        const int shown = std::min(out.GetLength(), i + 200);
        return ThrowError(u"Cannot get function parameters " + CString(out.GetAt(0), shown));
      }
      if (actuals.size() != formals.size()) {
        if (name == u"IsSortable" && actuals.size() == 1) {
          const int insertAt = i + actuals[0].start + actuals[0].length;
          const CString extra(u", @TABLE.strConnectionID");
          out.Insert(insertAt, extra.GetString(), extra.GetLength());
          actualEnd = ParseParenList(out.GetAt(i), out.GetLength() - i, actuals);
        } else {
          return ThrowError(u"Wrong number of function parameters: " + name);
        }
      }
      const char16_t* args = out.GetAt(i);
      int b = formalEnd;
      while (b < body.GetLength() && IsSpaceChar(body[b])) ++b;
      CString replacement;
      for (; b < body.GetLength(); ++b) {
        bool substituted = false;
        if (body[b] == u'@') {
          for (size_t f = 0; f < formals.size(); ++f) {
            const std::u16string_view formal(body.GetString() + formals[f].start, static_cast<size_t>(formals[f].length));
            if (!formal.empty() && body.view().substr(static_cast<size_t>(b)).starts_with(formal)) {
              replacement.Append(args + actuals[f].start, actuals[f].length);
              b += static_cast<int>(formal.size()) - 1;
              substituted = true;
              break;
            }
          }
        }
        if (!substituted) replacement += body[b];
      }
      out.Replace(start, i + actualEnd - start, replacement.GetString(), replacement.GetLength());
      i = start + replacement.GetLength();
      replaced = true;
    }
  }
  std::u16string expanded;
  out.ToStdString(expanded);
  m_expandedMacros.emplace(original, std::move(expanded));
  return true;
}

CString CScriptProc::CustomLabelReference(const CString& labelId) {
  if (IsMultilanguageProject() && !m_pLanguage) {
    CString id = labelId;
    ApplyModifier(id, u'g', CString());
    return m_nMode == 0 ? FormatString(u"{$custom %s}", id) : FormatString(u"GetCustomLabel(\"%s\")", id);
  }
  const LanguageDescriptor* language = m_pLanguage ? m_pLanguage : MainLanguage();
  CString text;
  CScriptBuilder* builder = GetBuilder();
  if (builder && builder->GetCustomLabels() && language) {
    text = builder->GetCustomLabels()->GetLabelText(labelId, language->GetName());
  }
  return FormatLabelForMode(text);
}
