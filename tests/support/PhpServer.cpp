// The PHP development server for tests.
#include "tests/support/PhpServer.h"

namespace testing_support {

PhpServer::PhpServer(const std::filesystem::path& router) {
  platform::SpawnOptions options;
  options.argv = {"php", "-S", "127.0.0.1:0", router.filename().string()};
  options.workingFolder = router.parent_path().string();
  options.output = platform::StreamMode::Null;
  options.errorIntoOutput = false;
  options.error = platform::StreamMode::Pipe;
  // The server names its address on standard error once it listens:
  // "... Development Server (http://127.0.0.1:<port>) started".
  m_server.Start(options, "Development Server (http://127.0.0.1:", ") started");
}

std::string PhpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

}  // namespace testing_support
