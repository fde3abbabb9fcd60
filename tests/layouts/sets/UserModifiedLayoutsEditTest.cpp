// Changing the project's own layouts: create, copy, rename and delete keep
// the folder and the set's maps in step, refuse before they change anything,
// report every failure, never write outside the project's layouts folder,
// and leave files that a fresh set reads back the same.
#include <gtest/gtest.h>

#include <stdexcept>

#include "layouts/sets/PageLayouts.h"
#include "platform/MessageBox.h"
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

// The text of the std::runtime_error the call raises; empty when it raises
// nothing.
template <typename Call>
std::string Raised(Call call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return std::string();
}

class UserModifiedLayoutsEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(dir / "library/list_plain.ly", "builtin list");
    Write(dir / "library/pages.xml", R"(<layouts><l file="list_plain.ly" page="list" name="list"/></layouts>)");
    Write(dir / "docs/Wide/list.ly", "custom list");
  }

  fs::path Folder() const { return dir / "project/tmp/layouts"; }
  std::vector<std::string> Files() const { return testing_support::FolderContents(Folder()); }

  testing_support::TempDir dir;
  UserModifiedLayouts set{Program(dir / "project/tmp/layouts"), nullptr};
  BuiltinPageLayouts builtin{Program(dir / "library/pages.xml"), nullptr};
  PageDescriptor ordersList = PageDescriptor::ForTable(u"orders", kList, CString());
};

TEST_F(UserModifiedLayoutsEditTest, CreateWritesTheFileAndFilesTheLayout) {
  const LayoutEntry created = set.CreateLayout(u"@version=2\r\n", u"Wide", ordersList);
  EXPECT_EQ(created.m_file, Program(Folder() / "list~Wide.ly"));
  EXPECT_TRUE(created.m_bUserModified);
  EXPECT_FALSE(created.m_bCustom);
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~Wide.ly"), "@version=2\r\n");
  EXPECT_EQ(set.GetLayoutFile(kList, u"Wide", false), created.m_file);

  // The same name again, in the maps or only on disk, is refused and the
  // file keeps its text.
  EXPECT_EQ(Raised([&] { set.CreateLayout(u"other", u"Wide", ordersList); }), "new name exists");
  Write(Folder() / "list~Stray.ly", "stray");
  EXPECT_EQ(Raised([&] { set.CreateLayout(u"other", u"Stray", ordersList); }), "new name exists");
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~Wide.ly"), "@version=2\r\n");
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~Stray.ly"), "stray");
}

TEST_F(UserModifiedLayoutsEditTest, NamesThatWouldLeaveTheFolderAreRefused) {
  for (const char16_t* name : {u"", u"..", u"../../evil", u"..\\..\\evil", u"sub/x", u"sub\\x", u"C:x"}) {
    EXPECT_EQ(Raised([&] { set.CreateLayout(u"text", name, ordersList); }), "invalid name") << ToUtf8String(name);
    const auto source = builtin.FindLayoutEntry(kList, u"list");
    ASSERT_TRUE(source);
    EXPECT_EQ(Raised([&] { set.CopyLayout(*source, name, ordersList); }), "invalid name");
  }
  set.CreateLayout(u"text", u"Wide", ordersList);
  EXPECT_EQ(Raised([&] { set.Rename(u"Wide", u"../Wide"); }), "invalid name");
  EXPECT_EQ(Files(), std::vector<std::string>{"list~Wide.ly"});
  EXPECT_EQ(testing_support::FolderContents(dir / "project/tmp"), std::vector<std::string>{"layouts"});
  // A page without a page-type key has no file name either.
  EXPECT_EQ(Raised([&] { set.CreateLayout(u"text", u"Free", PageDescriptor()); }), "invalid name");
}

TEST_F(UserModifiedLayoutsEditTest, FailedWritesAndCopiesAddNoLayout) {
  // The layouts folder cannot be made: a file is in its place.
  Write(dir / "project/tmp/layouts", "a file where the folder belongs");
  platform::ScriptedMessageBoxDriver boxes;
  EXPECT_EQ(Raised([&] { set.CreateLayout(u"text", u"Wide", ordersList); }), "file write failed");
  EXPECT_EQ(boxes.CallCount(), 1u);
  EXPECT_FALSE(set.HasLayout(u"Wide"));
  const auto source = builtin.FindLayoutEntry(kList, u"list");
  ASSERT_TRUE(source);
  EXPECT_EQ(Raised([&] { set.CopyLayout(*source, u"list1", ordersList); }), "file copy failed");
  EXPECT_FALSE(set.HasLayout(u"list1"));

  // A source whose file is gone.
  UserModifiedLayouts fresh(Program(dir / "project2/layouts"), nullptr);
  LayoutEntry gone(u"gone", Program(dir / "library/gone.ly"), kList);
  EXPECT_EQ(Raised([&] { fresh.CopyLayout(gone, u"gone1", ordersList); }), "file copy failed");
  EXPECT_FALSE(fresh.HasLayout(u"gone1"));
}

TEST_F(UserModifiedLayoutsEditTest, CopiesOfBuiltinCustomAndBusinessTemplateLayouts) {
  const auto builtinList = builtin.FindLayoutEntry(kList, u"list");
  ASSERT_TRUE(builtinList);
  const LayoutEntry list1 = set.CopyLayout(*builtinList, u"list1", ordersList);
  EXPECT_EQ(list1.m_file, Program(Folder() / "list~list1.ly"));
  EXPECT_TRUE(list1.m_bUserModified);
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~list1.ly"), "builtin list");
  EXPECT_EQ(set.GetLayoutFile(kList, u"list1", false), list1.m_file);

  CustomLayouts custom(Program(dir / "docs"), AbsolutePath(), nullptr);
  const auto wide = custom.FindLayoutEntry(kList, u"Wide");
  ASSERT_TRUE(wide);
  const LayoutEntry wide1 = set.CopyLayout(*wide, u"Wide1", ordersList);
  EXPECT_TRUE(wide1.m_bUserModified);
  EXPECT_TRUE(wide1.m_bCustom);

  LayoutEntry shop(u"Shop", Program(dir / "library/list_plain.ly"), kList);
  shop.m_strBusinessTemplate = u"ShopTemplate";
  const LayoutEntry shop1 = set.CopyLayout(shop, u"Shop1", ordersList);
  EXPECT_EQ(shop1.m_file, Program(Folder() / (ToUtf8String(ordersList.ToKeyString()) + "~Shop1.ly")));
  EXPECT_EQ(shop1.m_strBusinessTemplate, u"ShopTemplate");
  ASSERT_EQ(set.GetLayoutsOfPage(ordersList).size(), 1u);
  EXPECT_FALSE(set.FindLayoutEntry(kList, u"Shop1"));

  // Onto a name that is taken: refused, the file there unchanged.
  EXPECT_EQ(Raised([&] { set.CopyLayout(*wide, u"list1", ordersList); }), "new name exists");
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~list1.ly"), "builtin list");
  // The originals are untouched.
  EXPECT_EQ(testing_support::ReadBytes(dir / "library/list_plain.ly"), "builtin list");
  EXPECT_EQ(testing_support::ReadBytes(dir / "docs/Wide/list.ly"), "custom list");
}

TEST_F(UserModifiedLayoutsEditTest, RenameMovesTheFileAndTheEntry) {
  set.CreateLayout(u"wide text", u"Wide", ordersList);
  const LayoutEntry narrow = set.Rename(u"Wide", u"Narrow");
  EXPECT_EQ(narrow.m_strName, u"Narrow");
  EXPECT_EQ(narrow.m_file, Program(Folder() / "list~Narrow.ly"));
  EXPECT_EQ(Files(), std::vector<std::string>{"list~Narrow.ly"});
  EXPECT_EQ(set.FindLayoutEntry(kList, u"Narrow")->m_file, narrow.m_file);
  EXPECT_FALSE(set.HasLayout(u"Wide"));
  EXPECT_EQ(set.FindEntryByFile(narrow.m_file)->m_strName, u"Narrow");
  EXPECT_FALSE(set.FindEntryByFile(Program(Folder() / "list~Wide.ly")));

  // Letter case alone: the same file takes the new spelling.
  const LayoutEntry upper = set.Rename(u"Narrow", u"NARROW");
  EXPECT_EQ(upper.m_file, Program(Folder() / "list~NARROW.ly"));
  EXPECT_EQ(Files(), std::vector<std::string>{"list~NARROW.ly"});
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~NARROW.ly"), "wide text");
  EXPECT_FALSE(set.HasLayout(u"Narrow"));
  EXPECT_EQ(set.FindEntryByFile(upper.m_file)->m_strName, u"NARROW");
}

TEST_F(UserModifiedLayoutsEditTest, RenameFailuresChangeNothing) {
  set.CreateLayout(u"wide", u"Wide", ordersList);
  set.CreateLayout(u"tall", u"Tall", ordersList);
  struct Case {
    const char16_t* from;
    const char16_t* to;
    const char* error;
  };
  for (const Case& c : {Case{u"Wide", u"Tall", "new name exists"}, Case{u"Wide", u"Wide", "new name exists"},
                        Case{u"Gone", u"Other", "not found"}}) {
    EXPECT_EQ(Raised([&] { set.Rename(c.from, c.to); }), c.error) << ToUtf8String(c.from) << ToUtf8String(c.to);
  }
  // A file of the new name that the set does not hold.
  Write(Folder() / "list~Short.ly", "not ours");
  EXPECT_EQ(Raised([&] { set.Rename(u"Wide", u"Short"); }), "new name exists");
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~Short.ly"), "not ours");
  // The file went away behind the set's back: the rename on disk fails.
  fs::remove(Folder() / "list~Tall.ly");
  EXPECT_EQ(Raised([&] { set.Rename(u"Tall", u"Taller"); }), "file rename failed");

  EXPECT_EQ(set.GetLayoutFile(kList, u"Wide", false), Program(Folder() / "list~Wide.ly"));
  EXPECT_EQ(set.GetLayoutFile(kList, u"Tall", false), Program(Folder() / "list~Tall.ly"));
  EXPECT_FALSE(set.HasLayout(u"Taller"));
  EXPECT_FALSE(set.HasLayout(u"Short"));
  EXPECT_EQ(Files(), (std::vector<std::string>{"list~Short.ly", "list~Wide.ly"}));
}

TEST_F(UserModifiedLayoutsEditTest, RenameOfANameUnderTwoPageTypesMovesBothOrNeither) {
  const PageDescriptor ordersEdit = PageDescriptor::ForTable(u"orders", kEdit, CString());
  set.CreateLayout(u"list", u"Wide", ordersList);
  set.CreateLayout(u"edit", u"Wide", ordersEdit);
  // The second file (list, the higher type) is gone: the edit file that was
  // already renamed moves back.
  fs::remove(Folder() / "list~Wide.ly");
  EXPECT_EQ(Raised([&] { set.Rename(u"Wide", u"Narrow"); }), "file rename failed");
  EXPECT_EQ(Files(), std::vector<std::string>{"edit~Wide.ly"});
  EXPECT_TRUE(set.FindLayoutEntry(kEdit, u"Wide"));

  Write(Folder() / "list~Wide.ly", "list");
  const LayoutEntry renamed = set.Rename(u"Wide", u"Narrow");
  EXPECT_EQ(renamed.m_nPageType, kEdit);
  EXPECT_EQ(Files(), (std::vector<std::string>{"edit~Narrow.ly", "list~Narrow.ly"}));
  EXPECT_EQ(set.GetLayoutFile(kList, u"Narrow", false), Program(Folder() / "list~Narrow.ly"));
  EXPECT_EQ(set.GetLayoutFile(kEdit, u"Narrow", false), Program(Folder() / "edit~Narrow.ly"));
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~Narrow.ly"), "list");
}

TEST_F(UserModifiedLayoutsEditTest, RenameOfAPageLayoutKeepsThePageKeyInItsFileName) {
  LayoutEntry shop(u"Shop", Program(dir / "library/list_plain.ly"), kList);
  shop.m_strBusinessTemplate = u"ShopTemplate";
  set.CopyLayout(shop, u"Shop1", ordersList);
  const LayoutEntry renamed = set.Rename(u"Shop1", u"Shop2");
  EXPECT_EQ(renamed.m_file, Program(Folder() / (ToUtf8String(ordersList.ToKeyString()) + "~Shop2.ly")));
  ASSERT_EQ(set.GetLayoutsOfPage(ordersList).size(), 1u);
  EXPECT_EQ(set.GetLayoutsOfPage(ordersList)[0].m_strName, u"Shop2");
}

TEST_F(UserModifiedLayoutsEditTest, DeleteRemovesTheFileAndReportsWhatItCouldNot) {
  set.CreateLayout(u"wide", u"Wide", ordersList);
  set.CreateLayout(u"tall", u"Tall", ordersList);
  set.Delete(u"Wide");
  EXPECT_FALSE(set.HasLayout(u"Wide"));
  EXPECT_EQ(Files(), std::vector<std::string>{"list~Tall.ly"});
  EXPECT_EQ(Raised([&] { set.Delete(u"Wide"); }), "not found");

  // A folder has taken the file's place: it cannot be deleted as a file, and
  // the layout stays in the set because it is still on disk.
  fs::remove(Folder() / "list~Tall.ly");
  fs::create_directory(Folder() / "list~Tall.ly");
  EXPECT_EQ(Raised([&] { set.Delete(u"Tall"); }), "can't delete file on disk");
  EXPECT_TRUE(set.FindLayoutEntry(kList, u"Tall"));
  EXPECT_TRUE(set.FindEntryByFile(Program(Folder() / "list~Tall.ly")));
}

TEST_F(UserModifiedLayoutsEditTest, DeleteOfAFileAlreadyGoneStillRemovesTheLayout) {
  set.CreateLayout(u"wide", u"Wide", ordersList);
  fs::remove(Folder() / "list~Wide.ly");
  set.Delete(u"Wide");
  EXPECT_FALSE(set.HasLayout(u"Wide"));
}

TEST_F(UserModifiedLayoutsEditTest, WritingTextReachesOnlyTheProjectsOwnFiles) {
  const LayoutEntry wide = set.CreateLayout(u"old", u"Wide", ordersList);
  set.WriteLayoutText(wide, u"new text");
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~Wide.ly"), "new text");

  const auto builtinList = builtin.FindLayoutEntry(kList, u"list");
  ASSERT_TRUE(builtinList);
  EXPECT_EQ(Raised([&] { set.WriteLayoutText(*builtinList, u"overwritten"); }), "not a user-modified layout");
  // An entry that claims to be the project's own but names a shipped file.
  LayoutEntry forged = *builtinList;
  forged.m_bUserModified = true;
  EXPECT_EQ(Raised([&] { set.WriteLayoutText(forged, u"overwritten"); }), "not a user-modified layout");
  EXPECT_EQ(testing_support::ReadBytes(dir / "library/list_plain.ly"), "builtin list");
}

TEST_F(UserModifiedLayoutsEditTest, AFailedWriteKeepsTheOldText) {
  const LayoutEntry wide = set.CreateLayout(u"old text", u"Wide", ordersList);
  platform::ScriptedMessageBoxDriver boxes;
  {
    testing_support::WriteLimit full(16);
    EXPECT_EQ(Raised([&] { set.WriteLayoutText(wide, CString(std::u16string(4096, u'x'))); }), "file write failed");
  }
  EXPECT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(testing_support::ReadBytes(Folder() / "list~Wide.ly"), "old text");
  EXPECT_EQ(Files(), std::vector<std::string>{"list~Wide.ly"});
}

TEST_F(UserModifiedLayoutsEditTest, WhatTheChangesLeaveIsWhatAFreshSetReads) {
  const auto builtinList = builtin.FindLayoutEntry(kList, u"list");
  ASSERT_TRUE(builtinList);
  set.CreateLayout(u"a", u"Wide", ordersList);
  set.CreateLayout(u"b", u"Tall", ordersList);
  set.CopyLayout(*builtinList, u"list1", ordersList);
  LayoutEntry shop(u"Shop", Program(dir / "library/list_plain.ly"), kList);
  shop.m_strBusinessTemplate = u"ShopTemplate";
  set.CopyLayout(shop, u"Shop1", ordersList);
  set.Rename(u"Tall", u"Taller");
  set.Delete(u"Wide");

  UserModifiedLayouts reopened(Program(Folder()), nullptr, [](const PageDescriptor&) { return CString(u"ShopTemplate"); });
  for (UserModifiedLayouts* s : {&set, &reopened}) {
    std::vector<CString> names;
    for (const LayoutEntry& entry : s->GetLayoutsOfPageType(kList)) {
      names.push_back(entry.m_strName);
      EXPECT_TRUE(entry.m_bUserModified);
    }
    EXPECT_EQ(names, (std::vector<CString>{u"Taller", u"list1"}));
    const std::vector<LayoutEntry> ofPage = s->GetLayoutsOfPage(ordersList);
    ASSERT_EQ(ofPage.size(), 1u);
    EXPECT_EQ(ofPage[0].m_strName, u"Shop1");
    EXPECT_EQ(ofPage[0].m_strBusinessTemplate, u"ShopTemplate");
  }
}

}  // namespace
