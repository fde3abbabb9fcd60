#include <gtest/gtest.h>

#include "html/HtmlSelection.h"
#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::U8;

const std::string S0 = "<LKJSTART_SELECTIONLKJ>";
const std::string E0 = "<LKJEND_SELECTIONLKJ>";
const std::string S1 = "<!--LKJSTART_SELECTIONLKJ-->";
const std::string E1 = "<!--LKJEND_SELECTIONLKJ-->";

TEST(HtmlSelectionTest, HalfSelectionsAreDropped) {
  HtmlSelection endOnly(0, u"a<LKJEND_SELECTIONLKJ>b", 3, 4);
  EXPECT_EQ(U8(endOnly.GetText()), "ab");
  EXPECT_FALSE(endOnly.HasRange());
  HtmlSelection startOnly(1, u"a<!--LKJSTART_SELECTIONLKJ-->b", -1, -1);
  EXPECT_EQ(U8(startOnly.GetText()), "ab");
  EXPECT_FALSE(startOnly.HasRange());
  // Closing forms a browser added go first.
  HtmlSelection closing(0, u"a<LKJSTART_SELECTIONLKJ></LKJSTART_SELECTIONLKJ>b<LKJEND_SELECTIONLKJ></LKJEND_SELECTIONLKJ>", -1, -1);
  EXPECT_EQ(U8(closing.GetText()), "a" + S0 + "b" + E0);
  EXPECT_EQ(U8(closing.GetSelectedText()), "b");
}

TEST(HtmlSelectionTest, MarkersInTheTextGiveTheOffsets) {
  HtmlSelection s(1, FromUtf8String("ab" + S1 + "cd" + E1 + "e"), -1, -1);
  EXPECT_TRUE(s.HasMarkers());
  EXPECT_EQ(s.GetStart(), 2);
  EXPECT_EQ(s.GetEnd(), 2 + static_cast<int>(S1.size()) + 2);
  EXPECT_EQ(U8(s.GetSelectedText()), "cd");
  s.RemoveMarkers();
  EXPECT_EQ(U8(s.GetText()), "abcde");
  EXPECT_EQ(s.GetStart(), 2);
  EXPECT_EQ(s.GetEnd(), 4);
  EXPECT_EQ(U8(s.GetSelectedText()), "cd");
  HtmlSelection none(0, u"plain", -1, -1);
  EXPECT_FALSE(none.HasRange());
  EXPECT_EQ(U8(none.GetSelectedText()), "plain");
  none.Clear();
  EXPECT_TRUE(none.IsEmpty());
}

TEST(HtmlSelectionTest, InsertingAndRemovingMarkersRoundTrips) {
  HtmlSelection forward(0, u"0123456789abc", 2, 5);
  forward.InsertMarkers();
  EXPECT_EQ(U8(forward.GetText()), "01" + S0 + "234" + E0 + "56789abc");
  EXPECT_EQ(U8(forward.GetSelectedText()), "234");
  forward.RemoveMarkers();
  EXPECT_EQ(U8(forward.GetText()), "0123456789abc");
  EXPECT_EQ(forward.GetStart(), 2);
  EXPECT_EQ(forward.GetEnd(), 5);

  HtmlSelection backward(0, u"0123456789abc", 10, 5);
  backward.InsertMarkers();
  EXPECT_EQ(U8(backward.GetText()), "01234" + E0 + "56789" + S0 + "abc");
  EXPECT_EQ(U8(backward.GetText().Mid(backward.GetStart(), 1)), "<");
  EXPECT_EQ(backward.GetStart(), 10 + static_cast<int>(E0.size()));
  backward.RemoveMarkers();
  EXPECT_EQ(U8(backward.GetText()), "0123456789abc");
  EXPECT_EQ(backward.GetStart(), 10);
  EXPECT_EQ(backward.GetEnd(), 5);
}

TEST(HtmlSelectionTest, TextWithMarkersKeepsEntitiesWhole) {
  HtmlSelection s(0, u"", -1, -1);
  CString text(u"a&nbsp;b");
  EXPECT_EQ(U8(s.TextWithMarkers(text, 2, 4)), "a" + S0 + "&nbsp;" + E0 + "b");
  EXPECT_EQ(U8(s.TextWithMarkers(text, 1, 7)), "a" + S0 + "&nbsp;" + E0 + "b");
  EXPECT_EQ(U8(s.TextWithMarkers(text, 7, 1)), "a" + S0 + "&nbsp;" + E0 + "b");
  EXPECT_EQ(U8(s.TextWithMarkers(text, -1, 3)), "a&nbsp;" + E0 + "b");
  HtmlSelection c(1, u"", -1, -1);
  EXPECT_EQ(U8(c.TextWithMarkers(u"xy", 1, 1)), "x" + S1 + E1 + "y");
}

std::string Place(int form, const char16_t* text, int start, int end) {
  return U8(InsertSelectionMarkers(HtmlSelection(form, text, start, end)));
}

TEST(SelectionMarkersTest, PlacesMarkersOnlyWhereTheyMayStand) {
  EXPECT_EQ(Place(0, u"<p>abc</p>", 4, 5), "<p>a" + S0 + "b" + E0 + "c</p>");
  EXPECT_EQ(Place(1, u"<p>abc</p>", 4, 5), "<p>a" + S1 + "b" + E1 + "c</p>");
  // Starting on a tag, ending inside text.
  EXPECT_EQ(Place(0, u"x<b>abc</b>", 1, 6), "x" + S0 + "<b>ab" + E0 + "c</b>");
  // Inside a script body, and starting on the script's end tag: no marker there.
  EXPECT_EQ(Place(0, u"<script>var a;</script>", 9, 11), "<script>var a;</script>");
  EXPECT_EQ(Place(0, u"<script>a</script><p>x</p>", 9, 22), "<script>a</script><p>x" + E0 + "</p>");
  // A start in the white space at the end of a run goes after the run.
  EXPECT_EQ(Place(0, u"ab  <i>c</i>", 3, 8), "ab  " + S0 + "<i>c" + E0 + "</i>");
  // An end in the white space at the start of a run goes before the run.
  EXPECT_EQ(Place(0, u"<i>c</i>  d", 3, 10), "<i>" + S0 + "c</i>" + E0 + "  d");
  // One element, not text: the markers go around it.
  EXPECT_EQ(Place(0, u"a<br>b", 1, 5), "a" + S0 + "<br>" + E0 + "b");
  // No range, or a range outside the text: the text as it is.
  EXPECT_EQ(Place(0, u"<p>x</p>", -1, -1), "<p>x</p>");
  EXPECT_EQ(Place(0, u"<p>x</p>", 50, 60), "<p>x</p>");
  // Markers already in the text are taken out and placed again.
  EXPECT_EQ(U8(InsertSelectionMarkers(HtmlSelection(0, FromUtf8String("<p>a" + S0 + "b" + E0 + "c</p>"), -1, -1))),
            "<p>a" + S0 + "b" + E0 + "c</p>");
}

TEST(SelectionMarkersTest, SelectedTextSurvivesAParseAndBack) {
  // Offsets count UTF-16 units: the emoji is two of them.
  CString page(u"<div>\u00e9t\u00e9 \U0001F600 <b>gr\u00fcn</b> \u20ac</div>");
  int start = page.Find(u"\U0001F600");
  int end = page.Find(u"</b>");
  HtmlSelection before(1, page, start, end);
  CString selected = before.GetSelectedText();
  EXPECT_EQ(U8(selected), "\U0001F600 <b>gr\u00fcn");
  HtmlSelection after(1, InsertSelectionMarkers(before), -1, -1);
  ASSERT_TRUE(after.HasRange());
  EXPECT_EQ(U8(after.GetSelectedText()), U8(selected));
  after.RemoveMarkers();
  EXPECT_EQ(U8(after.GetText()), U8(page));
  EXPECT_EQ(after.GetStart(), start);
  EXPECT_EQ(after.GetEnd(), end);
}

TEST(SelectionMarkersTest, FindEnsureEraseAndRemove) {
  Map map{FromUtf8String("<div>a" + S1 + "b" + E1 + "</div><p>x</p>")};
  Position div = map.Begin();
  Position p = map.End().Prev().Prev().Prev();
  EXPECT_EQ(map.FindSelectionMarkers(div, p), MarkersCommentBoth);
  EXPECT_EQ(map.FindSelectionMarkers(div, div.Advance(3)), MarkersCommentStart);
  EXPECT_EQ(map.FindSelectionMarkers(p, map.End()), MarkersNone);
  EXPECT_FALSE(map.EnsureSelectionMarkers(div, div.Advance(3)));
  EXPECT_TRUE(map.EnsureSelectionMarkers(div, p));
  EXPECT_TRUE(map.EnsureSelectionMarkers(p, map.End()));
  EXPECT_EQ(U8(map.GetText()), "<div>a" + S1 + "b" + E1 + "</div>" + S0 + "<p>x</p>" + E0);

  Position after = map.EraseRangeKeepMarkers(map.Begin(), map.Begin().Advance(6));
  EXPECT_EQ(U8(map.GetText()), S1 + E1 + S0 + "<p>x</p>" + E0);
  EXPECT_EQ(U8(after->GetText()), S0);
  map.RemoveSelectionMarkers();
  EXPECT_EQ(U8(map.GetText()), "<p>x</p>");

  // Markers merged into text stay where they are.
  Map merged{FromUtf8String("a" + S0 + "b" + E0)};
  merged.RemoveSelectionMarkers();
  EXPECT_EQ(U8(merged.GetText()), "a" + S0 + "b" + E0);
  EXPECT_EQ(merged.FindSelectionMarkers(merged.Begin(), merged.End()), MarkersTagStart);
}

}  // namespace
