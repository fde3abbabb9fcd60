// Where a run's result goes (text or file, in the project's code page), what a
// failed run leaves behind, and the evaluation cache shared by parallel workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "templating/ScriptProc.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

class ScriptOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    proc = std::make_unique<CScriptProc>(project.Builder(), &project.workspace, nullptr);
    proc->LoadMacros();
  }
  void RunToFile(const CString& text, const std::filesystem::path& file) {
    ScriptContext request(PageLayoutHandle(), u"t.htm", 2, filesTxt::Context(), PageDescriptor(), false);
    request.SetText(text);
    request.SetOutputFile(testing_support::ProgramPath(file));
    proc->Run(request);
    EXPECT_TRUE(request.GetResult().IsEmpty());
  }
  void SetCodepage(int codepage) {
    project.Builder().child("m_nCodepage").text().set(std::to_string(codepage).c_str());
  }

  templatetests::FixtureProject project;
  std::unique_ptr<CScriptProc> proc;
  testing_support::TempDir dir;
};

TEST_F(ScriptOutputTest, AFileReceivesTheTextInTheProjectsCodePage) {
  RunToFile(u"caf\u00e9 \u20ac", dir / "sub" / "utf8.txt");
  EXPECT_EQ(testing_support::ReadBytes(dir / "sub" / "utf8.txt"), "caf\xC3\xA9 \xE2\x82\xAC");
  SetCodepage(1252);
  RunToFile(u"caf\u00e9 \u20ac", dir / "cp1252.txt");
  EXPECT_EQ(testing_support::ReadBytes(dir / "cp1252.txt"), "caf\xE9 \x80");
}

TEST_F(ScriptOutputTest, AFailedRunLeavesTheEarlierFileWhole) {
  testing_support::WriteBytes(dir / "page.php", "the earlier page");
  EXPECT_THROW(RunToFile(u"half of the new page ##@nobody## never written", dir / "page.php"),
               CScriptProcException);
  EXPECT_EQ(testing_support::ReadBytes(dir / "page.php"), "the earlier page");
  EXPECT_THROW(RunToFile(u"##@nobody##", dir / "new.php"), CScriptProcException);
  EXPECT_FALSE(std::filesystem::exists(dir / "new.php"));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(ScriptOutputTest, AnUnreadableTemplateIsAnErrorAndAnEmptyOneIsNot) {
  const CString missing = testing_support::ProgramPath(dir / "missing.htm");
  ScriptContext request(PageLayoutHandle(), missing, 2, filesTxt::Context(), PageDescriptor(), false);
  try {
    proc->Run(request);
    ADD_FAILURE() << "no error";
  } catch (const CScriptProcException& e) {
    EXPECT_EQ(e.GetMessage(), missing + u" - Cannot read the template file " + missing);
    EXPECT_EQ(e.GetKind(), 1);
  }
  testing_support::WriteBytes(dir / "empty.htm", "");
  ScriptContext empty(PageLayoutHandle(), testing_support::ProgramPath(dir / "empty.htm"), 2, filesTxt::Context(),
                      PageDescriptor(), false);
  EXPECT_TRUE(proc->Run(empty));
  EXPECT_TRUE(empty.GetResult().IsEmpty());
}

TEST_F(ScriptOutputTest, AnOutputFileThatCannotBeWrittenIsAnErrorOfKindZero) {
  std::filesystem::create_directories(dir / "folder.php");
  try {
    RunToFile(u"text", dir / "folder.php");
    ADD_FAILURE() << "no error";
  } catch (const CScriptProcException& e) {
    EXPECT_EQ(e.GetKind(), 0);
    EXPECT_TRUE(e.GetMessage().view().starts_with(u"Error occured while saving ")) << ToUtf8String(e.GetMessage());
  }
}

// Expands the same texts in several workers sharing one cache, each worker
// taking its files in a different order.
std::vector<CString> ExpandInWorkers(templatetests::FixtureProject& project, ExpressionCache* cache,
                                     const std::vector<CString>& texts, int workers) {
  std::vector<CString> results(texts.size());
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&, w]() {
      CScriptProc proc(project.Builder(), &project.workspace, cache);
      proc.LoadMacros();
      std::vector<size_t> mine;
      for (size_t i = static_cast<size_t>(w); i < texts.size(); i += static_cast<size_t>(workers)) mine.push_back(i);
      if (w % 2 == 1) std::reverse(mine.begin(), mine.end());
      for (size_t index : mine) {
        const filesTxt::Context context =
            filesTxt::Context::Parse(index % 3 == 0 ? CString(u"orders") : CString(u"customers"), &project.workspace);
        ScriptContext request(PageLayoutHandle(), u"t.htm", static_cast<int>(index % 3), context, PageDescriptor(),
                              false);
        request.SetText(texts[index]);
        proc.Run(request);
        results[index] = request.GetResult();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return results;
}

TEST(ExpressionCacheTest, FourWorkersSharingOneCacheWriteWhatOneWorkerWrites) {
  templatetests::FixtureProject project;
  std::vector<CString> texts;
  for (int i = 0; i < 60; ++i) {
    texts.push_back(FormatString(
        u"##set @n_%d = \"%d\"####@n_%d##:##@TABLE.arrFieldObj[nDataType!=205].len##/"
        u"##@BUILDER.tables{\"orders\"}.arrFieldObj[bAutoInc==1].strName##/"
        u"##@TABLE.arrFieldObj[nDataType>0].strName##/##label(@TABLE.strDataSourceTable,\"x\")##/"
        // A long absolute path whose answer depends on the mode of the file.
        u"##@BUILDER.tables{\"orders\"}.label(strDataSourceTable,\"x\")##",
        i, i, i));
  }
  const std::vector<CString> alone = ExpandInWorkers(project, nullptr, texts, 1);
  ExpressionCache cache;
  const std::vector<CString> shared = ExpandInWorkers(project, &cache, texts, 4);
  EXPECT_EQ(shared, alone);
  EXPECT_GT(cache.Size(), 0u);
  EXPECT_EQ(alone[0], CString(u"0:3/OrderID/OrderID/{$label orders x}/{$label orders x}"));
  EXPECT_EQ(alone[1],
            CString(u"1:2/OrderID/CustomerID/GetFieldLabel(\"customers\",\"x\")/GetFieldLabel(\"orders\",\"x\")"));
}

TEST(ExpressionCacheTest, KeysFollowTheVariablesAPathNamesUnderscoresIncluded) {
  templatetests::FixtureProject project;
  ExpressionCache cache;
  CScriptProc proc(project.Builder(), &project.workspace, &cache);
  auto expand = [&](const CString& text) {
    ScriptContext request(PageLayoutHandle(), u"t.htm", 2, filesTxt::Context(), PageDescriptor(), false);
    request.SetText(text);
    proc.Run(request);
    return request.GetResult();
  };
  const CString path = u"@the_table.arrFieldObj[nDataType>0].strName";
  EXPECT_EQ(expand(u"##set @the_table = @BUILDER.tables{\"orders\"}####" + path + u"##"), CString(u"OrderID"));
  EXPECT_EQ(expand(u"##set @the_table = @BUILDER.tables{\"users\"}####" + path + u"##"), CString(u"username"));
  // A failure found with errors suppressed is not kept: a worker that reports
  // errors still sees it.
  const CString missing = u"@BUILDER.tables{\"orders\"}.arrFieldObj.noSuchMemberAnywhere";
  proc.SetSuppressErrors(true);
  ScriptValue value;
  EXPECT_FALSE(proc.EvaluateExpression(missing, project.Builder(), value));
  proc.SetSuppressErrors(false);
  EXPECT_THROW(proc.EvaluateExpression(missing, project.Builder(), value), CScriptProcException);
}

}  // namespace
