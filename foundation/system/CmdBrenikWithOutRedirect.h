// Runs one console program as a child process and hands its output, as it
// arrives, to whoever is attached: a text that collects it, an edit control
// that shows it as a growing log, and a window told by registered messages.
// It can be cancelled from another thread while it runs.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Window.h"

// The registered messages sent to the notify window (both parameters 0): new
// output while no error is set, and output after an error was reported.
inline constexpr const char16_t* kRunCommandOutputChangedMessageName = u"WM_RUNCOMMAND_OUTPUTCHANGED";
inline constexpr const char16_t* kRunCommandErrorOccuredMessageName = u"WM_RUNCOMMAND_ERROROCCURED";

class CmdBrenikWithOutRedirect {
 public:
  // The program and its arguments, each passed as one argument as given; the
  // first is a program path or a name looked up on PATH. An empty working
  // folder leaves the child in the caller's.
  explicit CmdBrenikWithOutRedirect(std::vector<CString> commandLine = {}, const CString& workingFolder = CString());
  virtual ~CmdBrenikWithOutRedirect();

  CmdBrenikWithOutRedirect(const CmdBrenikWithOutRedirect&) = delete;
  CmdBrenikWithOutRedirect& operator=(const CmdBrenikWithOutRedirect&) = delete;

  void SetCommandLine(std::vector<CString> commandLine);
  void SetWorkingFolder(const CString& strFolder);
  void SetOutputEdit(HWND hEdit);
  void SetNotifyWindow(HWND hWnd);
  void SetOutputText(CString* pText);
  void SetPollInterval(DWORD dwMilliseconds);

  // Runs the program until it has ended (and everything it wrote has been
  // delivered), the run was cancelled or an error stopped it. A non-empty
  // argument first replaces the stored command line. Standard output and
  // standard error arrive together, in the order written.
  void Run(std::vector<CString> commandLine = {});
  // Safe from any thread: the run ends the child (and what it started) within
  // one poll interval, whether or not it is writing.
  void Cancel();

  bool HasError() const { return !m_strErrorText.IsEmpty(); }
  CString GetErrorText() const { return m_strErrorText; }
  CString GetLastOutput() const { return m_strLastOutput; }

  // Delivers a piece of output to the attached text, edit and window.
  void OnOutput(const CString& strText);
  // Sets the error text to the text, a line break and the system's message for
  // the calling thread's last error, and delivers it.
  void ReportLastError(const CString& strText);
  // Handles the messages waiting for the calling thread.
  void PumpMessages();

 private:
  void DeliverBytes(const char* data, size_t size);

  std::atomic<bool> m_bCancel{false};
  DWORD m_dwPollInterval = 100;
  HWND m_hNotifyWindow = nullptr;
  HWND m_hOutputEdit = nullptr;
  CString* m_pOutputText = nullptr;
  std::vector<CString> m_commandLine;
  CString m_strWorkingFolder;
  CString m_strLastOutput;
  CString m_strErrorText;
  // The child writes in the ANSI code page; when false its bytes are taken as
  // UTF-16 units.
  bool m_bDecode = true;
  // Bytes of a character that a read cut in two, kept for the next read.
  std::string m_pending;
};
