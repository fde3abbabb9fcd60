// The top-level tokens of one SQL statement, for the readers that look at a
// statement's shape before they change it (a row limit added to a SELECT, the
// AUTOINCREMENT word of a table's definition).
#pragma once

#include <vector>

#include "platform/CString.h"

struct SqlTopToken {
  CString text;
  // Where the token starts in the statement, in code units.
  int offset = 0;
};

// Splits the statement: a parenthesised group, a string literal or a quoted
// identifier is one token; a word (letters, digits, "_", "$", ".") is one;
// any other character is a token of its own. Comments are dropped, and so are
// trailing semicolons. False on an unbalanced parenthesis or an unterminated
// literal, quoted name or comment.
bool SplitTopLevelSql(const CString& sql, const CString& leftQuote, const CString& rightQuote,
                      std::vector<SqlTopToken>& tokens);
