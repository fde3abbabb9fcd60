// The rewrites that make a copy of a project file independent of the database
// it was built on, for a business template: table names and identifier quotes
// become placeholders, all connections fold into the default one, connection
// details, cached schema and secrets are dropped.
#pragma once

#include <pugixml.hpp>

#include "platform/CString.h"

namespace project {

// Loads, rewrites and saves one project file in place (through a temporary
// file); false when it cannot be parsed or written.
bool ConvertToTemplateFile(const CString& path);
// The same on a parsed document; `name` is the template's name.
void ConvertToTemplateDocument(pugi::xml_document& document, const CString& name);

void TemplateTableNames(pugi::xml_document& document);
void TemplateConnectionWrappers(pugi::xml_document& document);
void ReplaceWrappers(pugi::xml_node table, const CString& left, const CString& right);
void MergeConnectionsIntoDefault(pugi::xml_document& document);
void RemoveConnectionDetails(pugi::xml_document& document);
// Passwords, keys and secrets would travel with every copy of the template:
// their texts are emptied.
void RemoveSecrets(pugi::xml_document& document);
void SetTemplatePlaceholders(pugi::xml_document& document, const CString& name);

// The text of an element's first text child (plain or CDATA); empty without.
CString GetElementText(pugi::xml_node element);
// Replaces the value of the element's first text child; an element without
// one is left unchanged.
void SetElementText(pugi::xml_node element, const CString& text);

}  // namespace project
