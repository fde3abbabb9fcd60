// The one SQL tokenizer of the program, and the comparisons of names and SQL
// texts built on it. Every operation takes the connection's identifier quote
// texts; an empty quote text recognises nothing.
#pragma once

#include <vector>

#include "platform/CString.h"

// Appends the top-level tokens of the text and, in parallel, the offset of
// each token's first character. A parenthesised group, a string literal and a
// quoted identifier are one token each; comments at the top level are dropped,
// and so are trailing semicolons. False (the arrays then hold what was found
// so far, for the caller to discard) on unbalanced parentheses or an
// unterminated string, quoted identifier or comment. One pass, linear in the
// length of the text.
bool TokenizeSql(const CString& text, std::vector<CString>& tokens, std::vector<int>& offsets,
                 const CString& leftQuote, const CString& rightQuote);

// Joins names that an operator or white space split (t.* arrives as "t." and
// "*") between the first position and `end`: a token that begins with "."
// joins the one before it, a token that ends with "." takes the next one,
// unless the other token is a number. `end` is read and written; a negative
// end stands for the end of the array.
void MergeDottedTokens(std::vector<CString>& tokens, int first, int& end);
// The same over the whole array.
void MergeDottedTokens(std::vector<CString>& tokens);
// The same with the offsets kept parallel: a joined token keeps the offset of
// its first part.
void MergeDottedTokens(std::vector<CString>& tokens, std::vector<int>& offsets, int first, int& end);

// Whether the text begins with a decimal number (5abc does, .x does not).
bool IsNumericToken(const CString& text);

// Whether two table or column names differ: quotes removed, the dot-separated
// parts compared from the right, case ignored, until either name runs out of
// parts (dbo.Orders and orders are the same name). An empty name differs
// from everything.
bool SqlNamesDiffer(const CString& name1, const CString& name2, const CString& leftQuote,
                    const CString& rightQuote);

// Whether two SQL texts say the same: identical, or the same tokens in the
// same order, compared exactly (so white space, line breaks, top-level
// comments and trailing semicolons do not count, letter case does).
bool SqlTextsEquivalent(const CString& text1, const CString& text2, const CString& leftQuote,
                        const CString& rightQuote);
