// The modifier letters of output escaping, checked letter by letter and by
// letting PHP and Node.js read escaped samples back.
#include <gtest/gtest.h>

#include "platform/Process.h"
#include "templating/ScriptProc.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

struct LetterCase {
  char16_t letter;
  const char16_t* text;
  const char16_t* expected;
};

TEST(EscapeText, EveryLetterOfTheTable) {
  const LetterCase cases[] = {
      {u'8', u"a \"b\"", u"a \"b\""},
      {u'a', u"dbo.Orders", u"Orders"},
      {u'a', u"sales.Orders", u"sales.Orders"},
      {u'a', u"1st.Orders", u"tbl1st.Orders"},
      {u'a', u"dbo.class", u"tblclass"},
      {u'f', u"2ndName", u"fld2ndName"},
      {u'f', u"class", u"fldclass"},
      {u'f', u"m_id", u"fldm_id"},
      {u'f', u"PARAM", u"fldPARAM"},
      {u'f', u"Name", u"Name"},
      {u'f', u"_x", u"_x"},
      {u'c', u" a b  c ", u"abc"},
      {u'e', u"x--rbegin--y--rend--z", u"xyz"},
      {u'g', u"a b-c.d_é", u"a_b_c_d__"},
      {u'h', u"<a href=\"x\">&'", u"&lt;a href=&quot;x&quot;&gt;&amp;&#39;"},
      {u'h', u"&lt;", u"&amp;lt;"},
      {u'x', u"<'&\">", u"&lt;&apos;&amp;&quot;&gt;"},
      {u'j', u"it's \\ \"q\"\r\n</SCRIPT>\u2028", u"it\\'s \\\\ \\\"q\\\"\\u000d\\u000a<\\/SCRIPT>\\u2028"},
      {u'l', u"a\r\nb\nc", u"a  b c"},
      {u'n', u"a b", u"a&nbsp;b"},
      {u'n', u"{$label ", u"{$label&nbsp;"},
      {u'n', u"{$label ab}", u"{$label ab}"},
      {u'n', u"{$caption x}", u"{$caption x}"},
      {u'o', u"dbo.Orders", u"Orders"},
      {u'o', u"x.dbo.Orders", u"x.dbo.Orders"},
      {u'q', u"it's \\", u"it\\'s \\\\"},
      {u's', u"a\\b\"c$d", u"a\\\\b\\\"c\\$d"},
      {u'u', u"a b&é", u"a+b%26%C3%A9"},
      {u'v', u"say \"hi\"\r\nnext\rx\ny", u"say \"\"hi\"\"\" & vbcrlf & \"next\" & vbcr & \"x\" & vblf & \"y"},
  };
  for (const LetterCase& c : cases) {
    CString text = c.text;
    EXPECT_TRUE(EscapeText(text, c.letter)) << static_cast<char>(c.letter);
    EXPECT_EQ(text, CString(c.expected)) << static_cast<char>(c.letter) << " on " << ToUtf8String(c.text);
  }
  CString unknown = u"text";
  EXPECT_FALSE(EscapeText(unknown, u'z'));
  EXPECT_EQ(unknown, CString(u"text"));
  CString empty;
  EXPECT_TRUE(EscapeText(empty, u'z')) << "any letter on the empty text";
}

// The samples the escaping round trips are tried on.
const char16_t* const kSamples[] = {
    u"plain",
    u"it's a \"quote\"",
    u"back\\slash at the end\\",
    u"$dollar {$brace} ${x}",
    u"line\r\nbreaks\nand\ttabs",
    u"</script><script>alert(1)</script>",
    u"unicode: é € 日本 \u2028 \u2029 😀",
};

std::string RunProgram(const std::vector<std::string>& argv) {
  platform::SpawnOptions options;
  options.argv = argv;
  const platform::ProcessResult result = platform::RunProcess(options, std::string(), 30000);
  EXPECT_TRUE(result.started) << argv[0];
  EXPECT_EQ(result.exitCode, 0) << result.error;
  return result.output;
}

TEST(EscapeText, PhpReadsADoubleQuotedStringEscapedWithSBack) {
  for (const char16_t* sample : kSamples) {
    CString escaped = sample;
    ASSERT_TRUE(EscapeText(escaped, u's'));
    const std::string code = "echo \"" + ToUtf8String(escaped) + "\";";
    EXPECT_EQ(RunProgram({"php", "-r", code}), ToUtf8String(sample)) << code;
  }
}

TEST(EscapeText, PhpReadsASingleQuotedStringEscapedWithQBack) {
  for (const char16_t* sample : kSamples) {
    CString escaped = sample;
    ASSERT_TRUE(EscapeText(escaped, u'q'));
    const std::string code = "echo '" + ToUtf8String(escaped) + "';";
    EXPECT_EQ(RunProgram({"php", "-r", code}), ToUtf8String(sample)) << code;
  }
}

TEST(EscapeText, NodeReadsStringsEscapedWithJBackInEitherQuotes) {
  for (const char16_t* sample : kSamples) {
    CString escaped = sample;
    ASSERT_TRUE(EscapeText(escaped, u'j'));
    EXPECT_EQ(escaped.Find(u"</script"), -1) << "no script end survives";
    for (const char* quote : {"'", "\""}) {
      const std::string code = std::string("process.stdout.write(") + quote + ToUtf8String(escaped) + quote + ")";
      EXPECT_EQ(RunProgram({"node", "-e", code}), ToUtf8String(sample)) << code;
    }
  }
}

TEST(EscapeText, PhpDecodesTheUrlEncodingOfUtf8) {
  for (const char16_t* sample : kSamples) {
    CString escaped = sample;
    ASSERT_TRUE(EscapeText(escaped, u'u'));
    const std::string code = "echo urldecode('" + ToUtf8String(escaped) + "');";
    EXPECT_EQ(RunProgram({"php", "-r", code}), ToUtf8String(sample)) << code;
  }
}

TEST(EscapeText, PhpDecodesHtmlEscapingToTheSameText) {
  for (const char16_t* sample : kSamples) {
    CString escaped = sample;
    ASSERT_TRUE(EscapeText(escaped, u'h'));
    const std::string code = "echo html_entity_decode('" + ToUtf8String(escaped) + "', ENT_QUOTES | ENT_HTML5);";
    std::string expected = ToUtf8String(sample);
    // The sample is put into single quotes for PHP: its own backslashes and
    // apostrophes would change the program, and "h" leaves backslashes alone.
    if (expected.find('\\') != std::string::npos) continue;
    EXPECT_EQ(RunProgram({"php", "-r", code}), expected) << code;
  }
}

class ModifierTest : public ::testing::Test {
 protected:
  templatetests::FixtureProject project;
};

TEST_F(ModifierTest, IdentifierWrappingDoublesAnEmbeddedQuote) {
  CScriptProc proc(project.Builder(), &project.workspace, nullptr);
  const struct {
    const char16_t* text;
    char16_t letter;
    const char16_t* expected;
  } cases[] = {
      {u"Customer Name", u'w', u"`Customer Name`"},
      {u"odd`name", u'w', u"`odd``name`"},
      {u"sales.orders", u't', u"`sales`.`orders`"},
      {u"a.b`c", u't', u"`a`.`b``c`"},
  };
  for (const auto& c : cases) {
    CString text = c.text;
    ASSERT_TRUE(proc.ApplyModifier(text, c.letter, u"conn1"));
    EXPECT_EQ(text, CString(c.expected));
  }
  CString unchanged = u"x`y";
  ASSERT_TRUE(proc.ApplyModifier(unchanged, u'w', u"no such connection"));
  EXPECT_EQ(unchanged, CString(u"x`y")) << "a connection without wrappers leaves the name";
}

}  // namespace
