// The libcurl backend's own parts: the reader that hands out a body, and TLS
// against a local server whose certificate is trusted only through the CA
// bundle.
#include "net/CurlBackend.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>

#include "net/Transport.h"
#include "net/XmlHttpBackend.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TlsServer.h"

namespace {

TEST(UploadBufferTest, HandsOutTheBodyPieceByPieceAndRewinds) {
  std::string body(100000, 'x');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i % 251);
  Http::UploadBuffer upload(body);
  EXPECT_EQ(upload.remaining, 100000);
  std::string handedOut;
  int calls = 0;
  char room[16384];
  for (size_t n; (n = Http::UploadBuffer::Read(room, 1, sizeof room, &upload)) > 0; ++calls) handedOut.append(room, n);
  EXPECT_EQ(calls, 7);  // six full pieces and the rest
  EXPECT_EQ(handedOut, body);
  EXPECT_EQ(upload.remaining, 0);
  EXPECT_EQ(Http::UploadBuffer::Read(room, 1, sizeof room, &upload), 0u);

  // Back to a point of the body (as libcurl asks before sending it again).
  EXPECT_EQ(Http::UploadBuffer::Seek(&upload, 99990, SEEK_SET), CURL_SEEKFUNC_OK);
  EXPECT_EQ(Http::UploadBuffer::Read(room, 4, 4, &upload), 10u);
  EXPECT_EQ(std::string(room, 10), body.substr(99990));
  EXPECT_NE(Http::UploadBuffer::Seek(&upload, 100001, SEEK_SET), CURL_SEEKFUNC_OK);
  EXPECT_NE(Http::UploadBuffer::Seek(&upload, 0, SEEK_CUR), CURL_SEEKFUNC_OK);
}

class CaBundleScope {
 public:
  explicit CaBundleScope(const std::string& path) { publish::SetCaBundle(path); }
  ~CaBundleScope() { publish::SetCaBundle(std::string()); }
};

TEST(CurlBackendTlsTest, ALocalCertificateIsTrustedOnlyThroughTheBundle) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) env.Unset(name);
  env.Set("HOME", dir.path().string());
  {
    std::ofstream page(dir.path() / "hello.txt");
    page << "hello over TLS";
  }
  testing_support::TlsServer server(dir.path());
  ASSERT_TRUE(server.IsRunning()) << server.Failure();
  const Http::Request request(server.Url("/hello.txt"), Http::kGet);
  const Http::Client curl(std::make_shared<Http::CURLBackend>(), Http::Request());
  const Http::Client xmlHttp(std::make_shared<Http::XMLHTTPBackend>(), Http::Request());

  // Unknown to the system's store: refused.
  const Http::Response refused = curl.Send(request);
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.statusText, curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION));
  EXPECT_EQ(refused.body, "");
  // The XMLHTTP contract cannot tell this from success: the fresh exchange.
  const Http::Exchange failed = Http::XMLHTTPBackend().Send(request);
  EXPECT_EQ(failed.state, 0);
  EXPECT_EQ(failed.response.status, 200);
  EXPECT_EQ(failed.response.statusText, "OK");
  EXPECT_EQ(failed.response.body, "");

  {
    CaBundleScope trust(server.CertificateFile().string());
    const Http::Response trusted = curl.Send(request);
    EXPECT_EQ(trusted.status, 200) << trusted.statusText;
    EXPECT_EQ(trusted.body, "hello over TLS");
    EXPECT_EQ(trusted.url, server.Url("/hello.txt"));
    const Http::Exchange viaXmlHttp = Http::XMLHTTPBackend().Send(request);
    EXPECT_EQ(viaXmlHttp.state, 4);
    EXPECT_EQ(viaXmlHttp.response.body, "hello over TLS");
  }
  // A file that is no bundle fails the transfer rather than trusting anything.
  {
    CaBundleScope broken((dir.path() / "hello.txt").string());
    const Http::Response response = curl.Send(request);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
  }
  // Trust ends with the bundle.
  EXPECT_EQ(curl.Send(request).status, 0);
}

}  // namespace
