// The PHP development server for tests.
#include "tests/support/PhpServer.h"

#include <cctype>

namespace testing_support {

PhpServer::PhpServer(const std::filesystem::path& router) {
  platform::SpawnOptions options;
  options.argv = {"php", "-S", "127.0.0.1:0", router.filename().string()};
  options.workingFolder = router.parent_path().string();
  options.output = platform::StreamMode::Null;
  options.errorIntoOutput = false;
  options.error = platform::StreamMode::Pipe;
  if (!m_process.Start(options)) {
    m_failure = "php did not start";
    return;
  }
  // The server names its address on standard error once it listens:
  // "... Development Server (http://127.0.0.1:<port>) started".
  static const std::string kAddress = "Development Server (http://127.0.0.1:";
  std::string said;
  long long deadline = platform::MonotonicMilliseconds() + 15000;
  while (m_port == 0 && platform::MonotonicMilliseconds() < deadline && !m_process.OutputClosed()) {
    m_process.Serve(100, [&](platform::ChildStream, const char* data, size_t size) { said.append(data, size); });
    size_t at = said.find(kAddress);
    if (at == std::string::npos) continue;
    size_t digits = at + kAddress.size();
    size_t end = digits;
    while (end < said.size() && std::isdigit(static_cast<unsigned char>(said[end]))) ++end;
    static const std::string kStarted = ") started";
    if (end > digits && said.compare(end, kStarted.size(), kStarted) == 0) {
      m_port = std::stoi(said.substr(digits, end - digits));
    }
  }
  if (m_port == 0) {
    m_failure = "php reported no port: " + said;
    m_process.Terminate(1000);
    return;
  }
  // The server logs every request; the pipe is kept empty so that it never blocks.
  m_drain = std::thread([this] {
    while (!m_stop && !m_process.OutputClosed()) {
      m_process.Serve(100, [](platform::ChildStream, const char*, size_t) {});
    }
  });
}

PhpServer::~PhpServer() {
  m_stop = true;
  if (m_drain.joinable()) m_drain.join();
  m_process.Terminate(2000);
}

std::string PhpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace testing_support
