#include "foundation/system/LessCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace {

using testing_support::ProgramPath;
using testing_support::TempDir;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LessCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindLessCompilerScript().IsEmpty()) {
      GTEST_FAIL() << "the LESS compiler is missing: run scripts/install-deps.sh";
    }
  }
  std::filesystem::path fixtures = testing_support::TestDir() / "foundation/system/fixtures/less";
  TempDir dir;
};

TEST_F(LessCompilerTest, TheGlobalVariablesReachTheCompiledSheet) {
  struct Case {
    const char16_t* size;
    const char* fontSize;
  };
  for (const Case& c : {Case{u"normal", "font-size: 14px;"}, Case{u"small", "font-size: 12px;"}}) {
    const auto css = dir / (ToUtf8String(CString(c.size)) + ".css");
    CString error;
    ASSERT_TRUE(CompileLess(ProgramPath(fixtures / "style.less"), ProgramPath(css),
                            {{u"direction", u"ltr"}, {u"theme", u"cerulean"}, {u"size", c.size}}, error))
        << ToUtf8String(error);
    const std::string text = ReadAll(css);
    EXPECT_NE(text.find("direction: ltr;"), std::string::npos) << text;
    EXPECT_NE(text.find(c.fontSize), std::string::npos) << text;
    EXPECT_NE(text.find("content: \"cerulean\";"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(css.string() + ".compiling"));
  }
}

TEST_F(LessCompilerTest, AVariableValueIsOneArgumentWhateverItHolds) {
  const auto css = dir / "quoted.css";
  CString error;
  // A shell would have ended the option at the quote and run the rest.
  ASSERT_TRUE(CompileLess(ProgramPath(fixtures / "style.less"), ProgramPath(css),
                          {{u"direction", u"ltr"}, {u"theme", u"x\"; touch pwned; \""}, {u"size", u"small"}}, error))
      << ToUtf8String(error);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(LessCompilerTest, ABrokenSheetGivesTheCompilersErrorAndKeepsTheEarlierSheet) {
  const auto css = dir / "style.css";
  std::ofstream(css) << "/* the sheet of an earlier compile */";
  CString error;
  EXPECT_FALSE(CompileLess(ProgramPath(fixtures / "broken.less"), ProgramPath(css), {}, error));
  EXPECT_NE(error.Find(u"broken.less"), -1) << ToUtf8String(error);
  EXPECT_EQ(ReadAll(css), "/* the sheet of an earlier compile */");
  EXPECT_FALSE(std::filesystem::exists(css.string() + ".compiling"));

  EXPECT_FALSE(CompileLess(ProgramPath(dir / "missing.less"), ProgramPath(css), {}, error));
  EXPECT_FALSE(error.IsEmpty());
}

}  // namespace
