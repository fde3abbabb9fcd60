// The gathering's tests on a record of the file lists: security pages by
// their output path, expanded texts by the extension of their source.
#include <gtest/gtest.h>

#include "builder/filelists/RecordFileRules.h"

namespace {

TEST(RecordFileRulesTest, SecurityPagesCompareExactlyAndTemplateExtensionsInAnyCase) {
  struct Case {
    const char16_t* path;
    bool security;
    bool templateText;
  } cases[] = {
      {u"templates\\login.htm", true, true},
      {u"templates\\Login.htm", false, true},
      {u"login.php", true, true},
      {u"admin_admembers_list.php", true, true},
      {u"templates\\admin_members_list.htm", true, true},
      {u"include\\login.php", false, true},
      {u"templates\\list.HTM", false, true},
      {u"web.Config", false, true},
      {u"styles\\main.css", false, false},
      {u"include\\common.js", false, false},
      {u"styles\\base.less", false, false},
      {u"README", false, false},
      {u"folder.php\\file", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(CString(c.path)));
    // The security test reads the output path, the extension test the source.
    filesTxt::Record asOutput(nullptr, RelativePath(u"source.txt"), RelativePath(c.path), filesTxt::Context(),
                              CString());
    filesTxt::Record asSource(nullptr, RelativePath(c.path), RelativePath(u"login.php"), filesTxt::Context(),
                              CString());
    EXPECT_EQ(filesTxt::IsSecurityPageFile(asOutput), c.security);
    EXPECT_TRUE(filesTxt::IsSecurityPageFile(asSource));
    EXPECT_EQ(filesTxt::HasTemplateTextExtension(asSource), c.templateText);
    EXPECT_EQ(HasTemplateTextExtension(c.path), c.templateText);
  }
}

}  // namespace
