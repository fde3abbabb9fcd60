// What the style builder tests share: the fixture font sets, a style folder
// of its own per test, and the rules of a sheet in a form that compares.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "styles/builders/FontSets.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder::testing {

// The fixture font sets: "Arial" has a 12 px Arial default, "text2" at 14 px
// bold and "header1" in Georgia at 20 px.
inline const FontSets& FixtureFontSets() {
  static const FontSets sets(
      testing_support::ProgramPath(testing_support::TestDir() / "styles" / "builders" / "fixtures" / "fonts"));
  return sets;
}

inline std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

// One rule as "selector | selector -> properties [scoped] (direction)".
inline std::string Describe(const CssRule& rule) {
  std::string text;
  for (const CssSelector& selector : rule.selectors) {
    if (!text.empty()) text += " | ";
    text += Utf8(selector.text);
  }
  text += " -> " + Utf8(rule.properties);
  if (rule.scoped) text += " [scoped]";
  if (rule.direction != CssRule::BothDirections) text += " (" + std::to_string(rule.direction) + ")";
  return text;
}

inline std::vector<std::string> Describe(const CssSheet& sheet) {
  std::vector<std::string> rules;
  for (const CssRule& rule : sheet.GetRules()) rules.push_back(Describe(rule));
  return rules;
}

inline const char* kArialText1 =
    "font-family: Arial; font-size: 12px; font-weight: normal; font-style: normal; text-decoration: none;";

}  // namespace styleBuilder::testing
