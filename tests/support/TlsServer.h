// A TLS web server on the loopback address for tests: a certificate for
// 127.0.0.1 made for the occasion with the openssl tool, and "openssl
// s_server -WWW" serving the files of a temporary folder over it.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/ServerProcess.h"

namespace testing_support {

class TlsServer {
 public:
  // Makes the certificate and key in the folder and serves its files.
  explicit TlsServer(const std::filesystem::path& folder);
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  bool IsRunning() const { return m_server.Port() != 0; }
  const std::string& Failure() const { return m_failure.empty() ? m_server.Failure() : m_failure; }
  // The certificate, which is its own certificate authority.
  std::filesystem::path CertificateFile() const { return m_folder / "cert.pem"; }
  // "https://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path = std::string()) const;

 private:
  std::filesystem::path m_folder;
  ServerProcess m_server;
  std::string m_failure;
};

}  // namespace testing_support
