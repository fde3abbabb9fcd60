// Turns a business template's project text back into a concrete project for
// one database: connection data, output folder, identifier quotes, table
// names and portable SQL function calls take the database's own values.
// Values go into parsed text nodes, so a value holding markup characters
// stays a value.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

namespace project {

class IDatabaseInfo;

// Every placeholder of the document replaced; `projectFolder` gives the
// output folder.
void SubstitutePlaceholders(IDatabaseInfo& database, const AbsolutePath& projectFolder,
                            pugi::xml_document& document);
// The same on a project text (UTF-8), printed back after the substitution. A
// text that does not parse gets the values escaped for markup.
void SubstitutePlaceholders(IDatabaseInfo& database, const AbsolutePath& projectFolder, std::string& text);

// The last two steps of the substitution, also callable alone.
void ReplaceTableNames(IDatabaseInfo& database, pugi::xml_document& document);
void TranslateSqlFunctions(IDatabaseInfo& database, pugi::xml_document& document);

// Reads one marked call that starts at `start` (the "/*#func*/" marker) and
// writes the database's form of it to `result`; the number of characters
// read, 0 when the call has no name or is not closed before the end.
int ParseSqlFunction(IDatabaseInfo& database, const CString& text, int start, CString& result);

}  // namespace project
