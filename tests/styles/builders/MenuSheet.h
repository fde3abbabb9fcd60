// A new-layout style builder over a description and one sheet that a menu
// builder fills, with ways to look at the rules it added.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "foundation/text/StringBuffer.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilderNew.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace menutest {

inline std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

class MenuSheet {
 public:
  explicit MenuSheet(nlohmann::json description) : m_root(std::move(description)) {}

  // Builds a menu of the given class over the description into the sheet;
  // several menus may go into one sheet.
  template <typename Builder>
  void Build(const CString& name, const CString& keySuffix) {
    Builder builder(m_root, &m_sheet, &m_ieSheet, &m_owner, name, keySuffix);
    builder.Build();
  }

  template <typename Builder>
  Builder Make(const CString& name, const CString& keySuffix) {
    return Builder(m_root, &m_sheet, &m_ieSheet, &m_owner, name, keySuffix);
  }

  const std::vector<CssRule>& Rules() const { return m_sheet.GetRules(); }
  const CssSheet& IeSheet() const { return m_ieSheet; }

  // The selector lists (" | " between selectors) of the rules, in order,
  // whose declarations are exactly the text.
  std::vector<std::string> SelectorsOf(const std::string& declarations) const {
    std::vector<std::string> found;
    for (const CssRule& rule : m_sheet.GetRules()) {
      if (Utf8(rule.properties) == declarations) found.push_back(Joined(rule));
    }
    return found;
  }

  // The declarations of the rules, in order, whose selector list is exactly
  // the text (" | " between selectors).
  std::vector<std::string> DeclarationsOf(const std::string& selectors) const {
    std::vector<std::string> found;
    for (const CssRule& rule : m_sheet.GetRules()) {
      if (Joined(rule) == selectors) found.push_back(Utf8(rule.properties));
    }
    return found;
  }

  // How many rules have declarations containing the text.
  int CountContaining(const std::string& text) const {
    int count = 0;
    for (const CssRule& rule : m_sheet.GetRules()) {
      if (Utf8(rule.properties).find(text) != std::string::npos) ++count;
    }
    return count;
  }

  // The sheet as the style builder prints it for one direction.
  std::string Print(int direction) const {
    CStringBuffer buffer;
    m_sheet.WriteTo(buffer, direction, true);
    return platform::Utf16ToUtf8(buffer.View());
  }

  static std::string Joined(const CssRule& rule) {
    std::string text;
    for (const CssSelector& selector : rule.selectors) {
      if (!text.empty()) text += " | ";
      text += Utf8(selector.text);
    }
    return text;
  }

 private:
  nlohmann::json m_root;
  FontSets m_fonts{testing_support::ProgramPath(testing_support::TestDir() / "styles/builders/fixtures/fonts")};
  CStringBuffer m_main;
  CStringBuffer m_ie;
  CStringBuffer m_rtl;
  StyleBuilderNew m_owner{m_root, &m_main, &m_ie, &m_rtl, u"Style1", nullptr, m_fonts};
  CssSheet m_sheet{2, u".Style1", u" .bnk-pagewrapper"};
  CssSheet m_ieSheet{2, u".Style1", u" .brenik-wrapper"};
};

}  // namespace menutest
}  // namespace styleBuilder
