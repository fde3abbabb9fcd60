#include <gtest/gtest.h>

#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::At;
using html_test::TagAt;
using html_test::U8;

TEST(TagElementTest, ParentAndPreviousSibling) {
  Map map{CString(u"<div><p>a</p><p>b</p></div>")};
  Tag* firstP = TagAt(map, 1);
  Tag* secondP = TagAt(map, 4);
  Position first;
  Position closer;
  secondP->GetParentContent(first, closer, false);
  EXPECT_EQ(first.Get(), firstP);
  EXPECT_EQ(closer.Get(), At(map, 7));
  EXPECT_EQ(secondP->GetPreviousSiblingTag().Get(), firstP);
  EXPECT_EQ(firstP->GetPreviousSiblingTag(), map.End());

  Tag* div = TagAt(map, 0);
  div->GetParentContent(first, closer, false);
  EXPECT_EQ(first, map.End());
  EXPECT_EQ(closer, map.End());
  div->GetParentContent(first, closer, true);
  EXPECT_EQ(first, map.Begin());
}

TEST(TagElementTest, ContentAndChildren) {
  Map map{CString(u"<div><p>a</p> <p>b</p></div><div>x<br>y</div><div></div><div>")};
  std::vector<Position> children;
  TagAt(map, 0)->GetChildren(children);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].Get(), At(map, 1));
  EXPECT_EQ(children[1].Get(), At(map, 5));

  Tag* second = TagAt(map, 9);
  second->GetChildren(children);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(U8(children[0]->GetText()), "x");
  EXPECT_EQ(U8(children[1]->GetText()), "<br>");
  EXPECT_EQ(U8(children[2]->GetText()), "y");
  EXPECT_TRUE(second->HasContent());
  EXPECT_EQ(U8(second->GetLastInnerPosition()->GetText()), "y");
  EXPECT_EQ(U8(second->GetAppendPosition()->GetText()), "</div>");

  Tag* empty = TagAt(map, 14);
  EXPECT_FALSE(empty->HasContent());
  EXPECT_EQ(empty->GetAppendPosition().Get(), At(map, 15));
  empty->GetChildren(children);
  EXPECT_TRUE(children.empty());

  Tag* unclosed = TagAt(map, 16);
  EXPECT_EQ(unclosed->GetAppendPosition(), map.End());
  EXPECT_TRUE(unclosed->GetLastInnerPosition().IsEnd());
}

TEST(TagElementTest, OnlyChildOfThePreviousTag) {
  Map spaced{CString(u"<div> <span>x</span> </div>")};
  EXPECT_TRUE(TagAt(spaced, 2)->IsOnlyChildOfPreviousTag());
  Map texted{CString(u"<div>a<span>x</span></div>")};
  EXPECT_FALSE(TagAt(texted, 2)->IsOnlyChildOfPreviousTag());
  EXPECT_FALSE(TagAt(texted, 0)->IsOnlyChildOfPreviousTag());
}

TEST(TagElementTest, RemovingKeepsTheSelection) {
  Map map{CString(u"<div>a<!--LKJSTART_SELECTIONLKJ-->b</div>")};
  TagAt(map, 0)->RemoveContent();
  EXPECT_EQ(U8(map.GetText()), "<div><!--LKJSTART_SELECTIONLKJ--></div>");

  Map whole{CString(u"x<div>a<LKJSTART_SELECTIONLKJ> <b>c</b><LKJEND_SELECTIONLKJ> </div>y")};
  Position after = TagAt(whole, 1)->RemoveWhole();
  EXPECT_EQ(U8(whole.GetText()), "x<LKJSTART_SELECTIONLKJ><LKJEND_SELECTIONLKJ>y");
  EXPECT_EQ(U8(after->GetText()), "y");

  Map implicit{CString(u"<ul><li>a <li>b</ul>")};
  TagAt(implicit, 1)->RemoveContent();
  EXPECT_EQ(U8(implicit.GetText()), "<ul><li><li>b</ul>");
  TagAt(implicit, 1)->RemoveWhole();
  EXPECT_EQ(U8(implicit.GetText()), "<ul><li>b</ul>");
}

TEST(TagElementTest, UnwrapLeavesTheContent) {
  Map map{CString(u"<b>x</b>")};
  Position next;
  Position after;
  TagAt(map, 0)->Unwrap(next, after);
  EXPECT_EQ(U8(map.GetText()), "x");
  EXPECT_EQ(U8(next->GetText()), "x");
  EXPECT_EQ(after, map.End());

  Map list{CString(u"<ul><li>a<li>b</ul>")};
  TagAt(list, 1)->Unwrap(next, after);
  EXPECT_EQ(U8(list.GetText()), "<ul>a<li>b</ul>");
  EXPECT_EQ(next, after);
  EXPECT_EQ(U8(next->GetText()), "a");
}

}  // namespace
