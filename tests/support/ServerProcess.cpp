// Server programs started by tests.
#include "tests/support/ServerProcess.h"

#include <cctype>

namespace testing_support {

bool ServerProcess::Start(const platform::SpawnOptions& options, const std::string& before, const std::string& after,
                          int timeoutMs) {
  const std::string program = options.argv.empty() ? std::string() : options.argv.front();
  if (!m_process.Start(options)) {
    m_failure = program + " did not start";
    return false;
  }
  std::string said;
  long long deadline = platform::MonotonicMilliseconds() + timeoutMs;
  while (m_port == 0 && platform::MonotonicMilliseconds() < deadline && !m_process.OutputClosed()) {
    m_process.Serve(100, [&](platform::ChildStream, const char* data, size_t size) { said.append(data, size); });
    size_t at = said.find(before);
    if (at == std::string::npos) continue;
    size_t digits = at + before.size();
    size_t end = digits;
    while (end < said.size() && std::isdigit(static_cast<unsigned char>(said[end]))) ++end;
    if (end > digits && said.compare(end, after.size(), after) == 0 && end + after.size() <= said.size()) {
      m_port = std::stoi(said.substr(digits, end - digits));
    }
  }
  if (m_port == 0) {
    m_failure = program + " reported no port: " + said;
    m_process.Terminate(1000);
    return false;
  }
  // Servers log every request; the pipe is kept empty so that it never blocks.
  m_drain = std::thread([this] {
    while (!m_stop && !m_process.OutputClosed()) {
      m_process.Serve(100, [](platform::ChildStream, const char*, size_t) {});
    }
  });
  return true;
}

ServerProcess::~ServerProcess() {
  m_stop = true;
  if (m_drain.joinable()) m_drain.join();
  m_process.Terminate(2000);
}

}  // namespace testing_support
