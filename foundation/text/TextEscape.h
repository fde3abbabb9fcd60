// Escaping texts for JavaScript and PHP string literals, quoted values and
// HTML attributes, and unescaping quoted texts. Each escape changes its argument.
#pragma once

#include "platform/CString.h"

// For a single-quoted JavaScript literal inside an HTML script block: backslash,
// apostrophe, CR and LF escaped, and every "</script>" (any letter case)
// broken up as "</scr'+'ipt>".
void EscapeForScriptString(CString& text);
void EscapeForScriptStringA(CStringA& text);

// For a double-quoted PHP literal: backslash, LF, CR, tab, "$" and double quote.
void EscapeForPhpString(CString& text);
void EscapeForPhpStringA(CStringA& text);
// As above, and the apostrophe too.
void EscapeForPhpStringQuotes(CString& text);
void EscapeForPhpStringQuotesA(CStringA& text);

// For a double-quoted string of the generated code, where the line breaks may
// stand as they are: backslash, double quote and "$" only.
void EscapeForCodeString(CString& text);

// Each double quote doubled.
void DoubleQuotes(CString& text);
void DoubleQuotesA(CStringA& text);
// Each double quote preceded by a backslash.
void EscapeQuotes(CString& text);
void EscapeQuotesA(CStringA& text);

// Double quote to "&quot;", apostrophe to "&#39;".
void EscapeHtmlAttribute(CString& text);

// Strips the double quotes at either end, then reads backslash escapes in one
// pass: \" \\ \b \f \n \r \t; any other backslash is kept as it stands.
CString UnescapeQuotedString(const CString& text);
