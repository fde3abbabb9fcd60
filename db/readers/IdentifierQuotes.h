// Identifier quotes in the readers' common form: every reader hands its own
// left and right quote texts to these two, so that splitting a qualified
// name works the same for brackets, back-quotes and double quotes.
#pragma once

#include "platform/CString.h"

// The name with every occurrence of the left quote, then of the right quote,
// removed wherever it stands; an empty quote text removes nothing.
CString RemoveIdentifierQuotes(const CString& name, const CString& leftQuote, const CString& rightQuote);

// The quotes removed, then the name cut at its first ".": the schema before
// it, the table after it (further dots included). Without a "." the schema
// is empty and the table is the whole name.
void SplitQualifiedName(const CString& name, CString& schema, CString& table, const CString& leftQuote,
                        const CString& rightQuote);
