// The foundation's HTTP request hands everything to the installed handler;
// without one it fails and says so. (The real client is tested end to end
// with the HTTP library.)
#include "foundation/system/HttpRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpRequestHandlerTest, WithoutAHandlerTheRequestFails) {
  HttpRequestHandler previous = SetHttpRequestHandler({});
  CString response = u"old", error;
  int status = 99;
  EXPECT_FALSE(SendHttpRequest(u"http://127.0.0.1:1/", response, 1, error, status));
  EXPECT_EQ(response, u"");
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(error.IsEmpty());
  SetHttpRequestHandler(previous);
}

}  // namespace
