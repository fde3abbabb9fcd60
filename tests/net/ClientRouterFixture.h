// The fixture of the HTTP client tests: PHP's development server with the
// client router on the loopback address, started once per suite, and an
// environment that names no proxy.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/HttpClient.h"
#include "tests/support/PhpServer.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

class ClientRouterFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_server = std::make_unique<PhpServer>(TestDir() / "net/fixtures/client_router.php"); }
  static void TearDownTestSuite() { s_server.reset(); }

  void SetUp() override {
    ASSERT_TRUE(s_server->IsRunning()) << s_server->Failure();
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      m_env.Unset(name);
    }
  }

  static Http::Request Make(int method, const std::string& path, std::string body = std::string()) {
    return Http::Request(s_server->Url(path), method, std::move(body));
  }

  static inline std::unique_ptr<PhpServer> s_server;
  TempDir m_dir;
  ScopedEnv m_env;
};

}  // namespace testing_support
