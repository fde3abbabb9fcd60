#include "foundation/text/JsMin.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "foundation/files/TextFiles.h"

namespace {

struct MinifyCase {
  const char* name;
  std::string input;
  std::string output;
};

std::string Minify(const std::string& input, JSMinProcessResult* result = nullptr) {
  std::string out;
  JSMinProcessResult r = MinifyBytes(input, out);
  if (result) *result = r;
  return out;
}

TEST(JsMinTest, CommentsAndNeedlessBlanksGoWhileLiteralsStay) {
  const MinifyCase cases[] = {
      {"empty", "", ""},
      {"only blanks and comments", "  // one\n/* two */\n\t\n", ""},
      {"statements", "var a = 1; // note\nvar b = a / 2;\n", "\nvar a=1;var b=a/2;"},
      {"names keep one blank", "return  value ;", "\nreturn value;"},
      {"block comment between names is a blank", "typeof/* x */a", "\ntypeof a"},
      {"line ends kept where a statement may end", "a = b\nc = d\n", "\na=b\nc=d"},
      {"line end before a brace goes", "if (a)\n{\n  f();\n}\n", "\nif(a)\n{f();}"},
      {"strings untouched", "s = 'a  //b' + \"c /* d */\";", "\ns='a  //b'+\"c /* d */\";"},
      {"escaped quote inside a string", "s = 'it\\'s  here';", "\ns='it\\'s  here';"},
      {"template literal", "s = `a  b`;", "\ns=`a  b`;"},
      {"regular expression after =", "r = /a b\\/c[/]d/g;", "\nr=/a b\\/c[/]d/g;"},
      {"division is no regular expression", "x = a / b / c;", "\nx=a/b/c;"},
      {"carriage returns are line ends", "a = 1\r\nb = 2\r\n", "\na=1\nb=2"},
      {"byte order mark dropped", "\xEF\xBB\xBFvar a;", "\nvar a;"},
      {"control characters are blanks", "var\ta\x01=\x02 1;", "\nvar a=1;"},
      {"non-ASCII names and strings", "var \xC3\xA9t\xC3\xA9 = '\xC3\xBC  x';", "\nvar \xC3\xA9t\xC3\xA9='\xC3\xBC  x';"},
  };
  for (const MinifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    JSMinProcessResult result;
    EXPECT_EQ(Minify(c.input, &result), c.output);
    EXPECT_EQ(result.code, JSMinProcessResult::Success);
    EXPECT_TRUE(result.message.IsEmpty());
  }
}

TEST(JsMinTest, UnterminatedLiteralsAndCommentsStopWithTheirCodeAndMessage) {
  struct ErrorCase {
    std::string input;
    int32_t code;
    const char16_t* message;
  };
  const ErrorCase cases[] = {
      {"a = 1; /* never closed", JSMinProcessResult::UnterminatedComment, u"Error: JSMIN Unterminated comment."},
      {"s = 'open;", JSMinProcessResult::UnterminatedString, u"Error: JSMIN unterminated string literal."},
      {"s = \"open\\\";", JSMinProcessResult::UnterminatedString, u"Error: JSMIN unterminated string literal."},
      {"r = /open[/]", JSMinProcessResult::UnterminatedRegExp,
       u"Error: JSMIN unterminated Regular Expression literal."},
      {"r = /open[", JSMinProcessResult::UnterminatedRegExp, u"Error: JSMIN unterminated Regular Expression literal."},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.input);
    JSMinProcessResult result;
    Minify(c.input, &result);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.message, CString(c.message));
    EXPECT_GT(result.position, 0);
    EXPECT_LE(result.position, static_cast<int32_t>(c.input.size()));
  }
}

TEST(JsMinTest, TextGoesThroughUtf8BothWays) {
  auto [result, text] = MinifyText(u"var s = '\u00e9\u4e2d  \U0001F600';  // \u00fc\n");
  EXPECT_EQ(result.code, JSMinProcessResult::Success);
  EXPECT_EQ(text, CString(u"\nvar s='\u00e9\u4e2d  \U0001F600';"));

  auto [empty, none] = MinifyText(CString());
  EXPECT_EQ(empty.code, JSMinProcessResult::Success);
  EXPECT_TRUE(none.IsEmpty());

  // After an error the text is what was written up to it.
  auto [broken, partial] = MinifyText(u"var a = 1;\ns = 'open");
  EXPECT_EQ(broken.code, JSMinProcessResult::UnterminatedString);
  EXPECT_EQ(partial.Left(10), CString(u"\nvar a=1;s"));
}

class JsMinFileTest : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("jsmin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  CString PathOf(const char* name) const { return FromUtf8String((m_dir / name).string()); }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
  }
  std::string Read(const char* name) const {
    std::ifstream in(m_dir / name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::filesystem::path m_dir;
};

TEST_F(JsMinFileTest, AFileIsReadWithLfAndWrittenWithCrLf) {
  Write("in.js", "var a = 1;\r\nvar b = a\r\n+ 2;\r\n");
  JSMinProcessResult result = MinifyFile(PathOf("in.js"), PathOf("out.js"));
  EXPECT_EQ(result.code, JSMinProcessResult::Success);
  EXPECT_EQ(Read("out.js"), "\r\nvar a=1;var b=a\r\n+2;");
}

TEST_F(JsMinFileTest, AMissingSourceLeavesNoDestination) {
  JSMinProcessResult result = MinifyFile(PathOf("missing.js"), PathOf("out.js"));
  EXPECT_EQ(result.code, JSMinProcessResult::CannotOpen);
  EXPECT_TRUE(result.message.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(m_dir / "out.js"));
}

TEST_F(JsMinFileTest, AnErrorLeavesAnEarlierDestinationWhole) {
  Write("in.js", "var s = 'open;\n");
  Write("out.js", "earlier");
  JSMinProcessResult result = MinifyFile(PathOf("in.js"), PathOf("out.js"));
  EXPECT_EQ(result.code, JSMinProcessResult::UnterminatedString);
  EXPECT_EQ(Read("out.js"), "earlier");
}

TEST_F(JsMinFileTest, ADestinationThatCannotBeWrittenIsReported) {
  Write("in.js", "var a = 1;");
  JSMinProcessResult result = MinifyFile(PathOf("in.js"), PathOf("no-such-folder/out.js"));
  EXPECT_EQ(result.code, JSMinProcessResult::CannotOpen);
}

}  // namespace
