// The whole-project layouts: the library's catalogue, the user's layout
// folders, the order in which loaders win, the walk along parents to a page
// type's file (a cycle of parents included), and reading again when the
// catalogue's time moves.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "layouts/sets/ProjectLayouts.h"
#include "tests/layouts/sets/SetsTestSupport.h"

namespace {

using namespace sets_test;
using layoutManager::CustomProjectLayoutLoader;
using layoutManager::ProjectLayout;
using layoutManager::ProjectLayoutLoader;
using layoutManager::ProjectLayouts;

constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kView = 12;
constexpr int kSearch = 16;

std::vector<CString> Names(const std::vector<ProjectLayout>& layouts) {
  std::vector<CString> names;
  for (const ProjectLayout& layout : layouts) names.push_back(layout.GetName());
  return names;
}

TEST(ProjectLayoutTest, FirstFileOfAPageTypeStaysAndParentsAreNotAsked) {
  ProjectLayout layout(u"A", u"B");
  layout.AddPage(kList, u"Z:\\a\\list.ly");
  layout.AddPage(kList, u"Z:\\a\\other.ly");
  EXPECT_EQ(layout.GetPageFile(kList), AbsolutePath(u"Z:\\a\\list.ly"));
  EXPECT_TRUE(layout.GetPageFile(kEdit).IsEmpty());
  EXPECT_EQ(layout.GetOrder(), 0);
  EXPECT_EQ(layout.GetParent(), u"B");
}

class ProjectLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"default/list.ly", "default/edit.ly", "default/view.ly", "blue/list.ly", "green/edit.ly",
                             "loop/search.ly"}) {
      Write(dir / "library" / file, kLayoutText);
    }
    Write(catalogue, R"(<?xml version="1.0" encoding="utf-8"?>
<projectLayouts>
  <layout name="Default" order="1">
    <pages>
      <page page="list" file="default/list.ly"/>
      <page page="edit" file="default/edit.ly"/>
      <page page="view" file="default/view.ly"/>
    </pages>
  </layout>
  <layout name="Blue" parent="Green" order="7">
    <pages><p page="list" file="blue/list.ly"/><p page="view" file="blue/missing.ly"/></pages>
  </layout>
  <layout name="Green" parent="" order="-3"><pages><p page="edit" file="green/edit.ly"/></pages></layout>
  <layout name="Blue" order="99"/>
  <layout name="Twelve" parent="Nowhere" order="12x"/>
  <layout name="Letters" order="abc"/>
  <layout name="Unordered"/>
  <layout parent="Default"/>
  <layout name="LoopA" parent="LoopB"/>
  <layout name="LoopB" parent="LoopA"><pages><p page="search" file="loop/search.ly"/></pages></layout>
  <layout name="LoopC" parent="LoopD"/>
  <layout name="LoopD" parent="LoopC"/>
  <layout name="Self" parent="Self"/>
</projectLayouts>
)");
    Write(dir / "docs/Wide/list.ly", kLayoutText);
    Write(dir / "docs/Wide/edit.ly", kLayoutText);
    Write(dir / "docs/Wide/view.LY", kLayoutText);
    Write(dir / "docs/mobile/list.ly", kLayoutText);
    Write(dir / "docs/x/list.ly", kLayoutText);
    Write(dir / "docs/.svn/list.ly", kLayoutText);
    Write(dir / "docs/Blue/list.ly", kLayoutText);
    Write(dir / "old/Wide/list.ly", kLayoutText);
    set.AddLoader(std::make_unique<ProjectLayoutLoader>(Program(catalogue)));
    set.AddLoader(std::make_unique<CustomProjectLayoutLoader>(Program(dir / "old")));
    set.AddLoader(std::make_unique<CustomProjectLayoutLoader>(Program(dir / "docs")));
  }

  AbsolutePath Library(const char* file) const { return Program(dir / "library" / file); }

  testing_support::TempDir dir;
  fs::path catalogue = dir / "library/layouts.xml";
  ProjectLayouts set{u"Default"};
};

TEST_F(ProjectLayoutsTest, CatalogueThenFoldersFirstDefinitionWins) {
  EXPECT_EQ(Names(set.GetLayouts()),
            (std::vector<CString>{u"", u"Blue", u"Default", u"Green", u"Letters", u"LoopA", u"LoopB", u"LoopC",
                                  u"LoopD", u"Mobile", u"Self", u"Twelve", u"Unordered", u"Wide"}));
  struct OrderCase {
    const char16_t* name;
    int order;
  };
  for (const OrderCase& c : {OrderCase{u"Blue", 7}, OrderCase{u"Green", -3}, OrderCase{u"Twelve", 12},
                             OrderCase{u"Letters", 0}, OrderCase{u"Unordered", 0}, OrderCase{u"Wide", -1},
                             OrderCase{u"Mobile", -1}}) {
    const auto layout = set.Find(c.name);
    ASSERT_TRUE(layout) << ToUtf8String(c.name);
    EXPECT_EQ(layout->GetOrder(), c.order) << ToUtf8String(c.name);
  }
  // The catalogue's Blue, with its one existing file, wins over the folder.
  EXPECT_EQ(set.Find(u"Blue")->GetPages(), (std::map<int, AbsolutePath>{{kList, Library("blue/list.ly")}}));
  // The older folder's Wide wins; only files ending exactly in ".ly" count.
  const auto wide = set.Find(u"Wide");
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->GetParent(), u"Default");
  EXPECT_EQ(wide->GetPages(), (std::map<int, AbsolutePath>{{kList, Program(dir / "old/Wide/list.ly")}}));
  EXPECT_EQ(set.Find(u"Mobile")->GetPageFile(kList), Program(dir / "docs/mobile/list.ly"));
  // The root is not handed out by name.
  EXPECT_FALSE(set.Find(u"Default"));
  EXPECT_FALSE(set.Find(u"blue"));
}

TEST_F(ProjectLayoutsTest, FolderLayoutsOfTheDocumentsFolder) {
  ProjectLayouts docs(u"Default");
  docs.AddLoader(std::make_unique<CustomProjectLayoutLoader>(Program(dir / "docs")));
  docs.ReloadAll();
  EXPECT_EQ(Names(docs.GetLayouts()), (std::vector<CString>{u"Blue", u"Mobile", u"Wide"}));
  EXPECT_EQ(docs.Find(u"Wide")->GetPages(),
            (std::map<int, AbsolutePath>{{kEdit, Program(dir / "docs/Wide/edit.ly")},
                                         {kList, Program(dir / "docs/Wide/list.ly")}}));
}

TEST_F(ProjectLayoutsTest, PageFilesFollowParentsToTheDefault) {
  struct Case {
    const char16_t* layout;
    int pageType;
    const char* file;
  };
  for (const Case& c : {
           Case{u"Blue", kList, "blue/list.ly"},      // its own
           Case{u"Blue", kEdit, "green/edit.ly"},     // from its parent
           Case{u"Blue", kView, "default/view.ly"},   // missing own file: through the chain to the default
           Case{u"Blue", kSearch, ""},                // nobody has one
           Case{u"Twelve", kList, ""},                // parent not loaded: no fallback
           Case{u"Nothing", kList, ""},               // unknown name: no fallback
           Case{u"", kEdit, "default/edit.ly"},       // no name: the default
           Case{u"Wide", kView, "default/view.ly"},   // folder layouts end at the default
           Case{u"LoopA", kSearch, "loop/search.ly"}, // a cycle that has the file
           Case{u"LoopA", kList, "default/list.ly"},  // a cycle ends like a chain without parent
           Case{u"LoopC", kEdit, "default/edit.ly"},
           Case{u"Self", kView, "default/view.ly"},
       }) {
    const AbsolutePath expected = *c.file ? Library(c.file) : AbsolutePath();
    EXPECT_EQ(set.ResolvePageFile(c.pageType, c.layout), expected) << ToUtf8String(c.layout) << " " << c.pageType;
  }
}

TEST_F(ProjectLayoutsTest, ACycleWithoutAnyDefaultStillEnds) {
  Write(catalogue, R"(<projectLayouts><a name="P" parent="Q"/><a name="Q" parent="P"/></projectLayouts>)");
  Touch(catalogue, 10);
  auto result = std::async(std::launch::async, [&] { return set.ResolvePageFile(kList, u"P"); });
  ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(result.get().IsEmpty());
}

TEST_F(ProjectLayoutsTest, ReadsEveryLoaderAgainWhenTheCatalogueTimeMoves) {
  ASSERT_TRUE(set.Find(u"Green"));
  Write(dir / "docs/Fresh/list.ly", kLayoutText);
  // The folders never report a change of their own.
  EXPECT_FALSE(set.Find(u"Fresh"));
  Write(catalogue, R"(<projectLayouts><a name="Red"/></projectLayouts>)");
  Touch(catalogue, 10);
  EXPECT_FALSE(set.Find(u"Green"));
  EXPECT_TRUE(set.Find(u"Red"));
  EXPECT_TRUE(set.Find(u"Fresh"));
}

TEST_F(ProjectLayoutsTest, MissingOrBrokenCatalogue) {
  Write(catalogue, "<projectLayouts><a name=");
  Touch(catalogue, 10);
  EXPECT_EQ(Names(set.GetLayouts()), (std::vector<CString>{u"Blue", u"Mobile", u"Wide"}));

  // Without a catalogue no loader is ever read.
  ProjectLayouts none(u"Default");
  none.AddLoader(std::make_unique<ProjectLayoutLoader>(Program(dir / "nowhere/layouts.xml")));
  none.AddLoader(std::make_unique<CustomProjectLayoutLoader>(Program(dir / "docs")));
  EXPECT_TRUE(none.GetLayouts().empty());
  EXPECT_TRUE(none.ResolvePageFile(kList, u"Wide").IsEmpty());
}

TEST_F(ProjectLayoutsTest, AddingALoaderEmptiesTheSetUntilTheNextChange) {
  ASSERT_FALSE(set.GetLayouts().empty());
  set.AddLoader(std::make_unique<CustomProjectLayoutLoader>(Program(dir / "old")));
  EXPECT_TRUE(set.GetLayouts().empty());
  Touch(catalogue, 10);
  EXPECT_FALSE(set.GetLayouts().empty());
}

// Workers resolve page files while the catalogue keeps changing: every answer
// is a whole one.
TEST_F(ProjectLayoutsTest, ResolvingFromManyThreadsWhileTheCatalogueChanges) {
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      while (!stop) {
        if (set.ResolvePageFile(kEdit, u"Blue") != Library("green/edit.ly")) ++bad;
        if (set.GetLayouts().size() != 14) ++bad;
      }
    });
  }
  for (int round = 1; round <= 40; ++round) {
    Touch(catalogue, round);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  stop = true;
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(bad, 0);
}

}  // namespace
