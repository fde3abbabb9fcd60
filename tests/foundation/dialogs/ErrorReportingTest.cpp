#include "foundation/dialogs/ErrorReporting.h"

#include <gtest/gtest.h>

#include "platform/ui/DialogDriver.h"
#include "tests/foundation/dialogs/DialogPictures.h"
#include "tests/support/CStringPrinter.h"

namespace {

// The builder's two settings kept in memory, with a record of every write.
struct MemorySettings : IErrorReportingSettings {
  bool detailed = true;
  MultilanguageValue message{u"Something went wrong", 0};
  int languages = 2;
  int writes = 0;
  bool GetShowDetailedError() const override { return detailed; }
  void SetShowDetailedError(bool show) override {
    detailed = show;
    ++writes;
  }
  MultilanguageValue GetCustomErrorMessage() const override { return message; }
  void SetCustomErrorMessage(const MultilanguageValue& m) override {
    message = m;
    ++writes;
  }
  int GetProjectLanguageCount() const override { return languages; }
};

class ErrorReportingTest : public ::testing::Test {
 protected:
  MemorySettings settings;
  void SetUp() override {
    SetErrorReportingSettingsSource([this]() -> IErrorReportingSettings* { return &settings; });
  }
  void TearDown() override { SetErrorReportingSettingsSource(nullptr); }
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
        EXPECT_EQ(SendMessageW(GetDlgItem(d, kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kEdit)));
        EXPECT_EQ(GetWindowTextString(GetDlgItem(d, kEdit)), u"Something went wrong");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, kLabelButton)));
      })
      .Click(kCheck)
      .Inspect([&](HWND d) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kEdit)));
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kEdit));
      })
      .Type(kEdit, u"Please try again later")
      .Inspect([&](HWND d) {
        auto picture = dialog_pictures::Take(d, dir, "error-reporting.png");
        ASSERT_TRUE(picture);
        HWND check = GetDlgItem(d, kCheck);
        HWND edit = GetDlgItem(d, kEdit);
        EXPECT_GT(dialog_pictures::CountText(*picture, dialog_pictures::ControlRect(*picture, d, check)), 40);
        EXPECT_GT(dialog_pictures::CountText(*picture, dialog_pictures::ControlRect(*picture, d, edit)), 40);
        EXPECT_GT(dialog_pictures::CountText(*picture, dialog_pictures::ControlRect(*picture, d, GetDlgItem(d, IDOK))), 10);
        EXPECT_GT(dialog_pictures::CountText(*picture, RECT{0, 0, picture->Width() - 30, 26}), 30);
      })
      .Click(IDOK);
  CErrorReportingDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(settings.detailed);
  EXPECT_EQ(settings.message.text, u"Please try again later");
  EXPECT_EQ(settings.message.nameType, 0);
  EXPECT_EQ(settings.writes, 2);
}

TEST_F(ErrorReportingTest, OkWithTheBoxCheckedStillStoresTheMessageUnchanged) {
  settings.message = MultilanguageValue{u"ERROR_LABEL", 1};
  platform::ScriptedDialogDriver driver;
  driver.Key(VK_RETURN);
  CErrorReportingDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(settings.detailed);
  EXPECT_EQ(settings.message, (MultilanguageValue{u"ERROR_LABEL", 1}));
  EXPECT_EQ(settings.writes, 2);
}

TEST_F(ErrorReportingTest, CancelStoresNothing) {
  platform::ScriptedDialogDriver driver;
  driver.Click(kCheck).Type(kEdit, u"not kept").Click(IDCANCEL);
  CErrorReportingDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(settings.writes, 0);
  EXPECT_TRUE(settings.detailed);
  EXPECT_EQ(settings.message.text, u"Something went wrong");
}

TEST_F(ErrorReportingTest, AProjectWithoutLanguagesHasNoLabelButtonAndAnEnabledEditorGetsTheFocus) {
  settings.languages = 0;
  settings.detailed = false;
  platform::ScriptedDialogDriver driver;
  driver.Inspect([](HWND d) {
          EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kLabelButton)));
          EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kEdit)));
          EXPECT_EQ(GetFocus(), GetDlgItem(d, kEdit));
        })
      .Click(kCheck)
      .Inspect([](HWND d) { EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kEdit))); })
      .Key(VK_ESCAPE);
  CErrorReportingDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(ErrorReportingWithoutProjectTest, OkStoresNothingAndDoesNotReportSuccess) {
  platform::ScriptedDialogDriver driver;
  driver.Key(VK_RETURN);
  CErrorReportingDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
