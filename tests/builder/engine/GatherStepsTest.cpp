// The gathering steps over the steps project: the page header and footer
// from the visual editor's folders, the files of the field-format plugins the
// fields use, and the e-mail texts per language.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "builder/engine/BuildEngine.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/text/Encoding.h"
#include "platform/NativePath.h"
#include "project/builder/EmailTemplates.h"
#include "tests/builder/engine/StepsSupport.h"

namespace steptests {
namespace {

using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;

using GatherIncludesTest = GatheringStepsTest;
using GatherControlsTest = GatheringStepsTest;

TEST_F(GatherIncludesTest, EditedHeadersAreCopiedInTheProjectsCodePageAndEmptyOrMissingOnesDeleted) {
  // Whatever an earlier step queued for a header gives way to the edited one.
  engine->AddBuildFile(RelativePath(u"include\\header.php"),
                       BuildFileTask(BuildFileKind::ExpandTemplate, In(temp.path() / "install/header.php"),
                                     In(Output() / "include/header.php")));
  engine->AddHeaderFooterFiles(false);
  engine->AddHeaderFooterFiles(true);
  const AbsolutePath visual = In(ProjectFolder() / "tmp/visual");
  const struct {
    const char16_t* output;
    BuildFileKind kind;
    std::optional<AbsolutePath> source;
  } cases[] = {
      {u"include\\header.php", BuildFileKind::DeleteOutput, std::nullopt},  // an empty file
      {u"include\\footer.php", BuildFileKind::CopyFile, visual + RelativePath(u"footer.php")},
      {u"include\\mheader.php", BuildFileKind::CopyFile, visual + RelativePath(u"mobile\\header.php")},
      {u"include\\mfooter.php", BuildFileKind::DeleteOutput, std::nullopt},  // no file at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.output));
    const BuildFileTask* task = Find(c.output);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetKind(), c.kind);
    EXPECT_EQ(task->GetOutputPath(), In(Output()) + RelativePath(c.output));
    if (c.source) {
      EXPECT_EQ(task->GetSourcePath(), *c.source);
      EXPECT_EQ(task->GetInputCodePage(), 65001u);
      EXPECT_EQ(task->GetOutputCodePage(), 1252u) << "the project's code page";
    } else {
      EXPECT_EQ(task->GetFileType(), 0);
    }
  }
  EXPECT_EQ(engine->GetFileQueue().size(), std::size(cases));
  EXPECT_FALSE(engine->GetGeneratedFiles().contains(RelativePath(u"include\\header.php")))
      << "a deleted header is no file of the application";
}

TEST_F(GatherControlsTest, OnlyInstalledPluginsThatFieldsUseBringTheirFiles) {
  std::set<CString> edit;
  std::set<CString> view;
  engine->CollectUsedEditFormats(edit);
  engine->CollectUsedViewFormats(view);
  EXPECT_EQ(edit, (std::set<CString>{u"Colour", u"Text field"}));
  EXPECT_EQ(view, (std::set<CString>{u"Flag", u"Ghost", u"Stars"}));

  engine->AddControlFiles(true);
  EXPECT_TRUE(builder->GetStringSetCopy(CScriptBuilder::Key::viewPluginsWithJS).empty());
  engine->AddControlFiles(false);

  const AbsolutePath plugins = In(Fixtures() / "plugins");
  const struct {
    const char16_t* output;
    BuildFileKind kind;
    int fileType;
    const char16_t* source;
  } expected[] = {
      // "Colour" is the one edit plugin a field uses; "Map" is installed for
      // nothing and "Text field" is built in.
      {u"classes\\controls\\EditColour.php", BuildFileKind::ExpandTemplate, 2, u"edit\\Colour\\EditColour.php"},
      {u"include\\brenikJS\\controls\\EditColour.js", BuildFileKind::ExpandTemplate, 1,
       u"edit\\Colour\\EditColour.js"},
      // "Flag" has no script of its own.
      {u"classes\\controls\\ViewFlag.php", BuildFileKind::ExpandTemplate, 2, u"view\\Flag\\ViewFlag.php"},
      {u"images\\flags\\de.png", BuildFileKind::CopyFile, 2, u"view\\Flag\\images\\flags\\de.png"},
      // "Stars", used by fields of two tables, comes once; its sample and help
      // stay behind.
      {u"classes\\controls\\ViewStars.php", BuildFileKind::ExpandTemplate, 2, u"view\\Stars\\ViewStars.php"},
      {u"include\\brenikJS\\controls\\ViewStars.js", BuildFileKind::ExpandTemplate, 1,
       u"view\\Stars\\ViewStars.js"},
      {u"images\\stars\\star.png", BuildFileKind::CopyFile, 2, u"view\\Stars\\images\\stars\\star.png"},
      {u"include\\js\\stars_helper.js", BuildFileKind::ExpandTemplate, 1,
       u"view\\Stars\\include\\js\\stars_helper.js"},
  };
  ASSERT_EQ(engine->GetFileQueue().size(), std::size(expected));
  for (const auto& e : expected) {
    SCOPED_TRACE(ToUtf8String(e.output));
    const BuildFileTask* task = Find(e.output);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetKind(), e.kind);
    EXPECT_EQ(task->GetFileType(), e.fileType);
    EXPECT_EQ(task->GetSourcePath(), plugins + RelativePath(e.source));
    EXPECT_EQ(task->GetOutputPath(), In(Output()) + RelativePath(e.output));
    if (e.kind == BuildFileKind::ExpandTemplate) {
      EXPECT_EQ(task->GetOutputCodePage(), 1252u);
      EXPECT_EQ(task->GetContext().GetKind(), static_cast<int>(filesTxt::ContextKind::None));
    } else {
      EXPECT_FALSE(task->IsRecoded()) << "a plain copy keeps its bytes";
    }
  }
  EXPECT_EQ(builder->GetStringSetCopy(CScriptBuilder::Key::viewPluginsWithJS), (std::set<CString>{u"Stars"}));
}

TEST_F(GatherControlsTest, APluginNameNoInstalledPluginHasQueuesNothing) {
  for (const char16_t* name : {u"Ghost", u"..\\edit\\Map", u""}) {
    engine->AddControlPluginFiles(name, false);
  }
  EXPECT_TRUE(engine->GetFileQueue().empty());
}

// The e-mail step reads the catalogue of the installation the tests run
// against: ours stands in for it while a test runs.
class GatherEmailTest : public GatheringStepsTest {
 protected:
  void SetUp() override {
    GatheringStepsTest::SetUp();
    std::optional<std::string> folder = platform::ProgramToNativePath(GetInstallationPath());
    ASSERT_TRUE(folder.has_value());
    catalogue = fs::path(*folder) / "templates/email/emails.xml";
    if (fs::exists(catalogue)) saved = testing_support::ReadBytes(catalogue);
    fs::create_directories(catalogue.parent_path());
    fs::copy_file(Fixtures() / "email/emails.xml", catalogue, fs::copy_options::overwrite_existing);
    EmailTemplateCatalogue::Instance().Reset();
  }
  void TearDown() override {
    if (saved) {
      testing_support::WriteBytes(catalogue, *saved);
    } else if (!catalogue.empty()) {
      fs::remove(catalogue);
    }
    EmailTemplateCatalogue::Instance().Reset();
  }

  fs::path catalogue;
  std::optional<std::string> saved;
};

TEST_F(GatherEmailTest, EveryLanguageGetsEveryApplicableTemplateFromTheLibraryOrItsOwnText) {
  engine->AddEmailTemplates();
  // Three languages and five templates; "audit" applies only to projects with
  // an audit table.
  const char16_t* languages[] = {u"English", u"French", u"German"};
  const char16_t* templates[] = {u"invoice", u"receipt", u"reminder", u"shipping", u"survey"};
  EXPECT_EQ(engine->GetFileQueue().size(), std::size(languages) * std::size(templates));
  for (const char16_t* language : languages) {
    for (const char16_t* name : templates) {
      const RelativePath output = RelativePath(u"email") + RelativePath(language) + RelativePath(CString(name) + u".txt");
      SCOPED_TRACE(ToUtf8String(output.GetText()));
      const BuildFileTask* task = Find(output.c_str());
      ASSERT_NE(task, nullptr);
      EXPECT_EQ(task->GetKind(), BuildFileKind::ExpandTemplate);
      EXPECT_EQ(task->GetFileType(), 0);
      EXPECT_EQ(task->GetOutputPath(), In(Output()) + output);
      EXPECT_EQ(task->GetOutputCodePage(), 1252u);
      EXPECT_EQ(task->GetContext().GetKind(), static_cast<int>(filesTxt::ContextKind::Language));
      EXPECT_EQ(task->GetContext().GetLanguage(), CString(language));
      // Only the French invoice has a text of its own in use: the French
      // receipt chose the library's, and the French reminder's text is empty.
      if (CString(language) == u"French" && CString(name) == u"invoice") {
        EXPECT_EQ(task->GetTemplateText(), CString(u"Votre facture {$number}"));
        EXPECT_TRUE(task->GetSourcePath().IsEmpty());
      } else {
        EXPECT_TRUE(task->GetTemplateText().IsEmpty());
        EXPECT_EQ(task->GetSourcePath(), AbsolutePath(GetEmailTemplatePath(CString(name) + u".txt")));
      }
    }
  }
}

TEST_F(GatherEmailTest, ALanguageThatCannotBeAFolderNameGetsNoFiles) {
  pugi::xml_node languages = builder->GetNodeAddress().child("m_arrLanguages");
  languages.append_child("v").text().set("..\\..\\outside");
  engine->AddEmailTemplates();
  EXPECT_EQ(engine->GetFileQueue().size(), 15u);
  for (const auto& [output, task] : engine->GetFileQueue()) {
    EXPECT_TRUE(task.GetOutputPath().IsUnder(In(Output() / "email"))) << ToUtf8String(output.GetText());
  }
  ASSERT_EQ(engine->GetBuildLog().size(), 1u);
  EXPECT_NE(engine->GetBuildLog().front().Find(u"..\\..\\outside"), -1);
}

}  // namespace
}  // namespace steptests
