// The console command launcher: one pipe for both output streams, served
// with a time limit of one poll interval so that cancelling and the message
// pump are never kept waiting, and read to its end when the child exits.
#include "foundation/system/CmdBrenikWithOutRedirect.h"

#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/system/ProgramArguments.h"
#include "foundation/text/Encoding.h"
#include "platform/CodePage.h"
#include "platform/MessageQueue.h"
#include "platform/Process.h"
#include "platform/SystemError.h"

namespace {

// Edit-control messages the log view takes.
constexpr UINT kEditSetSelection = 0x00B1;
constexpr UINT kEditLineScroll = 0x00B6;
constexpr UINT kEditGetLineCount = 0x00BA;
constexpr UINT kEditReplaceSelection = 0x00C2;

CString TableText(UINT id) { return LoadResourceString(id); }

// How many bytes at the end of the buffer start a UTF-8 character that the
// buffer does not hold whole.
size_t IncompleteUtf8Tail(const std::string& bytes) {
  size_t n = bytes.size();
  for (size_t back = 1; back <= 3 && back <= n; ++back) {
    unsigned char c = static_cast<unsigned char>(bytes[n - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

CmdBrenikWithOutRedirect::CmdBrenikWithOutRedirect(std::vector<CString> commandLine, const CString& workingFolder)
    : m_commandLine(std::move(commandLine)), m_strWorkingFolder(workingFolder) {}

CmdBrenikWithOutRedirect::~CmdBrenikWithOutRedirect() = default;

void CmdBrenikWithOutRedirect::SetCommandLine(std::vector<CString> commandLine) {
  m_commandLine = std::move(commandLine);
}
void CmdBrenikWithOutRedirect::SetWorkingFolder(const CString& strFolder) { m_strWorkingFolder = strFolder; }
void CmdBrenikWithOutRedirect::SetOutputEdit(HWND hEdit) { m_hOutputEdit = hEdit; }
void CmdBrenikWithOutRedirect::SetNotifyWindow(HWND hWnd) { m_hNotifyWindow = hWnd; }
void CmdBrenikWithOutRedirect::SetOutputText(CString* pText) { m_pOutputText = pText; }
void CmdBrenikWithOutRedirect::SetPollInterval(DWORD dwMilliseconds) { m_dwPollInterval = dwMilliseconds; }

void CmdBrenikWithOutRedirect::Cancel() { m_bCancel.store(true); }

void CmdBrenikWithOutRedirect::Run(std::vector<CString> commandLine) {
  m_strErrorText.Empty();
  m_bCancel.store(false);
  m_pending.clear();
  if (!commandLine.empty()) m_commandLine = std::move(commandLine);

  platform::SpawnOptions options;
  options.argv = ToNativeArguments(m_commandLine);
  options.workingFolder = ToNativeFolder(m_strWorkingFolder);
  options.input = platform::StreamMode::Null;
  options.errorIntoOutput = true;
  platform::Process child;
  if (m_commandLine.empty() || (!m_strWorkingFolder.IsEmpty() && options.workingFolder.empty()) ||
      !child.Start(options)) {
    if (child.StartError() != 0) {
      platform::SetLastErrorFromErrno(child.StartError());
    } else {
      SetLastError(m_commandLine.empty() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    ReportLastError(TableText(IDS_ERROR_CREATING_PROCESS));
    return;
  }

  auto sink = [this](platform::ChildStream, const char* data, size_t size) {
    DeliverBytes(data, size);
    PumpMessages();
  };
  const int interval = static_cast<int>(m_dwPollInterval);
  for (;;) {
    PumpMessages();
    if (m_bCancel.load()) {
      // What the child wrote before the cancel still belongs to the log.
      child.DrainAvailable(sink);
      if (child.HasExited() || child.Kill()) {
        child.Wait(-1);
        OnOutput(TableText(IDS_PROCESS_CANCELLED));
      } else {
        SetLastError(ERROR_ACCESS_DENIED);
        ReportLastError(TableText(IDS_ERROR_TERMINATING_PROCESS));
      }
      break;
    }
    if (!child.OutputClosed()) {
      if (child.Serve(interval, sink)) continue;
    } else if (!child.HasExited()) {
      platform::WaitForMessage(interval);
      continue;
    }
    if (child.HasExited()) {
      // Whatever the child wrote just before it ended is read before the run ends.
      child.DrainAvailable(sink);
      break;
    }
  }
}

void CmdBrenikWithOutRedirect::DeliverBytes(const char* data, size_t size) {
  std::string bytes = m_pending;
  bytes.append(data, size);
  m_pending.clear();
  for (char& c : bytes) {
    if (c == '\b') c = ' ';
  }
  CString text;
  if (m_bDecode) {
    if (platform::ResolveCodePage(CP_ACP) == CP_UTF8) {
      size_t tail = IncompleteUtf8Tail(bytes);
      m_pending = bytes.substr(bytes.size() - tail);
      bytes.resize(bytes.size() - tail);
    }
    text = MultiByteToCString(CStringA(bytes.data(), static_cast<int>(bytes.size())), CP_ACP);
  } else {
    if (bytes.size() % 2 != 0) {
      m_pending = bytes.substr(bytes.size() - 1);
      bytes.pop_back();
    }
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      text.AppendChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
  }
  // A batch pause waits for a key nobody will press: its prompt and what
  // follows it are not shown.
  int pause = text.Find(TableText(IDS_PRESS_ANY_KEY));
  if (pause >= 0) text = text.Left(pause);
  if (!text.IsEmpty()) OnOutput(text);
}

void CmdBrenikWithOutRedirect::ReportLastError(const CString& strText) {
  CString message = platform::FormatSystemMessage(GetLastError());
  m_strErrorText = strText + u"\r\n" + (message.IsEmpty() ? TableText(IDS_NO_SYSTEM_MESSAGE) : message);
  OnOutput(m_strErrorText);
}

void CmdBrenikWithOutRedirect::OnOutput(const CString& strText) {
  if (m_pOutputText) *m_pOutputText += strText;
  if (m_hOutputEdit && IsWindow(m_hOutputEdit)) {
    LPARAM end = GetWindowTextLengthW(m_hOutputEdit);
    SendMessageW(m_hOutputEdit, kEditSetSelection, static_cast<WPARAM>(end), end);
    SendMessageW(m_hOutputEdit, kEditReplaceSelection, FALSE, reinterpret_cast<LPARAM>(strText.GetString()));
    SendMessageW(m_hOutputEdit, kEditLineScroll, 0, SendMessageW(m_hOutputEdit, kEditGetLineCount, 0, 0));
  }
  if (m_hNotifyWindow && IsWindow(m_hNotifyWindow)) {
    m_strLastOutput = strText;
    static const UINT outputChanged = RegisterWindowMessageW(kRunCommandOutputChangedMessageName);
    static const UINT errorOccured = RegisterWindowMessageW(kRunCommandErrorOccuredMessageName);
    SendMessageW(m_hNotifyWindow, m_strErrorText.IsEmpty() ? outputChanged : errorOccured, 0, 0);
  }
}

void CmdBrenikWithOutRedirect::PumpMessages() { platform::PumpWaitingMessages(); }
