// The message-box driver and its console and scripted forms.
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace platform {

namespace {

class ConsoleMessageBoxDriver : public IMessageBoxDriver {
 public:
  int Show(const MessageBoxCall& call) override {
    int answer = DefaultButtonOf(call.type);
    std::string line = ToUtf8String(call.caption) + ": " + ToUtf8String(call.text);
    std::fprintf(stderr, "%s\n", line.c_str());
    return answer;
  }
};

ConsoleMessageBoxDriver g_console;
std::atomic<IMessageBoxDriver*> g_driver{nullptr};

}  // namespace

int DefaultButtonOf(UINT type) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},                    // MB_OK
      {IDOK, IDCANCEL, IDCANCEL},            // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},          // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},               // MB_YESNOCANCEL
      {IDYES, IDNO, IDNO},                   // MB_YESNO
      {IDRETRY, IDCANCEL, IDCANCEL},         // MB_RETRYCANCEL
      {IDCANCEL, IDTRYAGAIN, IDCONTINUE},    // MB_CANCELTRYCONTINUE
  };
  UINT set = type & MB_TYPEMASK;
  if (set > 6) set = 0;
  UINT which = (type & MB_DEFMASK) >> 8;
  if (which > 2) which = 0;
  // Sets with fewer buttons repeat their last one in the table.
  return kButtons[set][which];
}

IMessageBoxDriver* SetMessageBoxDriver(IMessageBoxDriver* driver) { return g_driver.exchange(driver); }

ScriptedMessageBoxDriver::ScriptedMessageBoxDriver() { m_previous = SetMessageBoxDriver(this); }

ScriptedMessageBoxDriver::~ScriptedMessageBoxDriver() { SetMessageBoxDriver(m_previous); }

void ScriptedMessageBoxDriver::Answer(int buttonId) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_answers.push_back(buttonId);
}

int ScriptedMessageBoxDriver::Show(const MessageBoxCall& call) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_calls.push_back(call);
  if (m_answers.empty()) return DefaultButtonOf(call.type);
  int answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

std::vector<MessageBoxCall> ScriptedMessageBoxDriver::Calls() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_calls;
}

size_t ScriptedMessageBoxDriver::CallCount() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_calls.size();
}

}  // namespace platform

int MessageBoxExW(HWND owner, const CString& text, const CString& caption, UINT type, LANGID languageId) {
  platform::MessageBoxCall call{owner, text, caption, type, languageId};
  platform::IMessageBoxDriver* driver = platform::g_driver.load();
  if (!driver) driver = &platform::g_console;
  return driver->Show(call);
}
