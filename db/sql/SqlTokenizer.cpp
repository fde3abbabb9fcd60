// The SQL tokenizer and the name and text comparisons built on it.
#include "db/sql/SqlTokenizer.h"

#include <string_view>

#include "db/readers/IdentifierQuotes.h"

namespace {

using View = std::u16string_view;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool StartsAt(View text, size_t at, View what) {
  return !what.empty() && at + what.size() <= text.size() && text.compare(at, what.size(), what) == 0;
}

// The length of the operator that starts here, the longest one; 0 for none.
size_t OperatorLength(View text, size_t at) {
  static constexpr View kTwo[] = {u"||", u"!=", u"<>", u"<=", u">="};
  for (View op : kTwo) {
    if (StartsAt(text, at, op)) return 2;
  }
  switch (text[at]) {
    case u'+':
    case u'-':
    case u'/':
    case u'*':
    case u',':
    case u'=':
    case u'<':
    case u'>':
    case u';':
      return 1;
    default:
      return 0;
  }
}

class Tokenizer {
 public:
  Tokenizer(View text, std::vector<CString>& tokens, std::vector<int>& offsets, View left, View right)
      : m_text(text), m_tokens(tokens), m_offsets(offsets), m_left(left), m_right(right) {}

  bool Run();

 private:
  enum class Open { kNothing, kString, kQuotedName, kDoubleQuotedName, kBlockComment, kLineComment };

  void Emit(size_t start, size_t end) {
    m_tokens.emplace_back(m_text.substr(start, end - start));
    m_offsets.push_back(static_cast<int>(start));
  }
  // Ends the token in progress at `end` (exclusive).
  void EmitPending(size_t end) {
    if (m_pending) Emit(m_start, end);
    m_pending = false;
  }
  void StartToken(size_t at, bool digit) {
    m_pending = true;
    m_start = at;
    m_number = digit;
  }

  View m_text;
  std::vector<CString>& m_tokens;
  std::vector<int>& m_offsets;
  View m_left;
  View m_right;

  int m_depth = 0;
  Open m_open = Open::kNothing;
  bool m_pending = false;  // a token is in progress
  size_t m_start = 0;      // where the token in progress (or the literal) starts
  bool m_number = false;   // the token in progress began with a digit
  size_t m_group = 0;      // where the open top-level group starts
};

bool Tokenizer::Run() {
  const size_t n = m_text.size();
  size_t i = 0;
  while (i < n) {
    const char16_t c = m_text[i];
    switch (m_open) {
      case Open::kBlockComment:
      case Open::kLineComment: {
        View closer = m_open == Open::kBlockComment ? View(u"*/") : View(u"\n");
        if (StartsAt(m_text, i, closer)) {
          m_open = Open::kNothing;
          i += closer.size();
        } else {
          ++i;
        }
        continue;
      }
      case Open::kString:
        if (c == u'\'') {
          if (i + 1 < n && m_text[i + 1] == u'\'') {
            i += 2;
            continue;
          }
          m_open = Open::kNothing;
          if (m_depth == 0) {
            Emit(m_start, i + 1);
            m_pending = false;
          }
        }
        ++i;
        continue;
      case Open::kQuotedName:
      case Open::kDoubleQuotedName: {
        View closer = m_open == Open::kQuotedName ? m_right : View(u"\"");
        if (!StartsAt(m_text, i, closer)) {
          ++i;
          continue;
        }
        m_open = Open::kNothing;
        i += closer.size();
        // [dbo].[t] and t.[c] stay one token with their neighbours.
        if (m_depth == 0 && !(i < n && m_text[i] == u'.')) {
          Emit(m_start, i);
          m_pending = false;
        }
        continue;
      }
      case Open::kNothing:
        break;
    }

    if (c == u'\'') {
      if (m_depth == 0) {
        EmitPending(i);
        m_start = i;
      }
      m_open = Open::kString;
      ++i;
      continue;
    }
    const bool connectionQuote = StartsAt(m_text, i, m_left);
    if (connectionQuote || (c == u'"' && i + 1 < n)) {
      if (m_depth == 0) {
        if (i > 0 && m_text[i - 1] == u'.' && m_pending) {
          m_number = false;
        } else {
          EmitPending(i);
          StartToken(i, false);
        }
      }
      m_open = connectionQuote ? Open::kQuotedName : Open::kDoubleQuotedName;
      i += connectionQuote ? m_left.size() : 1;
      continue;
    }
    if (StartsAt(m_text, i, u"/*") || StartsAt(m_text, i, u"--") || StartsAt(m_text, i, u"//")) {
      if (m_depth == 0) EmitPending(i);
      m_open = c == u'/' && m_text[i + 1] == u'*' ? Open::kBlockComment : Open::kLineComment;
      i += 2;
      continue;
    }
    if (c == u'(') {
      if (m_depth == 0) {
        EmitPending(i);
        m_group = i;
      }
      ++m_depth;
      ++i;
      continue;
    }
    if (c == u')') {
      if (--m_depth < 0) return false;
      if (m_depth == 0) Emit(m_group, i + 1);
      ++i;
      continue;
    }
    if (m_depth > 0) {
      ++i;
      continue;
    }
    if (size_t length = OperatorLength(m_text, i)) {
      EmitPending(i);
      Emit(i, i + length);
      i += length;
      continue;
    }
    if (IsBlank(c)) {
      EmitPending(i);
      ++i;
      continue;
    }
    if (m_pending && m_number && !IsDigit(c) && c != u'e' && c != u'E' && c != u'.') {
      // 10px: the number ends where the word begins.
      EmitPending(i);
    }
    if (!m_pending) StartToken(i, IsDigit(c));
    ++i;
  }
  if (m_depth != 0 || m_open != Open::kNothing) return false;
  EmitPending(n);
  while (!m_tokens.empty() && m_tokens.back() == u";") {
    m_tokens.pop_back();
    m_offsets.pop_back();
  }
  return true;
}

bool StartsWithDot(const CString& token) { return token.GetLength() > 0 && token[0] == u'.'; }
bool EndsWithDot(const CString& token) { return token.GetLength() > 0 && token[token.GetLength() - 1] == u'.'; }

// The merge, compacting in place so that a long run of joins stays linear.
void Merge(std::vector<CString>& tokens, std::vector<int>* offsets, int first, int& end) {
  const int size = static_cast<int>(tokens.size());
  if (first < 0) first = 0;
  if (end < 0 || end > size) end = size;
  if (first >= end) return;
  int out = first;
  for (int i = first; i < end; ++i) {
    CString& token = tokens[static_cast<size_t>(i)];
    if (out > first) {
      CString& before = tokens[static_cast<size_t>(out - 1)];
      const bool numeric = IsNumericToken(token);
      if (!numeric && (StartsWithDot(token) || EndsWithDot(before))) {
        before += token;
        continue;
      }
    }
    if (out != i) {
      tokens[static_cast<size_t>(out)] = std::move(token);
      if (offsets) (*offsets)[static_cast<size_t>(out)] = (*offsets)[static_cast<size_t>(i)];
    }
    ++out;
  }
  const int removed = end - out;
  if (removed > 0) {
    tokens.erase(tokens.begin() + out, tokens.begin() + end);
    if (offsets) offsets->erase(offsets->begin() + out, offsets->begin() + end);
  }
  end = out;
}

}  // namespace

bool TokenizeSql(const CString& text, std::vector<CString>& tokens, std::vector<int>& offsets,
                 const CString& leftQuote, const CString& rightQuote) {
  return Tokenizer(text.view(), tokens, offsets, leftQuote.view(), rightQuote.view()).Run();
}

void MergeDottedTokens(std::vector<CString>& tokens, int first, int& end) { Merge(tokens, nullptr, first, end); }

void MergeDottedTokens(std::vector<CString>& tokens) {
  int end = -1;
  Merge(tokens, nullptr, 0, end);
}

void MergeDottedTokens(std::vector<CString>& tokens, std::vector<int>& offsets, int first, int& end) {
  if (offsets.size() != tokens.size()) {
    Merge(tokens, nullptr, first, end);
    offsets.resize(tokens.size());
    return;
  }
  Merge(tokens, &offsets, first, end);
}

bool IsNumericToken(const CString& text) {
  View s = text.view();
  size_t i = 0;
  while (i < s.size() && (IsBlank(s[i]) || s[i] == u'\f' || s[i] == u'\v')) ++i;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  bool digits = false;
  while (i < s.size() && IsDigit(s[i])) {
    ++i;
    digits = true;
  }
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      digits = true;
    }
  }
  // Whatever follows the digits (an exponent or not) does not change the answer.
  return digits;
}

bool SqlNamesDiffer(const CString& name1, const CString& name2, const CString& leftQuote,
                    const CString& rightQuote) {
  CString a = RemoveIdentifierQuotes(name1, leftQuote, rightQuote);
  CString b = RemoveIdentifierQuotes(name2, leftQuote, rightQuote);
  if (a.IsEmpty() || b.IsEmpty()) return true;
  View va = a.view();
  View vb = b.view();
  for (;;) {
    size_t dotA = va.rfind(u'.');
    size_t dotB = vb.rfind(u'.');
    CString partA(dotA == View::npos ? va : va.substr(dotA + 1));
    CString partB(dotB == View::npos ? vb : vb.substr(dotB + 1));
    if (partA.CompareNoCase(partB) != 0) return true;
    if (dotA == View::npos || dotB == View::npos) return false;
    va = va.substr(0, dotA);
    vb = vb.substr(0, dotB);
  }
}

bool SqlTextsEquivalent(const CString& text1, const CString& text2, const CString& leftQuote,
                        const CString& rightQuote) {
  if (text1 == text2) return true;
  std::vector<CString> tokens1, tokens2;
  std::vector<int> offsets1, offsets2;
  if (!TokenizeSql(text1, tokens1, offsets1, leftQuote, rightQuote)) return false;
  if (!TokenizeSql(text2, tokens2, offsets2, leftQuote, rightQuote)) return false;
  return tokens1 == tokens2;
}
