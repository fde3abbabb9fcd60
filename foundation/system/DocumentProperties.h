// Numbers and flags read from the project document, where a property is a
// child element whose text is its value, and such children written.
#pragma once

#include <pugixml.hpp>

#include "platform/CString.h"

// The child's text read as a decimal integer (its leading number; 0 when it
// starts with none) when the element has that child with a non-empty text;
// otherwise the default.
int ReadIntChild(pugi::xml_node element, const char* name, int defaultValue);

// When the child has a non-empty text: false when its first character is "0"
// or "f" (lower case only), true for any other; otherwise the default.
bool ReadBoolChild(pugi::xml_node element, const char* name, bool defaultValue);

// Appends a child element of that name holding one text node with the text
// (as UTF-8); returns the child.
pugi::xml_node AppendTextElement(pugi::xml_node node, const CString& name, const CString& text);
