#include "layouts/model/LayoutVersion.h"

#include <gtest/gtest.h>

namespace layoutBuilder {
namespace {

TEST(LayoutVersionTest, EachFamilyHasItsPrefixAndPageTemplate) {
  struct Case {
    int version;
    const char16_t* prefix;
    const char16_t* page;
  };
  for (const Case& c : {Case{1, u"brenik-", u"page_tables"}, Case{2, u"bnk-", u"page"}, Case{3, u"bnk-", u"bspage"}}) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(GetLayoutClassPrefix(c.version), CString(c.prefix));
    EXPECT_EQ(GetLayoutPageTemplate(c.version), CString(c.page));
  }
}

}  // namespace
}  // namespace layoutBuilder
