// Top-level tokens of an SQL statement.
#include "db/readers/SqlTopTokens.h"

namespace {

bool IsWordUnit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'$' || c == u'.' || c >= 0x80;
}

class Scanner {
 public:
  Scanner(const CString& sql, const CString& leftQuote, const CString& rightQuote)
      : m_text(sql.view()), m_left(leftQuote.view()), m_right(rightQuote.view()) {}

  // Skips white space and comments; false on an unterminated block comment.
  bool SkipSpace(size_t& i) const {
    while (i < m_text.size()) {
      char16_t c = m_text[i];
      if (platform::IsSpaceUnit(c)) {
        ++i;
      } else if (c == u'-' && At(i + 1) == u'-') {
        while (i < m_text.size() && m_text[i] != u'\n') ++i;
      } else if (c == u'/' && At(i + 1) == u'*') {
        size_t end = m_text.find(u"*/", i + 2);
        if (end == std::u16string_view::npos) return false;
        i = end + 2;
      } else {
        return true;
      }
    }
    return true;
  }

  // When a literal or quoted name starts at i, moves i past its end and
  // answers true; `ok` turns false when it never ends.
  bool SkipQuoted(size_t& i, bool& ok) const {
    if (!m_left.empty() && m_text.substr(i, m_left.size()) == m_left) {
      return SkipTo(i, m_left.size(), m_right.empty() ? m_left : m_right, ok);
    }
    switch (m_text[i]) {
      case u'\'':
        return SkipTo(i, 1, u"'", ok);
      case u'"':
        return SkipTo(i, 1, u"\"", ok);
      case u'`':
        return SkipTo(i, 1, u"`", ok);
      case u'[':
        return SkipTo(i, 1, u"]", ok);
      default:
        return false;
    }
  }

  // Moves i past the group that opens at i; false when it never closes.
  bool SkipGroup(size_t& i) const {
    int depth = 0;
    while (i < m_text.size()) {
      if (!SkipSpace(i)) return false;
      if (i >= m_text.size()) break;
      bool ok = true;
      if (SkipQuoted(i, ok)) {
        if (!ok) return false;
        continue;
      }
      char16_t c = m_text[i++];
      if (c == u'(') {
        ++depth;
      } else if (c == u')') {
        if (--depth == 0) return true;
      }
    }
    return false;
  }

  char16_t At(size_t i) const { return i < m_text.size() ? m_text[i] : u'\0'; }
  std::u16string_view Text() const { return m_text; }

 private:
  // A doubled closing quote stands for one quote inside the text.
  bool SkipTo(size_t& i, size_t openLength, std::u16string_view close, bool& ok) const {
    size_t p = i + openLength;
    while (true) {
      size_t end = m_text.find(close, p);
      if (end == std::u16string_view::npos) {
        ok = false;
        i = m_text.size();
        return true;
      }
      p = end + close.size();
      if (close != u"]" && m_text.substr(p, close.size()) == close) {
        p += close.size();
        continue;
      }
      i = p;
      return true;
    }
  }

  std::u16string_view m_text;
  std::u16string_view m_left;
  std::u16string_view m_right;
};

}  // namespace

bool SplitTopLevelSql(const CString& sql, const CString& leftQuote, const CString& rightQuote,
                      std::vector<SqlTopToken>& tokens) {
  tokens.clear();
  Scanner scanner(sql, leftQuote, rightQuote);
  std::u16string_view text = scanner.Text();
  size_t i = 0;
  while (true) {
    if (!scanner.SkipSpace(i)) return false;
    if (i >= text.size()) break;
    size_t start = i;
    bool ok = true;
    if (scanner.SkipQuoted(i, ok)) {
      if (!ok) return false;
    } else if (text[i] == u'(') {
      if (!scanner.SkipGroup(i)) return false;
    } else if (text[i] == u')') {
      return false;
    } else if (IsWordUnit(text[i])) {
      while (i < text.size() && IsWordUnit(text[i])) ++i;
    } else {
      ++i;
    }
    tokens.push_back({CString(text.substr(start, i - start)), static_cast<int>(start)});
  }
  while (!tokens.empty() && tokens.back().text == u";") tokens.pop_back();
  return true;
}
