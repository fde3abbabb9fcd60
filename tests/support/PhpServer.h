// PHP's development server on the loopback address, for tests that talk HTTP
// to a real server: "php -S 127.0.0.1:0 <router>", on the port the system
// picks, stopped when the object goes away.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/ServerProcess.h"

namespace testing_support {

class PhpServer {
 public:
  // Starts the server with the router script, in the script's folder.
  explicit PhpServer(const std::filesystem::path& router);
  PhpServer(const PhpServer&) = delete;
  PhpServer& operator=(const PhpServer&) = delete;

  // False when php did not start or reported no port in time; Failure() says why.
  bool IsRunning() const { return m_server.Port() != 0; }
  const std::string& Failure() const { return m_server.Failure(); }
  int Port() const { return m_server.Port(); }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path = std::string()) const;

 private:
  ServerProcess m_server;
};

}  // namespace testing_support
