// Building every style sheet and sprite of the bundled sample (samples/shop)
// with the shipped styles (library/styles): the build's road, one
// WriteStyleSheetSet per pair with the pairs spread over the build's
// workers, and the editors' road, each pair's preview with its skins on the
// classic builder's pool. Each on one worker and on one per processor.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/FolderWorkspace.h"
#include "foundation/paths/PathValues.h"
#include "foundation/text/StringBuffer.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/images/ImageGenerator.h"
#include "styles/manager/StyleManager.h"
#include "styles/manager/StyleSheets.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::FolderWorkspace;
using benchsupport::ProgramPath;
using styleManager::StringPair;

// The sample opened once, its style manager over the shipped styles, and the
// merged description of every pair a build with mobile and PDF pages needs.
struct Sample {
  fs::path folder;
  std::unique_ptr<project::Workspace> project;
  styleManager::StyleManager* manager = nullptr;
  std::vector<std::pair<StringPair, nlohmann::json>> pairs;
  std::string error;

  Sample() {
    folder = fs::temp_directory_path() / ("quarnelle-style-bench-" + std::to_string(getpid()));
    fs::create_directories(folder / "project");
    std::ifstream in(fs::path(QUARNELLE_SOURCE_DIR) / "samples/shop/shop.zavk", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto document = std::make_shared<project::ProjectDocument>();
    if (!document->LoadText(text.str())) {
      error = "the sample project did not parse";
      return;
    }
    project = std::make_unique<FolderWorkspace>(ProgramPath(folder / "project"));
    project->BuildObjectTree(document, false, false);
    manager = &styleManager::StyleManager::Attach(*project->GetBuilder(), project.get(),
                                                  {ProgramPath(fs::path(QUARNELLE_SOURCE_DIR) / "library")});
    std::set<StringPair> collected;
    styleManager::CollectStylePairs(*manager, collected, true, true);
    for (StringPair pair : collected) {
      nlohmann::json description = styleManager::GetMergedDescription(*manager, pair);
      pairs.emplace_back(pair, std::move(description));
    }
    if (pairs.empty()) error = "the sample gave no style pairs";
  }
  ~Sample() {
    project.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Sample& TheSample() {
  static Sample sample;
  return sample;
}

unsigned Workers(const benchmark::State& state) {
  return state.range(0) == 0 ? std::max(1u, std::thread::hardware_concurrency())
                             : static_cast<unsigned>(state.range(0));
}

// The build: each worker takes the next pair and writes its six sheets and
// their sprites into the output.
void BM_BuildStyleSheetSets(benchmark::State& state) {
  Sample& sample = TheSample();
  if (!sample.error.empty()) {
    state.SkipWithError(sample.error.c_str());
    return;
  }
  const unsigned threads = Workers(state);
  const fs::path output = sample.folder / ("output" + std::to_string(threads));
  size_t files = 0;
  for (auto _ : state) {
    styleManager::ClearBuiltStyleFiles();
    styleBuilder::ClearGeneratedImages();
    std::atomic<size_t> next{0};
    std::atomic<size_t> problems{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
      workers.emplace_back([&] {
        for (size_t i = next++; i < sample.pairs.size(); i = next++) {
          const auto& [pair, description] = sample.pairs[i];
          const AbsolutePath folder = ProgramPath(output / "styles" / ToUtf8String(pair.GetPreviewSubfolderName()));
          problems += styleManager::WriteStyleSheetSet(description, pair, folder, sample.project.get(),
                                                       sample.manager->GetFontSets())
                          .problems.size();
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
    if (problems.load() != 0) state.SkipWithError("a style sheet set reported problems");
    files = styleManager::GetBuiltStyleFiles().size() + styleBuilder::GetGeneratedImages().size();
  }
  state.counters["pairs"] = static_cast<double>(sample.pairs.size());
  state.counters["files"] = static_cast<double>(files);
  state.counters["threads"] = threads;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sample.pairs.size()));
}
BENCHMARK(BM_BuildStyleSheetSets)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The previews: each pair's classic preview, whose skins the builder's pool
// writes, then its new-layout preview, pair after pair as the editors ask.
void BM_BuildPreviews(benchmark::State& state) {
  Sample& sample = TheSample();
  if (!sample.error.empty()) {
    state.SkipWithError(sample.error.c_str());
    return;
  }
  const unsigned threads = Workers(state);
  const fs::path cache = sample.folder / ("preview" + std::to_string(threads));
  for (auto _ : state) {
    styleBuilder::ClearGeneratedImages();
    for (const auto& [pair, description] : sample.pairs) {
      const fs::path folder = cache / ToUtf8String(pair.GetPreviewSubfolderName());
      fs::create_directories(folder);
      CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
      styleBuilder::StyleBuilder classic(description, &mainBuffer, &ieBuffer, &rtlBuffer,
                                         ProgramPath(folder).GetText(), u"preview", sample.project.get(),
                                         sample.manager->GetFontSets(), threads);
      classic.BuildPreview(false);
      styleBuilder::StyleBuilderNew modern(description, &mainBuffer, &ieBuffer, &rtlBuffer, u"preview",
                                           sample.project.get(), sample.manager->GetFontSets());
      modern.BuildPreview(false);
      benchmark::DoNotOptimize(mainBuffer.GetLength());
    }
  }
  state.counters["pairs"] = static_cast<double>(sample.pairs.size());
  state.counters["threads"] = threads;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sample.pairs.size()));
}
BENCHMARK(BM_BuildPreviews)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
