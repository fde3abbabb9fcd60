// PHP's development server on the loopback address, for tests that talk HTTP
// to a real server: "php -S 127.0.0.1:0 <router>", on the port the system
// picks, stopped when the object goes away.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Process.h"

namespace testing_support {

class PhpServer {
 public:
  // Starts the server with the router script, in the script's folder.
  explicit PhpServer(const std::filesystem::path& router);
  ~PhpServer();
  PhpServer(const PhpServer&) = delete;
  PhpServer& operator=(const PhpServer&) = delete;

  // False when php did not start or reported no port in time; Failure() says why.
  bool IsRunning() const { return m_port != 0; }
  const std::string& Failure() const { return m_failure; }
  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path = std::string()) const;

 private:
  platform::Process m_process;
  std::thread m_drain;
  std::atomic<bool> m_stop{false};
  int m_port = 0;
  std::string m_failure;
};

}  // namespace testing_support
