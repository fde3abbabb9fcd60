// List views: opening, adding, finding by key, erasing, copying and merging.
#include <gtest/gtest.h>

#include "project/properties/PropertyVector.h"
#include "tests/project/TestItems.h"

namespace {

using project::GetNodeModifiedState;
using project::ModifiedState;
using project::SetNodeModifiedState;
using testitems::At;
using testitems::Child;
using testitems::LoadDocument;
using testitems::NoCaseChild;
using testitems::Print;

std::string Entry(const char* key, const char* value) {
  return std::string("<v><m_strKey>") + key + "</m_strKey><m_strValue>" + value + "</m_strValue></v>";
}

template <class List>
std::vector<CString> Keys(List& list) {
  std::vector<CString> keys;
  for (auto it = list.Begin(); it.IsValid(); it.Next()) keys.push_back(it.Get()->GetKey());
  return keys;
}

TEST(PropertyVectorTest, OpeningAMissingListCreatesItsElementAtTheEnd) {
  auto doc = LoadDocument("<r><v><m_strName>x</m_strName></v></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto list = owner.GetChildren();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(Print(At(*doc, "r/v")), "<v><m_strName>x</m_strName><m_arrChildren/></v>");
}

TEST(PropertyVectorTest, KeyedListsFindByTheirComparison) {
  std::string items = Entry("Orders", "1") + Entry("b", "2");
  auto doc = LoadDocument("<r><v><m_arrKeyed>" + items + "</m_arrKeyed><m_arrNoCase>" + items +
                          "</m_arrNoCase></v></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto exact = owner.GetKeyed();
  auto noCase = owner.GetNoCase();
  EXPECT_FALSE(exact.Find(u"ORDERS").IsValid());
  EXPECT_TRUE(exact.Find(u"Orders").IsValid());
  auto found = noCase.Find(u"ORDERS");
  ASSERT_TRUE(found.IsValid());
  EXPECT_EQ(found.Get()->GetKey(), CString(u"Orders"));
  EXPECT_FALSE(noCase.Find(u"Order").IsValid());
}

TEST(PropertyVectorTest, TheLaterOfTwoEqualKeysIsFoundAndAddingIndexesNothingUntilTheKeyIsWritten) {
  auto doc = LoadDocument("<r><v><m_arrKeyed>" + Entry("a", "first") + Entry("a", "second") + "</m_arrKeyed></v></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto list = owner.GetKeyed();
  EXPECT_EQ(list.Find(u"a").Get()->GetValue(), CString(u"second"));

  auto added = list.Add();
  added.Get();
  EXPECT_FALSE(list.Find(u"").IsValid()) << "a new item has no key entry";
  added.Get()->SetKey(u"c");
  EXPECT_EQ(list.Find(u"c").GetNode(), added.GetNode());
  added.Get()->SetKey(u"d");
  EXPECT_FALSE(list.Find(u"c").IsValid());
  EXPECT_EQ(list.Find(u"d").GetNode(), added.GetNode());
}

TEST(PropertyVectorTest, ErasingAnItemOfACleanOwnerMarksItModifiedFirst) {
  auto doc = LoadDocument("<r><v><m_arrChildren>" + Entry("a", "1") + Entry("b", "2") + "</m_arrChildren></v></r>");
  pugi::xml_node owner = At(*doc, "r/v");
  testitems::Item item(owner, nullptr);
  SetNodeModifiedState(owner, ModifiedState::Clean);
  auto list = item.GetChildren();
  auto it = list.Begin();
  auto next = list.Erase(it);
  EXPECT_EQ(GetNodeModifiedState(owner), ModifiedState::Modified);
  EXPECT_FALSE(it.IsValid());
  ASSERT_TRUE(next.IsValid());
  EXPECT_EQ(next.Get()->GetKey(), CString(u"b"));
  EXPECT_EQ(list.Count(), 1);
}

TEST(PropertyVectorTest, AssigningReusesTheTargetElementsInOrder) {
  auto doc = LoadDocument("<r><src>" + Entry("a", "1") + Entry("b", "2") + Entry("c", "3") + "</src><five>" +
                          Entry("p", "0") + Entry("q", "0") + Entry("r", "0") + Entry("s", "0") + Entry("t", "0") +
                          "</five><one>" + Entry("z", "9") + "</one></r>");
  project::PropertyContainerVector<Child> source(At(*doc, "r/src"), nullptr);
  project::PropertyContainerVector<Child> five(At(*doc, "r/five"), nullptr);
  project::PropertyContainerVector<Child> one(At(*doc, "r/one"), nullptr);

  pugi::xml_node firstBefore = At(*doc, "r/five").first_child();
  five.AssignFrom(source.Begin());
  EXPECT_EQ(Keys(five), (std::vector<CString>{u"a", u"b", u"c"}));
  EXPECT_EQ(At(*doc, "r/five").first_child(), firstBefore) << "the first element is reused, not recreated";

  one.AssignFrom(source.Begin());
  EXPECT_EQ(Keys(one), (std::vector<CString>{u"a", u"b", u"c"}));
  EXPECT_EQ(Print(At(*doc, "r/one")), "<one>" + Entry("a", "1") + Entry("b", "2") + Entry("c", "3") + "</one>");
}

TEST(PropertyVectorTest, AKeyedTargetFindsItsItemsAfterTheSameKeysArriveInAnotherOrder) {
  auto doc = LoadDocument("<r><v><m_arrKeyed>" + Entry("a", "1") + Entry("b", "2") + "</m_arrKeyed></v><src>" +
                          Entry("b", "x") + Entry("a", "y") + "</src></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto list = owner.GetKeyed();
  list.AssignFrom(project::PropertyIterator<Child>(At(*doc, "r/src").first_child(), nullptr));
  EXPECT_EQ(list.Find(u"a").Get()->GetValue(), CString(u"y"));
  EXPECT_EQ(list.Find(u"b").Get()->GetValue(), CString(u"x"));
}

TEST(PropertyVectorTest, MergingByKeyReplacesMatchingItemsAndKeepsTheOthers) {
  auto doc = LoadDocument("<r><v><m_arrNoCase>" + Entry("Customers", "1") + Entry("Products", "2") +
                          Entry("Shippers", "3") + "</m_arrNoCase></v><w><m_arrNoCase>" + Entry("PRODUCTS", "new") +
                          Entry("Regions", "4") + "</m_arrNoCase></w></r>");
  testitems::Item target(At(*doc, "r/v"), nullptr);
  testitems::Item source(At(*doc, "r/w"), nullptr);
  auto list = target.GetNoCase();
  list.MergeByKeyFrom(source.GetNoCase());
  EXPECT_EQ(Keys(list), (std::vector<CString>{u"Customers", u"Shippers", u"PRODUCTS", u"Regions"}));
  EXPECT_EQ(list.Find(u"products").Get()->GetString(testitems::Names::m_strValue), CString(u"new"));
  EXPECT_TRUE(list.Find(u"regions").IsValid());
  EXPECT_EQ(source.GetNoCase().Count(), 2) << "the source is left as it was";

  list.MergeByKeyFrom(list);
  EXPECT_EQ(list.Count(), 4) << "merging a list into itself changes nothing";
}

TEST(PropertyVectorTest, AddCopyAppendsADeepCopyUnderANewKey) {
  auto doc = LoadDocument("<r><v><m_arrKeyed>" + Entry("a", "1") + "</m_arrKeyed></v></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto list = owner.GetKeyed();
  auto copy = list.AddCopy(list.Find(u"a"), u"b");
  EXPECT_EQ(copy.Get()->GetKey(), CString(u"b"));
  EXPECT_EQ(copy.Get()->GetValue(), CString(u"1"));
  EXPECT_EQ(list.Find(u"b").GetNode(), copy.GetNode());
  EXPECT_EQ(list.Find(u"a").Get()->GetKey(), CString(u"a"));
}

TEST(PropertyVectorTest, ClearingEmptiesTheListAndItsKeys) {
  auto doc = LoadDocument("<r><v><m_arrKeyed>" + Entry("a", "1") + Entry("b", "2") + "</m_arrKeyed></v></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto list = owner.GetKeyed();
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.Find(u"a").IsValid());
  EXPECT_EQ(doc->GetIndex().KeyCount(list.GetNode(), true), 0u);
}

TEST(PropertyVectorTest, RebuildingTheKeyIndexFindsItemsWhoseKeysChangedInTheDocument) {
  auto doc = LoadDocument("<r><v><m_arrKeyed>" + Entry("a", "1") + "</m_arrKeyed></v></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto list = owner.GetKeyed();
  ASSERT_TRUE(list.Find(u"a").IsValid());
  At(*doc, "r/v/m_arrKeyed/v/m_strKey").first_child().set_value("moved");
  EXPECT_FALSE(list.Find(u"moved").IsValid());
  project::RebuildKeyIndex(list.GetNode());
  EXPECT_TRUE(list.Find(u"moved").IsValid());
  EXPECT_FALSE(list.Find(u"a").IsValid());
}

TEST(PropertyVectorTest, IteratorsHoldTheirItemUntilTheNextGet) {
  auto doc = LoadDocument("<r><l>" + Entry("a", "1") + Entry("b", "2") + "</l></r>");
  project::PropertyContainerVector<Child> list(At(*doc, "r/l"), nullptr);
  auto it = list.Begin();
  Child* first = it.Get();
  it.Next();
  EXPECT_EQ(first->GetKey(), CString(u"a")) << "still usable after Next";
  EXPECT_EQ(it.Get()->GetKey(), CString(u"b"));

  auto copy = it;
  EXPECT_TRUE(copy == it);
  EXPECT_FALSE(copy == list.Begin());
  EXPECT_TRUE(list.End() == project::PropertyIterator<Child>());
  auto old = it.PostIncrement();
  EXPECT_EQ(old.GetIfValid()->GetKey(), CString(u"b"));
  EXPECT_EQ(it.GetIfValid(), nullptr);
  EXPECT_EQ(it.Get()->GetKey(), CString()) << "the item at the end reads empty";
}

TEST(PropertyVectorTest, AListWhoseFirstChildIsTextIsEmpty) {
  auto doc = LoadDocument("<r><l>text<v/></l></r>");
  project::PropertyContainerVector<Child> list(At(*doc, "r/l"), nullptr);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Count(), 0);
  auto end = list.Begin();
  EXPECT_FALSE(list.Erase(end).IsValid());
}

TEST(PropertyVectorTest, AFindNeverReturnsAnItemRemovedFromTheDocument) {
  // Remove items through the list and add new ones: the memory of removed
  // nodes is reused, so a stale key entry would point at a wrong item.
  auto doc = LoadDocument("<r><v><m_arrKeyed/></v></r>");
  testitems::Item owner(At(*doc, "r/v"), nullptr);
  auto list = owner.GetKeyed();
  for (int round = 0; round < 50; ++round) {
    CString key = FormatString(u"k%d", round);
    auto added = list.Add();
    added.Get()->SetKey(key);
    auto found = list.Find(key);
    ASSERT_TRUE(found.IsValid());
    found.Get();
    list.RemoveNode(found);
    EXPECT_FALSE(list.Find(key).IsValid()) << "round " << round;
  }
}

}  // namespace
