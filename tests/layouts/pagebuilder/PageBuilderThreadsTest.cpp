// Pages written on several threads while the layout they name is registered
// again: every page is written whole over one makeup or the other.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "layouts/pagebuilder/PageBuilder.h"
#include "tests/layouts/pagebuilder/MakeupInstallation.h"

namespace pageBuilder {
namespace {

TEST(PageBuilderThreadsTest, WritingWhileTheLayoutIsReplaced) {
  pagebuildertests::MakeupsFolder();
  const Json oneColumn = Json::parse(R"({"makeup":"one-column"})");
  const Json centered = Json::parse(R"({"makeup":"centered"})");
  const std::shared_ptr<Page> page = CreatePage(Json::parse(R"({"type":"view","id":"p","layoutId":"threads-page",
      "items":{"i":{"type":"x","field":"Name"}},"forms":{
      "grid":{"modelId":"simple-grid","cells":{"c":{"items":["i"]}},"grid":[{"cells":[{"cell":"c"}]}]},
      "form":{"modelId":"horizontal-grid","cells":{},"grid":[{"section":"head","cells":[{"cell":"c"}]}]}}})"));
  RegisterLayout(oneColumn, u"threads-page");
  const Fragment overOneColumn = page->GetHTML();
  RegisterLayout(centered, u"threads-page");
  const Fragment overCentered = page->GetHTML();
  ASSERT_NE(overOneColumn.html, overCentered.html);
  ASSERT_NE(overOneColumn.html.Find(u"{$Name_value}"), -1);

  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&] {
      while (!done) {
        const Fragment html = page->GetHTML();
        if (html != overOneColumn && html != overCentered) ++wrong;
      }
    });
  }
  for (int i = 0; i < 400; ++i) RegisterLayout(i % 2 ? centered : oneColumn, u"threads-page");
  done = true;
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace pageBuilder
