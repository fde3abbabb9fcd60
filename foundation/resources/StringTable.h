// The program's string table: texts by number, as the message boxes, dialogs
// and reports show them. The texts live in resources/strings/*.txt.
#pragma once

#include "platform/WinTypes.h"

// The text of a string-table entry, or nullptr when there is none.
const char16_t* FindResourceString(UINT id);

// The language the string table and the dialog texts are written in (English, United States).
constexpr LANGID kResourceLanguage = 1033;
