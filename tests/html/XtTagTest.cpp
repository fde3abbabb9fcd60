#include "html/XtTag.h"

#include <gtest/gtest.h>

#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::U8;

TEST(XtTagTest, ReadsKindNameAndParameters) {
  struct Case {
    const char16_t* text;
    XtKind kind;
    const char* name;
    std::vector<const char*> parameters;
    const char* written;
  } cases[] = {
      {u"{$name}", XtVariable, "name", {}, "{$name}"},
      {u"{$ name }", XtVariable, "name", {}, "{$name}"},
      {u"{$field p1  p2}", XtVariable, "field", {"p1", "p2"}, "{$field p1 p2}"},
      {u"{$ a\tb  c }", XtVariable, "a", {"b", "c"}, "{$a b c}"},
      {u"{BEGIN block x}", XtBegin, "block x", {}, "{BEGIN block x}"},
      {u"{END  block }", XtEnd, "block", {}, "{END block}"},
      {u"{mlang_message TITLE}", XtMessage, "TITLE", {}, "{mlang_message TITLE}"},
      {u"{$}", XtVariable, "", {}, "{$}"},
  };
  for (const auto& c : cases) {
    auto tag = CreateDynamicXtTag(c.text);
    EXPECT_EQ(tag->GetXtKind(), c.kind) << U8(c.text);
    EXPECT_EQ(U8(tag->GetNameText()), c.name) << U8(c.text);
    std::vector<CString> parameters;
    ASSERT_EQ(tag->GetParameters(parameters), static_cast<int>(c.parameters.size())) << U8(c.text);
    for (size_t i = 0; i < parameters.size(); ++i) EXPECT_EQ(U8(parameters[i]), c.parameters[i]);
    EXPECT_EQ(U8(tag->GetText()), c.written);
  }
  auto none = CreateDynamicXtTag(u"{x}");
  EXPECT_EQ(none->GetXtKind(), XtNone);
  EXPECT_EQ(U8(none->GetText()), "{{x}}");
}

TEST(XtTagTest, OnlyKnownKeywordsMakeTemplateTags) {
  const char16_t* notTags[] = {u"{END}", u"{BEGIN}", u"{mlang_message}", u"{begin x}", u"{ $x}", u"{End x}"};
  for (const char16_t* text : notTags) {
    Map map{CString(text)};
    EXPECT_EQ(map.Begin()->GetKind(), KindPlainText) << U8(text);
  }
  CString longest = u"{$" + CString(u'a', 252) + u"}";  // inner text of 253 characters
  EXPECT_EQ(Map(longest).Begin()->GetKind(), KindXtTag);
  CString tooLong = u"{$" + CString(u'a', 253) + u"}";
  EXPECT_EQ(Map(tooLong).Begin()->GetKind(), KindPlainText);
  EXPECT_EQ(GetKindOfText(u"$", 1), XtVariable);
  EXPECT_EQ(GetKindOfText(u"END x", 5), XtEnd);
}

TEST(XtTagTest, NameTestsAndParameterChanges) {
  auto tag = CreateDynamicXtTag(u"{$abc a b}");
  EXPECT_TRUE(tag->NameEquals(u"abc", 3));
  EXPECT_FALSE(tag->NameEquals(u"ab", 2));
  EXPECT_FALSE(tag->NameStartsWith(u"abc", 4));
  EXPECT_TRUE(tag->NameStartsWith(u"ab", 2));
  EXPECT_TRUE(tag->NameEndsWith(u"bc", 2));
  EXPECT_FALSE(tag->NameEndsWith(u"xbc", 3));
  EXPECT_EQ(U8(tag->GetParameter(5)), "");
  tag->SetParameter(1, u"x");
  EXPECT_EQ(U8(tag->GetText()), "{$abc a x}");
  tag->SetParameter(9, u"ignored");
  EXPECT_EQ(U8(tag->GetText()), "{$abc a x}");

  auto same = CreateDynamicXtTag(u"{$abc x a}");
  EXPECT_TRUE(tag->Equals(*same));
  auto other = CreateDynamicXtTag(u"{$abc x b}");
  EXPECT_FALSE(tag->Equals(*other));
  auto begin = CreateDynamicXtTag(u"{BEGIN abc}");
  EXPECT_FALSE(begin->Equals(*CreateDynamicXtTag(u"{END abc}")));
}

TEST(XtTagTest, BeginKnowsWhereItsBlockEnds) {
  Map map{CString(u"{BEGIN b}x{END b} <!-- c --> <p>")};
  XtTag* begin = map.Begin()->AsXtTag();
  EXPECT_EQ(U8(begin->GetPartner()->GetText()), "{END b}");
  EXPECT_EQ(U8(begin->GetEndPosition()->GetText()), "<p>");
  XtTag* end = begin->GetPartner()->AsXtTag();
  EXPECT_EQ(end->GetEndPosition(), end->GetPosition().Next());
  // An unpaired BEGIN ends right after itself.
  Map open{CString(u"{BEGIN b}x")};
  EXPECT_EQ(U8(open.Begin()->AsXtTag()->GetEndPosition()->GetText()), "x");
}

}  // namespace
