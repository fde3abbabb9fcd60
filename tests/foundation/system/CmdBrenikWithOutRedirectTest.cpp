// The console command launcher over real child processes: live delivery to a
// text, an edit window and a notify window on another thread, the batch-pause
// cut, cancelling silent and chatty children, and errors.
#include "foundation/system/CmdBrenikWithOutRedirect.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/MessageQueue.h"
#include "platform/NativePath.h"
#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace {

const CString kCancelled = u"\r\nCancelled.\r\n\r\nProcess terminated successfully.\r\n";

std::vector<CString> Shell(const CString& script) { return {u"/bin/sh", u"-c", script, u"sh"}; }

// Runs the launcher on a worker thread while this thread handles the windows'
// messages, as the packager's dialog does.
void RunOnWorker(CmdBrenikWithOutRedirect& cmd, const std::function<void()>& whileRunning = {}) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    cmd.Run();
    done = true;
  });
  bool called = false;
  while (!done) {
    platform::PumpWaitingMessages();
    if (whileRunning && !called) {
      whileRunning();
      called = true;
    }
    platform::WaitForMessage(10);
  }
  worker.join();
  platform::PumpWaitingMessages();
}

TEST(CmdBrenikWithOutRedirectTest, CollectsOutputOfBothStreamsInOrder) {
  CString collected;
  CmdBrenikWithOutRedirect cmd(Shell(u"echo one; echo two >&2; echo three"));
  cmd.SetOutputText(&collected);
  cmd.Run();  // the constructor's command line
  EXPECT_EQ(collected, u"one\ntwo\nthree\n");
  EXPECT_FALSE(cmd.HasError());

  collected.Empty();
  cmd.Run(Shell(u"printf 'replaced'"));
  EXPECT_EQ(collected, u"replaced");
  collected.Empty();
  cmd.Run();  // the replacement stays
  EXPECT_EQ(collected, u"replaced");
}

TEST(CmdBrenikWithOutRedirectTest, BackspacesBecomeBlanksAndAPauseCutsTheOutput) {
  CString collected;
  CmdBrenikWithOutRedirect cmd(Shell(u"printf 'a\\bb\\n'; printf 'done. Press any key to continue . . . '; sleep 0.2; "
                                     u"printf 'later'"));
  cmd.SetOutputText(&collected);
  cmd.Run();
  EXPECT_EQ(collected, u"a b\ndone. later");
}

TEST(CmdBrenikWithOutRedirectTest, WorkingFolderAndArgumentsAsGiven) {
  testing_support::TempDir dir;
  CString collected;
  CString folder = platform::NativeToProgramPath(dir.path().string());
  CmdBrenikWithOutRedirect cmd({u"/bin/sh", u"-c", u"pwd; printf '[%s]' \"$1\"", u"sh", u"a \"b\" $c"}, folder);
  cmd.SetOutputText(&collected);
  cmd.Run();
  EXPECT_EQ(collected, CString(FromUtf8String(dir.path().string())) + u"\n[a \"b\" $c]");
}

TEST(CmdBrenikWithOutRedirectTest, EverythingIsReadWhenTheChildEndsAtOnce) {
  CString collected;
  CmdBrenikWithOutRedirect cmd(Shell(u"head -c 200000 /dev/zero | tr '\\0' a; printf 'end'"));
  cmd.SetOutputText(&collected);
  cmd.Run();
  EXPECT_EQ(collected.GetLength(), 200003);
  EXPECT_EQ(collected.Right(3), u"end");
}

TEST(CmdBrenikWithOutRedirectTest, CharactersCutByAReadArriveWhole) {
  // One ASCII byte first, so that reads of whole blocks split the two-byte
  // characters that follow.
  CString collected;
  CmdBrenikWithOutRedirect cmd(Shell(u"printf x; i=0; while [ $i -lt 200 ]; do "
                                     u"printf 'ééééééééééééééééééééééééééééééééééééééééééééééééé'; "
                                     u"i=$((i+1)); done"));
  cmd.SetOutputText(&collected);
  cmd.Run();
  ASSERT_EQ(collected.GetLength(), 1 + 200 * 49);
  EXPECT_EQ(collected.Find(u'\uFFFD'), -1);
}

TEST(CmdBrenikWithOutRedirectTest, OutputArrivesLineByLineAtTheNotifyWindowAndTheEdit) {
  testing_support::TempDir dir;
  auto go = dir / "go";
  CmdBrenikWithOutRedirect cmd(Shell(CString(u"echo first; i=0; while [ ! -e '") + FromUtf8String(go.string()) +
                                     u"' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
                                     u"[ -e '" + FromUtf8String(go.string()) + u"' ] && echo second || echo late"));
  // The notify window sees each piece while the child still runs, and lets it
  // go on only after the first line has arrived.
  std::vector<CString> pieces;
  platform::WindowCreateParams notify;
  notify.proc = [&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == RegisterWindowMessageW(kRunCommandOutputChangedMessageName)) {
      pieces.push_back(cmd.GetLastOutput());
      if (cmd.GetLastOutput() == u"first\n") testing_support::WriteBytes(go, "");
    }
    return 0;
  };
  HWND notifyWindow = platform::CreateWindowHandle(notify);
  // A log view that keeps what it is given at its selection.
  int lineScrolls = 0;
  platform::WindowCreateParams edit;
  HWND editWindow = nullptr;
  DWORD selection = 0;
  edit.proc = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    switch (message) {
      case 0x00B1:  // set selection
        selection = static_cast<DWORD>(wParam);
        return 0;
      case 0x00C2: {  // replace selection
        CString text = GetWindowTextString(hwnd);
        SetWindowTextW(hwnd, text.Left(static_cast<int>(selection)) + reinterpret_cast<const char16_t*>(lParam));
        return 0;
      }
      case 0x00BA:  // line count
        return 1;
      case 0x00B6:  // scroll
        ++lineScrolls;
        return 0;
    }
    // The window's text is kept by the default handling, as for any window.
    return DefWindowProcW(hwnd, message, wParam, lParam);
  };
  editWindow = platform::CreateWindowHandle(edit);
  cmd.SetNotifyWindow(notifyWindow);
  cmd.SetOutputEdit(editWindow);
  RunOnWorker(cmd);
  EXPECT_EQ(pieces, (std::vector<CString>{u"first\n", u"second\n"}));
  EXPECT_EQ(GetWindowTextString(editWindow), u"first\nsecond\n");
  EXPECT_EQ(lineScrolls, 2);
  DestroyWindow(notifyWindow);
  DestroyWindow(editWindow);
}

TEST(CmdBrenikWithOutRedirectTest, CancellingASilentChildEndsItWithinOnePollInterval) {
  CString collected;
  CmdBrenikWithOutRedirect cmd(Shell(u"echo waiting; exec sleep 30"));
  cmd.SetOutputText(&collected);
  cmd.SetPollInterval(100);
  long long cancelledAt = 0;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancelledAt = platform::MonotonicMilliseconds();
    cmd.Cancel();
  });
  cmd.Run();
  long long endedAt = platform::MonotonicMilliseconds();
  canceller.join();
  EXPECT_LT(endedAt - cancelledAt, 100 + 150);  // one interval, and a little time to end the child
  EXPECT_EQ(collected, CString(u"waiting\n") + kCancelled);
  EXPECT_FALSE(cmd.HasError());
}

TEST(CmdBrenikWithOutRedirectTest, CancellingAChildThatKeepsWritingEndsItToo) {
  // Output every 10 ms leaves no quiet moment in a 100 ms interval.
  CString collected;
  CmdBrenikWithOutRedirect cmd(Shell(u"while :; do echo tick; sleep 0.01; done"));
  cmd.SetOutputText(&collected);
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cmd.Cancel();
  });
  long long start = platform::MonotonicMilliseconds();
  cmd.Run();
  canceller.join();
  EXPECT_LT(platform::MonotonicMilliseconds() - start, 2000);
  EXPECT_EQ(collected.Left(5), u"tick\n");
  EXPECT_EQ(collected.Right(kCancelled.GetLength()), kCancelled);
}

TEST(CmdBrenikWithOutRedirectTest, MissingProgramIsAnErrorWithTheSystemsMessage) {
  CString collected;
  std::vector<UINT> messages;
  platform::WindowCreateParams notify;
  notify.proc = [&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message >= kFirstRegisteredMessage) messages.push_back(message);
    return 0;
  };
  HWND window = platform::CreateWindowHandle(notify);
  CmdBrenikWithOutRedirect cmd({u"quarnelle-no-such-command", u"x"});
  cmd.SetOutputText(&collected);
  cmd.SetNotifyWindow(window);
  cmd.Run();
  EXPECT_TRUE(cmd.HasError());
  EXPECT_EQ(cmd.GetErrorText(), u"Error creating process\r\nThe file could not be found.\r\n");
  EXPECT_EQ(collected, cmd.GetErrorText());
  EXPECT_EQ(cmd.GetLastOutput(), cmd.GetErrorText());
  EXPECT_EQ(messages, std::vector<UINT>{RegisterWindowMessageW(kRunCommandErrorOccuredMessageName)});

  // The next run starts without the error.
  collected.Empty();
  cmd.Run(Shell(u"echo fine"));
  EXPECT_FALSE(cmd.HasError());
  EXPECT_EQ(collected, u"fine\n");
  DestroyWindow(window);
}

TEST(CmdBrenikWithOutRedirectTest, RunsToItsEndWithNothingAttached) {
  testing_support::TempDir dir;
  auto mark = dir / "ran";
  CmdBrenikWithOutRedirect cmd(
      Shell(CString(u"echo ignored; sleep 0.1; touch '") + FromUtf8String(mark.string()) + u"'"));
  cmd.Run();
  EXPECT_TRUE(std::filesystem::exists(mark));
  EXPECT_FALSE(cmd.HasError());
}

}  // namespace
