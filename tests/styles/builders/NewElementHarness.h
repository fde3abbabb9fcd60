// What the tests of the newer layouts' element builders share: the fixture
// style and font sets, a real new-layout style builder as the owner, the two
// sheets the element builders fill, and readable views of what they hold.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "foundation/text/StringBuffer.h"
#include "platform/CString.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilderNew.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder::testing_new {

inline nlohmann::json LoadFixtureStyle() {
  return nlohmann::json::parse(
      testing_support::ReadBytes(testing_support::TestDir() / "styles/builders/fixtures/newskins/style.json"));
}

// One rule as a page sees it: the selectors printed under the sheet's scope
// (", " between them) and the declarations.
struct SeenRule {
  std::string selectors;
  std::string properties;
  bool operator==(const SeenRule&) const = default;
};

inline void PrintTo(const SeenRule& rule, std::ostream* os) { *os << "{" << rule.selectors << " | " << rule.properties << "}"; }

inline std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

class NewElementHarness {
 public:
  // root: the style description the owner reads (font scale, menu paddings).
  explicit NewElementHarness(nlohmann::json styleRoot = LoadFixtureStyle())
      : root(std::move(styleRoot)),
        fonts(testing_support::ProgramPath(testing_support::TestDir() / "styles/builders/fixtures/fonts")),
        owner(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"Style1", nullptr, fonts),
        sheet(2, u".Style1", u" .bnk-pagewrapper"),
        ieSheet(2, u".Style1", u" .brenik-wrapper") {}

  template <typename Builder, typename... Extra>
  void Build(const nlohmann::json& node, Extra&&... extra) {
    Builder builder(node, &sheet, &ieSheet, &owner, std::forward<Extra>(extra)...);
    builder.Build();
  }

  // The rules a page of the direction (1 left-to-right, 2 right-to-left) gets, in order.
  std::vector<SeenRule> Rules(int direction) const {
    std::vector<SeenRule> seen;
    for (const CssRule& rule : sheet.GetRules()) {
      if (rule.direction != 0 && rule.direction != direction) continue;
      CStringBuffer buffer;
      CssSheet::WriteSelectors(buffer, rule.selectors, sheet.GetScope());
      std::string selectors = Utf8(CString(buffer.View()));
      for (size_t at; (at = selectors.find(",\n")) != std::string::npos;) selectors.replace(at, 2, ", ");
      seen.push_back({selectors, Utf8(rule.properties)});
    }
    return seen;
  }

  // The declarations of every rule of the direction whose selectors are exactly these.
  std::vector<std::string> PropertiesOf(const std::string& selectors, int direction = 1) const {
    std::vector<std::string> found;
    for (const SeenRule& rule : Rules(direction)) {
      if (rule.selectors == selectors) found.push_back(rule.properties);
    }
    return found;
  }

  bool AnyPropertiesContain(const std::string& text) const {
    for (const CssRule& rule : sheet.GetRules()) {
      if (Utf8(rule.properties).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The sheet as the new-layout style builder prints it (equal selectors merged).
  std::string Print(int direction) const {
    CStringBuffer buffer;
    sheet.WriteTo(buffer, direction, true);
    return Utf8(CString(buffer.View()));
  }

  // Both printings, as a golden file holds them.
  std::string PrintBoth() const {
    return "/* left to right */\n" + Print(1) + "/* right to left */\n" + Print(2);
  }

  nlohmann::json root;
  FontSets fonts;
  CStringBuffer mainBuffer;
  CStringBuffer ieBuffer;
  CStringBuffer rtlBuffer;
  StyleBuilderNew owner;
  CssSheet sheet;
  CssSheet ieSheet;
};

}  // namespace styleBuilder::testing_new
