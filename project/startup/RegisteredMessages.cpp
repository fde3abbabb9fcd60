// Registration of the window message names. Each number is a start-up object
// of this file alone: registering needs only the platform's own registry,
// which is built on its first use.
#include "project/startup/RegisteredMessages.h"

#include <mutex>

#include "platform/Window.h"

namespace registered {

#define QUARNELLE_DEFINE_REGISTERED_MESSAGE(group, name) const UINT name = RegisterClipboardFormatW(u## #name);
QUARNELLE_REGISTERED_MESSAGES(QUARNELLE_DEFINE_REGISTERED_MESSAGE)
#undef QUARNELLE_DEFINE_REGISTERED_MESSAGE

namespace {

#define QUARNELLE_LIST_REGISTERED_MESSAGE(group, name) {#group, u## #name, &name},
const RegisteredMessage kMessages[] = {QUARNELLE_REGISTERED_MESSAGES(QUARNELLE_LIST_REGISTERED_MESSAGE)};
#undef QUARNELLE_LIST_REGISTERED_MESSAGE

struct OnFirstUse {
  const char16_t* name;
  std::once_flag once;
  UINT number = 0;
};

OnFirstUse g_editTree[] = {
    {u"NotifyBeginDrag", {}, 0},
    {u"NotifyEndDrag", {}, 0},
    {u"NotufyIsGroup", {}, 0},
    {u"NotifyDragDrop", {}, 0},
};

}  // namespace

const RegisteredMessage* GetRegisteredMessages(size_t& count) {
  count = sizeof(kMessages) / sizeof(kMessages[0]);
  return kMessages;
}

UINT GetEditTreeMessage(EditTreeNotification which) {
  OnFirstUse& entry = g_editTree[static_cast<int>(which)];
  std::call_once(entry.once, [&] { entry.number = RegisterClipboardFormatW(entry.name); });
  return entry.number;
}

}  // namespace registered
