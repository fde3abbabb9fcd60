// The text-function library in one include: the growable buffer, formatting
// and string-table texts, searching, editing, line arithmetic, escaping and the
// placeholder expander.
#pragma once

#include "foundation/text/ResourceStrings.h"
#include "foundation/text/StringBuffer.h"
#include "foundation/text/TemplatePlaceholders.h"
#include "foundation/text/TextEdit.h"
#include "foundation/text/TextEscape.h"
#include "foundation/text/TextFormat.h"
#include "foundation/text/TextLines.h"
#include "foundation/text/TextSearch.h"
