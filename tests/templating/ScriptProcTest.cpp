// The processor against the fixture project and the repository's template
// library: directives, blank lines, paths, errors and the per-run state.
#include <gtest/gtest.h>

#include "templating/ScriptProc.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kInstallation =
    ::testing::AddGlobalTestEnvironment(new templatetests::InstallationEnvironment);

using ScriptProcTest = templatetests::ProcessorTest;

TEST_F(ScriptProcTest, Smoke) {
  EXPECT_EQ(Expand(u"v##@version##.##@build##"), CString(u"v10.3.33793"));
}

}  // namespace
namespace {

struct TextCase {
  const char16_t* text;
  const char16_t* expected;
};

TEST_F(ScriptProcTest, ScansPlainTextAndDirectivePairs) {
  const TextCase cases[] = {
      {u"a###b", u"a###b"},
      {u"x####y", u"xy"},
      {u"x ## y", u"x ## y"},
      {u"##", u"##"},
      {u"a ##  ## b", u"a  b"},
      {u"plain text", u"plain text"},
      {u"v##@version##", u"v10.3"},
      {u"[##\"quoted text\"##]", u"[quoted text]"},
      {u"[##007##]", u"[7]"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Expand(c.text), CString(c.expected)) << ToUtf8String(c.text);
}

TEST_F(ScriptProcTest, DirectivesAloneOnTheirLinesLeaveNoBlankLines) {
  const TextCase cases[] = {
      {u"A\r\n##foreach @BUILDER.tables as @t##\r\n  - ##@t.strDataSourceTable##\r\n##endfor##\r\nB",
       u"A\r\n  - orders\r\n  - customers\r\n  - users\r\nB"},
      {u"A\r\n  ##if 1##\r\n  yes\r\n  ##else##\r\n  no\r\n  ##endif##\r\nB", u"A\r\n  yes\r\nB"},
      {u"A\r\n##if 0##\r\none\r\n##elseif 2 > 1##\r\ntwo\r\n##else##\r\nthree\r\n##endif##\r\nB", u"A\r\ntwo\r\nB"},
      {u"[##if 0##a##elseif 0##b##else##c##endif##]", u"[c]"},
      {u"[##if 1####if 0##x##else##y##endif####else##z##endif##]", u"[y]"},
      {u"[##foreach @BUILDER.tables as @t##(##@t.strShortTableName##)##endfor##]",
       u"[(orders)(customers)(users)]"},
      // A lone LF is no line end for these rules: the line ends stay.
      {u"A\n##if 1##\nyes\n##endif##\nB", u"A\n\nyes\n\nB"},
      {u"##repeat 3 @n##\r\n##@n##:##@first####@last##\r\n##endrepeat##\r\n", u"1:10\r\n2:00\r\n3:01\r\n"},
      {u"[##repeat 0##never##endrepeat##]", u"[]"},
      {u"[##foreach @BUILDER.tables as @t order desc####@index##=##@t.strShortTableName## ##endfor##]",
       u"[1=users 2=customers 3=orders ]"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Expand(c.text), CString(c.expected)) << ToUtf8String(c.text);
}

TEST_F(ScriptProcTest, LoopsSetAndRestoreTheirVariables) {
  EXPECT_EQ(Expand(u"##set @index = \"outer\"####with @BUILDER as @t####foreach @BUILDER.tables as @t##"
                   u"##@index####@first####@last##,##endfor##/##@index##/##@t.m_strProjectName####endwith##"),
            CString(u"110,200,301,/outer/Corner Shop"));
}

// A template error leaves a loop body by an exception. The loop's variables
// must still be put back as the loop found them: a later expansion through the
// same processor must not see the failed loop's bindings.
TEST_F(ScriptProcTest, ALoopLeftByATemplateErrorPutsBackItsVariables) {
  struct Case {
    const char16_t* text;
    const char16_t* expression;
    const char16_t* later;
  };
  const CString unbound = u"(unbound)";
  const Case cases[] = {
      {u"##foreach @BUILDER.tables as @t##[##@nobody##]##endfor##", u"@t.strShortTableName", u"(unbound)"},
      {u"##foreach @BUILDER.tables as @t##[##@nobody##]##endfor##", u"@index", u"(unbound)"},
      {u"##set @t = @BUILDER.tables{\"users\"}####foreach @BUILDER.tables as @t##[##@nobody##]##endfor##",
       u"@t.strShortTableName", u"users"},
      {u"##set @first = \"outer\"####foreach @BUILDER.tables as @t##[##@nobody##]##endfor##", u"@first",
       u"outer"},
      {u"##repeat 2 @n##[##@nobody##]##endrepeat##", u"@n", u"(unbound)"},
      {u"##repeat 2 @n##[##@nobody##]##endrepeat##", u"@last", u"(unbound)"},
      {u"##set @n = \"outer\"####repeat 2 @n##[##@nobody##]##endrepeat##", u"@n", u"outer"},
      {u"##foreach @BUILDER.tables as @t####repeat 2##[##@nobody##]##endrepeat####endfor##", u"@i", u"(unbound)"},
      {u"##foreach @BUILDER.tables as @t####repeat 2##[##@nobody##]##endrepeat####endfor##",
       u"@t.strShortTableName", u"(unbound)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.text));
    EXPECT_EQ(ErrorOf(c.text), CString(u"t.htm(1) - Unknown context @nobody"));
    proc->SetSuppressErrors(true);
    ScriptValue value;
    const bool bound = proc->EvaluateExpression(c.expression, proc->GetBuilderNode(), value);
    proc->SetSuppressErrors(false);
    EXPECT_EQ(bound ? value.GetText() : unbound, CString(c.later)) << ToUtf8String(c.expression);
  }
}

TEST_F(ScriptProcTest, SetStoresNumbersTextsAndElements) {
  EXPECT_EQ(Expand(u"##set @a = 1 + 2####@a##"), CString(u"3"));
  EXPECT_EQ(Expand(u"##set @a=\"two words\"##[##@a##]"), CString(u"[two words]"));
  EXPECT_EQ(Expand(u"##set @t = @BUILDER.tables{\"users\"}####@t.strShortTableName##"), CString(u"users"));
  EXPECT_EQ(ErrorOf(u"##set##"), CString(u"t.htm(1) - ##set needs a name and a value"));
  EXPECT_EQ(ErrorOf(u"##repeat##x##endrepeat##"), CString(u"t.htm(1) - ##repeat needs a count"));
}

TEST_F(ScriptProcTest, EveryRunStartsFromTheBindingsAfterLoadingTheCommonFunctions) {
  // A value one file sets must not reach the next file: with one worker per
  // core, which files share a processor changes from build to build.
  EXPECT_EQ(Expand(u"##set @shared = \"from the first file\"####@shared##"), CString(u"from the first file"));
  EXPECT_EQ(ErrorOf(u"##@shared##"), CString(u"t.htm(1) - Unknown context @shared"));
  EXPECT_EQ(Expand(u"##@version##/##@build##"), CString(u"10.3/33793"));
  EXPECT_FALSE(proc->GetUserFunctions().empty()) << "the common functions stay";
}

TEST_F(ScriptProcTest, ErrorsNameTheFileTheLineAndTheTable) {
  EXPECT_EQ(ErrorOf(u"line one\r\nline two\r\n##if 1##\r\nno end", u"orders", u"a.htm"),
            CString(u"a.htm(3) - Couldn't find ##endif## [Table:orders]"));
  EXPECT_EQ(ErrorOf(u"\n\n##if 1##", CString(), u"a.htm"), CString(u"a.htm(3) - Couldn't find ##endif##"));
  EXPECT_EQ(ErrorOf(u"##@nobody##", u"orders"), CString(u"t.htm(1) - Unknown context @nobody [Table:orders]"));
  EXPECT_EQ(ErrorOf(u"##foreach @BUILDER.m_strProjectName as @x##x##endfor##"),
            CString(u"t.htm(1) - @BUILDER.m_strProjectName is not an array"));
  EXPECT_EQ(ErrorOf(u"##@version z##"), CString(u"t.htm(1) - Unknown modifier - z"));
  EXPECT_EQ(ErrorOf(u"##foreach @BUILDER.tables as @t##x"), CString(u"t.htm(1) - Cannot find closing tag for foreach"));
  EXPECT_EQ(ErrorOf(u"##if 1/0##x##endif##"), CString(u"t.htm(1) - Error evaluating expression 1/0"));
}

TEST_F(ScriptProcTest, SuppressedErrorsEndTheExpansionQuietly) {
  proc->SetSuppressErrors(true);
  EXPECT_EQ(Expand(u"kept ##@nobody## lost"), CString(u"kept "));
  proc->SetSuppressErrors(false);
}

TEST_F(ScriptProcTest, AUserFunctionNamedLikeADirectiveWinsOverIt) {
  EXPECT_EQ(Expand(u"##fndef if @x##<##@x##>##endfndef##[##if \"a\"##]"), CString(u"[<a>]"));
}

TEST_F(ScriptProcTest, UserFunctionsBindParametersSurplusArgumentsAndCallIds) {
  EXPECT_EQ(Expand(u"##fndef one##(##@V##)##endfndef####one \"x\"##"), CString(u"(x)"));
  EXPECT_EQ(Expand(u"##fndef two##(##@V0##,##@V1##)##endfndef####two \"x\" \"y\"##"), CString(u"(x,y)"));
  EXPECT_EQ(Expand(u"##counted####counted##"), CString(u"/* call 0 *//* call 1 */"));
  EXPECT_EQ(Expand(u"##phpstring @BUILDER.m_strProjectName##"), CString(u"\"Corner Shop\""));
  // The first definition of a name stays, whatever its letter case.
  EXPECT_EQ(proc->GetUserFunctions().at(u"FIELDARRAY").params, std::vector<CString>{u"@table"});
}

// A function one template defines is not there for the next template the
// same worker expands: otherwise what a file becomes would depend on which
// files its worker expanded before it. The library's common functions stay.
TEST_F(ScriptProcTest, AFileSeesNoFunctionAnotherFileDefined) {
  EXPECT_EQ(Expand(u"##fndef local##[##@V##]##endfndef####local \"a\"##"), CString(u"[a]"));
  const CString second = ErrorOf(u"##local \"a\"##");
  EXPECT_FALSE(second.IsEmpty());
  EXPECT_EQ(proc->GetUserFunctions().count(u"LOCAL"), 0u);
  // The same text expands the same way every time.
  const CString text = u"##fndef local##(##@V##)##endfndef####local \"b\"##";
  EXPECT_EQ(Expand(text), CString(u"(b)"));
  EXPECT_EQ(Expand(text), CString(u"(b)"));
  EXPECT_EQ(Expand(u"##counted##"), CString(u"/* call 0 */"));
}

TEST_F(ScriptProcTest, RecursionAndSelfIncludesStopWithAnErrorInsteadOfTheStack) {
  const CString recursive = ErrorOf(u"##fndef loop##x##loop##y##endfndef####loop##");
  EXPECT_NE(recursive.Find(u"nest more than"), -1) << ToUtf8String(recursive);
  testing_support::TempDir dir;
  // A path that names no library file is read as it is given.
  const CString path = testing_support::ProgramPath(dir / "self.htm");
  testing_support::WriteBytes(dir / "self.htm", "[##include " + ToUtf8String(path) + "##]");
  const CString selfInclude = ErrorOf(u"##include " + path + u"##");
  EXPECT_NE(selfInclude.Find(u"nest more than"), -1) << ToUtf8String(selfInclude);
}

}  // namespace
