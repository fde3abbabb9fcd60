#include "foundation/text/MessageBoxes.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/App.h"
#include "platform/MessageBox.h"

namespace {

TEST(MessageBoxesTest, IconAndDefaultButtonFollowTheButtonSet) {
  struct Case {
    UINT given;
    UINT shown;
  } cases[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION | MB_DEFBUTTON1},
      {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
      {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2},
      {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE | MB_DEFBUTTON3},
      {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3},
      {MB_YESNO, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},
      {MB_YESNO | MB_ICONSTOP, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2},
      {MB_RETRYCANCEL, MB_RETRYCANCEL | MB_DEFBUTTON2},
      {MB_CANCELTRYCONTINUE, MB_CANCELTRYCONTINUE},
  };
  for (const auto& c : cases) {
    platform::ScriptedMessageBoxDriver driver;
    OwnedMessageBox(nullptr, u"text", u"caption", c.given);
    ASSERT_EQ(driver.CallCount(), 1u);
    auto call = driver.Calls()[0];
    EXPECT_EQ(call.type, c.shown) << "given " << c.given;
    EXPECT_EQ(call.languageId, 1033);
  }
}

TEST(MessageBoxesTest, DefaultAnswersFollowTheDefaultButton) {
  platform::ScriptedMessageBoxDriver driver;
  EXPECT_EQ(AppMessageBoxEx(u"Continue?", MB_YESNO), IDNO);
  EXPECT_EQ(AppMessageBoxEx(u"Retry?", MB_RETRYCANCEL), IDCANCEL);
  driver.Answer(IDYES);
  EXPECT_EQ(AppMessageBoxEx(u"Continue?", MB_YESNO), IDYES);
  EXPECT_EQ(driver.Calls()[0].caption, platform::GetAppName());
}

TEST(MessageBoxesTest, LongTextIsCutAtTheLimit) {
  platform::ScriptedMessageBoxDriver driver;
  AppMessageBox(CString(u'x', 300000));
  EXPECT_EQ(driver.Calls()[0].text.GetLength(), kMaxMessageBoxText);
}

TEST(MessageBoxesTest, ResourceTextsAndCaptions) {
  platform::ScriptedMessageBoxDriver driver;
  AppMessageBoxResCaption(3061, 39, MB_OK);
  AppMessageBoxRes(999999);  // no such string: an empty box, not a crash
  auto calls = driver.Calls();
  EXPECT_EQ(calls[0].text, u"Warning");
  EXPECT_EQ(calls[0].caption, u"Error");
  EXPECT_EQ(calls[1].text, u"");
}

TEST(MessageBoxesTest, ModalBoxDisablesAndRestoresTheMainWindow) {
  platform::WindowCreateParams p;
  p.style = WS_VISIBLE;
  HWND main = platform::CreateWindowHandle(p);
  platform::SetMainWindow(main);
  struct Probe : platform::IMessageBoxDriver {
    HWND main;
    bool modelessDuringBox = true;
    HWND ownerDuringBox = nullptr;
    int Show(const platform::MessageBoxCall& call) override {
      modelessDuringBox = platform::IsModelessEnabled();
      ownerDuringBox = call.owner;
      return IDOK;
    }
  } probe;
  probe.main = main;
  auto* previous = platform::SetMessageBoxDriver(&probe);
  AppMessageBox(u"hello");
  platform::SetMessageBoxDriver(previous);
  EXPECT_FALSE(probe.modelessDuringBox);
  EXPECT_EQ(probe.ownerDuringBox, main);
  EXPECT_TRUE(platform::IsModelessEnabled());
  EXPECT_TRUE(IsWindowEnabled(main));
  platform::SetMainWindow(nullptr);
  DestroyWindow(main);
}

TEST(MessageBoxesTest, RequestPostedFromAWorkerIsShownByTheFramesThread) {
  platform::ScriptedMessageBoxDriver driver;
  int shown = 0;
  platform::WindowCreateParams p;
  p.proc = [&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_SHOW_MESSAGE_BOX) {
      ++shown;
      return HandleMessageBoxRequestMessage(wp);
    }
    return 0;
  };
  HWND frame = platform::CreateWindowHandle(p);
  std::thread([&] {
    EXPECT_TRUE(PostMessageBoxRequest(
        frame, std::make_unique<MessageBoxRequest>(u"Your database doesn't contain tables. Please create some.",
                                                   u"Database is empty", MB_ICONINFORMATION)));
    EXPECT_TRUE(PostMessageBoxRequest(frame, std::make_unique<MessageBoxRequest>(u"no caption", MB_OK)));
  }).join();
  EXPECT_EQ(HandleMessageBoxRequestMessage(0), 0);  // a null request is ignored
  platform::PumpWaitingMessages();
  EXPECT_EQ(shown, 2);
  auto calls = driver.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].caption, u"Database is empty");
  EXPECT_EQ(calls[0].type, MB_ICONINFORMATION);
  EXPECT_EQ(calls[1].caption, platform::GetAppName());
  DestroyWindow(frame);
}

}  // namespace
