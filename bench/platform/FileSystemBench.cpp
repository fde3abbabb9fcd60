// Cost of finding paths on disk without regard to case, in a folder of 2,000
// files: the exact name, a name in another case, and a new name (the write of
// a file that is not there yet); whole-file writes, which replace files
// through a temporary file (synced when an old file is replaced); and a build's
// pattern of thousands of new files written into one folder, with and without
// the folder listing kept.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/NativePath.h"

namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  explicit Folder(int files) {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("quarnelle-bench-" + std::to_string(rd()));
    fs::create_directories(m_path / "Output");
    for (int i = 0; i < files; ++i) std::ofstream(m_path / "Output" / ("page_" + std::to_string(i) + ".php")) << "x";
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  CString Program(const std::string& relative) const {
    return platform::NativeToProgramPath((m_path / relative).string());
  }

 private:
  fs::path m_path;
};

void BM_ResolveExact(benchmark::State& state) {
  Folder folder(2000);
  CString path = folder.Program("Output/page_1234.php");
  for (auto _ : state) benchmark::DoNotOptimize(platform::ResolveNativePath(path));
}
BENCHMARK(BM_ResolveExact);

void BM_ResolveOtherCase(benchmark::State& state) {
  Folder folder(2000);
  CString path = folder.Program("OUTPUT/PAGE_1234.PHP");
  for (auto _ : state) benchmark::DoNotOptimize(platform::ResolveNativePath(path));
}
BENCHMARK(BM_ResolveOtherCase);

void BM_ResolveNewName(benchmark::State& state) {
  Folder folder(2000);
  CString path = folder.Program("Output/new_page.php");
  for (auto _ : state) benchmark::DoNotOptimize(platform::ResolveNativePath(path));
}
BENCHMARK(BM_ResolveNewName);

void BM_WriteWholeFile(benchmark::State& state) {
  Folder folder(0);
  CString path = folder.Program("Output/page.php");
  std::string content(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(platform::WriteWholeFile(path, content));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WriteWholeFile)->Arg(4096)->Arg(1 << 20);

// A build writing into a fresh output folder: every file is new.
void BM_WriteNewFile(benchmark::State& state) {
  Folder folder(0);
  std::string content(4096, 'x');
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::WriteWholeFile(folder.Program("Output/p" + std::to_string(i++) + ".php"), content));
  }
}
BENCHMARK(BM_WriteNewFile);

// Arguments: the number of new files, and 1 when a listing scope lives. Each
// new name misses its exact spelling, so without the scope every write reads
// the whole folder again.
void BM_WriteManyFilesIntoOneFolder(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const bool kept = state.range(1) != 0;
  std::vector<CString> paths;
  std::string content(512, 'x');
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<Folder>(0);
    paths.clear();
    for (int i = 0; i < files; ++i) paths.push_back(folder->Program("Output/page_" + std::to_string(i) + ".php"));
    state.ResumeTiming();
    {
      std::optional<platform::FolderListingScope> scope;
      if (kept) scope.emplace();
      for (const CString& path : paths) benchmark::DoNotOptimize(platform::WriteWholeFile(path, content));
    }
    state.PauseTiming();
    folder.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * files);
}
BENCHMARK(BM_WriteManyFilesIntoOneFolder)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
