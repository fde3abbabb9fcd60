// Property children read as numbers and flags.
#include "foundation/system/DocumentProperties.h"

#include <climits>

namespace {

// The text's leading decimal number as _wtoi reads it: blanks skipped, an
// optional sign, digits up to the first other character.
int LeadingInt(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

int ReadIntChild(pugi::xml_node element, const char* name, int defaultValue) {
  const char* text = element.child(name).text().get();
  return *text ? LeadingInt(text) : defaultValue;
}

bool ReadBoolChild(pugi::xml_node element, const char* name, bool defaultValue) {
  const char* text = element.child(name).text().get();
  if (!*text) return defaultValue;
  return text[0] != '0' && text[0] != 'f';
}
