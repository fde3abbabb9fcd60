#include "foundation/paths/PathText.h"

#include <gtest/gtest.h>

namespace {

std::string U8(const CString& s) { return ToUtf8String(s); }

std::vector<std::string> U8(const std::vector<CString>& parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.push_back(ToUtf8String(p));
  return out;
}

TEST(PathTextTest, SeparatorStyleComesFromTheFirstTwoCharacters) {
  struct Case {
    const char16_t* path;
    char16_t separator;
  } cases[] = {
      {u"C:", u'\\'}, {u"C", u'/'},       {u"\\x", u'/'},          {u"\\\\srv", u'\\'},
      {u"a\\b", u'/'}, {u"", u'/'},       {u"C:\\out", u'\\'},     {u"/public_html/dir/", u'/'},
      {u"Z:\\home\\x", u'\\'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPathSeparator(CString(c.path)), c.separator) << U8(CString(c.path));
    EXPECT_EQ(IsLocalPath(CString(c.path)), c.separator == u'\\') << U8(CString(c.path));
  }
}

TEST(PathTextTest, NormalizingSeparators) {
  struct Case {
    const char16_t* path;
    bool addTrailing;
    bool forceLocal;
    const char16_t* expected;
  } cases[] = {
      {u"", false, false, u""},
      {u"", true, false, u"/"},
      {u"a\\b", true, true, u"a\\b\\"},
      {u"a\\b", true, false, u"/a/b/"},
      {u"a\\b", false, false, u"/a/b"},
      {u"/x/y/", false, false, u"/x/y"},
      {u"C:\\a\\\\b\\\\\\c", false, false, u"C:\\a\\b\\\\c"},  // one pass: three become two
      {u"C:/a/b/", false, false, u"C:\\a\\b"},
      {u"\\\\srv\\share\\", true, false, u"\\\\srv\\share\\"},
      {u"\\\\srv\\share\\", false, false, u"\\\\srv\\share"},
      {u"C:\\x\\", true, false, u"C:\\x\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U8(NormalizeSeparators(CString(c.path), c.addTrailing, c.forceLocal)), U8(CString(c.expected)))
        << U8(CString(c.path)) << " trailing=" << c.addTrailing << " local=" << c.forceLocal;
  }
}

TEST(PathTextTest, TrailingSeparatorsFollowTheTextsOwnStyle) {
  EXPECT_EQ(U8(AddTrailingSeparator(CString())), "/");
  EXPECT_EQ(U8(AddTrailingSeparator(CString(u"C:\\out"))), "C:\\out\\");
  EXPECT_EQ(U8(AddTrailingSeparator(CString(u"C:\\out\\"))), "C:\\out\\");
  EXPECT_EQ(U8(AddTrailingSeparator(CString(u"dir"))), "dir/");
  EXPECT_EQ(U8(RemoveTrailingSeparator(CString(u"C:\\out\\\\"))), "C:\\out\\");
  EXPECT_EQ(U8(RemoveTrailingSeparator(CString(u"dir\\"))), "dir\\");  // not its style
  EXPECT_EQ(U8(RemoveTrailingSeparator(CString(u"/dir/"))), "/dir");
}

TEST(PathTextTest, CombiningInTheStyleOfTheFirstText) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
    bool addTrailing;
    const char16_t* expected;
  } cases[] = {
      {u"C:\\out", u"a/b", false, u"C:\\out\\a\\b"},
      {u"/public_html/dir/", u"x\\y.php", false, u"/public_html/dir/x/y.php"},
      {u"C:\\out\\", u"sub\\", false, u"C:\\out\\sub"},
      {u"C:\\out\\", u"sub\\", true, u"C:\\out\\sub\\"},
      {u"", u"a", false, u"/a"},
      {u"\\\\srv\\share", u"dir", false, u"\\\\srv\\share\\dir"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U8(CombinePath(CString(c.first), CString(c.second), c.addTrailing)), U8(CString(c.expected)))
        << U8(CString(c.first)) << " + " << U8(CString(c.second));
  }
  EXPECT_EQ(U8(CombinePath3(CString(u"C:\\out"), CString(u"css\\"), CString(u"a.css"))), "C:\\out\\css\\a.css");
}

TEST(PathTextTest, TakingPathsApart) {
  struct Case {
    const char16_t* path;
    const char16_t* name;
    const char16_t* folder;
    const char16_t* extension;
    const char16_t* title;
  } cases[] = {
      {u"C:\\out\\a.php", u"a.php", u"C:\\out\\", u"php", u"a"},
      {u"a\\b\\c.txt", u"c.txt", u"/a/b/", u"txt", u"c"},
      {u"dir.old\\file", u"file", u"/dir.old/", u"old\\file", u"file"},
      {u"a.b.c", u"a.b.c", u"/", u"c", u"a.b"},
      {u".htaccess", u".htaccess", u"/", u"htaccess", u""},
      {u"/public_html/x.js", u"x.js", u"/public_html/", u"js", u"x"},
      {u"C:", u"C:", u"", u"", u"C:"},
      {u"", u"", u"", u"", u""},
  };
  for (const auto& c : cases) {
    CString p(c.path);
    EXPECT_EQ(U8(GetFileNamePart(p)), U8(CString(c.name))) << U8(p);
    EXPECT_EQ(U8(GetFolderPart(p)), U8(CString(c.folder))) << U8(p);
    EXPECT_EQ(U8(GetFileExtension(p)), U8(CString(c.extension))) << U8(p);
    EXPECT_EQ(U8(GetFileTitle(p)), U8(CString(c.title))) << U8(p);
  }
}

TEST(PathTextTest, SplittingPathsAndStrings) {
  struct Case {
    const char16_t* path;
    std::vector<std::string> parts;
  } cases[] = {
      {u"C:\\a\\b", {"C:", "a", "b"}},
      {u"C:\\a\\b\\", {"C:", "a", "b"}},
      {u"a\\b", {"a", "b"}},
      {u"\\\\srv\\share\\dir", {"\\\\srv\\share", "dir"}},
      {u"\\\\srv", {"\\\\srv"}},
      {u"/public_html/dir/", {"public_html", "dir"}},
      {u"Z:\\home\\x", {"Z:", "home", "x"}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(U8(SplitPath(CString(c.path))), c.parts) << U8(CString(c.path));
}

TEST(PathTextTest, KeysSlashesAndSafeNames) {
  EXPECT_EQ(GetPathKey(CString(u"C:/Out/a.php")), GetPathKey(CString(u"c:\\OUT\\A.PHP")));
  EXPECT_EQ(U8(GetPathKey(CString(u"dir\\x"))), "/DIR/X");
  EXPECT_EQ(U8(StripLeadingSlash(CString(u"/a/b"))), "a/b");
  EXPECT_EQ(U8(StripLeadingSlash(CString(u"a/b"))), "a/b");
  EXPECT_EQ(U8(StripLeadingSlash(CString(u"\\a"))), "\\a");
  EXPECT_EQ(U8(MakeSafeFileName(CString(u"a<b>c:d\"e/f\\g|h?i*j.txt"))), "a_b_c_d_e_f_g_h_i_j.txt");
}

}  // namespace
