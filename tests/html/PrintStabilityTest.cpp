// What a map prints must read back as the same elements and print the same
// again: otherwise a page changes a little more at every save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::U8;

// Kind, text and closing partner (as an index) of every element.
std::string Tree(Map& map) {
  std::vector<MapElement*> all = html_test::Elements(map);
  std::string s;
  for (MapElement* e : all) {
    s += std::to_string(e->GetKind()) + ":" + U8(e->GetText());
    if (Tag* t = e->AsTag(); t && t->GetClosingPartner().Get()) {
      for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == t->GetClosingPartner().Get()) s += "->" + std::to_string(i);
      }
    }
    s += "|";
  }
  return s;
}

// The three ways a page is parsed: merged text, separate text, and table
// sections paired outside a table.
const std::function<std::unique_ptr<Map>(const CString&)> kParsers[] = {
    [](const CString& text) { return std::make_unique<Map>(text); },
    [](const CString& text) { return std::make_unique<MapWithBuffer>(text); },
    [](const CString& text) {
      auto copy = std::make_shared<CString>(text);
      struct Owning : Map {
        Owning(std::shared_ptr<CString> t) : Map(t->GetString(), t->GetLength(), true), text(std::move(t)) {}
        std::shared_ptr<CString> text;
      };
      return std::unique_ptr<Map>(std::make_unique<Owning>(copy));
    },
};

void ExpectStable(const char16_t* page) {
  for (size_t how = 0; how < std::size(kParsers); ++how) {
    std::unique_ptr<Map> first = kParsers[how](CString(page));
    CString printed = first->GetText();
    std::unique_ptr<Map> again = kParsers[how](printed);
    EXPECT_EQ(Tree(*again), Tree(*first)) << U8(page) << " (parser " << how << ")";
    EXPECT_EQ(U8(again->GetText()), U8(printed)) << U8(page) << " (parser " << how << ")";
  }
}

// A row or row group whose start tag is missing gets one made up, once; what
// is printed then reads back as it was parsed.
TEST(PrintStabilityTest, MadeUpTableStartTagsAreNotMadeUpAgain) {
  struct Case {
    const char16_t* page;
    const char* printed;
  } cases[] = {
      {u"<table></tr></tr>", "<table><TR></tr></tr>"},
      {u"<table><tr></tr></tr>", "<table><tr></tr></tr>"},
      {u"<table><tbody></tbody></tr>", "<table><tbody></tbody></tr>"},
      {u"<table><tr></tbody><tr><tbody>", "<table><TBODY><tr></tbody><tr><tbody>"},
      {u"<table><thead></tbody>", "<table><thead></tbody>"},
      {u"<table></thead></tbody>", "<table><THEAD></thead></tbody>"},
      {u"<table></tr></tbody>", "<table><TBODY><TR></tr></tbody>"},
      // A made-up start tag that reads back the same is still made up.
      {u"<table><tr><td>a<tbody>", "<table><TBODY><tr><td>a<tbody>"},
      {u"<table><td>x</tr></table>", "<table><TR><td>x</tr></table>"},
      {u"<table><tr></tr></tbody>", "<table><TBODY><tr></tr></tbody>"},
      {u"<table><tr><td><table><tr></tr></table></td></tbody>", "<table><TBODY><tr><td><table><tr></tr></table></td></tbody>"},
      // A table tag cut short by a comment would take a made-up tag in.
      {u"<table\t<![endif]><td><tbody>", "<table\t<![endif]><td><tbody>"},
      {u"<table class=x <!-- --><td><tbody>", "<TABLE class=x><TBODY><!-- --><td><tbody>"},
  };
  for (const auto& c : cases) {
    Map map{CString(c.page)};
    EXPECT_EQ(U8(map.GetText()), c.printed) << U8(c.page);
    ExpectStable(c.page);
  }
}

// A tag with a class attribute is rebuilt on printing; where markup that never
// closed runs over it, or its upper-cased name reads otherwise, it keeps its
// source form when the rebuilt one would be read differently.
TEST(PrintStabilityTest, RebuiltTagsReadTheSameInTheirPage) {
  struct Case {
    const char16_t* page;
    const char* printed;
  } cases[] = {
      // The quote of "d " ran to the end for the unclosed "<s=": "d" closes it.
      {u"<s=\"<p class=\"d \">", "<s=\"<p class=\"d \">"},
      // Markup that never closed but reads the rebuilt tag the same: rebuilt.
      {u"<a '<p class=\"d \">", "<a '<P class=\"d\">"},
      {u"<s=\"<p class=\"d\">x", "<S=\"<P class=\"d\">x"},
      // A quote in the name: rebuilt, the tag would end at the first ">".
      {u"<b=\" class=\"d \">\">", "<b=\" class=\"d \">\">"},
      // A comment that never ends would end at the "]>" of the rebuilt tag.
      {u"<!-- '<p class=a] >", "<!-- '<p class=a] >"},
      // Upper-cased, a dotless i makes a SCRIPT start tag, or stops being one.
      {u"<scr\u0131pt class=\"a \">x<b>y</b></script>", "<scr\u0131pt class=\"a \">x<b>y</b></script>"},
      {u"<script\u0131 class=\"a \">x<b>y</b></script>", "<script\u0131 class=\"a \">x<b>y</b></script>"},
      // Outside ASCII without such an effect: rebuilt as usual.
      {u"<d\u00e9 class=\"a  b\">x", "<D\u00c9 class=\"a b\">x"},
      {u"<p class=\"a  b\">x", "<P class=\"a b\">x"},
      // Rebuilt as "class==", the value would take the next attribute in.
      {u"<p class= = \"\t\">", "<p class= = \"\t\">"},
      {u"<p class=a= b>", "<P class=a= b>"},
      {u"<p class=a b>", "<P class=a b>"},
      // Rebuilt as "class=s =}", the second would become part of the value.
      {u"<b class =s =}>", "<b class =s =}>"},
      {u"<p \"x\" =y class=a>", "<P \"x\" =y class=a>"},
  };
  for (const auto& c : cases) {
    Map map{CString(c.page)};
    EXPECT_EQ(U8(map.GetText()), c.printed) << U8(c.page);
    ExpectStable(c.page);
  }
}

}  // namespace
