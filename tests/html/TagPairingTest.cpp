#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"
#include "tests/support/Growth.h"

namespace {

using namespace HTMLParser;
using html_test::At;
using html_test::TagAt;
using html_test::U8;

// "n->m" for every tag n whose closing partner is element m (indexes from 0).
std::string Pairs(Map& map) {
  std::vector<MapElement*> all = html_test::Elements(map);
  auto indexOf = [&](const MapElement* e) {
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == e) return static_cast<int>(i);
    }
    return -1;
  };
  std::string s;
  for (size_t i = 0; i < all.size(); ++i) {
    if (Tag* t = all[i]->AsTag(); t && t->GetClosingPartner().Get()) {
      s += std::to_string(i) + "->" + std::to_string(indexOf(t->GetClosingPartner().Get())) + " ";
    } else if (XtTag* x = all[i]->AsXtTag(); x && x->GetPartner().Get()) {
      s += std::to_string(i) + "=>" + std::to_string(indexOf(x->GetPartner().Get())) + " ";
    }
  }
  return s;
}

TEST(TagPairingTest, PairsTagsByTheTagTable) {
  struct Case {
    const char16_t* page;
    const char* pairs;
    const char* text;  // what the map prints, when pairing inserted a tag
  } cases[] = {
      {u"<ul><li>a<li>b", "1->3 ", nullptr},
      {u"<ul><li>a<li>b</ul>", "0->5 1->3 3->5 ", nullptr},
      {u"<div><b>x</div>", "0->3 ", nullptr},
      {u"<table><tr><td><b>x</td></tr></table>", "0->7 1->6 2->5 3->5 ", nullptr},
      {u"<table><tr><td><form>x</td></table>", "0->6 1->6 2->5 ", nullptr},
      {u"<table><tr><td><table></table></td></tr></table>", "0->7 1->6 2->5 3->4 ", nullptr},
      {u"<select><option>a<option>b</select>", "0->5 1->3 3->5 ", nullptr},
      {u"<p>a<p>b", "", nullptr},
      {u"<a>x<a>y</a>", "0->2 2->4 ", nullptr},
      {u"<br><img><input>", "", nullptr},
      {u"</div><div>", "", nullptr},
      {u"<table><tr><td>a<tbody>", "1->5 2->5 3->5 ", "<table><TBODY><tr><td>a<tbody>"},
      {u"<table><td>x</tr></table>", "0->5 1->4 2->4 ", "<table><TR><td>x</tr></table>"},
      {u"{BEGIN a}{BEGIN a}{END a}{END a}", "0=>3 1=>2 ", nullptr},
      {u"{BEGIN a}{BEGIN b}{END a}{END b}", "0=>2 1=>3 ", nullptr},
      {u"{BEGIN a}{END A}{END a}{END a}", "0=>2 ", nullptr},
  };
  for (const auto& c : cases) {
    Map map{CString(c.page)};
    EXPECT_EQ(Pairs(map), c.pairs) << U8(c.page);
    EXPECT_EQ(U8(map.GetText()), c.text ? c.text : U8(c.page)) << U8(c.page);
  }
}

TEST(TagPairingTest, TableSectionsPairOnlyInsideATableUnlessAskedTo) {
  CString cell(u"<td>x</td>");
  Map outside(cell);
  EXPECT_EQ(Pairs(outside), "");
  Map anywhere(cell.GetString(), cell.GetLength(), true);
  EXPECT_EQ(Pairs(anywhere), "0->2 ");
}

TEST(TagPairingTest, EndTagsSeeWhoOpenedThem) {
  Map map{CString(u"<div><p>a</p></div>")};
  Tag* endP = TagAt(map, 3);
  EXPECT_EQ(endP->GetOpeningPartner().Get(), At(map, 1));
  EXPECT_EQ(TagAt(map, 1)->GetPairKind(), 0);
  EXPECT_EQ(TagAt(map, 1)->GetClosingPosition().Get(), endP);
}

// Pages built to defeat a parser that searches its open elements one by one,
// or rescans failed markup: each piece repeated many times.
struct Shape {
  const char* name;
  const char16_t* prefix;
  const char16_t* piece;
  const char16_t* suffix;
};
const Shape kShapes[] = {
    {"NestedLinks", u"", u"<span><a></a>", u""},
    {"CrossedEnds", u"", u"<b></i>", u""},
    {"UnclosedParagraphs", u"", u"<p>", u""},
    {"UnmatchedBlocks", u"", u"{BEGIN a}{END b}", u""},
    {"FormsAcrossTables", u"<table>", u"<table><form></table>", u""},
    {"UnclosedItems", u"", u"<li><div>", u""},
    {"OpenQuotes", u"", u"<a '", u""},
    {"OpenComments", u"", u"<!--", u""},
    {"QuotesInComments", u"", u"<!-- <a title=\"", u""},
    {"OpenBraces", u"", u"{", u"}"},
    {"CutEntities", u"", u"&#1", u""},
    {"CutScriptEnds", u"<script>", u"</scrip", u""},
    {"UnclosedDivisions", u"", u"<div>", u"x"},
};
// The shape as the list of tests shows it.
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

CString Repeat(const char16_t* prefix, const char16_t* piece, const char16_t* suffix, int n) {
  CString s(prefix);
  for (int i = 0; i < n; ++i) s += piece;
  return s + suffix;
}

// Parsing the page, timed.
testing_support::GrowingStep Parsing(std::function<CString(int n)> page) {
  return [page](int n) {
    auto text = std::make_shared<CString>(page(n));
    return [text] {
      Map map(*text);
      (void)map.GetCrc();
    };
  };
}

class PathologicalPageTest : public ::testing::TestWithParam<Shape> {};

// Such a page takes about as long as a plain page of as many elements and
// characters, and four times as many pieces take about four times as long: a
// quadratic step would take hundreds of times longer than the plain page, and
// sixteen times as long for four times the pieces.
TEST_P(PathologicalPageTest, StaysLinear) {
  const Shape& shape = GetParam();
  SCOPED_TRACE(U8(shape.piece));
  auto pathological = [shape](int n) { return Repeat(shape.prefix, shape.piece, shape.suffix, n); };
  EXPECT_TRUE(testing_support::GrowsLinearly(Parsing(pathological), 5000));

  const int n = 50000;
  CString page = pathological(n);
  int elements = static_cast<int>(html_test::Elements(*std::make_unique<Map>(page)).size());
  // As many elements in as many characters, all well formed.
  int pieces = elements / 3 + 1;
  int letters = std::max(1, page.GetLength() / pieces - 7);
  CString piece = u"<b>" + CString(u'x', letters) + u"</b>";
  auto plain = [piece](int count) { return Repeat(u"", piece.GetString(), u"", count); };
  double baseline = testing_support::FastestRun(Parsing(plain), pieces, 2);
  double took = testing_support::FastestRun(Parsing(pathological), n, 2);
  EXPECT_LT(took, 8 * baseline + 0.1) << took << " s against " << baseline << " s";
  // The indented form of such a page stays within a bounded indent per line.
  CString formatted = Map(page).GetFormattedText(2);
  EXPECT_LT(formatted.GetLength(), 2 * page.GetLength() + 204 * (elements + 1));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PathologicalPageTest, ::testing::ValuesIn(kShapes));

}  // namespace
