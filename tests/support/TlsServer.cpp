// The loopback TLS server for tests.
#include "tests/support/TlsServer.h"

#include <cctype>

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
  if (!m_process.Start(serve)) {
    m_failure = "openssl s_server did not start";
    return;
  }
  // It names its address once it listens: "ACCEPT 127.0.0.1:<port>".
  static const std::string kAccept = "ACCEPT 127.0.0.1:";
  std::string said;
  long long deadline = platform::MonotonicMilliseconds() + 15000;
  while (m_port == 0 && platform::MonotonicMilliseconds() < deadline && !m_process.OutputClosed()) {
    m_process.Serve(100, [&](platform::ChildStream, const char* data, size_t size) { said.append(data, size); });
    size_t at = said.find(kAccept);
    if (at == std::string::npos) continue;
    size_t digits = at + kAccept.size();
    size_t end = digits;
    while (end < said.size() && std::isdigit(static_cast<unsigned char>(said[end]))) ++end;
    if (end > digits && end < said.size()) m_port = std::stoi(said.substr(digits, end - digits));
  }
  if (m_port == 0) {
    m_failure = "openssl s_server reported no port: " + said;
    m_process.Terminate(1000);
    return;
  }
  m_drain = std::thread([this] {
    while (!m_stop && !m_process.OutputClosed()) {
      m_process.Serve(100, [](platform::ChildStream, const char*, size_t) {});
    }
  });
}

TlsServer::~TlsServer() {
  m_stop = true;
  if (m_drain.joinable()) m_drain.join();
  m_process.Terminate(2000);
}

std::string TlsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace testing_support
