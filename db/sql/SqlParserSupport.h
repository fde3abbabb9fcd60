// Small pieces the SQL parser and the column index share: a statement's
// tokens with where each begins and ends, keyword tests, and the
// connection's quotes for a tree that may have no connection.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/CString.h"

class DatabaseInfo;

namespace SQL::parsing {

// The tokens of one text with the span of each in it, so that the parts of a
// statement are cut out of the text as written (spacing, comments and quotes
// between their tokens kept).
class TokenList {
 public:
  // Tokenizes the text with the connection's quotes; with `merge`, names that
  // an operator or spaces split are joined again (t. * gives t.*). False on a
  // text the tokenizer rejects.
  bool Read(const CString& text, DatabaseInfo* info, bool merge);

  int Count() const { return static_cast<int>(m_tokens.size()); }
  const CString& Text(int i) const { return m_tokens[static_cast<size_t>(i)]; }
  int Begin(int i) const { return m_begin[static_cast<size_t>(i)]; }
  int End(int i) const { return m_end[static_cast<size_t>(i)]; }
  const std::vector<CString>& Texts() const { return m_tokens; }
  // The text from the start of token `first` to the end of token `last`.
  CString Cut(int first, int last) const;

 private:
  CString m_text;
  std::vector<CString> m_tokens;
  std::vector<int> m_begin;
  std::vector<int> m_end;
};

// Keyword comparisons ignore case.
bool IsWord(const CString& token, const char16_t* word);
bool IsAnyOf(const CString& token, std::initializer_list<const char16_t*> words);
// A parenthesised group is one token that starts with "(".
bool IsGroup(const CString& token);
// The group's text without its outer parentheses.
CString GroupInside(const CString& group);

// The connection's identifier quotes and unquoting; without a connection no
// quotes.
CString LeftQuote(DatabaseInfo* info);
CString RightQuote(DatabaseInfo* info);
CString Unquote(DatabaseInfo* info, const CString& name);

// Bounds the nesting of the parse (subqueries, bracketed conditions,
// parenthesised joins), so that a pathological text is refused instead of
// running the stack out.
class DepthGuard {
 public:
  DepthGuard();
  ~DepthGuard();
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool Allowed() const { return m_allowed; }

 private:
  bool m_allowed;
};

}  // namespace SQL::parsing
