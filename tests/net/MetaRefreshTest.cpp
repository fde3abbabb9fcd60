// Finding the target of an HTML meta refresh in an answer.
#include <gtest/gtest.h>

#include "net/HttpRequest.h"

namespace {

using publish::FindMetaRefreshTarget;

TEST(MetaRefreshTest, TargetOfTheFirstRefreshOnTheTagsLine) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"<head><meta http-equiv=\"refresh\" content=\"0;url=/next.php?a=1\"></head>", u"/next.php?a=1"},
      {u"<meta content=\";url=x\">", u"x"},
      {u"<meta content=\"15;url=a b\">", u"a b"},
      // The target may run over lines; the attribute must start on the tag's line.
      {u"<meta content=\"0;url=a\nb\">", u"a\nb"},
      {u"<meta\ncontent=\"0;url=/x\">", u""},
      {u"<meta http-equiv=\"refresh\">\n<p content=\"0;url=/x\">", u""},
      // Any later tag on the line may carry the attribute.
      {u"<meta charset=\"utf-8\"><meta content=\"1;url=/y\">", u"/y"},
      {u"<meta content=\"0;url=\" content=\"0;url=/z\">", u"/z"},
      {u"first\n<meta content=\"0;url=/1\">\n<meta content=\"0;url=/2\">", u"/1"},
      {u"<META CONTENT=\"0;URL=/x\">", u""},
      {u"<meta content=\"0; url=/x\">", u""},
      {u"<meta content=\"0;url=/never-closed>", u""},
      {u"content=\"0;url=/x\" <meta>", u""},
      {u"", u""},
  };
  for (const auto& [page, target] : cases) {
    EXPECT_EQ(FindMetaRefreshTarget(page), target) << ToUtf8String(CString(page));
  }
}

TEST(MetaRefreshTest, LongAnswersAreReadOnce) {
  // One line of four million characters with many tags and attributes that
  // never complete: read in one pass, without deep recursion.
  CString page;
  page.str().reserve(4'000'000);
  while (page.GetLength() < 4'000'000) page += u"<meta content=\"0;url\" xxxxxxxxxxxxxxxx ";
  EXPECT_EQ(FindMetaRefreshTarget(page), u"");
  page += u"<meta content=\"0;url=/found\">";
  EXPECT_EQ(FindMetaRefreshTarget(page), u"/found");
}

}  // namespace
