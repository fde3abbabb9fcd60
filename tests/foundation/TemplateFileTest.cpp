// A template file read, expanded and written back in two code pages, end to end
// through the file, code-page and placeholder functions.
#include <gtest/gtest.h>

#include "foundation/files/TextFiles.h"
#include "foundation/text/TemplatePlaceholders.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(TemplateFileTest, Utf8TemplateWithBomExpandsAndWritesInBothCodePages) {
  auto fixtures = testing_support::TestDir() / "foundation" / "fixtures" / "template";
  CString text;
  ASSERT_TRUE(ReadTextFile(testing_support::ProgramPath(fixtures / "orders.htm"), text, CP_UTF8));
  ASSERT_NE(text.GetAt(0), u'\uFEFF');  // the byte-order mark is not part of the text

  PlaceholderMap values{
      {u"TITLE", u"\u0417\u0430\u043a\u0430\u0437\u044b"},  // Заказы
      {u"SUBTITLE", u"##TITLE##"},  // a later key's placeholder: expanded in that key's pass
      {u"QUERY", u""},
      {u"SELF", u"orders_list.php"},
      {u"SEARCH", u"1"},
      {u"ADVANCED", u"0"},
      {u"EXPORT", u""},  // an empty value keeps the block
      {u"PRINT", u"1"},  // PRINTALL is missing: the inner block goes
      {u"EMPTY", u"0"},
  };
  ExpandTemplatePlaceholders(text, values);

  testing_support::TempDir out;
  ASSERT_TRUE(WriteTextFile(testing_support::ProgramPath(out / "orders-1251.htm"), text, 1251, true));
  ASSERT_TRUE(WriteTextFile(testing_support::ProgramPath(out / "orders-utf8.htm"), text, CP_UTF8, true));
  std::string cp1251 = testing_support::ReadBytes(out / "orders-1251.htm");
  std::string utf8 = testing_support::ReadBytes(out / "orders-utf8.htm");
  EXPECT_TRUE(testing_support::MatchesGolden(cp1251, "foundation/fixtures/template/orders-expanded-1251.htm"));
  EXPECT_TRUE(testing_support::MatchesGolden(utf8, "foundation/fixtures/template/orders-expanded-utf8.htm"));
  // No byte-order mark is written, and the two files hold the same text.
  EXPECT_NE(utf8.substr(0, 3), "\xEF\xBB\xBF");
  CString back;
  ASSERT_TRUE(ReadTextFile(testing_support::ProgramPath(out / "orders-1251.htm"), back, 1251));
  EXPECT_EQ(back, text);
}

}  // namespace
