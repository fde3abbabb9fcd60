// The build's threads ask the style manager at once while the catalogues
// must still be loaded and a style file changed: every thread gets the same
// answers, the catalogues load once, the changed file is parsed once, and
// the project document is not written. Run under ThreadSanitizer too.
#include <atomic>
#include <thread>

#include "tests/styles/manager/StyleManagerFixture.h"

namespace styletests {
namespace {

using project::PageDescriptor;

struct Answers {
  CString style, colors, theme, size, css, tabStyle, oldKeyStyle, adminCss;
  std::string officeOrigin;
  bool operator==(const Answers&) const = default;
};

Answers Ask(styleManager::StyleManager& manager) {
  Answers answers;
  const PageDescriptor list(u"orders", 11, CString());
  answers.style = manager.GetPageStyle(list);
  answers.colors = manager.GetPageColors(list);
  answers.theme = manager.GetPageTheme(PageDescriptor(u"customers", 11, CString()));
  answers.size = manager.GetPageBootstrapSize(list);
  answers.css = manager.GetPageCustomCss(list);
  answers.tabStyle = manager.GetPageStyle(PageDescriptor(u"orders", 10, u"t1", CString()));
  answers.oldKeyStyle = manager.GetPageStyle(PageDescriptor(u"order_items", 12, CString()));
  answers.adminCss = manager.GetPageCustomCss(PageDescriptor(CString(), 30, CString()));
  const styleManager::StyleInfo* office = manager.FindStyle(u"Office");
  answers.officeOrigin = office ? (*office->GetDescription()).value("origin", std::string("(none)")) : "(missing)";
  return answers;
}

void AskFromThreads(styleManager::StyleManager& manager, int threadCount, std::vector<Answers>& results) {
  results.assign(static_cast<size_t>(threadCount), Answers());
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < threadCount; ++i) {
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < threadCount) std::this_thread::yield();
      for (int round = 0; round < 20; ++round) results[static_cast<size_t>(i)] = Ask(manager);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

TEST_F(StyleManagerTest, ThreadsThatAskAtOnceGetOneAnswerAndWriteNothing) {
  for (int threadCount : {1, 4, 8}) {
    SCOPED_TRACE(threadCount);
    Open("project/styled.zavk");
    manager->SetProjectBootstrapTheme(CString());
    testing_support::WriteBytes(Install() / "Office.style", R"({"origin": "edited )" + std::to_string(threadCount) +
                                                                 R"("})");
    MoveFileTime(Install() / "Office.style", 60 * threadCount);
    manager->InvalidateCatalogues();
    const size_t loads = manager->GetCatalogueLoadCount();
    const std::string before = Text();
    std::vector<Answers> results;
    {
      project::SharedReadingScope reading(*document);
      AskFromThreads(*manager, threadCount, results);
    }
    const Answers expected{u"Office", u"Blue", u"cerulean", u"small", u".page { margin: 0; }", u"Mobile", u"Mobile",
                           u".admin { color: red; }", "edited " + std::to_string(threadCount)};
    for (const Answers& answers : results) EXPECT_EQ(answers, expected);
    EXPECT_EQ(manager->FindStyle(u"Office")->GetReloadCount(), 1u);
    EXPECT_EQ(manager->GetCatalogueLoadCount(), loads + 1);
    EXPECT_EQ(Text(), before) << "no lookup writes the project";
  }
}

TEST_F(StyleManagerTest, BeforeABuildEverythingIsSettledSoTheBuildsThreadsParseNothing) {
  manager->SetProjectBootstrapTheme(CString());
  testing_support::WriteBytes(Install() / "Office.style", R"({"origin": "edited"})");
  MoveFileTime(Install() / "Office.style", 60);
  manager->InvalidateCatalogues();
  manager->SetBuilding(true);
  const size_t reloads = manager->FindStyle(u"Office")->GetReloadCount();
  EXPECT_EQ(reloads, 1u) << "read on the main thread before the build";
  EXPECT_EQ(manager->GetProjectBootstrapTheme(), CString(u"cerulean"));
  const std::string before = Text();
  std::vector<Answers> results;
  {
    project::SharedReadingScope reading(*document);
    AskFromThreads(*manager, 4, results);
  }
  for (const Answers& answers : results) EXPECT_EQ(answers.officeOrigin, "edited");
  EXPECT_EQ(manager->FindStyle(u"Office")->GetReloadCount(), reloads);
  EXPECT_EQ(Text(), before);
  manager->SetBuilding(false);
}

}  // namespace
}  // namespace styletests
