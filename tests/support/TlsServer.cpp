// The loopback TLS server for tests.
#include "tests/support/TlsServer.h"

namespace testing_support {

TlsServer::TlsServer(const std::filesystem::path& folder) : m_folder(folder) {
  platform::SpawnOptions make;
  make.argv = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
               "-keyout", "key.pem", "-out", "cert.pem", "-days", "2", "-subj", "/CN=127.0.0.1",
               "-addext", "subjectAltName=IP:127.0.0.1"};
  make.workingFolder = folder.string();
  const platform::ProcessResult made = platform::RunProcess(make, std::string(), 30000);
  if (!made.started || made.exitCode != 0) {
    m_failure = "openssl made no certificate: " + made.error;
    return;
  }
  platform::SpawnOptions serve;
  serve.argv = {"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", "cert.pem", "-key", "key.pem", "-WWW"};
  serve.workingFolder = folder.string();
  serve.output = platform::StreamMode::Pipe;
  serve.errorIntoOutput = true;
  // It names its address once it listens: "ACCEPT 127.0.0.1:<port>".
  m_server.Start(serve, "ACCEPT 127.0.0.1:", "\n");
}

std::string TlsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(m_server.Port()) + path;
}

}  // namespace testing_support
