// Scalars in the XML forms of the database records: each one a child element
// holding a single text node, numbers in decimal.
#pragma once

#include <pugixml.hpp>

#include "platform/CString.h"

// The first child element called `name` (appended when there is none) with
// its first child node set to `text` (a text node is added when it has none).
pugi::xml_node XmlSetChildText(pugi::xml_node parent, const char* name, const CString& text);
// Always appends a new child element `name` holding one text node.
pugi::xml_node XmlAppendChildText(pugi::xml_node parent, const char* name, const CString& text);

// The value of the element's first child node; empty when it has none.
CString XmlNodeText(pugi::xml_node element);
// The text's leading decimal integer after optional white space and a sign;
// 0 for a text without one, the nearest bound beyond the 32-bit range.
int XmlTextToInt(const CString& text);
