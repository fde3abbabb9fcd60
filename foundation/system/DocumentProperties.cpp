// Property children read as numbers and flags.
#include "foundation/system/DocumentProperties.h"

#include "foundation/text/IntegerText.h"

int ReadIntChild(pugi::xml_node element, const char* name, int defaultValue) {
  const char* text = element.child(name).text().get();
  return *text ? ReadLeadingInt(text) : defaultValue;
}

bool ReadBoolChild(pugi::xml_node element, const char* name, bool defaultValue) {
  const char* text = element.child(name).text().get();
  if (!*text) return defaultValue;
  return text[0] != '0' && text[0] != 'f';
}

pugi::xml_node AppendTextElement(pugi::xml_node node, const CString& name, const CString& text) {
  pugi::xml_node element = node.append_child(ToUtf8String(name).c_str());
  element.append_child(pugi::node_pcdata).set_value(ToUtf8String(text).c_str());
  return element;
}
