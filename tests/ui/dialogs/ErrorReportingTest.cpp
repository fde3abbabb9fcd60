#include "ui/dialogs/ErrorReporting.h"

#include <gtest/gtest.h>

#include "platform/ui/DialogDriver.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/DialogTesting.h"

namespace {

// A small project in two languages, opened as the program opens a project.
class ErrorReportingTest : public ::testing::Test {
 protected:
  std::shared_ptr<project::ProjectDocument> document;
  std::shared_ptr<project::Workspace> workspace;
  CScriptBuilder* builder = nullptr;
  std::string loaded;

  void Open(std::string text) {
    document = std::make_shared<project::ProjectDocument>();
    ASSERT_TRUE(document->LoadText(text));
    workspace = std::make_shared<project::Workspace>();
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
    project::WorkspaceHolder::Instance().Hold(workspace);
    loaded = document->GetXmlText();
  }
  static std::string Fixture() {
    return testing_support::ReadBytes(testing_support::TestDir() / "ui/dialogs/fixtures/errors.zavk");
  }
  void SetUp() override { Open(Fixture()); }
  void TearDown() override { project::WorkspaceHolder::Instance().Hold(nullptr); }

  bool Detailed() const { return builder->GetBool(CScriptBuilder::Key::m_bShowDetailedError); }
  MultilanguageString Message() const {
    return builder->GetMultilanguageString(CScriptBuilder::Key::m_strCustomErrorMessage);
  }
};

constexpr int kEdit = CErrorReportingDlg::kMessagePlaceholder;
constexpr int kLabelButton = kEdit + 1;
constexpr int kCheck = CErrorReportingDlg::kDetailedCheck;

TEST_F(ErrorReportingTest, UncheckingAndTypingAMessageStoresBothOnOk) {
  testing_support::TempDir dir;
  platform::ScriptedDialogDriver driver;
  driver
      .Inspect([&](HWND d) {
        // Detailed messages are on: the editor is off and shows the stored message.
        EXPECT_TRUE(dialog_test::Checked(d, kCheck));
        EXPECT_FALSE(dialog_test::Enabled(d, kEdit));
        EXPECT_EQ(dialog_test::Text(d, kEdit), u"Something went wrong");
        EXPECT_TRUE(dialog_test::Shown(d, kLabelButton));
      })
      .Click(kCheck)
      .Inspect([&](HWND d) {
        EXPECT_TRUE(dialog_test::Enabled(d, kEdit));
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kEdit));
      })
      .Type(kEdit, u"Please try again later")
      .Inspect([&](HWND d) {
        auto picture = dialog_test::Take(d, dir, "error-reporting.png");
        ASSERT_TRUE(picture);
        EXPECT_GT(dialog_test::TextIn(*picture, d, kCheck), 40);
        EXPECT_GT(dialog_test::TextIn(*picture, d, kEdit), 40);
        EXPECT_GT(dialog_test::TextIn(*picture, d, IDOK), 10);
        EXPECT_GT(dialog_test::TitleText(*picture), 30);
      })
      .Click(IDOK);
  CErrorReportingDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(Detailed());
  EXPECT_EQ(Message().GetText(), u"Please try again later");
  EXPECT_EQ(Message().GetType(), MultilanguageString::kLiteral);
  testitems::MaskSessionKeys(*document);
  EXPECT_TRUE(testing_support::MatchesGolden(document->GetXmlText(), "ui/dialogs/fixtures/errors_saved.zavk"));
}

TEST_F(ErrorReportingTest, OkWithTheBoxCheckedStillStoresTheMessageUnchanged) {
  builder->SetMultilanguageString(CScriptBuilder::Key::m_strCustomErrorMessage,
                                  MultilanguageString(u"LBL_ERROR", MultilanguageString::kCustomLabel));
  std::string before = document->GetXmlText();
  platform::ScriptedDialogDriver driver;
  driver.Inspect([](HWND d) { EXPECT_EQ(dialog_test::Text(d, kEdit), u"LBL_ERROR"); }).Key(VK_RETURN);
  CErrorReportingDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(Detailed());
  EXPECT_EQ(Message().GetText(), u"LBL_ERROR");
  EXPECT_EQ(Message().GetType(), MultilanguageString::kCustomLabel);
  EXPECT_EQ(document->GetXmlText(), before);
}

TEST_F(ErrorReportingTest, CancelStoresNothing) {
  platform::ScriptedDialogDriver driver;
  driver.Click(kCheck).Type(kEdit, u"not kept").Click(IDCANCEL);
  CErrorReportingDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(document->GetXmlText(), loaded);
  EXPECT_TRUE(Detailed());
  EXPECT_EQ(Message().GetText(), u"Something went wrong");
}

TEST_F(ErrorReportingTest, AProjectInOneLanguageHasNoLabelButtonAndAnEnabledEditorGetsTheFocus) {
  std::string text = Fixture();
  auto cut = [&](const std::string& what, const std::string& with) {
    size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
  };
  cut("\t\t<v>French</v>\n", "");
  cut("<m_bShowDetailedError>1<", "<m_bShowDetailedError>0<");
  Open(text);
  platform::ScriptedDialogDriver driver;
  driver.Inspect([](HWND d) {
          EXPECT_FALSE(dialog_test::Shown(d, kLabelButton));
          EXPECT_TRUE(dialog_test::Enabled(d, kEdit));
          EXPECT_EQ(GetFocus(), GetDlgItem(d, kEdit));
        })
      .Click(kCheck)
      .Inspect([](HWND d) { EXPECT_FALSE(dialog_test::Enabled(d, kEdit)); })
      .Key(VK_ESCAPE);
  CErrorReportingDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(Detailed());
}

TEST(ErrorReportingWithoutProjectTest, OkStoresNothingAndDoesNotReportSuccess) {
  platform::ScriptedDialogDriver driver;
  driver.Key(VK_RETURN);
  CErrorReportingDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
