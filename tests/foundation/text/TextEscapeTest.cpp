#include "foundation/text/TextEscape.h"

#include <gtest/gtest.h>

namespace {

CString Script(CString s) {
  EscapeForScriptString(s);
  return s;
}

TEST(TextEscapeTest, ScriptStrings) {
  EXPECT_EQ(Script(u"ab</SCRIPT>cd"), u"ab</scr'+'ipt>cd");
  EXPECT_EQ(Script(u"it's a\\b\r\n"), u"it\\'s a\\\\b\\r\\n");
  EXPECT_EQ(Script(u"</script></ScRiPt>"), u"</scr'+'ipt></scr'+'ipt>");
  EXPECT_EQ(Script(u"</scr</script>ipt>"), u"</scr</scr'+'ipt>ipt>");
  EXPECT_EQ(Script(u"</script"), u"</script");
  CStringA narrow("x</Script>'\n");
  EscapeForScriptStringA(narrow);
  EXPECT_EQ(narrow, "x</scr'+'ipt>\\'\\n");
}

TEST(TextEscapeTest, PhpStrings) {
  CString s(u"a\\b\n\r\t$x\"y'z");
  CString quotes(s);
  EscapeForPhpString(s);
  EXPECT_EQ(s, u"a\\\\b\\n\\r\\t\\$x\\\"y'z");
  EscapeForPhpStringQuotes(quotes);
  EXPECT_EQ(quotes, u"a\\\\b\\n\\r\\t\\$x\\\"y\\'z");
  CStringA narrow("$\"'\\");
  CStringA narrowQuotes(narrow);
  EscapeForPhpStringA(narrow);
  EXPECT_EQ(narrow, "\\$\\\"'\\\\");
  EscapeForPhpStringQuotesA(narrowQuotes);
  EXPECT_EQ(narrowQuotes, "\\$\\\"\\'\\\\");
}

TEST(TextEscapeTest, CodeStringEscapesOnlyWhatEndsOrExpandsTheString) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"", u""},
      {u"plain text", u"plain text"},
      // The backslash first: one ending the value must not eat the closing quote.
      {u"ends in \\", u"ends in \\\\"},
      {u"say \"hi\"", u"say \\\"hi\\\""},
      {u"$user and {$x}", u"\\$user and {\\$x}"},
      {u"\\$\"", u"\\\\\\$\\\""},
      // Line breaks, tabs and apostrophes stand as they are.
      {u"a\nb\r\tc'd", u"a\nb\r\tc'd"},
  };
  for (const Case& c : cases) {
    CString text(c.text);
    EscapeForCodeString(text);
    EXPECT_EQ(text, CString(c.expected)) << ToUtf8String(c.text);
  }
}

TEST(TextEscapeTest, QuotesAndAttributes) {
  CString a(u"say \"hi\"");
  CString b(a);
  DoubleQuotes(a);
  EXPECT_EQ(a, u"say \"\"hi\"\"");
  EscapeQuotes(b);
  EXPECT_EQ(b, u"say \\\"hi\\\"");
  CStringA c("\"q\"");
  CStringA d(c);
  DoubleQuotesA(c);
  EXPECT_EQ(c, "\"\"q\"\"");
  EscapeQuotesA(d);
  EXPECT_EQ(d, "\\\"q\\\"");
  CString attr(u"a\"b'c&");
  EscapeHtmlAttribute(attr);
  EXPECT_EQ(attr, u"a&quot;b&#39;c&");
}

TEST(TextEscapeTest, UnescapeQuotedString) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"\"a\\\"b\"", u"a\"b"},
      {u"\"\"x\"\"", u"x"},                       // every quote at either end goes
      {u"\\b\\f\\n\\r\\t", u"\b\f\n\r\t"},
      {u"C:\\\\new", u"C:\\new"},                  // an escaped backslash is not read again
      {u"a\\\\\\\"b", u"a\\\"b"},
      {u"\\\\\\\"", u"\\\\"},                     // the escaped quote at the end is an end quote
      {u"\\x\\", u"\\x\\"},                        // unknown escapes and a last backslash stay
      {u"\"\"", u""},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(UnescapeQuotedString(c.text), c.expected) << ToUtf8String(c.text);
}

}  // namespace
