// Every built-in function in the three output modes (HTML template,
// JavaScript, PHP), in a project of two languages, with and without a
// language selected.
#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "templating/ScriptProc.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

class ScriptFunctionsTest : public templatetests::ProcessorTest {
 public:
  CString ExpandInMode(const CString& text, int mode, const CString& key) { return Expand(text, key, mode); }
};

struct ModeCase {
  const char16_t* text;
  const char16_t* html;
  const char16_t* javascript;
  const char16_t* php;
};

void CheckModes(ScriptFunctionsTest& test, const ModeCase* cases, size_t count, const CString& key,
                CString (ScriptFunctionsTest::*expand)(const CString&, int, const CString&)) {
  for (size_t i = 0; i < count; ++i) {
    const ModeCase& c = cases[i];
    const char16_t* expected[] = {c.html, c.javascript, c.php};
    for (int mode = 0; mode < 3; ++mode) {
      EXPECT_EQ((test.*expand)(c.text, mode, key), CString(expected[mode]))
          << ToUtf8String(c.text) << " in mode " << mode << " " << ToUtf8String(key);
    }
  }
}

TEST_F(ScriptFunctionsTest, LabelsAreReferencesWhileNoLanguageIsSelected) {
  const ModeCase cases[] = {
      {u"##label(\"orders\",\"Customer Name\")##", u"{$label orders Customer_Name}",
       u"GetFieldLabel(\"orders\",\"Customer_Name\")", u"GetFieldLabel(\"orders\",\"Customer_Name\")"},
      {u"##tooltip(\"orders\",\"Customer Name\")##", u"{$tooltip orders Customer_Name}",
       u"GetFieldToolTip(\"orders\",\"Customer_Name\")", u"GetFieldToolTip(\"orders\",\"Customer_Name\")"},
      {u"[##label(\"orders\")##]", u"[]", u"[]", u"[]"},
      {u"##caption(\"order lines\")##", u"{$caption order_lines}", u"GetTableCaption(\"order_lines\")",
       u"GetTableCaption(\"order_lines\")"},
      {u"##custom(\"LBL_WELCOME\")##", u"{$custom LBL_WELCOME}", u"GetCustomLabel(\"LBL_WELCOME\")",
       u"GetCustomLabel(\"LBL_WELCOME\")"},
      {u"##multitext(@BUILDER.m_strWelcomeText)##", u"{$custom LBL_WELCOME}", u"GetCustomLabel(\"LBL_WELCOME\")",
       u"GetCustomLabel(\"LBL_WELCOME\")"},
      {u"##multitext(@BUILDER.m_strFooterText)##", u"\"Prices in \\$ \\\"net\\\"\"",
       u"\"Prices in \\$ \\\"net\\\"\"", u"\"Prices in \\$ \\\"net\\\"\""},
      {u"##message(HELLO)##", u"{mlang_message HELLO}", u"''", u"mlang_message(\"HELLO\")"},
      {u"##pagetitlelabel(\"orders\",\"list\")##", u"{$pagetitlelabel orders list}",
       u"GetPageTitleLabel(\"orders\",\"list\")", u"GetPageTitleLabel(\"orders\",\"list\")"},
      {u"##pagetitlelabel(\"list\")##", u"{$pagetitlelabel  list}", u"GetPageTitleLabel(\"\",\"list\")",
       u"GetPageTitleLabel(\"\",\"list\")"},
      {u"[##langinfo##]", u"[]", u"[]", u"[]"},
  };
  CheckModes(*this, cases, std::size(cases), CString(), &ScriptFunctionsTest::ExpandInMode);
}

TEST_F(ScriptFunctionsTest, LabelsAreLiteralsOfTheSelectedLanguage) {
  const ModeCase cases[] = {
      {u"##label(\"orders\",\"Customer Name\")##", u"Nom du client", u"'Nom du client'", u"\"Nom du client\""},
      {u"##tooltip(\"orders\",\"Customer Name\")##", u"Qui a commandé", u"'Qui a commandé'", u"\"Qui a commandé\""},
      {u"##caption(\"orders\")##", u"Commandes", u"'Commandes'", u"\"Commandes\""},
      {u"##custom(\"LBL_WELCOME\")##", u"Bienvenue à l&#39;épicerie", u"'Bienvenue à l\\'épicerie'",
       u"\"Bienvenue à l'épicerie\""},
      {u"##message(QUOTE)##", u"C&#39;est l&#39;été", u"'C\\'est l\\'été'", u"\"C'est l'été\""},
      {u"##pagetitlelabel(\"orders\",\"list\")##", u"Toutes les commandes", u"'Toutes les commandes'",
       u"\"Toutes les commandes\""},
      {u"##native(@LANG)##|##langfile(@LANG)##", u"Français|French", u"Français|French", u"Français|French"},
  };
  CheckModes(*this, cases, std::size(cases), u".language.French", &ScriptFunctionsTest::ExpandInMode);
  // The English texts with markup characters: each mode escapes for its language.
  const ModeCase english[] = {
      {u"##message(PRICE)##", u"Price in $, &quot;net&quot;", u"'Price in $, \"net\"'",
       u"\"Price in \\$, \\\"net\\\"\""},
      {u"##tooltip(\"orders\",\"Customer Name\")##", u"Who &quot;ordered&quot;", u"'Who \"ordered\"'",
       u"\"Who \\\"ordered\\\"\""},
  };
  CheckModes(*this, english, std::size(english), u".language.English", &ScriptFunctionsTest::ExpandInMode);
}

TEST_F(ScriptFunctionsTest, TextFunctionsGiveTheSameInEveryMode) {
  const ModeCase cases[] = {
      {u"##goodname(\"a b-c\")##", u"a_b_c", u"a_b_c", u"a_b_c"},
      {u"##native(\"French\",u)##", u"Fran%C3%A7ais", u"Fran%C3%A7ais", u"Fran%C3%A7ais"},
      {u"##eval(1,2)##|##eval(2*3)##", u"12|6", u"12|6", u"12|6"},
      {u"[##comment(anything at all)##]", u"[]", u"[]", u"[]"},
      {u"##concat(\"<b>\",@projectName,\"</b>\",h)##", u"&lt;b&gt;Corner Shop&lt;/b&gt;",
       u"&lt;b&gt;Corner Shop&lt;/b&gt;", u"&lt;b&gt;Corner Shop&lt;/b&gt;"},
      {u"##concat(\"a\",@nobody,\"b\")##", u"a@nobodyb", u"a@nobodyb", u"a@nobodyb"},
      {u"##exists(@nobody)####exists(@version)####exists(@BUILDER.tables)####exists(@BUILDER.none)##", u"0110",
       u"0110", u"0110"},
      {u"##uniqid()##,##uniqid()##,##uniqid()##,##uniqid(row%d)##", u"Name,Name1,Name2,row", u"Name,Name1,Name2,row",
       u"Name,Name1,Name2,row"},
      {u"[##trim(\"  x  \")##][##trim(\"__a-b__\",\"_-\")##]", u"[x][a-b]", u"[x][a-b]", u"[x][a-b]"},
      {u"##iscodeexpression(\"'x'\")####iscodeexpression(\"$x\")####iscodeexpression(\"x\")##", u"110", u"110",
       u"110"},
      {u"[##pages_info(\"orders\")##]##page_list(\"orders\")####page_default(\"orders\")##", u"[][]{}", u"[][]{}",
       u"[][]{}"},
      {u"##brickname_attr##", u"{$_hiddenattr} data-pageid=\"{$pageid}\" data-brick=\"\"",
       u"{$_hiddenattr} data-pageid=\"{$pageid}\" data-brick=\"\"",
       u"{$_hiddenattr} data-pageid=\"{$pageid}\" data-brick=\"\""},
      {u"##langcharsets $cs##", u"\r\n$cs[\"English\"]=\"utf-8\";\r\n$cs[\"French\"]=\"utf-8\";",
       u"\r\n$cs[\"English\"]=\"utf-8\";\r\n$cs[\"French\"]=\"utf-8\";",
       u"\r\n$cs[\"English\"]=\"utf-8\";\r\n$cs[\"French\"]=\"utf-8\";"},
  };
  CheckModes(*this, cases, std::size(cases), CString(), &ScriptFunctionsTest::ExpandInMode);
  EXPECT_EQ(Expand(u"##uniqid()##"), CString(u"Name")) << "the counters start again in the next file";
  EXPECT_EQ(Expand(u"##app_path##"), GetInstallationPath());
  EXPECT_TRUE(Expand(u"##locale_info##").view().starts_with(u"//\tlocale settings\n\n$locale_info = array();"));
}

TEST_F(ScriptFunctionsTest, MenuChildrenOfTheBoundMenu) {
  EXPECT_EQ(Expand(u"##hasMenuChildren(2)####hasMenuChildren(3)####hasMenuChildren(0)##", u".menu.main"),
            CString(u"101"));
  EXPECT_EQ(Expand(u"##hasMenuChildren(0)##"), CString(u"0")) << "no menu bound";
  EXPECT_EQ(Expand(u"##foreach MenuChildren(2) as @m####@m.m_strTitle##;##endfor##", u".menu.main"),
            CString(u"Open orders;Closed orders;"));
  EXPECT_EQ(Expand(u"##foreach MenuChildren(0) as @m####@m.m_strTitle##;##endfor##", u".menu.footer"),
            CString(u"Imprint;"));
}

TEST_F(ScriptFunctionsTest, LanguageTablesListEveryMessageEscapedForPhp) {
  const CString tables = Expand(u"##langmessages##");
  EXPECT_TRUE(tables.view().starts_with(u"\r\n\r\n$mlang_messages[\"English\"]=array();\r\n"
                                        u"$mlang_charsets[\"English\"]=\"utf-8\";"))
      << ToUtf8String(tables);
  EXPECT_NE(tables.Find(u"$mlang_messages[\"English\"][\"PRICE\"]=\"Price in \\$, \\\"net\\\"\";"), -1);
  EXPECT_NE(tables.Find(u"$mlang_messages[\"French\"][\"HELLO\"]=\"Bonjour\";"), -1);
  EXPECT_EQ(Expand(u"##langinfo##", u".language.French"),
            CString(u"\r\n\r\n$mlang_messages[\"French\"]=array();\r\n$mlang_charsets[\"French\"]=\"utf-8\";"
                    u"\r\n$mlang_messages[\"French\"][\"HELLO\"]=\"Bonjour\";"
                    u"\r\n$mlang_messages[\"French\"][\"PRICE\"]=\"Prix en €, « net »\";"
                    u"\r\n$mlang_messages[\"French\"][\"QUOTE\"]=\"C'est l'été\";"));
}

}  // namespace
