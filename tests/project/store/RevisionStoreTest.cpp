// The revision store on real SQLite files: numbering, keys of names and of
// pages, the stored columns, and the action letters.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/text/Crc32.h"
#include "platform/NativePath.h"
#include "project/store/RevisionStore.h"
#include "project/store/SqliteDatabase.h"
#include "project/store/SqliteStatement.h"
#include "tests/support/TestSupport.h"

namespace {

using repo::DBStorage;

struct Store {
  Store() : store(AbsolutePath(testing_support::ProgramPath(folder / "tmp" / "subversion"))) {
    EXPECT_TRUE(store.Open(u"EVENTS")) << ToUtf8String(store.GetLastErrorText());
  }
  int Count(const NamedPageDescriptor& key) {
    int count = -1;
    EXPECT_TRUE(store.GetRevisionCount(key, count));
    return count;
  }
  testing_support::TempDir folder;
  DBStorage store;
};

TEST(RevisionStoreTest, RevisionsOfAKeyAreNumberedFromOneAndKeepTheirTexts) {
  Store s;
  const NamedPageDescriptor key(u"O'Brien's snippet", project::PageDescriptor());
  EXPECT_EQ(s.Count(key), 0);
  ASSERT_TRUE(s.store.AddRevision(u"first", key, {{u"action", u"s"}}));
  ASSERT_TRUE(s.store.AddRevision(u"second", key, {{u"action", u"t"}}));
  std::vector<repo::RevisionRecord> revisions;
  ASSERT_TRUE(s.store.ListRevisions(revisions, key));
  ASSERT_EQ(revisions.size(), 2u);
  EXPECT_EQ(revisions[0].number, 2);
  EXPECT_EQ(revisions[0].params[u"action"], u"t");
  EXPECT_EQ(revisions[1].number, 1);
  EXPECT_EQ(revisions[0].actionTime.GetLength(), 19);
  CString text;
  ASSERT_TRUE(s.store.GetSource(text, key, -2));
  EXPECT_EQ(text, u"second");
  ASSERT_TRUE(s.store.GetSource(text, key, 1));
  EXPECT_EQ(text, u"first");
  EXPECT_FALSE(s.store.GetSource(text, key, 3));
  EXPECT_TRUE(std::filesystem::exists(s.folder / "tmp" / "subversion" / "EVENTS.sqlite"));
}

TEST(RevisionStoreTest, PageKeysAreApartByTablePageAndTabAndATabIsStoredUnderItsPage) {
  Store s;
  const NamedPageDescriptor list(u"Server~EVENT_BUTTON", project::PageDescriptor(u"Orders", 11, u""));
  const NamedPageDescriptor edit(u"Server~EVENT_BUTTON", project::PageDescriptor(u"Orders", 10, u""));
  const NamedPageDescriptor tab(u"Server~EVENT_BUTTON", project::PageDescriptor(u"Orders", 10, u"tab1", u""));
  const NamedPageDescriptor byName(u"Server~EVENT_BUTTON", project::PageDescriptor());
  ASSERT_TRUE(s.store.AddRevision(u"a", list, {}));
  ASSERT_TRUE(s.store.AddRevision(u"b", tab, {}));
  EXPECT_EQ(s.Count(list), 1);
  EXPECT_EQ(s.Count(edit), 0);
  EXPECT_EQ(s.Count(tab), 1);
  // A name key is apart from the page entries of the same name.
  EXPECT_EQ(s.Count(byName), 0);
  ASSERT_TRUE(s.store.AddRevision(u"c", byName, {}));
  EXPECT_EQ(s.Count(byName), 1);
  EXPECT_EQ(s.Count(list), 1);

  SqliteDatabase db;
  ASSERT_TRUE(db.Open((s.folder / "tmp" / "subversion" / "EVENTS.sqlite").string(), SQLITE_OPEN_READONLY));
  SqliteStatement rows(db, "SELECT \"TABLE\", \"PAGE\", \"TAB\" FROM \"FILES\" ORDER BY \"ID\"");
  ASSERT_EQ(rows.Step(), SQLITE_ROW);
  EXPECT_EQ(rows.Utf8(1), "list");
  ASSERT_EQ(rows.Step(), SQLITE_ROW);
  EXPECT_EQ(rows.Utf8(0), "Orders");
  EXPECT_EQ(rows.Utf8(1), "edit");
  EXPECT_EQ(rows.Utf8(2), "tab1");
  SqliteStatement encoding(db, "PRAGMA encoding");
  ASSERT_EQ(encoding.Step(), SQLITE_ROW);
  EXPECT_EQ(encoding.Utf8(0), "UTF-16le");
}

TEST(RevisionStoreTest, TheChecksumCountsTheLowByteOfEachCharacter) {
  Store s;
  const NamedPageDescriptor key(u"crc", project::PageDescriptor());
  ASSERT_TRUE(s.store.AddRevision(u"", key, {}));
  ASSERT_TRUE(s.store.AddRevision(u"\u0169", key, {}));
  std::vector<repo::RevisionRecord> revisions;
  ASSERT_TRUE(s.store.ListRevisions(revisions, key));
  ASSERT_EQ(revisions.size(), 2u);
  EXPECT_EQ(revisions[1].crc, 0u);
  EXPECT_EQ(revisions[0].crc, GetSharedCrc32().Compute(std::string_view("i")));
}

TEST(RevisionStoreTest, AKeyWithoutANameOrAClosedStoreFails) {
  Store s;
  const NamedPageDescriptor unnamed(u"", project::PageDescriptor(u"Orders", 11, u""));
  long long id = 0;
  EXPECT_FALSE(s.store.GetFileId(unnamed, id));
  EXPECT_FALSE(s.store.AddRevision(u"x", unnamed, {}));
  s.store.Close();
  EXPECT_FALSE(s.store.AddRevision(u"x", NamedPageDescriptor(u"n", project::PageDescriptor()), {}));
}

TEST(RevisionStoreTest, ActionNumbersBecomeTheirLetters) {
  const std::pair<int, const char16_t*> cases[] = {{0, u""}, {1, u"s"}, {2, u"v"}, {3, u"m"},
                                                   {4, u"r"}, {5, u"t"}, {6, u""}, {-1, u""}};
  for (const auto& [action, letter] : cases) EXPECT_EQ(repo::ActionTypeToLetter(action), letter) << action;
}

TEST(RevisionStoreTest, StoringEventCodeInAFolderThatCannotHoldTheStoreSaysWhy) {
  testing_support::TempDir folder;
  testing_support::WriteBytes(folder / "blocked", "a file where the folder should be");
  CString error;
  EXPECT_FALSE(repo::StoreEventVersion(AbsolutePath(testing_support::ProgramPath(folder / "blocked" / "sub")), 5,
                                       NamedPageDescriptor(u"n", project::PageDescriptor()), u"code", {}, error));
  EXPECT_FALSE(error.IsEmpty());
}

}  // namespace
