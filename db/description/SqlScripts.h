// The installation's SQL scripts: "<name>.xml" in its "sql" folder holds the
// statements of one purpose, one "statements" element per engine.
#pragma once

#include <map>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

// Reads "<name>.xml" of the folder, puts in the "##key##" placeholders and
// "##begin key##" blocks (Template placeholders), then answers the text of the
// "statements" element whose "engine" attribute is the kind's display name,
// else of the one without that attribute. The values are escaped for XML
// before they go in, so that no value can change the document; as SQL they
// go in as they are. False, with the reason in `error`, when the file cannot
// be read, is no script, or has nothing for the engine.
bool ExpandSqlScript(const AbsolutePath& folder, const CString& name, int databaseKind,
                     const std::map<CString, CString>& parameters, CString& statements, CString& error);
