// Registered window messages: one number per name, the same for every part of
// the program, known before any window exists.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/Window.h"
#include "project/startup/RegisteredMessages.h"

namespace {

TEST(RegisteredMessagesTest, EveryNameHasOneNumberThatAnyRegistrationGivesAgain) {
  size_t count = 0;
  const registered::RegisteredMessage* messages = registered::GetRegisteredMessages(count);
  ASSERT_EQ(count, 41u);
  std::set<UINT> numbers;
  std::set<std::u16string> names;
  for (size_t i = 0; i < count; ++i) {
    const registered::RegisteredMessage& message = messages[i];
    UINT number = *message.number;
    EXPECT_GE(number, 0xC000u) << ToUtf8String(CString(message.name));
    EXPECT_LE(number, 0xFFFFu);
    // Another window, in another file, registering the name now.
    EXPECT_EQ(RegisterWindowMessageW(message.name), number);
    EXPECT_EQ(RegisterClipboardFormatW(message.name), number);
    numbers.insert(number);
    names.insert(message.name);
  }
  EXPECT_EQ(numbers.size(), count) << "different names, different numbers";
  EXPECT_EQ(names.size(), count);
  EXPECT_EQ(registered::WM_ASYNC_JS_CALL, RegisterWindowMessageW(u"WM_ASYNC_JS_CALL"));
  EXPECT_EQ(registered::WM_COPYING_FILE, RegisterWindowMessageW(u"WM_COPYING_FILE"));
  EXPECT_NE(registered::cleartext, 0u);
}

TEST(RegisteredMessagesTest, TheMenuTreeRegistersItsNamesOnFirstUseOnce) {
  std::vector<UINT> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back(
        [&seen, i] { seen[i] = registered::GetEditTreeMessage(registered::EditTreeNotification::BeginDrag); });
  }
  for (std::thread& thread : threads) thread.join();
  for (UINT number : seen) EXPECT_EQ(number, seen[0]);
  EXPECT_EQ(seen[0], RegisterWindowMessageW(u"NotifyBeginDrag"));
  // The menu editor's start-up copy and the tree's own registration meet.
  EXPECT_EQ(registered::GetEditTreeMessage(registered::EditTreeNotification::EndDrag), registered::NotifyEndDrag);
  EXPECT_EQ(registered::GetEditTreeMessage(registered::EditTreeNotification::IsGroup), registered::NotufyIsGroup);
  EXPECT_EQ(registered::GetEditTreeMessage(registered::EditTreeNotification::DragDrop), registered::NotifyDragDrop);
}

}  // namespace
