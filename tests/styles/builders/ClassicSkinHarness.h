// What the classic menu and grid tests share: a style builder over a
// description (owner of the skin builders), the two sheets they fill, and
// ways to find and print rules.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "foundation/text/StringBuffer.h"
#include "platform/CString.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilder.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder::skintest {

class ClassicSkinHarness {
 public:
  explicit ClassicSkinHarness(nlohmann::json style)
      : m_root(std::move(style)),
        m_fonts(testing_support::ProgramPath(testing_support::TestDir() / "styles/builders/fixtures/fonts")),
        m_owner(std::make_unique<StyleBuilder>(m_root, &m_main, &m_ie, &m_rtl, StyleFolder(), u"Style1", nullptr,
                                               m_fonts, 1)) {}

  const nlohmann::json& Root() const { return m_root; }
  // The node at a JSON pointer of the description, such as "/globals/hmenu".
  const nlohmann::json& Node(const std::string& pointer) const { return m_root.at(nlohmann::json::json_pointer(pointer)); }
  StyleBuilder* Owner() { return m_owner.get(); }
  CssSheet* Sheet() { return &m_sheet; }
  CssSheet* IeSheet() { return &m_ieSheet; }
  std::filesystem::path Folder() const { return m_dir.path(); }
  CString StyleFolder() const { return testing_support::ProgramPath(m_dir.path()); }

  static std::string Print(const CssSheet& sheet, int direction) {
    CStringBuffer buffer;
    sheet.WriteTo(buffer, direction, false);
    return platform::Utf16ToUtf8(buffer.View());
  }

  // The properties of every rule that has a selector of exactly this text,
  // in the order of the sheet.
  static std::vector<std::string> PropertiesOf(const CssSheet& sheet, const std::string& selector) {
    std::vector<std::string> found;
    for (const CssRule& rule : sheet.GetRules()) {
      for (const CssSelector& s : rule.selectors) {
        if (ToUtf8String(s.text) == selector) {
          found.push_back(ToUtf8String(rule.properties));
          break;
        }
      }
    }
    return found;
  }

  // Position of the first rule with exactly these properties; -1 when none.
  static int IndexOf(const CssSheet& sheet, const std::string& selector, const std::string& properties) {
    const auto& rules = sheet.GetRules();
    for (size_t i = 0; i < rules.size(); ++i) {
      if (ToUtf8String(rules[i].properties) != properties) continue;
      for (const CssSelector& s : rules[i].selectors) {
        if (ToUtf8String(s.text) == selector) return static_cast<int>(i);
      }
    }
    return -1;
  }

 private:
  testing_support::TempDir m_dir;
  nlohmann::json m_root;
  FontSets m_fonts;
  CStringBuffer m_main;
  CStringBuffer m_ie;
  CStringBuffer m_rtl;
  std::unique_ptr<StyleBuilder> m_owner;
  CssSheet m_sheet{1, u".Style1", u" .brenik-wrapper"};
  CssSheet m_ieSheet{1, u".Style1", u" .brenik-wrapper"};
};

}  // namespace styleBuilder::skintest
