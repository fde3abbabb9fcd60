// The framework collections: array and list operations and the binary form,
// including damaged and truncated bytes.
#include "platform/Collections.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Store(auto& collection) {
  CArchive ar;
  collection.Serialize(ar);
  return ar.GetBuffer();
}

// Loads the bytes; true when they were a whole, sound collection.
bool Load(auto& collection, const std::vector<BYTE>& bytes) {
  CArchive ar(bytes.data(), bytes.size());
  collection.Serialize(ar);
  return !ar.IsFailed() && ar.IsAtEnd();
}

std::vector<CString> Items(const CStringList& list) {
  std::vector<CString> items;
  for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
  return items;
}

std::vector<CString> ItemsBackwards(const CStringList& list) {
  std::vector<CString> items;
  for (POSITION pos = list.GetTailPosition(); pos;) items.push_back(list.GetPrev(pos));
  return items;
}

TEST(CollectionsArray, GrowingInsertingRemoving) {
  CDWordArray a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Add(10), 0);
  EXPECT_EQ(a.Add(20), 1);
  a.InsertAt(1, 15);
  a.InsertAt(0, 5, 2);
  EXPECT_EQ(std::vector<DWORD>(a.begin(), a.end()), (std::vector<DWORD>{5, 5, 10, 15, 20}));
  a.RemoveAt(1, 3);
  EXPECT_EQ(std::vector<DWORD>(a.begin(), a.end()), (std::vector<DWORD>{5, 20}));
  a.SetAtGrow(4, 7);
  EXPECT_EQ(std::vector<DWORD>(a.begin(), a.end()), (std::vector<DWORD>{5, 20, 0, 0, 7}));
  EXPECT_EQ(a.GetUpperBound(), 4);
  a.InsertAt(7, 9);  // past the end: grows first
  EXPECT_EQ(a.GetSize(), 8);
  EXPECT_EQ(a[7], 9u);
  a[0] = 1;
  a.SetAt(1, 2);
  EXPECT_EQ(a.GetAt(0) + a.GetAt(1), 3u);

  CDWordArray b;
  b.Add(100);
  EXPECT_EQ(b.Append(a), 1);
  EXPECT_EQ(b.GetCount(), 9);
  b.Copy(a);
  EXPECT_EQ(b.GetCount(), 8);
  b.RemoveAll();
  EXPECT_EQ(b.GetSize(), 0);
}

TEST(CollectionsArray, OutOfRangeIsRefused) {
  CStringArray a;
  a.Add(u"one");
  EXPECT_THROW(a.GetAt(1), std::out_of_range);
  EXPECT_THROW(a.GetAt(-1), std::out_of_range);
  const CString x(u"x");
  EXPECT_THROW(a[5] = x, std::out_of_range);
  EXPECT_THROW(a.SetAt(1, u"x"), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(-1), std::out_of_range);
  EXPECT_THROW(a.SetAtGrow(-1, u"x"), std::out_of_range);
  EXPECT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a[0], CString(u"one"));
}

TEST(CollectionsList, HeadTailAndPositions) {
  CStringList list;
  list.AddTail(u"b");
  list.AddHead(u"a");
  POSITION c = list.AddTail(u"c");
  list.InsertAfter(c, u"d");
  list.InsertBefore(c, u"b2");
  list.InsertBefore(list.GetHeadPosition(), u"start");
  EXPECT_EQ(Items(list), (std::vector<CString>{u"start", u"a", u"b", u"b2", u"c", u"d"}));
  EXPECT_EQ(ItemsBackwards(list), (std::vector<CString>{u"d", u"c", u"b2", u"b", u"a", u"start"}));
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.GetHead(), CString(u"start"));
  EXPECT_EQ(list.GetTail(), CString(u"d"));

  list.AddTail(u"b");
  POSITION first = list.Find(u"b");
  ASSERT_NE(first, nullptr);
  POSITION second = list.Find(u"b", first);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(list.Find(u"b", second), nullptr);
  EXPECT_EQ(list.Find(u"missing"), nullptr);
  EXPECT_EQ(list.FindIndex(2), first);
  EXPECT_EQ(list.FindIndex(7), nullptr);

  list.RemoveAt(first);
  list.RemoveAt(list.GetHeadPosition());
  list.RemoveAt(list.GetTailPosition());
  list.SetAt(list.Find(u"c"), u"C");
  EXPECT_EQ(Items(list), (std::vector<CString>{u"a", u"b2", u"C", u"d"}));
  EXPECT_EQ(ItemsBackwards(list), (std::vector<CString>{u"d", u"C", u"b2", u"a"}));
  EXPECT_EQ(list.RemoveHead(), CString(u"a"));
  EXPECT_EQ(list.RemoveTail(), CString(u"d"));
  EXPECT_EQ(Items(list), (std::vector<CString>{u"b2", u"C"}));

  CStringList copy(list);
  copy.AddTail(copy);
  copy.AddHead(list);
  EXPECT_EQ(Items(copy), (std::vector<CString>{u"b2", u"C", u"b2", u"C", u"b2", u"C"}));
  list = copy;
  EXPECT_EQ(list.GetCount(), 6);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_THROW(list.GetHead(), std::out_of_range);
  EXPECT_THROW(list.RemoveTail(), std::out_of_range);
  EXPECT_EQ(copy.GetCount(), 6);
}

TEST(CollectionsList, LongListsAreFreedWithoutDeepRecursion) {
  CStringList list;
  for (int i = 0; i < 1000000; ++i) list.AddTail(u"x");
  CStringList moved(std::move(list));
  EXPECT_EQ(moved.GetCount(), 1000000);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(CollectionsBinaryForm, LayoutIsAsDocumented) {
  CWordArray words;
  words.Add(1);
  words.Add(0x0203);
  EXPECT_EQ(Store(words), (std::vector<BYTE>{'W', 2, 0, 0, 0, 1, 0, 3, 2}));

  CStringArray texts;
  texts.Add(u"h\u00e9");
  texts.Add(u"");
  EXPECT_EQ(Store(texts), (std::vector<BYTE>{'S', 2, 0, 0, 0, 2, 0, 0, 0, 'h', 0, 0xE9, 0, 0, 0, 0, 0}));

  CDWordArray dwords;
  dwords.Add(0x01020304);
  EXPECT_EQ(Store(dwords), (std::vector<BYTE>{'D', 1, 0, 0, 0, 4, 3, 2, 1}));

  CByteArray bytes;
  bytes.Add(0xAB);
  EXPECT_EQ(Store(bytes), (std::vector<BYTE>{'B', 1, 0, 0, 0, 0xAB}));
}

TEST(CollectionsBinaryForm, RoundTrips) {
  CStringList list;
  list.AddTail(u"first");
  list.AddTail(u"");
  list.AddTail(u"\U0001F600 surrogates");
  CStringList listBack;
  ASSERT_TRUE(Load(listBack, Store(list)));
  EXPECT_EQ(Items(listBack), Items(list));

  // Lists and arrays of texts share their form.
  CStringArray asArray;
  ASSERT_TRUE(Load(asArray, Store(list)));
  ASSERT_EQ(asArray.GetSize(), 3);
  EXPECT_EQ(asArray[2], CString(u"\U0001F600 surrogates"));

  CByteArray bytes;
  for (int i = 0; i < 300; ++i) bytes.Add(static_cast<BYTE>(i));
  CByteArray bytesBack;
  ASSERT_TRUE(Load(bytesBack, Store(bytes)));
  EXPECT_EQ(std::vector<BYTE>(bytesBack.begin(), bytesBack.end()), std::vector<BYTE>(bytes.begin(), bytes.end()));

  CWordArray words;
  words.Add(0xFFFF);
  words.Add(0);
  CWordArray wordsBack;
  ASSERT_TRUE(Load(wordsBack, Store(words)));
  EXPECT_EQ(std::vector<WORD>(wordsBack.begin(), wordsBack.end()), (std::vector<WORD>{0xFFFF, 0}));

  CDWordArray empty;
  CDWordArray emptyBack;
  emptyBack.Add(5);
  ASSERT_TRUE(Load(emptyBack, Store(empty)));
  EXPECT_TRUE(emptyBack.IsEmpty());
}

TEST(CollectionsBinaryForm, EveryTruncationFailsCleanly) {
  CStringList list;
  list.AddTail(u"alpha");
  list.AddTail(u"beta");
  const std::vector<BYTE> whole = Store(list);
  for (size_t n = 0; n < whole.size(); ++n) {
    std::vector<BYTE> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    CStringList back;
    back.AddTail(u"old");
    EXPECT_FALSE(Load(back, part)) << n;
    EXPECT_TRUE(back.IsEmpty()) << n;
  }
  CDWordArray dwords;
  dwords.Add(1);
  dwords.Add(2);
  const std::vector<BYTE> wholeDwords = Store(dwords);
  for (size_t n = 0; n < wholeDwords.size(); ++n) {
    CDWordArray back;
    EXPECT_FALSE(Load(back, std::vector<BYTE>(wholeDwords.begin(), wholeDwords.begin() + static_cast<std::ptrdiff_t>(n))));
    EXPECT_TRUE(back.IsEmpty());
  }
}

TEST(CollectionsBinaryForm, DamagedBytesFailWithoutHugeAllocations) {
  struct Case {
    const char* label;
    std::vector<BYTE> bytes;
  };
  const std::vector<Case> cases = {
      {"huge count", {'S', 0xFF, 0xFF, 0xFF, 0xFF}},
      {"huge count, some data", {'D', 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}},
      {"huge text length", {'S', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}},
      {"wrong kind", {'B', 1, 0, 0, 0, 7}},
      {"unknown kind", {'?', 0, 0, 0, 0}},
      {"trailing bytes", {'S', 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CStringArray texts;
    EXPECT_FALSE(Load(texts, c.bytes));
    EXPECT_TRUE(texts.IsEmpty());
    CStringList list;
    EXPECT_FALSE(Load(list, c.bytes));
    CDWordArray dwords;
    EXPECT_FALSE(Load(dwords, c.bytes));
    EXPECT_TRUE(dwords.IsEmpty());
  }
  CArchive nothing(nullptr, 10);
  CByteArray bytes;
  bytes.Serialize(nothing);
  EXPECT_TRUE(nothing.IsFailed());
}

}  // namespace
