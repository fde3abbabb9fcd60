// A server program a test starts on a port the system picks: its output is
// read until the server names the port, then kept drained so that the server
// never blocks on it; the program is stopped when the object goes away.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/Process.h"

namespace testing_support {

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the program and waits (timeoutMs at most) for `before`, digits
  // and `after` in what it writes on its piped stream; the digits are the
  // port. False, with Failure() saying why, when that does not come.
  bool Start(const platform::SpawnOptions& options, const std::string& before, const std::string& after,
             int timeoutMs = 15000);

  int Port() const { return m_port; }
  const std::string& Failure() const { return m_failure; }

 private:
  platform::Process m_process;
  std::thread m_drain;
  std::atomic<bool> m_stop{false};
  int m_port = 0;
  std::string m_failure;
};

}  // namespace testing_support
