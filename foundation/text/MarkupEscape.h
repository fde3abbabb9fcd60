// Replace-based escaping for HTML, XML and backslash-escaped lists, and patches of
// the project-file text by element sections.
#pragma once

#include "platform/CString.h"

// & < > " and every blank to entities (&nbsp; for the blank); the ampersand goes
// first so the entities are not escaped again.
void HtmlEscapeText(CString& text);
// The reverse, "&amp;" last: "&amp;lt;" comes back as the text "&lt;".
void HtmlUnescapeText(CString& text);

// & < > ' " to entities, the ampersand first.
CString XmlEscapeText(const CString& text);
// "&amp;" first, then the others: "&amp;lt;" decodes all the way to "<".
CString XmlUnescapeText(const CString& text);

// Backslash to two backslashes and ';' to "\;", so a value can stand in a list
// separated by semicolons; the reverse drops each backslash and keeps what follows.
CString EscapeListSeparators(const CString& text);
CString UnescapeListSeparators(const CString& text);

// Replaces inside every <MenuNodes>...</MenuNodes> section, tags included.
void ReplaceInMenuNodes(CString& projectText, const CString& sought, const CString& replacement);
// Prefixes "dbo." to the table names inside every <m_arrDetailTables> section.
void AddSchemaToDetailTables(CString& projectText);
// Replaces everywhere except inside <m_strEventCode>...</m_strEventCode> sections.
void ReplaceOutsideEventCode(CString& projectText, const CString& sought, const CString& replacement);
