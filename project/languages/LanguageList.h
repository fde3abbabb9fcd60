// The list of languages the program knows ("languages.cfg" in the
// installation's "lang" folder) and the check of a project's languages
// against it.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "platform/Window.h"
#include "project/languages/LanguageDescriptor.h"

// The language list's path: installation folder, "lang", "languages.cfg".
AbsolutePath GetLanguagesCfgPath();

// Reads the language list into the set (only languages whose file has texts
// enter it); false when the list cannot be read or parsed or has no root.
bool LoadLanguageList(LanguageSet& languages);

// Checks a project document's languages against the list: 0 all known, 1 only
// listed languages are missing, 3 the default language is missing, 7 the list
// cannot be loaded. The missing names are appended to missing.
int CheckProjectLanguages(const pugi::xml_document& document, std::vector<CString>& missing);

// What the project opening shows for a check result other than 0, with the
// main window as owner; true when opening goes on (results 0 and 1).
bool ReportProjectLanguageCheck(HWND owner, int result, const std::vector<CString>& missing);

// The MySQL character-set name of a code page; empty for others.
CString GetMySqlCharset(int codepage);
// 65001 for a code page below 10 (unset), else the code page.
int DefaultCodepageIfUnset(int codepage);
