// HTTP address texts from their parts.
#include "foundation/text/HttpAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpAddressTest, PortIsAlwaysWrittenAndThePathJoinedWithOneSlash) {
  EXPECT_EQ(ComposeHttpAddress(false, u"localhost", 8085, u"index.htm"), u"http://localhost:8085/index.htm");
  EXPECT_EQ(ComposeHttpAddress(true, u"h", 443, u"/a/b.php"), u"https://h:443/a/b.php");
  EXPECT_EQ(ComposeHttpAddress(false, u"h", 80, u"dir\\page.htm"), u"http://h:80/dir/page.htm");
  EXPECT_EQ(ComposeHttpAddress(false, u"h", 80, u""), u"http://h:80");
}

}  // namespace
