// The progress state a build shares with its window: the text it shows, the
// listener it tells, and the error boxes the workers put to the user, from
// several threads at once.
#include <atomic>
#include <chrono>
#include <thread>

#include "builder/engine/BuildProgress.h"
#include "platform/MessageBox.h"

namespace {

using buildEngine::BuildProgress;

TEST(BuildProgressTest, TheTextShowsTheNumberUpToTheTotalOrTheStageAlone) {
  BuildProgress progress;
  int notified = 0;
  progress.SetListener([&] { ++notified; });
  progress.SetStage(u"Processing files", 12);
  EXPECT_EQ(progress.GetText(), CString(u"Processing files, 0 of 12"));
  progress.SetCurrent(5);
  EXPECT_EQ(progress.GetText(), CString(u"Processing files, 5 of 12"));
  progress.Step();
  EXPECT_EQ(progress.GetCurrent(), 6);
  progress.SetCurrent(40);
  EXPECT_EQ(progress.GetText(), CString(u"Processing files, 12 of 12")) << "a number past the total shows the total";
  progress.SetStage(u"Copying files...", 0);
  EXPECT_EQ(progress.GetText(), CString(u"Copying files..."));
  EXPECT_EQ(progress.GetCurrent(), 0) << "a new stage starts from nothing";
  EXPECT_EQ(notified, 5);
}

TEST(BuildProgressTest, StoppingSaysSoUntilTheNextBuildResetsIt) {
  BuildProgress progress;
  progress.SetStage(u"Processing files", 3);
  progress.Stop();
  EXPECT_TRUE(progress.IsStopped());
  EXPECT_EQ(progress.GetText(), CString(u"Stopping..."));
  progress.Reset();
  EXPECT_FALSE(progress.IsStopped());
}

struct ErrorCase {
  int kind;
  int answer;
  bool shown;
  UINT style;
  bool result;
  bool stopped;
};

TEST(BuildProgressTest, EachKindOfErrorShowsItsBoxAndAnswers) {
  const std::vector<ErrorCase> cases = {
      {1, IDOK, true, MB_OK | MB_ICONERROR, false, true},
      {0, IDRETRY, true, MB_RETRYCANCEL | MB_ICONERROR, true, false},
      {0, IDCANCEL, true, MB_RETRYCANCEL | MB_ICONERROR, false, true},
      {2, IDOK, false, 0, false, false},
      {-1, IDOK, false, 0, false, false},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " answer " << c.answer);
    platform::ScriptedMessageBoxDriver boxes;
    boxes.Answer(c.answer);
    BuildProgress progress;
    EXPECT_EQ(progress.ReportError(CScriptProcException(u"Error writing file: Z:\\out\\a.php", c.kind)), c.result);
    EXPECT_EQ(progress.IsStopped(), c.stopped);
    if (c.stopped) {
      EXPECT_EQ(progress.GetStage(), CString(u"Stopping..."));
    }
    ASSERT_EQ(boxes.CallCount(), c.shown ? 1u : 0u);
    if (c.shown) {
      const platform::MessageBoxCall call = boxes.Calls()[0];
      EXPECT_EQ(call.caption, CString(u"Build error"));
      EXPECT_EQ(call.text, CString(u"Error writing file: Z:\\out\\a.php"));
      EXPECT_EQ(call.type & (MB_TYPEMASK | MB_ICONMASK), c.style);
    }
    EXPECT_EQ(progress.GetErrors(), std::vector<CString>{u"Error writing file: Z:\\out\\a.php"})
        << "every error is recorded, shown or not";
  }
}

// Answers every box after a while, and notes whether two were ever on the
// screen at once; the first box waits until `waitForErrors` errors were
// reported, so that the workers meet their errors together.
class SlowDriver : public platform::IMessageBoxDriver {
 public:
  SlowDriver(BuildProgress& progress, size_t waitForErrors, int answer)
      : m_progress(progress), m_waitForErrors(waitForErrors), m_answer(answer) {
    m_previous = platform::SetMessageBoxDriver(this);
  }
  ~SlowDriver() override { platform::SetMessageBoxDriver(m_previous); }

  int Show(const platform::MessageBoxCall& call) override {
    const int open = ++m_open;
    if (open > 1) m_overlapped = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_progress.GetErrors().size() < m_waitForErrors && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_texts.push_back(call.text);
    }
    --m_open;
    return m_answer;
  }

  std::vector<CString> Texts() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_texts;
  }
  bool Overlapped() const { return m_overlapped; }

 private:
  BuildProgress& m_progress;
  size_t m_waitForErrors;
  int m_answer;
  platform::IMessageBoxDriver* m_previous = nullptr;
  std::atomic<int> m_open{0};
  std::atomic<bool> m_overlapped{false};
  std::mutex m_lock;
  std::vector<CString> m_texts;
};

// Several workers report at once; the answers each got back.
std::vector<bool> ReportTogether(BuildProgress& progress, const std::vector<CScriptProcException>& errors) {
  std::vector<char> answers(errors.size(), 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < errors.size(); ++i) {
    workers.emplace_back([&, i] { answers[i] = progress.ReportError(errors[i]) ? 1 : 0; });
  }
  for (std::thread& worker : workers) worker.join();
  return std::vector<bool>(answers.begin(), answers.end());
}

TEST(BuildProgressTest, TwoWorkersThatFailTogetherEachSeeTheirOwnBoxOneAfterTheOther) {
  BuildProgress progress;
  SlowDriver driver(progress, 2, IDCANCEL);
  const std::vector<bool> answers =
      ReportTogether(progress, {CScriptProcException(u"Error writing file: a", 0),
                                CScriptProcException(u"Error writing file: b", 0)});
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  std::vector<CString> texts = driver.Texts();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<CString>{u"Error writing file: a", u"Error writing file: b"}));
  EXPECT_FALSE(driver.Overlapped()) << "never two boxes on the screen at once";
  EXPECT_TRUE(progress.IsStopped());
}

TEST(BuildProgressTest, AnErrorEveryWorkerMeetsIsPutToTheUserOnceWhenTheyStopTheBuild) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    BuildProgress progress;
    SlowDriver driver(progress, 4, kind == 1 ? IDOK : IDCANCEL);
    const CScriptProcException missing(u"Error reading file: Z:\\library\\missing.php", kind);
    const std::vector<bool> answers = ReportTogether(progress, {missing, missing, missing, missing});
    EXPECT_EQ(answers, std::vector<bool>(4, false));
    EXPECT_EQ(driver.Texts().size(), 1u);
    EXPECT_EQ(progress.GetErrors().size(), 4u) << "the log still has each";
    EXPECT_FALSE(driver.Overlapped());
  }
}

TEST(BuildProgressTest, TheSameErrorIsAskedAgainWhileTheUserKeepsRetrying) {
  platform::ScriptedMessageBoxDriver boxes;
  boxes.Answer(IDRETRY);
  boxes.Answer(IDCANCEL);
  boxes.Answer(IDRETRY);
  BuildProgress progress;
  const CScriptProcException locked(u"Error writing file: Z:\\out\\locked.php", 0);
  EXPECT_TRUE(progress.ReportError(locked));
  EXPECT_FALSE(progress.ReportError(locked)) << "asked again, and this time cancelled";
  EXPECT_FALSE(progress.ReportError(locked)) << "once stopping, not asked a third time";
  EXPECT_EQ(boxes.CallCount(), 2u);
  progress.Reset();
  EXPECT_TRUE(progress.ReportError(locked)) << "a new build asks again";
  EXPECT_EQ(boxes.CallCount(), 3u);
}

}  // namespace
