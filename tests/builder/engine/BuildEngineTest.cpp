// The whole build of the fixture project against the fixture library: the
// output equals its golden tree, an incremental build after one touched
// template rebuilds only what depends on it, a template error stops every
// worker, a failed write is retried, any number of workers (std::thread's
// hardware_concurrency included) writes the same bytes, and PHP accepts every
// generated script.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>

#include "platform/Process.h"
#include "tests/builder/engine/EngineFixture.h"

namespace {

using enginetests::EngineProject;
using enginetests::Fixtures;
using enginetests::InstallationOverlay;
namespace fs = std::filesystem;

constexpr const char* kGolden = "builder/engine/fixtures/golden";

bool UpdatingGoldens() {
  const char* update = std::getenv("QUARNELLE_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

// A file of the installation's template library written for one test: the
// file it replaced comes back after it, a new one goes.
class LibraryFile {
 public:
  LibraryFile(const fs::path& root, const std::string& relative, const std::string& text) : m_path(root / relative) {
    if (fs::exists(m_path)) m_original = testing_support::ReadBytes(m_path);
    fs::create_directories(m_path.parent_path());
    testing_support::WriteBytes(m_path, text);
  }
  ~LibraryFile() {
    if (m_original) {
      testing_support::WriteBytes(m_path, *m_original);
    } else {
      fs::remove(m_path);
    }
  }
  LibraryFile(const LibraryFile&) = delete;
  LibraryFile& operator=(const LibraryFile&) = delete;

 private:
  fs::path m_path;
  std::optional<std::string> m_original;
};

class BuildEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_overlay = std::make_unique<InstallationOverlay>(); }
  static void TearDownTestSuite() { s_overlay.reset(); }

  static fs::path Installation() { return s_overlay->Root(); }

  static std::string Names(const std::map<std::string, std::string>& files) {
    std::string list;
    for (const auto& [name, bytes] : files) list += name + "\n";
    return list;
  }

  static inline std::unique_ptr<InstallationOverlay> s_overlay;
};

// A file of the output; empty, with a failure, when the build did not write it.
std::string FileOf(const std::map<std::string, std::string>& files, const std::string& name) {
  auto found = files.find(name);
  if (found != files.end()) return found->second;
  ADD_FAILURE() << name << " is not in the output";
  return std::string();
}

// The mobile and right-to-left twins, the compiled sheets, the plugin's files
// and the per-language mails are all in the golden tree; the checks before it
// say in words what the tree must show.
TEST_F(BuildEngineTest, FullBuildWritesTheGoldenTree) {
  platform::ScriptedMessageBoxDriver boxes;
  // A header left by an earlier build: the project's empty header removes it.
  EngineProject project([](const fs::path& folder) {
    fs::create_directories(folder / "output/include");
    testing_support::WriteBytes(folder / "output/include/header.php", "<?php echo 'old header';\n");
  });
  for (const auto& call : boxes.Calls()) ADD_FAILURE() << ToUtf8String(call.caption) << ": " << ToUtf8String(call.text);
  ASSERT_TRUE(project.IsOpen());
  std::string error;
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, 0, &error)) << error;
  for (const CString& line : project.Engine().GetProgress().GetErrors()) ADD_FAILURE() << ToUtf8String(line);
  EXPECT_EQ(boxes.CallCount(), 0u);

  const std::map<std::string, std::string> files = project.OutputFiles();
  const fs::path output = project.Output();
  EXPECT_FALSE(fs::exists(output / "include/header.php")) << "the empty edited header deletes the built one";
  EXPECT_EQ(FileOf(files, "include/footer.php"), testing_support::ReadBytes(Fixtures() / "project/visual/footer.php"));
  EXPECT_EQ(FileOf(files, "templates/customers_list.htm"),
            testing_support::ReadBytes(Fixtures() / "project/visual/customers_list.htm"))
      << "the customized page is copied in place of its template";
  EXPECT_NE(FileOf(files, "templates/orders_list.htm").find("<h1>"), std::string::npos);

  // Direction sheets: the left-to-right file and its right-to-left twin.
  const struct {
    const char* sheet;
    const char* twin;
    const char* ltr;
    const char* rtl;
  } sheets[] = {
      {"styles/bs.css", "styles/bsRTL.css", "float: left; margin-right", "float: right; margin-left"},
      {"styles/pdf.css", "styles/pdfRTL.css", "padding-left", "padding-right"},
      {"styles/bootstrap/paper/css/theme.css", "styles/bootstrap/paper/css/themeRTL.css", "float: left",
       "float: right"},
  };
  for (const auto& sheet : sheets) {
    ASSERT_TRUE(files.count(sheet.sheet) && files.count(sheet.twin)) << sheet.sheet;
    EXPECT_NE(FileOf(files, sheet.sheet).find(sheet.ltr), std::string::npos) << sheet.sheet;
    EXPECT_NE(FileOf(files, sheet.twin).find(sheet.rtl), std::string::npos) << sheet.twin;
    EXPECT_EQ(FileOf(files, sheet.sheet).find('%'), std::string::npos) << sheet.sheet;
  }
  // The Bootstrap theme compiled by the LESS compiler in both directions, and
  // the project's own LESS file beside its other files.
  for (const char* compiled : {"styles/bootstrap/paper/normal/style.css", "styles/bootstrap/paper/normal/styleRTL.css",
                               "notice.css"}) {
    ASSERT_TRUE(files.count(compiled)) << compiled;
    EXPECT_NE(FileOf(files, compiled).find('{'), std::string::npos) << compiled;
    EXPECT_EQ(FileOf(files, compiled).find('@'), std::string::npos) << compiled << " still holds LESS variables";
  }
  // Upload folders: a relative one is made in the output, one that climbs
  // out of it with ".." is made nowhere.
  EXPECT_TRUE(fs::is_directory(output / "uploads"));
  for (const fs::path& outside : {output.parent_path() / "escaped", output.parent_path().parent_path() / "escaped",
                                  output / "escaped"}) {
    EXPECT_FALSE(fs::exists(outside)) << outside;
  }
  EXPECT_EQ(FileOf(files, "docs/readme.txt"), testing_support::ReadBytes(Fixtures() / "project/files/docs/readme.txt"));

  // The view plugin a field uses: script, class and its image; never its
  // sample or help.
  EXPECT_NE(FileOf(files, "include/brenikJS/controls/ViewStars.js").find("function ViewStars"), std::string::npos);
  EXPECT_NE(FileOf(files, "classes/controls/ViewStars.php").find("built for Engine Shop"), std::string::npos);
  EXPECT_EQ(FileOf(files, "images/star.png"), testing_support::ReadBytes(Fixtures() / "plugins/view/Stars/images/star.png"));
  EXPECT_FALSE(files.count("sample.php") || files.count("help.txt"));

  // One mail per template and language: the project's own French text of
  // "order", the library's file elsewhere.
  EXPECT_NE(FileOf(files, "email/French/order.txt").find("Votre commande"), std::string::npos);
  EXPECT_NE(FileOf(files, "email/English/order.txt").find("Your order has been received"), std::string::npos);
  EXPECT_NE(FileOf(files, "email/French/notice.txt").find("Bienvenue"), std::string::npos);
  EXPECT_NE(FileOf(files, "email/English/notice.txt").find("Welcome to the engine shop"), std::string::npos);

  // The start page's script is minified: its comment is gone.
  EXPECT_EQ(FileOf(files, "engine/app.js").find("start page's script"), std::string::npos);
  EXPECT_NE(FileOf(files, "engine/app.js").find("countTables"), std::string::npos);

  // Then the whole tree, name by name and byte by byte.
  if (UpdatingGoldens()) fs::remove_all(testing_support::TestDir() / kGolden / "output");
  EXPECT_TRUE(testing_support::MatchesGolden(Names(files), std::string(kGolden) + "/files.txt"));
  for (const auto& [name, bytes] : files) {
    // The sheets and sprites of the project's style, which the style
    // manager's own goldens hold byte for byte: here their names count.
    if (name.rfind("styles/OfficeOffice/", 0) == 0) {
      EXPECT_FALSE(bytes.empty()) << name;
      continue;
    }
    EXPECT_TRUE(testing_support::MatchesGolden(bytes, std::string(kGolden) + "/output/" + name)) << name;
  }
}

constexpr const char* kStale = "stale: not written by the last build";

// Marks every output file as stale, so that what the next build writes
// shows (a plain copy may keep its source's time, so times would not).
void MarkStale(const fs::path& output) {
  for (const auto& [name, bytes] : enginetests::ReadTree(output)) testing_support::WriteBytes(output / name, kStale);
}

std::set<std::string> Rewritten(const fs::path& output) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : enginetests::ReadTree(output)) {
    if (bytes != kStale) names.insert(name);
  }
  return names;
}

TEST_F(BuildEngineTest, IncrementalBuildRebuildsOnlyWhatTheTouchedTemplateMakes) {
  platform::ScriptedMessageBoxDriver boxes;
  EngineProject project;
  ASSERT_TRUE(project.IsOpen());
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, 0));
  const fs::path output = project.Output();
  const std::map<std::string, std::string> full = project.OutputFiles();

  // Every library and project file older than the build, so that only what
  // is touched afterwards is newer than it.
  const auto past = std::chrono::hours(1);
  enginetests::AgeFiles(Installation(), past);
  enginetests::AgeFiles(project.ProjectFolder() / "tmp", past);

  // What an incremental build rebuilds with nothing touched: what depends on
  // tables or style settings, whose states it cannot keep. The files of the
  // database tables are built by the first incremental build that meets
  // their tables only.
  MarkStale(output);
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kIncrementalBuild, 0));
  EXPECT_TRUE(Rewritten(output).count("include/db/conn1_dbo_orders.php"));
  MarkStale(output);
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kIncrementalBuild, 0));
  const std::set<std::string> untouched = Rewritten(output);
  EXPECT_FALSE(untouched.count("include/db/conn1_dbo_orders.php"));
  const std::set<std::string> touchedOutputs = {"engine/about.htm", "engine/banner.htm"};
  for (const std::string& name : touchedOutputs) EXPECT_FALSE(untouched.count(name)) << name << " rebuilt untouched";
  EXPECT_GT(project.Engine().GetRemainingFileCount(), touchedOutputs.size());

  // Touch the banner: the page that includes it (and the banner's own copy)
  // join what is rebuilt anyway, and nothing else does.
  MarkStale(output);
  fs::last_write_time(Installation() / "source/engine/banner.htm", fs::file_time_type::clock::now());
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kIncrementalBuild, 0));
  std::set<std::string> expected = untouched;
  expected.insert(touchedOutputs.begin(), touchedOutputs.end());
  EXPECT_EQ(Rewritten(output), expected);
  EXPECT_EQ(testing_support::ReadBytes(output / "engine/about.htm"), full.at("engine/about.htm"));
  const size_t remaining = project.Engine().GetRemainingFileCount();
  EXPECT_GT(project.Engine().GetBuildFileTotal(), static_cast<int>(remaining))
      << "the total counts the files built now and those left";

  // The build of the remaining files writes every file the last incremental
  // build left stale, and the output is then what the full build wrote.
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kRemainingFiles, 0));
  EXPECT_EQ(project.OutputFiles(), full);
  EXPECT_TRUE(project.Engine().GetProgress().GetErrors().empty());
}

// A template with an error on its third line, listed first in the queue's
// order, so that every other task comes after it.
TEST_F(BuildEngineTest, TemplateErrorStopsEveryWorkerAndNamesFileAndLine) {
  LibraryFile list(Installation(), "source/files_broken.txt", "engine/broken.php 0broken/broken.php\r\n");
  LibraryFile broken(Installation(), "source/engine/broken.php",
                     "<?php\r\n// fine so far\r\n##foreach @BUILDER.tables as @t##\r\n$x = 1;\r\n");
  const unsigned workerCounts[] = {1, 8};
  for (unsigned workers : workerCounts) {
    SCOPED_TRACE(workers);
    platform::ScriptedMessageBoxDriver boxes;
    EngineProject project;
    ASSERT_TRUE(project.IsOpen());
    project.Build(buildEngine::BuildEngine::kFullBuild, workers);
    const std::vector<CString> errors = project.Engine().GetProgress().GetErrors();
    ASSERT_EQ(errors.size(), 1u) << "one error, shown once";
    const std::string message = ToUtf8String(errors[0]);
    EXPECT_NE(message.find("broken.php(3)"), std::string::npos) << message;
    EXPECT_TRUE(project.Engine().GetProgress().IsStopped());
    const std::vector<platform::MessageBoxCall> shown = boxes.Calls();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"Build error");
    EXPECT_EQ(shown[0].text, errors[0]);
    const size_t written = project.OutputFiles().size();
    const size_t total = static_cast<size_t>(project.Engine().GetBuildFileTotal());
    EXPECT_FALSE(fs::exists(project.Output() / "0broken/broken.php"));
    if (workers == 1) {
      EXPECT_EQ(written, 0u) << "the one worker stops at the first task";
    } else {
      // The others end after taking their next task: far from the whole tree.
      EXPECT_LT(written, total / 2) << "of " << total;
    }
  }
}

// The library's common functions fail to load: every worker meets the same
// error before its first task, and the user is told once.
TEST_F(BuildEngineTest, AnErrorEveryWorkerMeetsIsShownOnce) {
  LibraryFile macros(Installation(), "source/CommonMacroFunctions.txt",
                     "##fndef Broken##\r\n##foreach @BUILDER.tables as @t##\r\n");
  platform::ScriptedMessageBoxDriver boxes;
  EngineProject project;
  ASSERT_TRUE(project.IsOpen());
  project.Build(buildEngine::BuildEngine::kFullBuild, 8);
  const std::vector<CString> errors = project.Engine().GetProgress().GetErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(ToUtf8String(errors[0]).find("CommonMacroFunctions.txt"), std::string::npos) << ToUtf8String(errors[0]);
  EXPECT_EQ(boxes.CallCount(), 1u) << errors.size() << " workers met it";
  EXPECT_TRUE(project.Engine().GetProgress().IsStopped());
  EXPECT_TRUE(project.OutputFiles().empty());
}

// The library's lists are expanded as one text: a list that fails to expand
// leaves every listed file out of the build, and the build log says so
// instead of the build passing for a success.
TEST_F(BuildEngineTest, ListsThatFailToExpandAreNamedInTheBuildLog) {
  LibraryFile list(Installation(), "source/files_broken.txt",
                   "engine/index.htm engine/again.htm\r\n##foreach @BUILDER.tables as @t##\r\n");
  platform::ScriptedMessageBoxDriver boxes;
  EngineProject project;
  ASSERT_TRUE(project.IsOpen());
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, 0));
  for (const char* listed : {"engine/again.htm", "engine/index.htm", "include/config.php"}) {
    EXPECT_FALSE(fs::exists(project.Output() / listed)) << listed;
  }
  const std::vector<CString> log = project.Engine().GetBuildLog();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const CString& line) {
    const std::string text = ToUtf8String(line);
    return text.find("files.txt(") != std::string::npos && text.find("foreach") != std::string::npos;
  })) << log.size() << " log lines, the last: " << (log.empty() ? std::string() : ToUtf8String(log.back()));
}

// Answers the build's error box with Retry after putting the output right:
// the folder standing where the output file belongs is taken away.
class RetryAfterRepair : public platform::IMessageBoxDriver {
 public:
  explicit RetryAfterRepair(fs::path blocker) : m_blocker(std::move(blocker)) {
    m_previous = platform::SetMessageBoxDriver(this);
  }
  ~RetryAfterRepair() override { platform::SetMessageBoxDriver(m_previous); }
  RetryAfterRepair(const RetryAfterRepair&) = delete;
  RetryAfterRepair& operator=(const RetryAfterRepair&) = delete;

  int Show(const platform::MessageBoxCall& call) override {
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back(call);
    if (call.caption == u"Build error" && (call.type & 0x0F) == MB_RETRYCANCEL) {
      ++m_retries;
      std::error_code ignored;
      fs::remove_all(m_blocker, ignored);
      return IDRETRY;
    }
    return platform::DefaultButtonOf(call.type);
  }
  int Retries() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_retries;
  }
  std::vector<platform::MessageBoxCall> Calls() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calls;
  }

 private:
  fs::path m_blocker;
  mutable std::mutex m_lock;
  std::vector<platform::MessageBoxCall> m_calls;
  int m_retries = 0;
  platform::IMessageBoxDriver* m_previous = nullptr;
};

TEST_F(BuildEngineTest, WriteErrorOfferedRetrySucceedsOnTheSecondTry) {
  std::string expected;
  {
    platform::ScriptedMessageBoxDriver boxes;
    EngineProject reference;
    ASSERT_TRUE(reference.IsOpen());
    ASSERT_TRUE(reference.Build(buildEngine::BuildEngine::kFullBuild, 1));
    expected = testing_support::ReadBytes(reference.Output() / "engine/index.htm");
  }
  // A folder in the place of an output file makes every write to it fail,
  // whoever runs the test.
  const struct {
    const char* output;
    unsigned workers;
  } cases[] = {{"engine/index.htm", 1}, {"engine/index.htm", 8}, {"docs/readme.txt", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " with " + std::to_string(c.workers));
    EngineProject project([&](const fs::path& folder) {
      fs::create_directories(folder / "output" / c.output / "blocker");
    });
    ASSERT_TRUE(project.IsOpen());
    RetryAfterRepair driver(project.Output() / c.output);
    ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, c.workers));
    EXPECT_EQ(driver.Retries(), 1);
    EXPECT_TRUE(fs::is_regular_file(project.Output() / c.output));
    if (std::string(c.output) == "engine/index.htm") {
      EXPECT_EQ(testing_support::ReadBytes(project.Output() / c.output), expected);
    }
    EXPECT_FALSE(project.Engine().GetProgress().IsStopped());
    EXPECT_EQ(project.Engine().GetProgress().GetErrors().size(), 1u);
    // No half-written file is left beside the outputs by the failed write.
    for (const auto& [name, bytes] : project.OutputFiles()) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
  }
}

TEST_F(BuildEngineTest, AnyNumberOfWorkersWritesTheSameBytes) {
  platform::ScriptedMessageBoxDriver boxes;
  const unsigned counts[] = {1, 8, std::max(2u, std::thread::hardware_concurrency())};
  std::map<std::string, std::string> first;
  for (unsigned workers : counts) {
    SCOPED_TRACE(workers);
    EngineProject project;
    ASSERT_TRUE(project.IsOpen());
    ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, workers));
    EXPECT_EQ(project.Engine().GetWorkerCount(), workers);
    EXPECT_TRUE(project.Engine().GetProgress().GetErrors().empty());
    std::map<std::string, std::string> files = project.OutputFiles();
    ASSERT_FALSE(files.empty());
    if (first.empty()) {
      first = std::move(files);
      continue;
    }
    EXPECT_EQ(Names(files), Names(first));
    for (const auto& [name, bytes] : first) {
      auto found = files.find(name);
      if (found != files.end()) {
        EXPECT_TRUE(found->second == bytes) << name << " differs";
      }
    }
  }
}

TEST_F(BuildEngineTest, PhpAcceptsEveryGeneratedScript) {
  platform::ScriptedMessageBoxDriver boxes;
  EngineProject project;
  ASSERT_TRUE(project.IsOpen());
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, 0));
  int checked = 0;
  for (const auto& [name, bytes] : project.OutputFiles()) {
    if (fs::path(name).extension() != ".php") continue;
    platform::SpawnOptions options;
    options.argv = {"php", "-l", (project.Output() / name).string()};
    options.errorIntoOutput = true;
    const platform::ProcessResult result = platform::RunProcess(options, std::string(), 60000);
    ASSERT_TRUE(result.started) << "php-cli is not installed (scripts/install-deps.sh installs it)";
    EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.output;
    ++checked;
  }
  EXPECT_GE(checked, 10) << "the build wrote too few PHP files to mean anything";
}

}  // namespace
