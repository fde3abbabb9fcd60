#include "html/Map.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/text/StringBuffer.h"
#include "tests/html/HtmlTestSupport.h"
#include "tests/support/Growth.h"

namespace {

using namespace HTMLParser;
using html_test::Describe;
using html_test::TagAt;
using html_test::U8;

TEST(MapTest, BuildsElementsOfEveryKind) {
  struct Case {
    const char16_t* input;
    const char* elements;
  } cases[] = {
      {u"a < b", "2:a < b|"},
      {u"<p>x", "1:<p>|2:x|"},
      {u"<p", "2:<p|"},
      {u"<!--[if IE]><p>x</p><![endif]-->", "6:<!--[if IE]>|1:<p>|2:x|1:</p>|6:<![endif]-->|"},
      {u"<script>if (a<b) x='</div>';</script>", "1:<script>|5:if (a<b) x='</div>';|1:</script>|"},
      {u"<style></style>", "1:<style>|4:|1:</style>|"},
      {u"x{$name p1 p2}y", "2:x|3:{$name p1 p2}|2:y|"},
      {u"{x} and { $x}", "2:{x} and { $x}|"},
      {u"{$a{$b}", "3:{$a{$b}|"},
      {u"{a {$x}", "2:{a |3:{$x}|"},
      {u"a<LKJSTART_SELECTIONLKJ>b<LKJEND_SELECTIONLKJ>c", "2:a<LKJSTART_SELECTIONLKJ>b<LKJEND_SELECTIONLKJ>c|"},
      {u"<LKJSTART_SELECTIONLKJ> <b>", "1:<LKJSTART_SELECTIONLKJ>|2: |1:<b>|"},
  };
  for (const auto& c : cases) {
    Map map{CString(c.input)};
    EXPECT_EQ(Describe(map), c.elements) << U8(c.input);
  }
}

TEST(MapTest, MergingOffKeepsTextRunsApart) {
  MapWithBuffer map(u"a < b");
  EXPECT_EQ(Describe(map), "2:a |2:< b|");
  MapWithBuffer markers(u"a<LKJSTART_SELECTIONLKJ>b");
  EXPECT_EQ(Describe(markers), "2:a|1:<LKJSTART_SELECTIONLKJ>|2:b|");
}

TEST(MapTest, UnchangedMapPrintsItsTextBack) {
  const char16_t* pages[] = {
      u"",
      u"plain text only",
      u"<html><body><p>a  b</p>\r\n<!-- c --></body></html>",
      u"<a href = 'x' title=t >odd <B>case</b></A>",
      u"<p>unclosed <li>items<li>more",
      u"x < y && z > w {not a tag} {$v} {BEGIN b}{END b}",
      u"<table><tr><td>1<td>2</table>",
      u"<div <!-- cut -->",
      u"<script>var s = '<div>';",
      u"<style>p { color: red }",
      u"text <a title=\"never closed>",
      u"\u00e9t\u00e9 \u20ac \U0001F600 <p title=\"\u00ac\">",
  };
  for (const char16_t* page : pages) {
    Map map{CString(page)};
    EXPECT_EQ(U8(map.GetText()), U8(page));
  }
}

TEST(MapTest, PositionsWrapThroughTheEndMarker) {
  Map map{CString(u"<a>b<c>")};
  Position end = map.End();
  EXPECT_EQ(end.Next(), map.Begin());
  EXPECT_EQ(U8(end.Prev()->GetText()), "<c>");
  EXPECT_TRUE(end.IsEnd());
  EXPECT_TRUE(Position().IsEnd());
  EXPECT_EQ(map.Begin().Advance(2).Get(), end.Prev().Get());
  EXPECT_EQ(map.Begin().Advance(-1), end);

  Position last = map.InsertElement(map.End(), CreateDynamicPlainText(u"d"));
  EXPECT_EQ(last, map.End().Prev());
  EXPECT_EQ(U8(map.GetText()), "<a>b<c>d");
  EXPECT_EQ(map.EraseElement(last), map.End());
  EXPECT_EQ(map.EraseElement(map.End()), map.End());
}

TEST(MapTest, OffsetsIgnoreCodeMadeElements) {
  CString text(u"ab<p>cd");
  Map map(text.GetString(), text.GetLength(), false);
  EXPECT_EQ(U8(map.FindElementAtOffset(2, true)->GetText()), "<p>");
  EXPECT_EQ(U8(map.FindElementAtOffset(2, false)->GetText()), "ab");
  EXPECT_EQ(map.GetSourceOffset(map.FindElementAtOffset(5, true)), 5);
  EXPECT_TRUE(map.FindElementAtOffset(99, true).IsEnd());
  Position made = map.InsertElement(map.Begin(), CreateDynamicTag(u"<br>"));
  EXPECT_EQ(map.GetSourceOffset(made), -1);
  EXPECT_EQ(U8(map.FindElementAtOffset(0, true)->GetText()), "ab");
}

TEST(MapTest, TrimFlagReducesOuterWhiteSpaceToOneCharacter) {
  struct Case {
    const char16_t* text;
    const char* written;
  } cases[] = {{u"  a  b  ", " a  b "}, {u"   ", " "}, {u"", ""}, {u"a", "a"}, {u"\r\n x\t", " x\t"}};
  for (const auto& c : cases) {
    auto text = CreateDynamicPlainText(c.text);
    text->SetTrim(true);
    CStringBuffer out;
    text->WriteTo(out);
    EXPECT_EQ(U8(CString(out.View())), c.written);
    EXPECT_EQ(U8(text->GetText()), U8(c.text));
  }
}

TEST(MapTest, StyleBodyKeepsTheFirstValueOfEachProperty) {
  Style style(u"color: red; ;font-size:12px;bad; color: blue", -1);
  EXPECT_EQ(U8(style.GetProperty(u"color")), "red");
  EXPECT_EQ(U8(style.GetProperty(u"font-size")), "12px");
  EXPECT_EQ(U8(style.GetProperty(u"margin")), "");
  EXPECT_EQ(U8(style.GetProperty(u"bad")), "");
}

TEST(MapTest, ElementTextHelpers) {
  Map map{CString(u"<!--LKJSTART_SELECTIONLKJ--> \t<P>")};
  MapElement* comment = map.Begin().Get();
  EXPECT_TRUE(comment->IsSelectionMarker());
  EXPECT_EQ(U8(comment->AsComment()->GetInnerText()), "LKJSTART_SELECTIONLKJ");
  EXPECT_TRUE(map.Begin().Next()->IsBlank());
  EXPECT_NE(comment->Find(u"START", -1), nullptr);
  EXPECT_EQ(comment->Find(u"start", -1), nullptr);
  MapElement* p = map.End().Prev().Get();
  EXPECT_TRUE(p->TextEqualsNoCase(u"<p>"));
  EXPECT_TRUE(p->TextEqualsNoCase(u"<p>tail"));
  EXPECT_FALSE(p->TextEqualsNoCase(u"<p"));
  EXPECT_EQ(comment->NextSignificant().Get(), p);
  EXPECT_EQ(p->PrevSignificant(), map.End());
  EXPECT_EQ(Comment(u"<!---->", -1).GetInnerText(), u"");
}

TEST(MapTest, ClonesAreCodeMadeCopiesOfTheWrittenForm) {
  Map map{CString(u"<div class=\"a  b\">{$ x  y }</div>")};
  auto tag = map.Begin()->Clone();
  ASSERT_TRUE(tag);
  EXPECT_TRUE(tag->IsDynamic());
  EXPECT_EQ(U8(tag->GetText()), "<DIV class=\"a b\">");
  EXPECT_FALSE(tag->AsTag()->GetClosingPartner().Get());
  auto xt = map.Begin().Next()->Clone();
  EXPECT_EQ(U8(xt->GetText()), "{$x y}");
  EXPECT_EQ(xt->AsXtTag()->GetParameterCount(), 1);
}

TEST(MapTest, CopyRangeKeepsPairsInsideTheRange) {
  Map map{CString(u"<div><p>a</p></div>{BEGIN b}x{END b}|")};
  Position div = map.Begin();
  Position p = div.Next();
  Position bar = map.End().Prev();
  // The P element and the template block, copied before the bar.
  Position first = map.CopyRange(bar, p, p.Advance(3));
  ASSERT_FALSE(first.IsNull());
  EXPECT_EQ(U8(first->GetText()), "<p>");
  EXPECT_EQ(first->AsTag()->GetClosingPartner(), first.Advance(2));
  Position copiedDiv = map.CopyRange(bar, div, div.Next());
  EXPECT_TRUE(copiedDiv->AsTag()->GetClosingPartner().IsNull());
  Position begin = map.CopyRange(bar, div.Advance(5), div.Advance(8));
  EXPECT_EQ(begin->AsXtTag()->GetPartner(), begin.Advance(2));
  EXPECT_TRUE(map.CopyRange(bar, p, p).IsNull());
  EXPECT_EQ(U8(map.GetText()), "<div><p>a</p></div>{BEGIN b}x{END b}<p>a</p><div>{BEGIN b}x{END b}|");
}

TEST(MapTest, WrapRangeAndBlockTagsArePaired) {
  Map map{CString(u"<table><tr><td>x</td></tr></table>")};
  Position table = map.Begin();
  Position open = map.WrapRange(u"<tbody class=\"g\">", table.Next(), table->AsTag()->GetAppendPosition());
  EXPECT_EQ(U8(map.GetText()), "<table><TBODY class=\"g\"><tr><td>x</td></tr></TBODY></table>");
  EXPECT_EQ(open->AsTag()->GetPairKind(), 0);
  EXPECT_EQ(U8(open->AsTag()->GetClosingPartner()->GetText()), "</TBODY>");

  Position begin = map.InsertBlockTags(u"rows", open.Next(), open->AsTag()->GetClosingPartner());
  EXPECT_EQ(U8(map.GetText()), "<table><TBODY class=\"g\">{BEGIN rows}<tr><td>x</td></tr>{END rows}</TBODY></table>");
  EXPECT_EQ(U8(begin->AsXtTag()->GetPartner()->GetText()), "{END rows}");
}

TEST(MapTest, CloseUnclosedTagsEndsImplicitlyEndedElements) {
  Map map{CString(u"<ul><li>a<li>b</ul><p>c")};
  map.CloseUnclosedTags();
  EXPECT_EQ(U8(map.GetText()), "<ul><li>a</LI><li>b</LI></ul><p>c");
}

TEST(MapTest, ErasingATagClearsThePartnersThatNamedIt) {
  Map map{CString(u"<div><ul><li>a<li>b</ul></div>{BEGIN x}{END x}")};
  Tag* div = map.Begin()->AsTag();
  Tag* firstLi = TagAt(map, 2);
  Position secondLi = map.Begin().Advance(4);
  EXPECT_EQ(firstLi->GetClosingPartner(), secondLi);
  map.EraseElement(secondLi);
  EXPECT_TRUE(firstLi->GetClosingPartner().IsNull());
  EXPECT_EQ(firstLi->GetPairKind(), 1);
  map.EraseElement(div->GetClosingPartner());
  EXPECT_TRUE(div->GetClosingPartner().IsNull());
  // The end tag loses its opening partner when the start tag goes.
  Tag* ul = TagAt(map, 1);
  Position ulEnd = ul->GetClosingPartner();
  map.EraseElement(ul->GetPosition());
  EXPECT_TRUE(ulEnd->AsTag()->GetOpeningPartner().IsNull());
  XtTag* begin = map.End().Prev().Prev()->AsXtTag();
  map.EraseElement(map.End().Prev());
  EXPECT_TRUE(begin->GetPartner().IsNull());
  EXPECT_EQ(begin->GetEndPosition(), map.End());
}

// Parsed elements and attributes live in the map's own memory, code-made ones
// on the heap: erasing, adding and growing either kind in one map must work
// alike, and the map's end frees both.
TEST(MapTest, ParsedAndCodeMadeElementsMixInOneMap) {
  Map map(u"<p class=a id=x>one</p><br><!-- c -->");
  Tag* p = TagAt(map, 0);
  p->RemoveAttribute(u"id");
  for (int i = 0; i < 6; ++i) p->SetAttribute(CString(u"data-") + CString(u'a' + i, 1), u"v");
  map.InsertElement(map.Begin().Next(), CreateDynamicTag(u"<b>"));
  map.EraseElement(map.Begin().Advance(3));  // the end tag of P
  map.InsertElement(map.End(), CreateDynamicPlainText(u"tail"));
  EXPECT_EQ(U8(map.GetText()),
            "<P class=a data-a=\"v\" data-b=\"v\" data-c=\"v\" data-d=\"v\" data-e=\"v\" data-f=\"v\">"
            "<b>one<br><!-- c -->tail");
}

TEST(MapTest, ErasingManyTagsStaysLinear) {
  // Each erased tag tidies the partner links that name it, not the whole map.
  EXPECT_TRUE(testing_support::GrowsLinearly(
      [](int n) {
        CString page;
        for (int i = 0; i < n; ++i) page += u"<div><span>x</span></div>";
        auto map = std::make_shared<Map>(page);
        return [map, n] {
          int erased = 0;
          for (Position p = map->Begin(); !p.IsEnd();) {
            Tag* tag = p->AsTag();
            if (tag && tag->GetName() == u"SPAN") {
              p = map->EraseElement(p);
              ++erased;
            } else {
              p = p.Next();
            }
          }
          EXPECT_EQ(erased, 2 * n);
          EXPECT_EQ(U8(map->GetText().Left(16)), "<div>x</div><div");
          EXPECT_EQ(map->Begin()->AsTag()->GetPairKind(), 0);
        };
      },
      5000));
}

TEST(MapTest, EnclosingTagReachesPastTheElement) {
  Map map{CString(u"<div><p>a</p><span>b</span>c</div>")};
  auto find = [&](const char* text) {
    for (Position p = map.Begin(); !p.IsEnd(); p = p.Next()) {
      if (U8(p->GetText()) == text) return p;
    }
    return map.End();
  };
  EXPECT_EQ(U8(find("b")->FindEnclosingTag()->GetText()), "<span>");
  EXPECT_EQ(U8(find("c")->FindEnclosingTag()->GetText()), "<div>");
  EXPECT_EQ(U8(find("<span>")->FindEnclosingTag()->GetText()), "<div>");
  EXPECT_TRUE(map.Begin()->FindEnclosingTag().IsEnd());
}

}  // namespace
