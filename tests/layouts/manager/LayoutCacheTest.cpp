// The cache of parsed layouts: one parse per file and variant until the file
// changes, shared read-only layouts that outlive a reload, lookups that
// rebuild no candidate list, and build workers resolving pages while the
// main thread reloads.
#include <atomic>
#include <thread>

#include "layouts/model/Layout.h"
#include "project/ProjectDocument.h"
#include "tests/layouts/manager/LayoutManagerFixture.h"

namespace layouttests {
namespace {

using project::PageDescriptor;

constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kView = 12;

std::vector<PageDescriptor> SomePages() {
  std::vector<PageDescriptor> pages;
  for (const char16_t* table : {u"orders", u"customers", u"products", u"order_details"}) {
    for (int type : {kEdit, kList, kView}) pages.emplace_back(table, type, CString());
    pages.emplace_back(table, kEdit, u"T1", CString());
  }
  return pages;
}

void Touch(const fs::path& file, int secondsAhead) {
  fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(secondsAhead));
}

TEST_F(LayoutManagerTest, RepeatedLookupsParseNothingAndBuildNoCandidateListAgain) {
  manager->SetBuilding(true);
  auto resolveAll = [&] {
    for (const PageDescriptor& page : SomePages()) {
      layoutManager::PageLayoutInfo info = manager->GetPageLayoutInfo(page, false);
      EXPECT_FALSE(info.m_bPreview);
      EXPECT_EQ(info.GetLoadedLayout(), nullptr) << "a build's gathering loads nothing";
      ASSERT_FALSE(info.IsEmpty());
      EXPECT_FALSE(info.LoadLayout()->IsEmpty());
      EXPECT_EQ(info.LoadLayout()->GetName(), info.GetLayoutId());
    }
  };
  resolveAll();
  const size_t parses = manager->GetParseCount();
  const size_t builds = manager->GetCandidateBuildCount();
  EXPECT_GT(parses, 0u);
  EXPECT_LE(parses, 5u) << "one parse per file: list, edit, view, tab and the business template's edit";
  resolveAll();
  resolveAll();
  EXPECT_EQ(manager->GetParseCount(), parses);
  EXPECT_EQ(manager->GetCandidateBuildCount(), builds);
}

TEST_F(LayoutManagerTest, ANewerFileIsParsedAgainWhileHeldLayoutsStayAsTheyWere) {
  const PageDescriptor list(u"orders", kList, CString());
  layoutManager::PageLayoutInfo first = manager->GetPageLayoutInfo(list, false);
  std::shared_ptr<const layoutBuilder::Layout> held = first.LoadLayout();
  ASSERT_EQ(held->GetVersion(), 3);
  const size_t parses = manager->GetParseCount();

  EXPECT_EQ(manager->GetPageLayoutInfo(list, false).LoadLayout(), held) << "unchanged: the cached layout";
  EXPECT_EQ(manager->GetParseCount(), parses);

  testing_support::WriteBytes(Library() / "list.ly", "@version=2\r\nbeginblock other\r\nendblock\r\n");
  Touch(Library() / "list.ly", 10);
  std::shared_ptr<const layoutBuilder::Layout> reread = manager->GetPageLayoutInfo(list, false).LoadLayout();
  EXPECT_EQ(manager->GetParseCount(), parses + 1);
  EXPECT_EQ(reread->GetVersion(), 2);
  // The layout handed out before is neither changed nor freed.
  EXPECT_EQ(held->GetVersion(), 3);
  EXPECT_EQ(held->blocks.count(u"main"), 1u);
  EXPECT_EQ(first.LoadLayout(), held) << "an info keeps the layout it loaded";

  // A preview and a build variant of one file replace each other.
  manager->SetBuilding(true);
  layoutManager::PageLayoutInfo built = manager->GetPageLayoutInfo(list, false);
  EXPECT_EQ(built.LoadLayout()->GetName(), CString(u"list"));
  EXPECT_EQ(manager->GetParseCount(), parses + 2);
  manager->GetPageLayoutInfo(list, false).LoadLayout();
  EXPECT_EQ(manager->GetParseCount(), parses + 2);
}

TEST_F(LayoutManagerTest, WorkersResolvePagesWhileTheMainThreadReloads) {
  const std::vector<PageDescriptor> pages = SomePages();
  // A layout of the business template's page: loading the project's own set
  // asks the manager for the page's business template.
  testing_support::WriteBytes(folder / "tmp/layouts/products'edit''~own.ly", "beginblock a\r\nendblock\r\n");
  std::atomic<bool> stop{false};
  std::atomic<int> lookups{0};
  std::vector<std::thread> workers;
  manager->SetBuilding(false);
  // As in a build, the workers read the project only in a phase of shared
  // reading, in which no lookup adds a missing list element to the document.
  project::SharedReadingScope reading(*project::ProjectDocument::Of(workspace->GetDocument().document_element()));
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&, w] {
      size_t i = static_cast<size_t>(w);
      while (!stop.load()) {
        layoutManager::PageLayoutInfo info = manager->GetPageLayoutInfo(pages[i++ % pages.size()], false);
        std::shared_ptr<const layoutBuilder::Layout> layout = info.LoadLayout();
        // Reading the shared layout while others reload must be safe.
        if (layout->GetVersion() < 1) ADD_FAILURE() << "a layout of no version";
        ++lookups;
      }
    });
  }
  for (int round = 0; round < 20; ++round) {
    manager->OnProjectFolderChanged();
    Touch(Library() / "pages.xml", round + 1);
    Touch(Library() / "list.ly", round + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  stop = true;
  for (std::thread& worker : workers) worker.join();
  EXPECT_GT(lookups.load(), 0);
  EXPECT_EQ(manager->GetPageLayoutInfo(PageDescriptor(u"orders", kList, CString()), false).m_strName,
            CString(u"list"));
  std::vector<CString> names;
  const PageDescriptor salesEdit(u"products", kEdit, CString());
  for (const layoutManager::LayoutRef& ref : manager->GetPageLayoutChoices(salesEdit)) names.push_back(ref.m_strName);
  EXPECT_EQ(names, (std::vector<CString>{u"own", u"salesedit"}));
}

}  // namespace
}  // namespace layouttests
