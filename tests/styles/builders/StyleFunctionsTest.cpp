#include "styles/builders/StyleFunctions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/text/ColorText.h"

namespace styleBuilder {
namespace {

COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

TEST(StyleFunctionsTest, DisabledColorMapsEveryColourToItsGrey) {
  struct Case {
    COLORREF color;
    int grey;
  };
  for (const Case& c : {Case{Rgb(255, 0, 0), 189}, Case{Rgb(0, 0, 0), 163}, Case{Rgb(255, 255, 255), 241},
                        Case{Rgb(234, 234, 234), 234}, Case{Rgb(100, 100, 100), 193}}) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(DisabledColor(c.color), Rgb(c.grey, c.grey, c.grey));
  }
}

TEST(StyleFunctionsTest, ContrastColorDarkensAndLightensEachChannel) {
  const COLORREF color = Rgb(200, 100, 50);
  EXPECT_EQ(ContrastColor(color, 0), color);
  EXPECT_EQ(ContrastColor(color, -100), Rgb(0, 0, 0));
  EXPECT_EQ(ContrastColor(color, 100), Rgb(255, 255, 255));
  EXPECT_EQ(ContrastColor(color, -50), Rgb(100, 50, 25));
  // 200 + 55 * 20 / 100 = 211, 100 + 155 * 20 / 100 = 131, 50 + 205 * 20 / 100 = 91
  EXPECT_EQ(ContrastColor(color, 20), Rgb(211, 131, 91));
}

TEST(StyleFunctionsTest, GradientCssTurnsTheAngleByDirection) {
  struct Case {
    bool vertical;
    int direction;
    double angle;
    const char16_t* turn;
  };
  for (const Case& c : {Case{false, 4, 0, u"0.250000turn"}, Case{false, 1, 0, u"0.750000turn"},
                        Case{true, 3, 0, u"0.500000turn"}, Case{true, 0, 0, u"0.000000turn"},
                        Case{false, 4, 1.5, u"0.750000turn"}, Case{true, 3, 0.125, u"0.625000turn"}}) {
    SCOPED_TRACE(testing::Message() << c.vertical << " " << c.direction << " " << c.angle);
    CString css = GradientCss(c.vertical, c.direction, Rgb(0x11, 0x22, 0x33), -100, c.angle);
    EXPECT_EQ(css, u"background-color: #112233;\nbackground: linear-gradient(" + CString(c.turn) +
                       u", #000000, #112233);\n");
  }
  EXPECT_EQ(GradientCss(true, 2, Rgb(0xFF, 0, 0), 100, 0),
            CString(u"background-color: #FF0000;\nbackground: linear-gradient(0.000000turn, #FFFFFF, #FF0000, "
                    u"#FFFFFF);\n"));
}

// A German number locale, compiled into a folder of the test's own: the
// machine need not have it installed.
bool UseDecimalCommaLocale(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(StyleFunctionsTest, GradientAnglesIgnoreTheLocalesDecimalComma) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const auto folder = std::filesystem::temp_directory_path() / ("quarnelle-locale-" + std::to_string(getpid()));
  if (!UseDecimalCommaLocale(folder)) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "localedef cannot make a German locale here (package locales)";
  }
  char printed[32];
  std::snprintf(printed, sizeof printed, "%f", 0.25);
  CString css = GradientCss(false, 4, 0, 0, 0);
  std::setlocale(LC_NUMERIC, saved.c_str());
  unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);
  ASSERT_STREQ(printed, "0,250000");  // the locale is in force
  EXPECT_NE(css.Find(u"0.250000turn"), -1) << ToUtf8String(css);
}

TEST(StyleFunctionsTest, FitPaddingToCornerMovesTheTextClearOfTheArc) {
  float v = 2, h = 2;
  ASSERT_TRUE(FitPaddingToCorner(20, 1, v, h));
  // The text's corner now lies on the arc of radius 20 around (20, 20).
  const float dx = 20 - h, dy = 20 - v;
  EXPECT_NEAR(dx * dx + dy * dy, 400.0f, 0.5f);
  EXPECT_GT(v, 2);
  EXPECT_GT(h, 2);

  struct Case {
    float r, f, v, h;
  };
  // No corner, or paddings already clear of it: nothing changes.
  for (const Case& c : {Case{0, 1, 3, 4}, Case{0, 0.5f, 0, 0}, Case{10, 1, 12, 12}, Case{10, 0.5f, 9, 9}}) {
    SCOPED_TRACE(testing::Message() << c.r << " " << c.f << " " << c.v << " " << c.h);
    float cv = c.v, ch = c.h;
    EXPECT_FALSE(FitPaddingToCorner(c.r, c.f, cv, ch));
    EXPECT_EQ(cv, c.v);
    EXPECT_EQ(ch, c.h);
  }
}

TEST(StyleFunctionsTest, RewriteCssUrlsRewritesTheTargetsItConcerns) {
  struct Case {
    const char16_t* css;
    int mode;
    const char16_t* expected;
  };
  const CString from = u"../../", to = u"../../files/";
  for (const Case& c : {
           Case{u"a{background:url(../../img/a.png) no-repeat}", 0, u"a{background:url(../../files/img/a.png) no-repeat}"},
           Case{u"a{background:url( \"../../img/a.png\" )}", 0, u"a{background:url(../../files/img/a.png)}"},
           Case{u"a{background:url('../../img/a.png')}", 0, u"a{background:url(../../files/img/a.png)}"},
           // Absolute addresses and data URLs stay as written, quotes and all.
           Case{u"a{background:url('https://cdn.example/x.png')} b{c:url(data:image/png;base64,AAA)}", 0,
                u"a{background:url('https://cdn.example/x.png')} b{c:url(data:image/png;base64,AAA)}"},
           // Parentheses inside a target belong to it.
           Case{u"a{b:url(../../a(1).png)}", 0, u"a{b:url(../../files/a(1).png)}"},
           // A url( in the last six characters is not one.
           Case{u"x url(a)", 2, u"x url(a)"},
           Case{u"a{b:url(img/../../x.png)}", 1, u"a{b:url(img/../../x.png)}"},
           Case{u"a{b:url(img/../../)}", 1, u"a{b:url(img/../../files/)}"},
           Case{u"a{b:url(\"../../a/../../b\")}", 2, u"a{b:url(../../files/a/../../files/b)}"},
           Case{u"no urls here", 0, u"no urls here"},
           Case{u"a{b:url(../../never closed", 0, u"a{b:url(../../never closed"},
       }) {
    SCOPED_TRACE(ToUtf8String(CString(c.css)));
    EXPECT_EQ(RewriteCssUrls(c.css, from, to, c.mode), CString(c.expected));
  }
}

}  // namespace
}  // namespace styleBuilder
