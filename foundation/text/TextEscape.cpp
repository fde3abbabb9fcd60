// Escaping texts for script and markup literals.
#include "foundation/text/TextEscape.h"

#include <string>
#include <string_view>

namespace {

// The escapes of one literal kind, as a single pass over the text: each unit
// maps to itself or to its escape. The replacements the literal kinds are
// defined by never produce a unit that a later replacement would touch again
// (backslash goes first), so one pass gives the same text as replacing kind by
// kind.
template <typename T, typename Escape>
void EscapeUnits(CStringT<T>& text, Escape escape) {
  const auto& source = text.str();
  std::basic_string<T> out;
  out.reserve(source.size() + source.size() / 8);
  bool changed = false;
  for (T c : source) {
    const char* replacement = escape(c);
    if (replacement) {
      for (const char* p = replacement; *p; ++p) out.push_back(static_cast<T>(*p));
      changed = true;
    } else {
      out.push_back(c);
    }
  }
  if (changed) text.str().swap(out);
}

template <typename T>
T LowerAscii(T c) {
  return (c >= T('A') && c <= T('Z')) ? static_cast<T>(c + 32) : c;
}

// Breaks every "</script>" regardless of letter case. The replacement cannot
// form a new closing tag with its neighbours, so one left-to-right pass leaves
// none behind.
template <typename T>
void BreakClosingScriptTags(CStringT<T>& text) {
  static constexpr std::string_view kTag = "</script>";
  static constexpr std::string_view kBroken = "</scr'+'ipt>";
  const auto& source = text.str();
  if (source.size() < kTag.size()) return;
  std::basic_string<T> out;
  bool changed = false;
  size_t copied = 0;
  for (size_t i = 0; i + kTag.size() <= source.size();) {
    size_t k = 0;
    while (k < kTag.size()) {
      T c = source[i + k];
      T lower;
      if constexpr (sizeof(T) == 1) {
        lower = LowerAscii(c);
      } else {
        lower = platform::ToLowerUnit(c);
      }
      if (lower != static_cast<T>(kTag[k])) break;
      ++k;
    }
    if (k < kTag.size()) {
      ++i;
      continue;
    }
    if (!changed) out.reserve(source.size() + 16);
    out.append(source, copied, i - copied);
    for (char c : kBroken) out.push_back(static_cast<T>(c));
    i += kTag.size();
    copied = i;
    changed = true;
  }
  if (!changed) return;
  out.append(source, copied, std::basic_string<T>::npos);
  text.str().swap(out);
}

template <typename T>
void ScriptString(CStringT<T>& text) {
  EscapeUnits(text, [](T c) -> const char* {
    switch (c) {
      case T('\\'): return "\\\\";
      case T('\''): return "\\'";
      case T('\r'): return "\\r";
      case T('\n'): return "\\n";
      default: return nullptr;
    }
  });
  BreakClosingScriptTags(text);
}

template <typename T>
void PhpString(CStringT<T>& text, bool apostrophe) {
  EscapeUnits(text, [apostrophe](T c) -> const char* {
    switch (c) {
      case T('\\'): return "\\\\";
      case T('\n'): return "\\n";
      case T('\r'): return "\\r";
      case T('\t'): return "\\t";
      case T('$'): return "\\$";
      case T('"'): return "\\\"";
      case T('\''): return apostrophe ? "\\'" : nullptr;
      default: return nullptr;
    }
  });
}

template <typename T>
void CodeString(CStringT<T>& text) {
  EscapeUnits(text, [](T c) -> const char* {
    switch (c) {
      case T('\\'): return "\\\\";
      case T('"'): return "\\\"";
      case T('$'): return "\\$";
      default: return nullptr;
    }
  });
}

template <typename T>
void Doubled(CStringT<T>& text) {
  EscapeUnits(text, [](T c) -> const char* { return c == T('"') ? "\"\"" : nullptr; });
}

template <typename T>
void BackslashQuotes(CStringT<T>& text) {
  EscapeUnits(text, [](T c) -> const char* { return c == T('"') ? "\\\"" : nullptr; });
}

}  // namespace

void EscapeForScriptString(CString& text) { ScriptString(text); }
void EscapeForScriptStringA(CStringA& text) { ScriptString(text); }
void EscapeForPhpString(CString& text) { PhpString(text, false); }
void EscapeForPhpStringA(CStringA& text) { PhpString(text, false); }
void EscapeForPhpStringQuotes(CString& text) { PhpString(text, true); }
void EscapeForPhpStringQuotesA(CStringA& text) { PhpString(text, true); }
void EscapeForCodeString(CString& text) { CodeString(text); }
void DoubleQuotes(CString& text) { Doubled(text); }
void DoubleQuotesA(CStringA& text) { Doubled(text); }
void EscapeQuotes(CString& text) { BackslashQuotes(text); }
void EscapeQuotesA(CStringA& text) { BackslashQuotes(text); }

void EscapeHtmlAttribute(CString& text) {
  EscapeUnits(text, [](char16_t c) -> const char* {
    switch (c) {
      case u'"': return "&quot;";
      case u'\'': return "&#39;";
      default: return nullptr;
    }
  });
}

CString UnescapeQuotedString(const CString& text) {
  std::u16string_view s = text.view();
  size_t first = s.find_first_not_of(u'"');
  if (first == std::u16string_view::npos) return CString();
  size_t last = s.find_last_not_of(u'"');
  s = s.substr(first, last - first + 1);
  // One pass, so that an escaped backslash is never read again as the start
  // of another escape ("\\n" is a backslash and an n, not a line break).
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c != u'\\' || i + 1 == s.size()) {
      out.push_back(c);
      continue;
    }
    char16_t decoded = 0;
    switch (s[i + 1]) {
      case u'"': decoded = u'"'; break;
      case u'\\': decoded = u'\\'; break;
      case u'b': decoded = 8; break;
      case u'f': decoded = 12; break;
      case u'n': decoded = u'\n'; break;
      case u'r': decoded = u'\r'; break;
      case u't': decoded = u'\t'; break;
      default: break;
    }
    if (decoded == 0) {
      out.push_back(c);
    } else {
      out.push_back(decoded);
      ++i;
    }
  }
  return CString(std::move(out));
}
