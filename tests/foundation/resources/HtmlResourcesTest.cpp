// HTML resources compiled into the program: found by number, decoded as
// UTF-8 exactly as their files hold them, and their browser addresses.
#include "foundation/resources/HtmlResources.h"

#include <gtest/gtest.h>

#include "platform/Environment.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(HtmlResourcesTest, ResourcesAreTheirFilesBytes) {
  std::string file = testing_support::ReadBytes(testing_support::TestDir() /
                                                "../foundation/resources/html/10195-cipher-script.php");
  ASSERT_FALSE(file.empty());
  HtmlResourceBytes bytes;
  ASSERT_TRUE(FindHtmlResource(10195, bytes));
  EXPECT_EQ(std::string(bytes.data, bytes.size), file);

  CString text = u"untouched";
  ASSERT_TRUE(LoadHtmlResourceById(10195, text));
  EXPECT_EQ(text, FromUtf8String(file));
  EXPECT_EQ(text.Left(5), u"<?php");
}

TEST(HtmlResourcesTest, MissingResourcesLeaveTheOutputAlone) {
  CString text = u"untouched";
  EXPECT_FALSE(LoadHtmlResourceById(1, text));
  EXPECT_FALSE(LoadHtmlResourceById(0, text));
  EXPECT_FALSE(LoadHtmlResourceById(65535, text));
  EXPECT_EQ(text, u"untouched");
  HtmlResourceBytes bytes;
  EXPECT_FALSE(FindHtmlResource(10194, bytes));
}

TEST(HtmlResourcesTest, AddressesNameTheExecutable) {
  EXPECT_EQ(GetHtmlResourceUrl(307), u"res://" + platform::GetExecutablePath() + u"/307");
}

}  // namespace
