#include <gtest/gtest.h>

#include <chrono>

#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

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

// Pages built to defeat a pairing that searches its open elements one by one.
TEST(TagPairingTest, StaysLinearOnPathologicalPages) {
  auto repeat = [](const char16_t* piece, int n) {
    CString s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
  };
  const int n = 60000;
  CString pages[] = {
      repeat(u"<span><a></a>", n),
      repeat(u"<b>", n) + repeat(u"</i>", n),
      repeat(u"<p>", 2 * n),
      repeat(u"{BEGIN a}", n) + repeat(u"{END b}", n),
      repeat(u"<table>", n / 2) + repeat(u"<form>", n) + repeat(u"</table>", n / 2),
      repeat(u"<li><div>", n),
      repeat(u"<a '", n),
      repeat(u"<!--", n),
      repeat(u"<!-- <a title=\"", n),
      repeat(u"{", n) + u"}",
      repeat(u"&#1", n),
      u"<script>" + repeat(u"</scrip", n),
  };
  for (const CString& page : pages) {
    auto start = std::chrono::steady_clock::now();
    Map map(page);
    uint32_t crc = map.GetCrc();
    CString formatted = map.GetFormattedText(2);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0) << U8(page.Left(20));
    EXPECT_EQ(map.GetText().GetLength() >= page.GetLength(), true);
    (void)crc;
    (void)formatted;
  }
}

}  // namespace
