// The syntax check the builders' sheets go through must pass what they
// print and catch the slips it exists for, naming the line.
#include "tests/styles/support/CssCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(CssCheckTest, PassesWellFormedSheets) {
  const char* const sheets[] = {
      "",
      ".a\n{\ncolor: #FFFFFF;\n}\n",
      ".Style1 .brenik-tab > a,\n.Style1  .brenik-wrapper .brenik-tab > a\n{\nline-height:22px; padding: 0 24px;\n}\n",
      "/* a comment { not a block } */\n.a { color: red; background-image: url('img/x.png?0123') }\n",
      ".a { background: url(http://example.com/a.png); }\n",
      "@media (max-width: 600px) {\n.a\n{\nwidth: 10px;\n}\n\n}\n",
      ".a { font-family: \"Segoe UI\", Arial; }\n",
      ".a { *zoom: 1; }\n",
      ".a {\n}\n",
      ".a\n{\nbackground-color: #FFFFFF;\nbackground: linear-gradient(#FFF, #000);\n;\n}\n",
  };
  for (const char* sheet : sheets) {
    SCOPED_TRACE(sheet);
    EXPECT_EQ(csscheck::CheckCss(std::string_view(sheet)), "");
  }
}

TEST(CssCheckTest, NamesTheLineOfEachSlip) {
  struct Case {
    const char* sheet;
    const char* message;
  };
  const Case cases[] = {
      {".a {\ncolor: red;\n", "line 3: block not closed"},
      {".a { color: red; }\n}\n", "line 2: '}' without an open block"},
      {"\n{ color: red; }", "line 2: block without a selector"},
      {".a,\n.b,\n{ color: red; }", "line 1: empty selector"},
      {".a, , .b { color: red; }", "line 1: empty selector"},
      {".a {\ncolor red;\n}", "line 2: declaration without ':'"},
      {".a {\ncolor: red\nbackground: blue;\n}", "line 2: missing ';'"},
      {".a {\ncolor: ;\n}", "line 2: property \"color\" without a value"},
      {".a { .b { color: red; } }", "line 1: '{' inside a declaration block"},
      {"color: red;", "line 1: ';' outside a declaration block"},
      {".a { color: red; }\n/* open", "line 2: comment not closed"},
      {".a { content: 'x\n'; }", "line 1: line break inside quotes"},
      {".a { background: url(x.png; }", "line 1: unbalanced parentheses"},
      {".a { color: red; }\n.b", "line 2: text after the last block"},
      {".a { b@d: red; }", "line 1: bad property name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    std::string error = csscheck::CheckCss(std::string_view(c.sheet));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

}  // namespace
