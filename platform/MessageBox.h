// Message boxes without a screen. Every box goes through a driver: tests
// install a scripted one that records what was shown and gives the answers it
// was told to give; without one, the box is printed to standard error and the
// default button is taken, which is what a command-line run needs.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

struct MessageBoxCall {
  HWND owner = nullptr;
  CString text;
  CString caption;
  UINT type = 0;
  LANGID languageId = 0;
};

class IMessageBoxDriver {
 public:
  virtual ~IMessageBoxDriver() = default;
  virtual int Show(const MessageBoxCall& call) = 0;
};

// The id of the button a box of this style takes by default (its default-button
// bits applied to its button set).
int DefaultButtonOf(UINT type);

// Replaces the process's driver; nullptr restores the console driver.
// Returns the driver that was installed before.
IMessageBoxDriver* SetMessageBoxDriver(IMessageBoxDriver* driver);

// A driver for tests: answers from a queue (the default button once it is
// empty) and records every box. Safe to use from several threads.
class ScriptedMessageBoxDriver : public IMessageBoxDriver {
 public:
  ScriptedMessageBoxDriver();
  ~ScriptedMessageBoxDriver() override;
  ScriptedMessageBoxDriver(const ScriptedMessageBoxDriver&) = delete;
  ScriptedMessageBoxDriver& operator=(const ScriptedMessageBoxDriver&) = delete;

  void Answer(int buttonId);
  int Show(const MessageBoxCall& call) override;
  std::vector<MessageBoxCall> Calls() const;
  size_t CallCount() const;

 private:
  mutable std::mutex m_lock;
  std::deque<int> m_answers;
  std::vector<MessageBoxCall> m_calls;
  IMessageBoxDriver* m_previous = nullptr;
};

}  // namespace platform

// The system call the program's message-box functions end in.
int MessageBoxExW(HWND owner, const CString& text, const CString& caption, UINT type, LANGID languageId);
