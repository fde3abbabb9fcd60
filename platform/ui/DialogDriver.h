// What stands in for the user of a modal dialog. A modal dialog's loop handles
// every waiting message and then asks the installed driver for the next thing
// the user does. The scripted driver plays a test's script through raw mouse
// and key input and lets the test read what the dialog shows; a presentation
// installs a driver that waits for real input. With no driver (a command-line
// run) a dialog takes its default answer, Cancel, and says so on stderr.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/WinUser.h"

struct HMENU__;
using HMENU = HMENU__*;

namespace platform {

// What the system's folder picker is asked, and its answer.
struct FolderRequest {
  HWND owner = nullptr;
  CString title;
  CString startFolder;
  bool newStyle = true;  // the item dialog, else the classic folder browser
  CString chosen;        // the answer
};

// What the system's file dialog is asked, and its answer.
struct FileRequest {
  HWND owner = nullptr;
  bool open = true;  // an Open dialog, else Save As
  CString title;
  CString initialFolder;
  CString fileName;  // the proposed name
  CString filter;
  CString defaultExtension;
  bool multiple = false;
  std::vector<CString> chosen;  // the answer: full paths
};

class IDialogDriver {
 public:
  virtual ~IDialogDriver() = default;
  // The dialog's loop has handled every waiting message. True when the driver
  // did something (the loop goes on); false when it has nothing more to do
  // for this dialog, which then takes its default answer.
  virtual bool Step(HWND dialog) = 0;
  // A popup menu (TrackPopupMenu) asks for the chosen command; 0 dismisses it.
  virtual UINT ChooseMenuCommand(HMENU, HWND) { return 0; }
  // The system's pickers: true when something was chosen (filled in the request).
  virtual bool ChooseFolder(FolderRequest&) { return false; }
  virtual bool ChooseFiles(FileRequest&) { return false; }
};

// Replaces the process's driver; returns the one installed before.
IDialogDriver* SetDialogDriver(IDialogDriver* driver);
IDialogDriver* GetDialogDriver();

// A driver for a presentation: each step waits until a message arrives (real
// input, or a wake from another thread), so the dialog runs in real time.
class LiveDialogDriver : public IDialogDriver {
 public:
  bool Step(HWND dialog) override;
};

// A driver for tests. Steps are queued and played one at a time, each after
// the dialog has handled everything the previous one caused. Controls are
// found by id in the innermost running dialog (descendants included).
class ScriptedDialogDriver : public IDialogDriver {
 public:
  ScriptedDialogDriver();
  ~ScriptedDialogDriver() override;
  ScriptedDialogDriver(const ScriptedDialogDriver&) = delete;
  ScriptedDialogDriver& operator=(const ScriptedDialogDriver&) = delete;

  // A left click in the middle of the control.
  ScriptedDialogDriver& Click(int id);
  // Moves the keyboard focus to the control as Tab does (an edit box's text
  // is selected) and types the text.
  ScriptedDialogDriver& Type(int id, const CString& text);
  // A key pressed and released in the focused control.
  ScriptedDialogDriver& Key(UINT virtualKey);
  // Chooses an item by clicking it: a combo box is opened first.
  ScriptedDialogDriver& Select(int id, int index);
  // Clicks the check box when its state differs.
  ScriptedDialogDriver& Check(int id, bool checked);
  // Lets the test read (and assert on) the dialog as it is at this point.
  ScriptedDialogDriver& Inspect(std::function<void(HWND dialog)> inspect);
  // Any other action.
  ScriptedDialogDriver& Do(std::function<void(HWND dialog)> action);
  ScriptedDialogDriver& AdvanceClock(ULONGLONG ms);
  // The answer of the next popup menu.
  ScriptedDialogDriver& ChooseMenu(UINT command);
  // The answers of the next folder picker and file dialog; an empty answer cancels.
  ScriptedDialogDriver& AnswerFolder(const CString& folder);
  ScriptedDialogDriver& AnswerFiles(std::vector<CString> paths);

  bool Step(HWND dialog) override;
  UINT ChooseMenuCommand(HMENU menu, HWND owner) override;
  bool ChooseFolder(FolderRequest& request) override;
  bool ChooseFiles(FileRequest& request) override;
  // The requests the pickers were opened with, in order.
  std::vector<FolderRequest> FolderRequests() const;
  std::vector<FileRequest> FileRequests() const;

  size_t Remaining() const;
  // The captions of the dialogs that ran, in order of opening.
  std::vector<CString> DialogsSeen() const;

 private:
  mutable std::mutex m_lock;
  std::deque<std::function<void(HWND)>> m_steps;
  std::deque<UINT> m_menuAnswers;
  std::deque<CString> m_folderAnswers;
  std::deque<std::vector<CString>> m_fileAnswers;
  std::vector<FolderRequest> m_folderRequests;
  std::vector<FileRequest> m_fileRequests;
  std::vector<CString> m_seen;
  std::vector<HWND> m_known;
  IDialogDriver* m_previous = nullptr;
};

// The control with the id inside the dialog: a direct child first, else the
// first descendant in window order.
HWND FindDialogControl(HWND dialog, int id);

}  // namespace platform
