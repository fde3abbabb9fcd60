#include <gtest/gtest.h>

#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::U8;

std::string Formatted(const char16_t* page) { return U8(Map(CString(page)).GetFormattedText(2)); }

TEST(FormattedTextTest, IndentsBlocksAndTheirContent) {
  struct Case {
    const char16_t* page;
    const char* formatted;
  } cases[] = {
      {u"<p>x</p>", "<p>\r\n  x\r\n</p>\r\n"},
      {u"{BEGIN b}<p>x</p>{END b}", "{BEGIN b}\r\n  <p>\r\n    x\r\n  </p>\r\n{END b}\r\n"},
      {u"<div>a<br>b</div>", "<div>\r\n  a<br>b\r\n</div>\r\n"},
      {u"<p>Total: {$total} items</p>", "<p>\r\n  Total: {$total} items\r\n</p>\r\n"},
      {u"<p>x{$a} {$b}.</p>", "<p>\r\n  x{$a} {$b}.\r\n</p>\r\n"},
      {u"<p>{$a} {$b}\r\n</p>", "<p>\r\n  {$a}\r\n  {$b}\r\n</p>\r\n"},
      {u"<div><br>{$x}<!-- c --></div>", "<div>\r\n  <br>\r\n  {$x}\r\n  <!-- c -->\r\n</div>\r\n"},
      {u"<div>a <b>bold</b> <em>e</em> more</div>",
       "<div>\r\n  a \r\n  <b>\r\n    bold\r\n  </b>\r\n  <em>e</em> more\r\n</div>\r\n"},
      {u"<script>\n  a();\n\n  b();  \n   \n c();</script>", "<script>\r\n    a();\r\n    b();\r\n\r\n    c();\r\n</script>\r\n"},
      {u"<style>\n p { }\n\n q { } </style>", "<style>\r\n  p { }\r\n  q { }\r\n</style>\r\n"},
      {u"<pre>  a\n b <b>c</b></pre>d", "<pre>  a\n b <b>c</b></pre>d"},
      {u"<ul><li>a<li>b</ul>", "<ul>\r\n  <li>\r\n    a\r\n  <li>\r\n  b\r\n</ul>\r\n"},
      {u"x<!--abegin-->y<!--aend-->", "x<!--abegin-->y<!--aend-->"},
      {u"<p>a<LKJSTART_SELECTIONLKJ>b</p>", "<p>\r\n  a<LKJSTART_SELECTIONLKJ>b\r\n</p>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted(c.page), c.formatted) << U8(c.page);
}

TEST(FormattedTextTest, KeepsTextEscapedAsItWas) {
  // The build writes free-form pages in this form: a decoded "&lt;" would
  // become live markup in the page.
  EXPECT_EQ(Formatted(u"<p>a &lt;b&gt; &amp;lt; &quot;c&quot;</p>"), "<p>\r\n  a &lt;b&gt; &amp;lt; &quot;c&quot;\r\n</p>\r\n");
  Map reparsed{CString(u"<p>x &lt;script&gt;alert(1)&lt;/script&gt;</p>")};
  Map again{reparsed.GetFormattedText(2)};
  for (Position p = again.Begin(); !p.IsEnd(); p = p.Next()) {
    if (Tag* tag = p->AsTag()) {
      EXPECT_NE(U8(tag->GetName()), "SCRIPT");
    }
  }
}

TEST(FormattedTextTest, DeepNestingIsIndentedOnlySoFar) {
  CString page;
  for (int i = 0; i < 300; ++i) page += u"<div>";
  page += u"x";
  for (int i = 0; i < 300; ++i) page += u"</div>";
  CString formatted = Map(page).GetFormattedText(2);
  int xAt = formatted.Find(u'x');
  int lineStart = formatted.Left(xAt).ReverseFind(u'\n') + 1;
  EXPECT_EQ(xAt - lineStart, 200);
}

}  // namespace
