// The message box rules of both layouts.
#include "styles/builders/MessagesBuilder.h"

#include <gtest/gtest.h>

#include "foundation/text/StringBuffer.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "tests/styles/builders/BuilderFixture.h"
#include "tests/styles/support/CssCheck.h"

namespace styleBuilder {
namespace {

using testing::Describe;
using testing::FixtureFontSets;
using testing::kArialText1;

std::vector<std::string> Classic(const nlohmann::json& messages) {
  nlohmann::json root = {{"globals", {{"messages", messages}}}};
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  testing_support::TempDir dir;
  StyleBuilder owner(root, &mainBuffer, &ieBuffer, &rtlBuffer, testing_support::ProgramPath(dir.path()), u"S", nullptr,
                     FixtureFontSets(), 1);
  CssSheet sheet(1, u".S", u" .brenik-wrapper");
  CssSheet ieSheet(1, u".S", u" .brenik-wrapper");
  MessagesBuilder(root["globals"]["messages"], &sheet, &ieSheet, &owner, u"brenik-message").Build();
  EXPECT_TRUE(ieSheet.IsEmpty());
  CStringBuffer printed;
  sheet.WriteTo(printed, CssRule::LeftToRight, false);
  EXPECT_EQ(csscheck::CheckCss(CString(printed.View())), "");
  return Describe(sheet);
}

std::vector<std::string> New(const nlohmann::json& messages) {
  nlohmann::json root = {{"globals", {{"messages", messages}}}};
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  StyleBuilderNew owner(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"S", nullptr, FixtureFontSets());
  CssSheet sheet(2, u".S", u" .bnk-pagewrapper");
  CssSheet ieSheet(2, u".S", u" .brenik-wrapper");
  MessagesBuilderNew(root["globals"]["messages"], &sheet, &ieSheet, &owner).Build();
  EXPECT_TRUE(ieSheet.IsEmpty());
  CStringBuffer printed;
  sheet.WriteTo(printed, CssRule::LeftToRight, true);
  EXPECT_EQ(csscheck::CheckCss(CString(printed.View())), "");
  return Describe(sheet);
}

TEST(MessagesBuilderTest, EmptyNodeGivesAWhiteBoxWithoutBorderAndBlackTexts) {
  const std::vector<std::string> expected = {
      ".brenik-message -> background-color: #FFFFFF;",
      ".brenik-message -> border:none;",
      ".brenik-message> .message.mes_ok -> color: #000000;",
      ".brenik-message> .message -> color: #000000;",
      std::string(".brenik-message> .message.mes_ok -> ") + kArialText1,
      std::string(".brenik-message> .message -> ") + kArialText1,
  };
  EXPECT_EQ(Classic(nlohmann::json::object()), expected);
}

TEST(MessagesBuilderTest, ColoursBorderAndFontsOfTheDescription) {
  const nlohmann::json messages = {
      {"bgcolor", {{"color", "fafad2"}}},
      {"border", {{"width", {{"width", 2}}}, {"color", {{"color", "#808080"}}}}},
      {"text", {{"color", {{"color", "006400"}}}, {"font", {{"alias", "text2"}}}}},
      {"error", {{"color", {{"color", "B22222"}}}, {"font", {{"alias", "custom"}, {"face", "Verdana"}, {"size", 11}, {"bold", true}}}}},
  };
  const std::vector<std::string> expected = {
      ".brenik-message -> background-color: #FAFAD2;",
      ".brenik-message -> border: solid #808080 2px;",
      ".brenik-message> .message.mes_ok -> color: #006400;",
      ".brenik-message> .message -> color: #B22222;",
      ".brenik-message> .message.mes_ok -> font-family: Arial; font-size: 14px; font-weight: bold; font-style: normal; "
      "text-decoration: none;",
      ".brenik-message> .message -> font-family: Verdana; font-size: 11px; font-weight: bold; font-style: normal; "
      "text-decoration: none;",
  };
  EXPECT_EQ(Classic(messages), expected);
}

TEST(MessagesBuilderTest, BorderIsNoneExactlyWhenTheWidthIsZeroOrUnreadable) {
  struct Case {
    nlohmann::json border;
    const char* rule;
  };
  const Case cases[] = {
      {{{"width", {{"width", 0}}}, {"color", {{"color", "FF0000"}}}}, "border:none;"},
      {{{"width", {{"width", 1}}}}, "border: solid #000000 1px;"},
      {{{"width", {{"width", 1.5}}}, {"color", {{"color", "FF0000"}}}}, "border:none;"},
      {{{"width", 3}}, "border:none;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border.dump());
    EXPECT_EQ(Classic({{"border", c.border}})[1], std::string(".brenik-message -> ") + c.rule);
    EXPECT_EQ(New({{"border", c.border}})[1], std::string(" .bnk-message -> ") + c.rule);
  }
}

TEST(MessagesBuilderNewTest, BoxRulesComeFirstThenTheDoubledErrorClass) {
  const nlohmann::json messages = {
      {"text", {{"color", {{"color", "123456"}}}}},
      {"error", {{"color", {{"color", "abcdef"}}}, {"font", {{"alias", "header1"}}}}},
  };
  const std::vector<std::string> expected = {
      " .bnk-message -> background-color: #FFFFFF;",
      " .bnk-message -> border:none;",
      " .bnk-message -> color: #123456;",
      std::string(" .bnk-message -> ") + kArialText1,
      " .bnk-error.bnk-error -> color: #ABCDEF;",
      " .bnk-error.bnk-error -> font-family: Georgia, serif; font-size: 20px; font-weight: normal; font-style: normal; "
      "text-decoration: none;",
  };
  EXPECT_EQ(New(messages), expected);
}

}  // namespace
}  // namespace styleBuilder
