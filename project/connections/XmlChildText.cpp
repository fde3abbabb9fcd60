// Scalar children of the database records' XML forms.
#include "project/connections/XmlChildText.h"

#include <climits>

pugi::xml_node XmlSetChildText(pugi::xml_node parent, const char* name, const CString& text) {
  pugi::xml_node child = parent.child(name);
  if (!child) child = parent.append_child(name);
  pugi::xml_node value = child.first_child();
  if (!value) value = child.append_child(pugi::node_pcdata);
  value.set_value(ToUtf8String(text).c_str());
  return child;
}

pugi::xml_node XmlAppendChildText(pugi::xml_node parent, const char* name, const CString& text) {
  pugi::xml_node child = parent.append_child(name);
  child.append_child(pugi::node_pcdata).set_value(ToUtf8String(text).c_str());
  return child;
}

CString XmlNodeText(pugi::xml_node element) {
  pugi::xml_node value = element.first_child();
  return value ? FromUtf8String(value.value()) : CString();
}

int XmlTextToInt(const CString& text) {
  int i = 0;
  const int n = text.GetLength();
  while (i < n && platform::IsSpaceUnit(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  long long value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Past the bound the value only has to stay beyond it.
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - u'0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
