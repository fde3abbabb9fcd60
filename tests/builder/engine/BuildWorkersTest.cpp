// The build's queue and its workers over real files: one task per output
// path whatever its letter case, the folders the queue needs, the order and
// numbers in which workers take tasks, and what a failure, Retry and Cancel
// do to the workers that run beside it.
#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <thread>

#include "builder/engine/BuildEngine.h"
#include "tests/builder/engine/BuildDriverSupport.h"

namespace drivertests {
namespace {

using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

class WorkerPool : public DriverProject {
 protected:
  void SetUp() override {
    DriverProject::SetUp();
    Load(ProjectXml(""));
    builder->GetBuildInfo()->ClearPendingBuiltFiles();
  }

  BuildFileTask WriteTask(const std::string& output, const std::string& text) {
    BuildFileTask task(BuildFileKind::WriteText, AbsolutePath(), Out(output));
    task.SetText(FromUtf8String(text));
    return task;
  }
  void Queue(const std::string& output, const std::string& text) {
    engine->AddBuildFile(RelativePath(FromUtf8String(output)), WriteTask(output, text));
  }
  // The outputs the workers finished, in the order they finished.
  std::vector<CString> Finished() const {
    std::vector<CString> outputs;
    for (const auto& [output, source] : builder->GetBuildInfo()->GetPendingBuiltFiles()) outputs.push_back(output);
    return outputs;
  }
};

// Answers each box through a function of the test.
class CallbackDriver : public platform::IMessageBoxDriver {
 public:
  explicit CallbackDriver(std::function<int(const platform::MessageBoxCall&)> answer) : m_answer(std::move(answer)) {
    m_previous = platform::SetMessageBoxDriver(this);
  }
  ~CallbackDriver() override { platform::SetMessageBoxDriver(m_previous); }
  int Show(const platform::MessageBoxCall& call) override {
    ++shown;
    return m_answer(call);
  }
  std::atomic<int> shown{0};

 private:
  std::function<int(const platform::MessageBoxCall&)> m_answer;
  platform::IMessageBoxDriver* m_previous = nullptr;
};

// ---- The queue -------------------------------------------------------------

TEST_F(WorkerPool, APathAddedAgainInAnotherLetterCaseLeavesOneTaskTheLastOne) {
  Queue("include\\Header.php", "first");
  Queue("INCLUDE\\header.PHP", "second");
  ASSERT_EQ(engine->GetFileQueue().size(), 1u);
  const auto& [key, task] = *engine->GetFileQueue().begin();
  EXPECT_EQ(key.GetText(), CString(u"INCLUDE\\header.PHP"));
  EXPECT_EQ(task.GetText(), CString(u"second"));
  EXPECT_EQ(engine->GetGeneratedFiles().size(), 1u);
  EXPECT_TRUE(engine->GetRemainingFiles().empty()) << "a full build leaves nothing for later";
}

TEST_F(WorkerPool, OnlyTasksThatWriteTheirOutputCountAsGeneratedAndTheLastTaskDecides) {
  struct Case {
    BuildFileKind kind;
    bool generated;
  };
  const std::vector<Case> cases = {
      {BuildFileKind::ExpandTemplate, true}, {BuildFileKind::CopyFile, true},      {BuildFileKind::DeleteOutput, false},
      {BuildFileKind::WriteText, true},      {BuildFileKind::BuildStyle, false},   {BuildFileKind::DirectionStyleSheet, true},
      {BuildFileKind::CompileLess, true},    {BuildFileKind::DesignerPage, false}, {BuildFileKind::FetchJson, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const RelativePath path(u"include\\file.php");
    // Each kind replaces a task of the opposite answer for the same path.
    engine->AddBuildFile(path, BuildFileTask(c.generated ? BuildFileKind::DeleteOutput : BuildFileKind::CopyFile,
                                             AbsolutePath(), Out("include/file.php")));
    engine->AddBuildFile(path, BuildFileTask(c.kind, AbsolutePath(), Out("include/file.php")));
    EXPECT_EQ(engine->GetGeneratedFiles().count(path), c.generated ? 1u : 0u);
    EXPECT_EQ(engine->GetFileQueue().at(path).GetKind(), c.kind);
  }
}

TEST_F(WorkerPool, TheQueueAsksForTheFolderOfEveryQueuedFileAndNoEmptyOne) {
  Queue("top.txt", "1");
  Queue("a\\b\\c.txt", "2");
  Queue("a\\d.txt", "3");
  Queue("A\\B\\e.txt", "4");
  engine->CollectOutputFolders();
  std::vector<CString> folders;
  for (const RelativePath& folder : engine->GetOutputFolders()) folders.push_back(folder.GetText());
  EXPECT_EQ(folders, (std::vector<CString>{u"a", u"a\\b"})) << "one folder whatever its letter case";
}

// ---- The workers -----------------------------------------------------------

TEST_F(WorkerPool, AnEmptyQueueEndsEveryWorkerAtOnceAndTheBuildIsStillRecorded) {
  builder->GetBuildInfo()->SetCompressJs(!builder->GetBool(CScriptBuilder::Key::m_compressJSFiles));
  engine->SetWorkerCount(4);
  EXPECT_TRUE(engine->RunWorkers());
  EXPECT_EQ(engine->GetProgress().GetStage(), CString(u"Processing files"));
  EXPECT_EQ(engine->GetProgress().GetTotal(), 2);
  EXPECT_TRUE(Finished().empty());
  EXPECT_EQ(builder->GetBuildInfo()->GetCompressJs(), builder->GetBool(CScriptBuilder::Key::m_compressJSFiles))
      << "the finishing step ran";
  EXPECT_EQ(testing_support::FolderContents(Output()), std::vector<std::string>{});
}

TEST_F(WorkerPool, OneWorkerProcessesTheTasksStrictlyInTheOrderOfTheirPaths) {
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) names.push_back((i % 2 ? "Page" : "page") + std::to_string(100 + i) + ".txt");
  std::vector<std::string> shuffled = names;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (const std::string& name : shuffled) Queue(name, "text of " + name);
  engine->SetWorkerCount(1);
  engine->RunWorkers();
  std::vector<CString> expected;
  for (const std::string& name : names) expected.push_back(Out(name).GetText());
  EXPECT_EQ(Finished(), expected);
  for (const std::string& name : names) EXPECT_EQ(ReadBytes(Output() / name), "text of " + name);
}

TEST_F(WorkerPool, ManyWorkersProcessEveryTaskOnce) {
  for (int i = 0; i < 200; ++i) Queue("f\\" + std::to_string(i) + ".txt", std::to_string(i * 7));
  engine->CollectOutputFolders();
  engine->CreateOutputFolders();
  engine->SetWorkerCount(8);
  engine->RunWorkers();
  std::vector<CString> finished = Finished();
  std::sort(finished.begin(), finished.end());
  EXPECT_EQ(std::adjacent_find(finished.begin(), finished.end()), finished.end()) << "no task twice";
  EXPECT_EQ(finished.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(ReadBytes(Output() / "f" / (std::to_string(i) + ".txt")), std::to_string(i * 7));
  EXPECT_TRUE(engine->GetFileQueue().empty());
}

TEST_F(WorkerPool, NumbersFollowTheOrderInWhichTasksLeaveTheQueueAcrossThreadsAndRuns) {
  for (int i = 0; i < 100; ++i) Queue("n" + std::to_string(1000 + i) + ".txt", "x");
  std::vector<std::pair<int, CString>> taken;
  std::mutex lock;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (;;) {
        BuildFileTask task;
        int number = 0;
        engine->PopNextFile(task, number);
        if (task.IsEndMarker()) return;
        std::lock_guard<std::mutex> hold(lock);
        taken.emplace_back(number, task.GetOutputPath().GetText());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  ASSERT_EQ(taken.size(), 100u);
  std::sort(taken.begin(), taken.end());
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(taken[static_cast<size_t>(i)].first, i + 1);
    EXPECT_EQ(taken[static_cast<size_t>(i)].second, Out("n" + std::to_string(1000 + i) + ".txt").GetText());
  }

  // The next run's numbers go on from there, as a build of the files an
  // incremental build left does.
  Queue("later1.txt", "y");
  Queue("later2.txt", "y");
  std::vector<int> shown;
  engine->GetProgress().SetListener([&] { shown.push_back(engine->GetProgress().GetCurrent()); });
  engine->SetWorkerCount(1);
  engine->RunWorkers();
  engine->GetProgress().SetListener(nullptr);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 101), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), 102), shown.end());
  EXPECT_EQ(engine->GetProgress().GetText(), CString(u"Processing files, 4 of 4")) << "the number beyond the total shows the total";
}

TEST_F(WorkerPool, AStoppedBuildsWorkersEachDropTheTaskTheyTookAndEnd) {
  for (int i = 0; i < 10; ++i) Queue("s" + std::to_string(i) + ".txt", "x");
  engine->GetProgress().Stop();
  engine->SetWorkerCount(3);
  engine->RunWorkers();
  EXPECT_EQ(engine->GetFileQueue().size(), 7u) << "one task taken by each worker, and no more";
  EXPECT_TRUE(Finished().empty());
  EXPECT_EQ(testing_support::FolderContents(Output()), std::vector<std::string>{});
}

TEST_F(WorkerPool, CancelInTheErrorBoxEndsTheBuildWithTheRestUnprocessed) {
  WriteBytes(Output() / "0blocked", "a file where the folder should be");
  Queue("0blocked\\page.php", "never");
  for (int i = 1; i <= 5; ++i) Queue(std::to_string(i) + ".php", "x");
  boxes.Answer(IDCANCEL);
  engine->SetWorkerCount(1);
  EXPECT_TRUE(engine->RunWorkers());
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, CString(u"Build error"));
  EXPECT_GE(boxes.Calls()[0].text.Find(Out("0blocked/page.php").GetText()), 0) << ToUtf8String(boxes.Calls()[0].text);
  EXPECT_TRUE(engine->GetProgress().IsStopped());
  EXPECT_EQ(engine->GetFileQueue().size(), 5u);
  EXPECT_FALSE(fs::exists(Output() / "1.php"));
}

TEST_F(WorkerPool, RetryProcessesTheSameTaskAgainAndTheBuildGoesOn) {
  WriteBytes(Output() / "0blocked", "a file where the folder should be");
  Queue("0blocked\\page.php", "written on the second try");
  for (int i = 1; i <= 5; ++i) Queue(std::to_string(i) + ".php", "x");
  int asked = 0;
  CallbackDriver driver([&](const platform::MessageBoxCall&) {
    // The user clears the way before choosing Retry (and gives up when that
    // did not help).
    if (++asked > 1) return IDCANCEL;
    fs::remove(Output() / "0blocked");
    fs::create_directories(Output() / "0blocked");
    return IDRETRY;
  });
  engine->SetWorkerCount(2);
  engine->RunWorkers();
  EXPECT_EQ(driver.shown.load(), 1);
  EXPECT_FALSE(engine->GetProgress().IsStopped());
  EXPECT_EQ(ReadBytes(Output() / "0blocked/page.php"), "written on the second try");
  EXPECT_EQ(Finished().size(), 6u);
}

TEST_F(WorkerPool, AMissingFileThatEveryWorkerMeetsIsReportedOnce) {
  const AbsolutePath missing = ProgramPathOf(temp.path() / "library/missing.php");
  for (int i = 0; i < 16; ++i) {
    BuildFileTask task(BuildFileKind::CopyFile, missing, Out("copy" + std::to_string(i) + ".php"));
    task.SetCodePages(BuildFileTask::kUtf8, 1252);
    engine->AddBuildFile(RelativePath(FromUtf8String("copy" + std::to_string(i) + ".php")), task);
  }
  boxes.Answer(IDCANCEL);
  engine->SetWorkerCount(4);
  engine->RunWorkers();
  EXPECT_EQ(boxes.CallCount(), 1u);
  EXPECT_TRUE(engine->GetProgress().IsStopped());
  EXPECT_TRUE(Finished().empty());
}

}  // namespace
}  // namespace drivertests
