#include "foundation/paths/PathValues.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::string U8(const CString& s) { return ToUtf8String(s); }

TEST(PathValuesTest, RelativeNormalForm) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"a//b\\\\\\c/", u"a\\b\\c"},
      {u"\\", u""},
      {u"/x/", u"x"},
      {u"", u""},
      {u"//a", u"a"},
      {u"a\\b", u"a\\b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U8(RelativePath(c.text)), U8(CString(c.expected))) << U8(CString(c.text));
  }
}

TEST(PathValuesTest, AbsoluteNormalForm) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"\"C:/Program Files/x/\"", u"C:\\Program Files\\x"},
      {u"C:\\", u"C:"},
      {u"\\\\srv\\share\\", u"\\\\srv\\share"},
      {u"\\\\\\\\server\\\\share\\\\", u"\\\\server\\share"},
      {u"\\folder", u"\\\\folder"},
      {u"\\", u""},
      {u"", u""},
      {u"\"\"", u""},
      {u"C:\\a\"\"b", u"C:\\a\"b"},
      {u"x", u"x"},
      // Native POSIX paths: the root is drive Z:, never a network path.
      {u"/home/x", u"Z:\\home\\x"},
      {u"/home//x/", u"Z:\\home\\x"},
      {u"/", u"Z:"},
      {u"\"/srv/www\"", u"Z:\\srv\\www"},
      {u"//server/share", u"\\\\server\\share"},
      {u"/\\server", u"\\\\server"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U8(AbsolutePath(c.text)), U8(CString(c.expected))) << U8(CString(c.text));
  }
}

TEST(PathValuesTest, LyingUnderABase) {
  struct Case {
    const char16_t* path;
    const char16_t* base;
    bool under;
  } cases[] = {
      {u"c:\\Work\\Proj\\a.php", u"C:\\work\\proj", true},
      {u"c:\\work\\project", u"c:\\work\\proj", false},
      {u"c:\\work\\proj", u"c:\\work\\proj", false},
      {u"c:\\anything", u"", true},
      {u"", u"", true},
      {u"C:\\x", u"C:", true},
      {u"Z:\\home\\x", u"/home", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AbsolutePath(c.path).IsUnder(AbsolutePath(c.base)), c.under) << U8(CString(c.path));
  }
  EXPECT_TRUE(RelativePath(u"css\\A.css").IsUnder(RelativePath(u"CSS")));
  EXPECT_FALSE(RelativePath(u"cssx\\a.css").IsUnder(RelativePath(u"css")));
  EXPECT_TRUE(RelativePath(u"a").IsUnder(RelativePath()));
}

TEST(PathValuesTest, MakingRelative) {
  EXPECT_EQ(U8(AbsolutePath(u"c:\\w\\p\\x\\y.php").MakeRelative(AbsolutePath(u"c:\\w\\p"))), "x\\y.php");
  EXPECT_TRUE(AbsolutePath(u"c:\\w\\p\\x\\y.php").MakeRelative(AbsolutePath(u"c:\\w\\q")).IsEmpty());
  // Under the empty base the text is taken as it stands, drive and all.
  EXPECT_EQ(U8(AbsolutePath(u"c:\\w\\p").MakeRelative(AbsolutePath())), "c:\\w\\p");
  EXPECT_EQ(U8(AbsolutePath(u"/srv/www/app/index.php").MakeRelative(AbsolutePath(u"/srv/www"))), "app\\index.php");
}

TEST(PathValuesTest, TopFolders) {
  EXPECT_TRUE(RelativePath(u"a.php").GetTopFolder().IsEmpty());
  EXPECT_EQ(U8(RelativePath(u"css\\a.css").GetTopFolder()), "css");
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* expected;
  } cases[] = {
      {u"css\\a.css", u"out\\new", u"out\\new\\a.css"},
      {u"a.css", u"out\\new", u"out\\new\\a.css"},
      {u"", u"out\\new", u"out\\new"},
      {u"css\\sub\\a.css", u"", u"sub\\a.css"},
  };
  for (const auto& c : cases) {
    RelativePath p(c.path);
    p.SetTopFolder(RelativePath(c.folder));
    EXPECT_EQ(U8(p), U8(CString(c.expected))) << U8(CString(c.path));
  }
}

TEST(PathValuesTest, NamesExtensionsAndAffixes) {
  EXPECT_EQ(U8(RelativePath(u"x\\a.html").ChangeExtension(u"..php")), "a.php");
  EXPECT_EQ(U8(RelativePath(u"x\\a.html").ChangeExtension(u"")), "a");
  EXPECT_EQ(U8(RelativePath(u"styles\\main.less").ChangeExtension(u"css")), "main.css");
  EXPECT_EQ(U8(RelativePath(u"css\\default.css").AddNameSuffix(u"RTL")), "css\\defaultRTL.css");
  EXPECT_EQ(U8(RelativePath(u"b").AddNameSuffix(u"ie")), "bie.");
  // A dot in a folder name does not leak into the new name.
  EXPECT_EQ(U8(RelativePath(u"v1.2\\readme").AddNameSuffix(u"_old")), "v1.2\\readme_old.");
  EXPECT_EQ(U8(RelativePath(u"css\\a.css").AddNamePrefix(u"rtl_")), "css\\rtl_a.css");
  EXPECT_EQ(U8(AbsolutePath(u"C:\\out\\css\\default.css").AddNameSuffix(u"RTL")), "C:\\out\\css\\defaultRTL.css");
  EXPECT_EQ(U8(AbsolutePath(u"C:\\out\\a.php").AddNamePrefix(u"_")), "C:\\out\\_a.php");

  EXPECT_EQ(U8(AbsolutePath(u"C:\\out\\a.php").GetFolder()), "C:\\out");
  EXPECT_EQ(U8(AbsolutePath(u"C:\\a.php").GetFolder()), "C:");
  EXPECT_EQ(U8(AbsolutePath(u"\\\\srv\\share\\a.php").GetFolder()), "\\\\srv\\share");
  EXPECT_EQ(U8(RelativePath(u"a\\b\\c.txt").GetFolder()), "a\\b");
  EXPECT_TRUE(RelativePath(u"c.txt").GetFolder().IsEmpty());
  EXPECT_EQ(U8(AbsolutePath(u"C:\\out\\a.tar.gz").GetFileName()), "a.tar.gz");
  EXPECT_EQ(U8(AbsolutePath(u"C:\\out\\a.tar.gz").GetTitle()), "a.tar");
  EXPECT_EQ(U8(RelativePath(u"dir.old\\file").GetExtension()), "old\\file");
}

TEST(PathValuesTest, RelativePathsAsUrls) {
  EXPECT_EQ(U8(RelativePath(u"styles\\my style\\a.css").ToUrl()), "styles/my%20style/a.css");
  EXPECT_EQ(U8(RelativePath(u"images/logo.png").ToUrl()), "images/logo.png");
  EXPECT_EQ(U8(RelativePath().ToUrl()), "");
}

TEST(PathValuesTest, Joining) {
  EXPECT_EQ(U8(RelativePath() + RelativePath(u"a")), "a");
  EXPECT_EQ(U8(RelativePath(u"a") + RelativePath()), "a");
  EXPECT_EQ(U8(RelativePath(u"a") + RelativePath(u"b")), "a\\b");
  EXPECT_EQ(U8(RelativePath(u"a\\") + RelativePath(u"\\b")), "a\\b");
  EXPECT_EQ(U8(AbsolutePath(u"C:") + RelativePath(u"x")), "C:\\x");
  EXPECT_EQ(U8(AbsolutePath() + RelativePath(u"x")), "x");
  EXPECT_EQ(U8(AbsolutePath(u"C:\\out") + RelativePath()), "C:\\out");
  EXPECT_EQ(U8(AbsolutePath(u"/") + RelativePath(u"tmp")), "Z:\\tmp");
}

TEST(PathValuesTest, ValuesCompareAndOrderByText) {
  std::map<AbsolutePath, int> byPath;
  byPath[AbsolutePath(u"C:\\b")] = 2;
  byPath[AbsolutePath(u"C:/a/")] = 1;
  byPath[AbsolutePath(u"c:\\a")] = 3;  // another spelling is another key
  ASSERT_EQ(byPath.size(), 3u);
  EXPECT_EQ(byPath.begin()->second, 1);
  EXPECT_EQ(AbsolutePath(u"C:/a/"), AbsolutePath(u"C:\\a"));
  EXPECT_EQ(RelativePath(u"/a//b/"), RelativePath(u"a\\b"));
  CString text = AbsolutePath(u"C:\\a");
  EXPECT_EQ(text, CString(u"C:\\a"));
  EXPECT_TRUE(AbsolutePath().IsEmpty());
}

}  // namespace
