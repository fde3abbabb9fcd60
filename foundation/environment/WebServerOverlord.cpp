// The embedded Node.js server's launcher: a private token per run, the
// loopback address, the port the system picked, and a reader that keeps the
// server's output flowing for as long as it runs.
#include "foundation/environment/WebServerOverlord.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "foundation/security/KeyTexts.h"
#include "foundation/system/ProgramArguments.h"
#include "foundation/text/IntegerText.h"
#include "platform/Process.h"

namespace {

const char16_t kTokenAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTokenLength = 43;  // about 256 bits
constexpr char kPortLine[] = "QUARNELLE_SERVER_PORT=";
constexpr int kStopGrace = 3000;

std::string EnvironmentName(const CString& name) {
  std::string out = "QUARNELLE_PARAM_";
  for (char c : ToUtf8String(name)) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    out += plain ? c : '_';
  }
  return out;
}

// The port on a complete line "QUARNELLE_SERVER_PORT=<port>"; 0 when the text
// holds no such line yet.
int FindPort(const std::string& output) {
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) break;
    std::string line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, sizeof kPortLine - 1, kPortLine) == 0) {
      const std::optional<int> port =
          ReadWholeInt(std::string_view(line).substr(sizeof kPortLine - 1), OutOfRange::Refuse);
      return port && *port > 0 && *port <= 65535 ? *port : -1;
    }
    start = end + 1;
  }
  return 0;
}

}  // namespace

CNodeJSOverlord::CNodeJSOverlord() = default;

CNodeJSOverlord::~CNodeJSOverlord() { Stop(); }

int CNodeJSOverlord::ProcessId() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_process ? m_process->Id() : 0;
}

int CNodeJSOverlord::Start(const CString& strAppFolder, const CString& strInstallFolder,
                           const std::map<CString, CString>& params) {
  Stop();
  std::string appFolder = ToNativeFolder(strAppFolder);
  if (appFolder.empty()) return kNotStarted;
  CString token = MakeRandomString(kTokenLength, kTokenAlphabet);

  platform::SpawnOptions options;
  options.workingFolder = appFolder;
  options.environment["QUARNELLE_SERVER_HOST"] = "127.0.0.1";
  options.environment["QUARNELLE_SERVER_TOKEN"] = ToUtf8String(token);
  options.environment["QUARNELLE_INSTALLATION_PATH"] = ToNativeFolder(strInstallFolder);
  for (const auto& [name, value] : params) options.environment[EnvironmentName(name)] = ToUtf8String(value);
  options.input = platform::StreamMode::Null;

  auto process = std::make_unique<platform::Process>();
  bool started = false;
  // Debian has called the program both names.
  for (const char* node : {"node", "nodejs"}) {
    options.argv = {node, appFolder};
    if (process->Start(options)) {
      started = true;
      break;
    }
    if (process->StartError() != ENOENT) break;
  }
  if (!started) return kNotStarted;

  std::string output;
  int port = 0;
  long long deadline = platform::MonotonicMilliseconds() + m_nStartTimeout;
  auto sink = [&](platform::ChildStream stream, const char* data, size_t size) {
    if (stream == platform::ChildStream::Output && output.size() < 65536) output.append(data, size);
  };
  while ((port = FindPort(output)) == 0) {
    long long left = deadline - platform::MonotonicMilliseconds();
    if (left <= 0 || process->OutputClosed()) break;
    process->Serve(static_cast<int>(left < 200 ? left : 200), sink);
    if (process->HasExited()) process->DrainAvailable(sink);
    if (process->HasExited() && FindPort(output) == 0) break;
  }
  if (port <= 0) {
    // Closed output means the server is ending; let it finish before asking.
    bool ended = process->OutputClosed() ? process->Wait(kStopGrace) : process->HasExited();
    process->Terminate(kStopGrace);
    return ended ? kEndedEarly : kNoPortInTime;
  }

  std::lock_guard<std::mutex> hold(m_lock);
  m_process = std::move(process);
  m_nPort = port;
  m_strToken = token;
  m_bStopping = false;
  m_reader = std::thread([this] { KeepReading(); });
  return 0;
}

void CNodeJSOverlord::KeepReading() {
  // The server's log is not kept, but it must be read, or a server that logs
  // much would block on a full pipe.
  for (;;) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_bStopping || !m_process || m_process->OutputClosed()) return;
    m_process->Serve(100, {});
  }
}

void CNodeJSOverlord::Stop() {
  m_bStopping = true;
  if (m_reader.joinable()) m_reader.join();
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_process) {
    m_process->Terminate(kStopGrace);
    m_process.reset();
  }
  m_nPort = 0;
  m_strToken.Empty();
}
