// Token spans, keyword tests and connection quotes for the SQL parser.
#include "db/sql/SqlParserSupport.h"

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlTokenizer.h"

namespace SQL::parsing {

namespace {

// Deep enough for any statement a person writes, shallow enough for the
// sanitizer build's larger stack frames.
constexpr int kMaxDepth = 64;
thread_local int t_depth = 0;

bool StartsWithDot(const CString& token) { return !token.IsEmpty() && token[0] == u'.'; }

// An operator token other than "*" (which a dot takes along: t. * is t.*).
bool IsOperatorToken(const CString& token) {
  for (const char16_t* op : {u"+", u"-", u"/", u"||", u",", u"=", u"!=", u"<>", u"<=", u">=", u"<", u">", u";"}) {
    if (token == op) return true;
  }
  return false;
}
bool EndsWithDot(const CString& token) { return !token.IsEmpty() && token[token.GetLength() - 1] == u'.'; }

}  // namespace

bool TokenList::Read(const CString& text, DatabaseInfo* info, bool merge) {
  m_text = text;
  m_tokens.clear();
  m_begin.clear();
  m_end.clear();
  if (!TokenizeSql(text, m_tokens, m_begin, LeftQuote(info), RightQuote(info))) {
    m_tokens.clear();
    m_begin.clear();
    return false;
  }
  m_end.reserve(m_tokens.size());
  for (size_t i = 0; i < m_tokens.size(); ++i) m_end.push_back(m_begin[i] + m_tokens[i].GetLength());
  if (!merge) return true;
  // The joining rule of MergeDottedTokens, with each joined token spanning
  // from its first part to its last. An operator stays apart: joined to a
  // stray dot it would no longer be found as the condition's operator, and
  // the text printed back would read differently at every round.
  size_t out = 0;
  for (size_t i = 0; i < m_tokens.size(); ++i) {
    if (out > 0) {
      CString& before = m_tokens[out - 1];
      if (!IsNumericToken(m_tokens[i]) && !IsOperatorToken(m_tokens[i]) && !IsOperatorToken(before) &&
          (StartsWithDot(m_tokens[i]) || EndsWithDot(before))) {
        before += m_tokens[i];
        m_end[out - 1] = m_end[i];
        continue;
      }
    }
    if (out != i) {
      m_tokens[out] = std::move(m_tokens[i]);
      m_begin[out] = m_begin[i];
      m_end[out] = m_end[i];
    }
    ++out;
  }
  m_tokens.resize(out);
  m_begin.resize(out);
  m_end.resize(out);
  return true;
}

CString TokenList::Cut(int first, int last) const {
  const int begin = Begin(first);
  return m_text.Mid(begin, End(last) - begin);
}

bool IsWord(const CString& token, const char16_t* word) { return token.CompareNoCase(word) == 0; }

bool IsAnyOf(const CString& token, std::initializer_list<const char16_t*> words) {
  for (const char16_t* word : words) {
    if (token.CompareNoCase(word) == 0) return true;
  }
  return false;
}

bool IsGroup(const CString& token) { return !token.IsEmpty() && token[0] == u'('; }

CString GroupInside(const CString& group) { return group.GetLength() >= 2 ? group.Mid(1, group.GetLength() - 2) : CString(); }

CString LeftQuote(DatabaseInfo* info) { return info ? info->GetLeftQuote() : CString(); }

CString RightQuote(DatabaseInfo* info) { return info ? info->GetRightQuote() : CString(); }

CString Unquote(DatabaseInfo* info, const CString& name) { return info ? info->UnquoteIdentifier(name) : name; }

DepthGuard::DepthGuard() : m_allowed(++t_depth <= kMaxDepth) {}

DepthGuard::~DepthGuard() { --t_depth; }

}  // namespace SQL::parsing
