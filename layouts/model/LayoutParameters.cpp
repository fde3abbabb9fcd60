// Numbers and texts from the parameter maps of layouts, containers and bricks.
#include "layouts/model/LayoutParameters.h"

#include <limits>

namespace layoutBuilder {

// Saturates rather than overflowing: a width of forty digits is the user's
// text, not a reason for undefined behaviour.
int ReadLeadingInteger(const CString& text) {
  const int length = text.GetLength();
  int i = 0;
  while (i < length && platform::IsSpaceUnit(text[i])) ++i;
  bool negative = false;
  if (i < length && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  long long value = 0;
  for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  }
  return static_cast<int>(negative ? -value : value);
}

int GetIntParameter(const std::map<CString, CString>& parameters, const CString& name, int defaultValue) {
  auto found = parameters.find(name);
  return found == parameters.end() ? defaultValue : ReadLeadingInteger(found->second);
}

CString GetStringParameter(const std::map<CString, CString>& parameters, const CString& name,
                           const CString& defaultValue) {
  auto found = parameters.find(name);
  return found == parameters.end() ? defaultValue : found->second;
}

}  // namespace layoutBuilder
