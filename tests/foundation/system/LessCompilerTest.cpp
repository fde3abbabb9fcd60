#include "foundation/system/LessCompiler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/system/Registry.h"
#include "platform/NativePath.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildValue;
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

// A stand-in for Node.js in an installation of the test's own: it notes its
// arguments, writes the sheet it was asked for and, as the source says,
// warns on standard error or fails with its complaint on standard output.
constexpr char kFakeNode[] = R"(#!/bin/sh
here=$(dirname "$0")
for argument in "$@"; do printf '%s\n' "$argument" >> "$here/calls.txt"; done
printf -- '--\n' >> "$here/calls.txt"
source=$(cat "$2")
printf 'compiled: %s\n' "$source" > "$3"
case "$source" in
  *warn*) echo "WARNING: extend ' .nosuch' has no matches" >&2 ;;
  *fail*) echo "the compiler gave up"; exit 3 ;;
esac
exit 0
)";

// Run as a child, where the installation folder is the test's from the start.
TEST(DISABLED_LessCompilerChild, Run) {
  const char* folder = std::getenv("QUARNELLE_LESS_CHILD");
  if (!folder) GTEST_SKIP();
  const fs::path dir(folder);
  std::printf("NODE=%s\n", ToUtf8String(FindNodeProgram()).c_str());
  std::printf("LESSC=%s\n", ToUtf8String(FindLessCompilerScript()).c_str());
  for (const char* name : {"clean", "warn", "fail"}) {
    CString error;
    const bool compiled =
        CompileLess(ProgramPath(dir / (std::string(name) + ".less")), ProgramPath(dir / (std::string(name) + ".css")),
                    {{u"theme", u"paper"}, {u"direction", u"rtl"}, {u"size", u"a \"b\" c"}}, error);
    std::printf("%s=%d\n%s_ERROR=%s\n", name, compiled ? 1 : 0, name, ToUtf8String(error).c_str());
  }
}

class InstalledLessCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nodeApps = dir.path() / "install/wizard/nodeapps";
    fs::create_directories(nodeApps);
    testing_support::WriteBytes(nodeApps / "node", kFakeNode);
    fs::permissions(nodeApps / "node", fs::perms::owner_all);
    testing_support::WriteBytes(nodeApps / "lessc", "// the compiler script: the stand-in only names it\n");
    for (const char* name : {"clean", "warn", "fail"}) {
      testing_support::WriteBytes(dir.path() / (std::string(name) + ".less"), std::string(name) + " sheet");
      testing_support::WriteBytes(dir.path() / (std::string(name) + ".css"), "/* earlier */");
    }
    env.Set("QUARNELLE_MACHINE_REGISTRY", (dir.path() / "machine.json").string());
    CRegistry machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3"));
    ASSERT_TRUE(machine.WriteString(u"InstallationPath", ProgramPath(dir.path() / "install")));
  }
  TempDir dir;
  testing_support::ScopedEnv env;
  fs::path nodeApps;
};

TEST_F(InstalledLessCompilerTest, TheInstallationsNodeRunsItsCompilerAndAnythingOnStandardErrorFails) {
  const std::string output =
      testing_support::RunTestProgram("DISABLED_LessCompilerChild.Run", {{"QUARNELLE_LESS_CHILD", dir.path().string()}})
          .output;
  EXPECT_EQ(ChildValue(output, "NODE"), ToUtf8String(ProgramPath(nodeApps / "node"))) << output;
  EXPECT_EQ(ChildValue(output, "LESSC"), ToUtf8String(ProgramPath(nodeApps / "lessc"))) << output;

  struct Case {
    const char* name;
    bool compiled;
    std::string error;
    std::string sheet;
  } cases[] = {
      {"clean", true, "", "compiled: clean sheet\n"},
      // The sheet was written, and still the step fails and the earlier one
      // stays.
      {"warn", false, "WARNING: extend ' .nosuch' has no matches", "/* earlier */"},
      {"fail", false, "the compiler gave up", "/* earlier */"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChildValue(output, c.name), c.compiled ? "1" : "0") << c.name << "\n" << output;
    EXPECT_EQ(ChildValue(output, std::string(c.name) + "_ERROR"), c.error) << c.name << "\n" << output;
    EXPECT_EQ(ReadAll(dir.path() / (std::string(c.name) + ".css")), c.sheet) << c.name;
    EXPECT_FALSE(fs::exists(dir.path() / (std::string(c.name) + ".css.compiling"))) << c.name;
  }

  // One call per sheet: the compiler, the source, where the sheet goes, no
  // colours, then the variables in name order, each one argument.
  std::string expected;
  for (const char* name : {"clean", "warn", "fail"}) {
    for (const fs::path& argument : {nodeApps / "lessc", dir.path() / (std::string(name) + ".less"),
                                     dir.path() / (std::string(name) + ".css.compiling")}) {
      expected += argument.string() + "\n";
    }
    expected += "--no-color\n--global-var=direction=rtl\n--global-var=size=a \"b\" c\n--global-var=theme=paper\n--\n";
  }
  EXPECT_EQ(ReadAll(nodeApps / "calls.txt"), expected);
}

}  // namespace
