#include "html/Tag.h"

#include <gtest/gtest.h>

#include "foundation/text/StringBuffer.h"
#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::TagAt;
using html_test::U8;

std::string Attributes(const Tag& tag) {
  std::string s;
  for (int i = 0; i < tag.GetAttributeCount(); ++i) {
    Attribute* a = tag.GetAttribute(i);
    s += "[" + U8(a->GetName()) + "|" + U8(a->GetValue()) + "|" + (a->GetQuote() ? std::string(1, static_cast<char>(a->GetQuote())) : "") + "]";
  }
  return s;
}

TEST(TagTest, SplitsNameAndAttributes) {
  struct Case {
    const char16_t* text;
    const char* name;
    bool closing;
    const char* attributes;
  } cases[] = {
      {u"<br/>", "BR", false, "[/||]"},
      {u"<br />", "BR", false, "[/||]"},
      {u"<a href = \"x y\" title=t>", "A", false, "[href|x y|\"][title|t|]"},
      {u"<a href= 'x' b =c d>", "A", false, "[href|x|'][b|c|][d||]"},
      {u"<td {BEGIN row} class=\"c\">", "TD", false, "[{BEGIN row}||][class|c|\"]"},
      {u"<input value='it\"s'>", "INPUT", false, "[value|it\"s|']"},
      {u"</Div >", "DIV", true, ""},
      {u"<>", "", false, ""},
      {u"< div>", "", false, "[div||]"},
      {u"<a title=\"never closed>", "A", false, "[title|never close|\"]"},
      {u"<p \"odd\">", "P", false, "[|\"odd\"|\"]"},
      {u"<img alt=\"\" src=x>", "IMG", false, "[alt||\"][src|x|]"},
      {u"<!DOCTYPE html>", "!DOCTYPE", false, "[html||]"},
      {u"<x a=\"1\"b=2>", "X", false, "[a|1|\"][b|2|]"},
  };
  for (const auto& c : cases) {
    Tag tag(c.text, -1);
    EXPECT_EQ(U8(tag.GetName()), c.name) << U8(c.text);
    EXPECT_EQ(tag.IsClosing(), c.closing) << U8(c.text);
    EXPECT_EQ(Attributes(tag), c.attributes) << U8(c.text);
  }
}

TEST(TagTest, WritesItsSourceUnlessChangedOrCarryingAClass) {
  struct Case {
    const char16_t* text;
    const char* written;
  } cases[] = {
      {u"<div class=\"a  b\">", "<DIV class=\"a b\">"},
      {u"<div id=\"a  b\">", "<div id=\"a  b\">"},
      {u"</div>", "</div>"},
      {u"<br class=x/>", "<BR class=x/>"},
      {u"<br class=\"x\" />", "<BR class=\"x\" />"},
      {u"<img class=\"  \" alt=\"\">", "<IMG class=\" \" alt>"},
      {u"<p  class='\r\n x\ty '  id=z>", "<P class='x y' id=z>"},
      // References in a class value stay as written: decoding them would let a
      // quote end the value early.
      {u"<p class=\"a &quot;b&quot; &lt;i&gt;\">", "<P class=\"a &quot;b&quot; &lt;i&gt;\">"},
  };
  for (const auto& c : cases) {
    Tag tag(c.text, -1);
    EXPECT_EQ(U8(tag.GetText()), c.written) << U8(c.text);
  }
}

// A rebuilt tag parsed and printed again prints the same: a stray quoted token
// (no name) used to gain a pair of quotes at every cycle.
TEST(TagTest, RebuiltTagsAreStableThroughPrintAndParse) {
  struct Case {
    const char16_t* text;
    const char* written;
  } cases[] = {
      {u"<div class=a \"b\">", "<DIV class=a \"b\">"},
      {u"<div class=a 'b'>", "<DIV class=a 'b'>"},
      {u"<div \"b\" class=a>", "<DIV \"b\" class=a>"},
      {u"<div class=\"a\" \"\" 'x y'>", "<DIV class=\"a\" \"\" 'x y'>"},
      {u"<div class=a \"b c>", "<DIV class=a \"b c>"},
      {u"<p \"odd\" class='x  y'>", "<P \"odd\" class='x y'>"},
      // A token glued to the value before it reads otherwise after the blank
      // a rebuild puts in: such a tag keeps its source form.
      {u"<td class=\"\"\"\"ta\"le>", "<td class=\"\"\"\"ta\"le>"},
      {u"<td class=\"a  b\"'c'>", "<td class=\"a  b\"'c'>"},
      {u"<p class=\"a  d b\"=x>", "<p class=\"a  d b\"=x>"},
      // A quoted value joined with the "=" token after it does not end at its
      // closing quote.
      {u"<p class=\"a  b\" =y id=x>", "<p class=\"a  b\" =y id=x>"},
  };
  for (const auto& c : cases) {
    Tag tag(c.text, -1);
    CString printed = tag.GetText();
    EXPECT_EQ(U8(printed), c.written) << U8(c.text);
    for (int cycle = 0; cycle < 5; ++cycle) {
      Tag again(printed.GetString(), printed.GetLength());
      EXPECT_EQ(U8(again.GetText()), c.written) << U8(c.text) << " after " << cycle + 1 << " cycles";
      printed = again.GetText();
    }
  }
}

TEST(TagTest, ValuesSetByCodeAreEscapedOnWrite) {
  Tag tag(u"<a href=x title='t'>", -1);
  tag.SetAttribute(u"data-note", u"say \"hi\" & go");
  tag.FindAttribute(u"title")->SetValue(u"it's");
  tag.FindAttribute(u"href")->SetValue(u"a b>c");
  EXPECT_EQ(U8(tag.GetText()), "<A href=\"a b>c\" title='it&#39;s' data-note=\"say &quot;hi&quot; & go\">");
  // Read back through the parser, the values are what code set.
  Map map{tag.GetText()};
  Tag* again = map.Begin()->AsTag();
  EXPECT_EQ(Attributes(*again), "[href|a b>c|\"][title|it&#39;s|'][data-note|say &quot;hi&quot; & go|\"]");

  Tag cls(u"<div class=\"a\">", -1);
  cls.FindAttribute(u"class")->SetValue(u"x\"onclick=\"evil");
  EXPECT_EQ(U8(cls.GetText()), "<DIV class=\"x&quot;onclick=&quot;evil\">");
  Tag bare(u"<div class=a>", -1);
  bare.AddClass(u"b");
  EXPECT_EQ(U8(bare.GetText()), "<DIV class=\"a b\">");
}

TEST(TagTest, RebuiltTagsUseSingleBlanksAndDropEmptyValues) {
  Tag tag(u"<input   type=text   alt=\"\"  >", -1);
  tag.AddAttribute(u"data-x", nullptr, 0);
  EXPECT_EQ(U8(tag.GetText()), "<INPUT type=text alt data-x>");
  tag.RemoveAllAttributes();
  EXPECT_EQ(U8(tag.GetText()), "<INPUT>");
  EXPECT_TRUE(tag.IsModified());
}

TEST(TagTest, CanonicalForms) {
  auto canonical = [](const char16_t* text) {
    Tag tag(text, -1);
    CStringBuffer out;
    tag.WriteCanonical(out);
    return U8(CString(out.View()));
  };
  EXPECT_EQ(canonical(u"<input type=\"TEXT\" id=x class=\"b  a\">"), "<INPUT CLASSb a IDx>");
  EXPECT_EQ(canonical(u"<meta name=\"Generator\" content=\"x\">"), "");
  EXPECT_EQ(canonical(u"<tbody>"), "");
  EXPECT_EQ(canonical(u"<LKJSTART_SELECTIONLKJ>"), "");
  EXPECT_EQ(canonical(u"<td align=left title=\"a&amp;b\" TITLE=c>"), "<TD ALIGNLEFT TITLEc>");
  EXPECT_EQ(canonical(u"<input type=checkbox>"), "<INPUT TYPECHECKBOX>");
  EXPECT_EQ(U8(Tag(u"<meta name=\"Generator\" content=\"x\">", -1).GetCanonicalText()), "");
  EXPECT_EQ(U8(Tag(u"<meta name=\"keywords\">", -1).GetCanonicalText()), "");
  EXPECT_EQ(U8(Tag(u"<tbody>", -1).GetCanonicalText()), "<TBODY>");
}

TEST(TagTest, ComparableTextOfLinks) {
  EXPECT_EQ(U8(Tag(u"<a class=\"brenik-button\">", -1).GetComparableText()), "<A class=\" bnk-button button \">");
  EXPECT_EQ(U8(Tag(u"<div>", -1).GetComparableText()), "");
}

TEST(TagTest, AttributeLookupsAndChanges) {
  Tag tag(u"<div ID=main data-a=1 data-b=\"2\">", -1);
  EXPECT_EQ(tag.FindAttribute(u"id"), tag.GetAttribute(0));
  EXPECT_EQ(tag.FindAttribute(u"id", true), nullptr);
  EXPECT_EQ(tag.FindAttributeByPrefix(u"DATA-", 5), tag.GetAttribute(1));
  std::vector<CString> names;
  tag.GetAttributeNamesByPrefix(u"data-", 5, names);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(U8(names[1]), "data-b");
  CString value;
  EXPECT_TRUE(tag.GetAttributeValue(u"data-b", value));
  EXPECT_EQ(U8(value), "2");
  EXPECT_FALSE(tag.GetAttributeValue(u"none", value));
  EXPECT_EQ(value, u"");
  EXPECT_EQ(tag.GetAttribute(3), nullptr);

  Attribute* a = tag.FindAttribute(u"data-a");
  a->AppendValue(u" 5", -1);
  EXPECT_EQ(U8(a->GetValue()), "1 5");
  a->TruncateValue(1);
  EXPECT_EQ(U8(a->GetValue()), "1");
  Attribute* b = tag.FindAttribute(u"data-b");
  b->TruncateValue(0);
  EXPECT_TRUE(b->IsValueChanged());
  EXPECT_TRUE(a->ValueStartsWith(u"", 0));
  EXPECT_TRUE(tag.FindAttribute(u"id")->ValueEquals(u"MAIN", 4));
  EXPECT_FALSE(tag.FindAttribute(u"id")->ValueEquals(u"MAIN", 4, true));
  EXPECT_NE(tag.FindAttribute(u"id")->FindInValue(u"AI", 2), nullptr);
  EXPECT_TRUE(tag.FindAttribute(u"id")->ReplaceInValue(u"ai", u"AI"));
  EXPECT_FALSE(tag.FindAttribute(u"id")->ReplaceInValue(u"zz", u"y"));
  tag.RemoveAttribute(u"DATA-B");
  tag.FindAttribute(u"data-a")->SetName(u"data-c");
  EXPECT_EQ(U8(tag.GetText()), "<DIV ID=mAIn data-c=1>");
}

TEST(TagTest, ClassWords) {
  struct Case {
    const char16_t* value;
    const char16_t* remove;
    const char* after;
  } cases[] = {{u"a b c", u"b", "a c"}, {u"b c", u"b", "c"}, {u"b", u"b", ""}, {u"a b", u"b", "a"}};
  for (const auto& c : cases) {
    CString text = u"<p class=\"" + CString(c.value) + u"\">";
    Tag tag(text.GetString(), text.GetLength());
    EXPECT_TRUE(tag.RemoveClass(c.remove));
    EXPECT_EQ(U8(tag.GetClassAttribute()->GetValue()), c.after);
  }
  Tag none(u"<p>", -1);
  none.AddClass(u"x");
  EXPECT_EQ(none.GetClassAttribute(), nullptr);
  EXPECT_FALSE(none.RemoveClass(u"x"));
  Tag one(u"<p class=\"a\">", -1);
  one.AddClass(u"x");
  one.AddClass(u"x");
  EXPECT_EQ(U8(one.GetClassAttribute()->GetValue()), "a x");
  EXPECT_TRUE(one.HasClass(u"x"));

  Tag buttons(u"<a class=\"bnk-button button\">", -1);
  EXPECT_TRUE(buttons.GetClassAttribute()->ValueHasWord(u"button"));
  Tag bnk(u"<a class=\"bnk-button\">", -1);
  EXPECT_FALSE(bnk.GetClassAttribute()->ValueHasWord(u"button"));
  EXPECT_TRUE(bnk.GetClassAttribute()->ValueHasWordWithPrefix(u"bnk"));
  EXPECT_EQ(U8(buttons.GetClassAttribute()->GetValueWordWithPrefix(u"but")), "button");
  EXPECT_TRUE(buttons.GetClassAttribute()->ValueHasAnyWord({u"x", u"button"}));
  EXPECT_TRUE(buttons.GetClassAttribute()->ValueHasAnyWordOf({u"y", u"bnk-button"}));
  EXPECT_FALSE(buttons.GetClassAttribute()->ValueHasAnyWordOf({u"bnk"}));
}

TEST(TagTest, WordListHelpers) {
  EXPECT_TRUE(WordListContainsAll(u"a b c", {u"c", u"a"}));
  EXPECT_TRUE(WordListContainsAll(u"a", {}));
  EXPECT_FALSE(WordListContainsAll(u"a b", {u"ab"}));
  EXPECT_TRUE(WordListContainsPrefix(u"x bnk-y", u"bnk"));
  EXPECT_EQ(U8(WordListGetWithPrefix(u"x bnk-y z", u"bnk")), "bnk-y");
  EXPECT_EQ(U8(WordListGetWithPrefix(u"x", u"bnk")), "");
  CString list;
  AppendWord(list, u"a");
  AppendWord(list, u"a");
  EXPECT_EQ(U8(list), "a a");
  EXPECT_TRUE(WordListReplace(list, u"a", u"b"));
  EXPECT_EQ(U8(list), "b a");
  auto words = SplitWords(u"  one\ttwo \r\n three ");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(U8(words[2]), "three");
}

TEST(TagTest, TagTableAndPairKinds) {
  EXPECT_EQ(FindTagInfo(u"TABLE")->level, 8);
  EXPECT_EQ(FindTagInfo(u"BR")->endTagKind, 2);
  EXPECT_EQ(FindTagInfo(u"CUSTOM-X"), nullptr);
  EXPECT_EQ(FindTagInfo(u"table"), nullptr);
  Map map{CString(u"<ul><li>a<li>b</ul><custom-x>")};
  Tag* li = TagAt(map, 1);
  EXPECT_EQ(li->GetPairKind(), 2);
  EXPECT_EQ(li->GetEndPosition(), map.Begin().Advance(3));
  Tag* custom = TagAt(map, 6);
  EXPECT_EQ(custom->GetTagInfo(), nullptr);
  EXPECT_EQ(custom->GetPairKind(), 1);
  EXPECT_EQ(custom->GetClosingPosition(), map.End());
}

TEST(TagTest, SelectionMarkerTags) {
  EXPECT_TRUE(Tag(u"<LKJSTART_SELECTIONLKJ>", -1).IsSelectionMarker());
  EXPECT_TRUE(Tag(u"<lkjend_selectionlkj>", -1).IsSelectionMarker());
  EXPECT_FALSE(Tag(u"<LKJSTART>", -1).IsSelectionMarker());
}

}  // namespace
