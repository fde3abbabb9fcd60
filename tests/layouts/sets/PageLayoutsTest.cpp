// The page layout sets as they read themselves from disk: the built-in
// catalogue and the descriptions beside it, the user's custom layout
// folders, and the project's own layouts folder; lookups by page type, name
// and file; reading the catalogue again when its time moves.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "layouts/sets/PageLayouts.h"
#include "tests/layouts/sets/SetsTestSupport.h"

namespace {

using namespace sets_test;
using layoutManager::BuiltinPageLayouts;
using layoutManager::CustomLayouts;
using layoutManager::LayoutEntry;
using layoutManager::UserModifiedLayouts;
using project::PageDescriptor;

constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kView = 12;

std::vector<CString> Names(const std::vector<LayoutEntry>& entries) {
  std::vector<CString> names;
  for (const LayoutEntry& entry : entries) names.push_back(entry.m_strName);
  return names;
}

TEST(PageLayoutsTest, SetsOverEmptyFoldersHaveNoLayouts) {
  testing_support::TempDir dir;
  BuiltinPageLayouts builtin(Program(dir / "layouts/pages.xml"), nullptr);
  CustomLayouts custom(Program(dir / "custom"), Program(dir / "userlayouts"), nullptr);
  UserModifiedLayouts modified(Program(dir / "tmp/layouts"), nullptr);
  for (layoutManager::PageLayouts* set : std::initializer_list<layoutManager::PageLayouts*>{&builtin, &custom, &modified}) {
    EXPECT_TRUE(set->GetLayoutsOfPageType(kList).empty());
    EXPECT_TRUE(set->GetLayoutFile(kList, u"list", true).IsEmpty());
    EXPECT_FALSE(set->FindLayoutEntry(kList, u"list"));
    EXPECT_FALSE(set->FindEntryByFile(Program(dir / "layouts/list.ly")));
    EXPECT_FALSE(set->FindLayoutByName(u"list"));
    EXPECT_FALSE(set->HasLayout(u"list"));
  }
  // The custom set makes its Documents folder; the older folder is not used
  // when it does not exist.
  EXPECT_TRUE(fs::is_directory(dir / "custom"));
  EXPECT_TRUE(custom.GetLegacyFolder().IsEmpty());
}

class BuiltinPageLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"list_plain.ly", "Wide.ly", "edit_first.ly", "edit_second.ly", "list.ly",
                             "list_compact.ly", "list_ab.ly", "view___tall.ly", "nokey.ly", "listing.txt"}) {
      Write(dir / "layouts" / name, kLayoutText);
    }
    Write(catalogue, R"(<?xml version="1.0" encoding="utf-8"?>
<layouts>
  <layout file="list_plain.ly" page="list" name="plain"/>
  <layout file="edit_first.ly" page="edit" name="form"/>
  <layout file="edit_second.ly" page="edit" name="form"/>
  <layout file="EDIT_FIRST.LY" page="view" name="other"/>
  <layout file="missing.ly" page="list" name="gone"/>
  <entry file="Wide.ly" page="list" name="compact"/>
  <layout file="edit_second.ly" page="nosuchkey" name="orphan"/>
</layouts>
)");
  }

  testing_support::TempDir dir;
  fs::path catalogue = dir / "layouts/pages.xml";
  BuiltinPageLayouts set{Program(catalogue), nullptr};
};

TEST_F(BuiltinPageLayoutsTest, CatalogueEntriesThenUnnamedDescriptionsByTheirFileNames) {
  // Catalogue: first element of a name wins, a file named twice (in any
  // letter case) counts once, a missing file is skipped. Beside it:
  // list_compact.ly replaces the catalogue's compact, list.ly is "list",
  // list_ab.ly keeps its whole title, leading underscores go.
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kList)),
            (std::vector<CString>{u"compact", u"list", u"list_ab", u"plain"}));
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kEdit)), (std::vector<CString>{u"form"}));
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kView)), (std::vector<CString>{u"tall"}));
  EXPECT_EQ(set.GetLayoutFile(kEdit, u"form", false), Program(dir / "layouts/edit_first.ly"));
  EXPECT_EQ(set.GetLayoutFile(kList, u"compact", false), Program(dir / "layouts/list_compact.ly"));
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(0)), (std::vector<CString>{u"orphan"}));
  EXPECT_FALSE(set.HasLayout(u"gone"));
  EXPECT_FALSE(set.HasLayout(u"other"));
  EXPECT_FALSE(set.HasLayout(u"nokey"));

  // The replaced catalogue entry still answers for its file.
  const auto wide = set.FindEntryByFile(Program(dir / "layouts/WIDE.LY"));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->m_strName, u"compact");
  EXPECT_FALSE(wide->m_bCustom);
  EXPECT_FALSE(wide->m_bUserModified);
}

TEST_F(BuiltinPageLayoutsTest, LayoutFileFallsBackToTheFirstOnlyWhenAsked) {
  struct Case {
    int pageType;
    const char16_t* name;
    bool firstIfMissing;
    const char* file;
  };
  for (const Case& c : {Case{kList, u"plain", false, "list_plain.ly"}, Case{kList, u"nothing", true, "list_compact.ly"},
                        Case{kList, u"nothing", false, ""}, Case{kList, u"Plain", false, ""},
                        Case{kView, u"tall", true, "view___tall.ly"}, Case{9, u"plain", true, ""},
                        Case{9, u"nothing", false, ""}}) {
    const AbsolutePath expected = *c.file ? Program(dir / "layouts" / c.file) : AbsolutePath();
    EXPECT_EQ(set.GetLayoutFile(c.pageType, c.name, c.firstIfMissing), expected)
        << c.pageType << " " << ToUtf8String(c.name) << " " << c.firstIfMissing;
  }
}

TEST_F(BuiltinPageLayoutsTest, ReadsAgainWhenTheCatalogueTimeMoves) {
  ASSERT_TRUE(set.HasLayout(u"plain"));
  Write(catalogue, R"(<layouts><layout file="list_plain.ly" page="list" name="renamed"/></layouts>)");
  Touch(catalogue, 10);
  EXPECT_FALSE(set.HasLayout(u"plain"));
  EXPECT_TRUE(set.HasLayout(u"renamed"));

  // A description added beside the catalogue is seen only with the next
  // change of the catalogue.
  Write(dir / "layouts/view_new.ly", kLayoutText);
  EXPECT_FALSE(set.FindLayoutEntry(kView, u"new"));
  Touch(catalogue, 20);
  EXPECT_TRUE(set.FindLayoutEntry(kView, u"new"));

  // A catalogue that no longer parses leaves the set empty, the scan too.
  Write(catalogue, "<layouts><layout");
  Touch(catalogue, 30);
  EXPECT_TRUE(set.GetLayoutsOfPageType(kList).empty());
  EXPECT_TRUE(set.GetLayoutsOfPageType(kView).empty());
}

TEST_F(BuiltinPageLayoutsTest, ClearedSetIsReadAgainAtTheNextLookup) {
  ASSERT_TRUE(set.HasLayout(u"plain"));
  set.Clear();
  EXPECT_FALSE(set.IsLoaded());
  EXPECT_TRUE(set.HasLayout(u"plain"));
}

TEST_F(BuiltinPageLayoutsTest, SetPathWatchesTheNewCatalogue) {
  ASSERT_TRUE(set.HasLayout(u"plain"));
  const fs::path other = dir / "other/pages.xml";
  Write(dir / "other/list_solo.ly", kLayoutText);
  Write(other, "<layouts/>");
  set.SetPath(Program(other));
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kList)), (std::vector<CString>{u"solo"}));
  Write(other, R"(<layouts><x file="list_solo.ly" page="list" name="Solo"/></layouts>)");
  Touch(other, 10);
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kList)), (std::vector<CString>{u"Solo"}));
}

TEST(BuiltinPageLayoutsMissingTest, MissingCatalogueLoadsNothingNotEvenTheFolder) {
  testing_support::TempDir dir;
  Write(dir / "layouts/list_plain.ly", kLayoutText);
  BuiltinPageLayouts set(Program(dir / "layouts/pages.xml"), nullptr);
  EXPECT_TRUE(set.GetLayoutsOfPageType(kList).empty());
}

// Build workers look layouts up while the catalogue changes under them; the
// lookups must see either set whole and never an entry being freed.
TEST_F(BuiltinPageLayoutsTest, LookupsFromManyThreadsWhileTheCatalogueChanges) {
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      while (!stop) {
        for (const LayoutEntry& entry : set.GetLayoutsOfPageType(kList)) {
          if (entry.m_strName.IsEmpty() || entry.m_file.IsEmpty()) ++bad;
        }
        const AbsolutePath file = set.GetLayoutFile(kList, u"plain", true);
        if (file.IsEmpty()) ++bad;
      }
    });
  }
  for (int round = 1; round <= 40; ++round) {
    Touch(catalogue, round);
    set.Clear();
  }
  stop = true;
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(bad, 0);
}

TEST(CustomLayoutsTest, SubFoldersAreLayoutsAndTheOlderFolderWins) {
  testing_support::TempDir dir;
  Write(dir / "docs/Wide/list.ly", kLayoutText);
  Write(dir / "docs/Wide/EDIT.LY", kLayoutText);
  Write(dir / "docs/Wide/notes.txt", "not a layout");
  Write(dir / "docs/Narrow/view.Ly", kLayoutText);
  Write(dir / "docs/.svn/list.ly", kLayoutText);
  Write(dir / "docs/loose.ly", kLayoutText);
  Write(dir / "old/Narrow/view.ly", kLayoutText);
  CustomLayouts set(Program(dir / "docs"), Program(dir / "old"), nullptr);

  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kList)), (std::vector<CString>{u"Wide"}));
  // Page-type keys are case-sensitive: EDIT.LY serves no page type.
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(0)), (std::vector<CString>{u"Wide"}));
  EXPECT_TRUE(set.GetLayoutsOfPageType(kEdit).empty());
  EXPECT_EQ(set.GetLayoutFile(kView, u"Narrow", false), Program(dir / "old/Narrow/view.ly"));
  const auto wide = set.FindLayoutEntry(kList, u"Wide");
  ASSERT_TRUE(wide);
  EXPECT_TRUE(wide->m_bCustom);
  EXPECT_FALSE(wide->m_bUserModified);
  EXPECT_FALSE(set.HasLayout(u".svn"));
  EXPECT_FALSE(set.HasLayout(u"loose"));
}

TEST(UserModifiedLayoutsTest, FolderFilesByPageTypeAndByPage) {
  testing_support::TempDir dir;
  const PageDescriptor ordersList = PageDescriptor::ForTable(u"orders", kList, CString());
  Write(dir / "layouts/list~Wide.ly", kLayoutText);
  Write(dir / "layouts/edit~Wide.ly", kLayoutText);
  Write(dir / "layouts/list~a~b.ly", kLayoutText);
  Write(dir / "layouts/list~Tall.ly.tmp", kLayoutText);
  Write(dir / "layouts/list~Wide.bak", "stale");
  for (const char* ignored : {"list.ly", "list~.ly", "nokey~Wide.ly"}) Write(dir / "layouts" / ignored, kLayoutText);
  Write(dir / "layouts" / (ToUtf8String(ordersList.ToKeyString()) + "~Shop.ly"), kLayoutText);

  std::vector<PageDescriptor> asked;
  UserModifiedLayouts set(Program(dir / "layouts"), nullptr, [&](const PageDescriptor& page) {
    asked.push_back(page);
    return CString(u"ShopTemplate");
  });
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kList)), (std::vector<CString>{u"Wide", u"a~b"}));
  EXPECT_EQ(Names(set.GetLayoutsOfPageType(kEdit)), (std::vector<CString>{u"Wide"}));
  EXPECT_EQ(set.GetLayoutFile(kList, u"Wide", false), Program(dir / "layouts/list~Wide.ly"));
  EXPECT_TRUE(set.GetLayoutsOfPageType(0).empty());

  const std::vector<LayoutEntry> ofPage = set.GetLayoutsOfPage(ordersList);
  ASSERT_EQ(ofPage.size(), 1u);
  EXPECT_EQ(ofPage[0].m_strName, u"Shop");
  EXPECT_EQ(ofPage[0].m_nPageType, kList);
  EXPECT_EQ(ofPage[0].m_strBusinessTemplate, u"ShopTemplate");
  EXPECT_TRUE(ofPage[0].m_bUserModified);
  EXPECT_EQ(asked, std::vector<PageDescriptor>{ordersList});
  EXPECT_TRUE(set.HasLayout(u"Shop"));
  // A page's layout is not among the names of the page types.
  EXPECT_FALSE(set.FindLayoutByName(u"Shop"));

  // Files are one file in any letter case; names are not.
  EXPECT_TRUE(set.FindEntryByFile(Program(dir / "layouts/LIST~WIDE.LY")));
  EXPECT_FALSE(set.FindLayoutEntry(kList, u"WIDE"));
  // Of two page types with the name, the lower one answers.
  EXPECT_EQ(set.FindLayoutByName(u"Wide")->m_nPageType, kEdit);
}

TEST(UserModifiedLayoutsTest, SetPathReadsTheNewFolder) {
  testing_support::TempDir dir;
  Write(dir / "a/list~First.ly", kLayoutText);
  Write(dir / "b/list~Second.ly", kLayoutText);
  UserModifiedLayouts set(Program(dir / "a"), nullptr);
  ASSERT_TRUE(set.HasLayout(u"First"));
  set.SetPath(Program(dir / "b"));
  EXPECT_FALSE(set.HasLayout(u"First"));
  EXPECT_TRUE(set.HasLayout(u"Second"));
}

TEST(LayoutEntryTest, NamesFromFilesAndNamesThatMayBecomeFiles) {
  struct NameCase {
    const char16_t* path;
    const char16_t* name;
  };
  for (const NameCase& c : {NameCase{u"C:\\p\\tmp\\layouts\\list~Wide.ly", u"Wide"}, NameCase{u"list.ly", u"list"},
                            NameCase{u"a~b~c.ly", u"b~c"}, NameCase{u"Z:\\x\\orders'list''~Shop.ly", u"Shop"}}) {
    EXPECT_EQ(layoutManager::GetLayoutNameFromFile(c.path), c.name) << ToUtf8String(c.path);
  }
  struct ValidCase {
    const char16_t* name;
    bool valid;
  };
  for (const ValidCase& c : {ValidCase{u"Wide", true}, ValidCase{u"my layout 2", true}, ValidCase{u"a~b", true},
                             ValidCase{u"v1.2", true}, ValidCase{u"", false}, ValidCase{u"..", false},
                             ValidCase{u"..\\..\\x", false}, ValidCase{u"a/b", false}, ValidCase{u"a\\b", false},
                             ValidCase{u"c:x", false}, ValidCase{u"a\nb", false}, ValidCase{u"x..y", false}}) {
    EXPECT_EQ(layoutManager::IsValidLayoutName(c.name), c.valid) << ToUtf8String(c.name);
  }
}

}  // namespace
