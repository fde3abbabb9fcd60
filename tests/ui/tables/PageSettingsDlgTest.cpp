// The add and edit page settings dialogs driven as a user would, over the
// fixture project of the table dialogs' settings: what each table offers,
// what OK, Cancel and "Apply to All tables" leave in the project, and the
// captcha settings dialog they open.
#include "ui/tables/PageSettingsDlg.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/ui/DialogDriver.h"
#include "project/items/BuilderStorage.h"
#include "tests/project/tables/TablesTestSupport.h"
#include "tests/ui/DialogTesting.h"
#include "ui/tables/CaptchaSettingsDialog.h"

namespace {

using nlohmann::json;
using Dlg = CPageActionSettingsDlg;
using dialog_test::Checked;
using dialog_test::ComboItems;
using dialog_test::ComboSelection;
using dialog_test::Enabled;
using dialog_test::Shown;

// The captcha settings dialog as the security settings would install it: a
// real modal dialog (the "Select item" dialog stands in for its template)
// that remembers what it was opened for.
class RecordingCaptchaDialog : public ICaptchaSettingsDialog {
 public:
  struct Call {
    int pageType;
    TableInfo* table;
    CWnd* parent;
  };
  RecordingCaptchaDialog() : m_previous(SetCaptchaSettingsDialog(this)) {}
  ~RecordingCaptchaDialog() override { SetCaptchaSettingsDialog(m_previous); }
  INT_PTR Run(int pageType, TableInfo* table, CWnd* parent) override {
    calls.push_back({pageType, table, parent});
    CDialog dialog(147, parent);
    return dialog.DoModal();
  }
  std::vector<Call> calls;

 private:
  ICaptchaSettingsDialog* m_previous;
};

class PageSettingsDlgTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override {
    LoadFixture("list_settings.zavk");
    loaded = document->GetXmlText();
  }
  void Switch(const char16_t* table, const char* page, json value) {
    designer.store->store.Handle("setTableProp",
                                 {{"table", ToUtf8String(table)}, {"prop", page}, {"value", std::move(value)}});
  }

  tabletest::ScopedMemoryDesigner designer;
  std::string loaded;
};

// What a dialog shows when it opens, for each table and page.
TEST_F(PageSettingsDlgTest, EachTableShowsTheActionsItOffersAndTheControlsTheyNeed) {
  struct Case {
    const char16_t* table;
    bool add;
    json view, edit, list;
    std::vector<CString> actions;
    CString selected;
    bool details, apply, popup, popupChecked;
    std::vector<CString> detailItems;
    CString detail;
  };
  const std::vector<CString> orderDetails{u"archive", u"Invoices", u"order_items"};
  const Case cases[] = {
      // Every page there and detail tables: all six actions, the stored detail
      // action with its details table, the first one that begins with "inv".
      {u"orders", true, true, true, nullptr,
       {u"Return to the list page", u"Add next record - stay on Add page", u"Open the new record View page",
        u"Open the new record Edit page", u"Go to the details Add page", u"Go to the details List page"},
       u"Go to the details Add page", true, false, true, false, orderDetails, u"Invoices"},
      // No View page: the stored 2 is not offered and shows as action 0; the
      // menu takes the list page's place when the List switch is off.
      {u"orders", false, false, nullptr, false,
       {u"Return to the menu page", u"Stay on Edit page", u"Edit next record", u"Edit previous record",
        u"Go to the details List page"},
       u"Return to the menu page", false, true, false, true, orderDetails, u"archive"},
      // No detail tables and no Edit page: no detail actions, and the details
      // list only says so.
      {u"order_items", true, nullptr, false, true,
       {u"Return to the list page", u"Add next record - stay on Add page"},
       u"Add next record - stay on Add page", false, true, true, true, {u"Detail tables not found!"},
       u"Detail tables not found!"},
      // A switch that is not a JSON flag counts as off for View and on for List.
      {u"order_items", false, "yes", 1, "no",
       {u"Return to the list page", u"Stay on Edit page", u"Edit next record", u"Edit previous record"},
       u"Stay on Edit page", false, true, true, true, {u"Detail tables not found!"}, u"Detail tables not found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(CString(c.table)) + (c.add ? " add" : " edit"));
    for (auto [page, value] : {std::pair{"View", c.view}, {"Edit", c.edit}, {"List", c.list}}) {
      if (!value.is_null()) Switch(c.table, page, value);
    }
    TableInfo table = Table(c.table);
    std::string before = document->GetXmlText();
    platform::ScriptedDialogDriver driver;
    driver
        .Inspect([&](HWND d) {
          EXPECT_EQ(ComboItems(GetDlgItem(d, Dlg::kActionList)), c.actions);
          EXPECT_EQ(ComboSelection(GetDlgItem(d, Dlg::kActionList)), c.selected);
          EXPECT_EQ(Shown(d, Dlg::kDetailsList), c.details);
          EXPECT_EQ(Shown(d, Dlg::kDetailsLabel), c.details);
          EXPECT_EQ(Enabled(d, Dlg::kApplyToAllTables), c.apply);
          EXPECT_EQ(Shown(d, Dlg::kClosePopupCheck), c.popup);
          EXPECT_EQ(Checked(d, Dlg::kClosePopupCheck), c.popupChecked);
          EXPECT_EQ(ComboItems(GetDlgItem(d, Dlg::kDetailsList)), c.detailItems);
          EXPECT_EQ(ComboSelection(GetDlgItem(d, Dlg::kDetailsList)), c.detail);
          EXPECT_FALSE(Checked(d, Dlg::kCaptchaCheck));
          EXPECT_FALSE(Enabled(d, Dlg::kCaptchaSettings));
        })
        .Click(IDCANCEL);
    if (c.add) {
      CAddPageSettingsDlg dlg(table);
      EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    } else {
      CEditPageSettingsDlg dlg(table);
      EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_EQ(document->GetXmlText(), before);
    for (auto page : {"View", "Edit", "List"}) Switch(c.table, page, nullptr);
  }
}

TEST_F(PageSettingsDlgTest, OkStoresTheChosenActionDetailsTablePopupAndCaptchaOfTheAddPage) {
  testing_support::TempDir dir;
  Switch(u"orders", "View", true);
  Switch(u"orders", "Edit", true);
  TableInfo orders = Table(u"orders");
  platform::ScriptedDialogDriver driver;
  driver.Select(Dlg::kActionList, 5)
      .Inspect([&](HWND d) {
        EXPECT_EQ(ComboSelection(GetDlgItem(d, Dlg::kActionList)), CString(u"Go to the details List page"));
        EXPECT_TRUE(Shown(d, Dlg::kDetailsList));
        EXPECT_FALSE(Enabled(d, Dlg::kApplyToAllTables));
      })
      .Select(Dlg::kDetailsList, 2)
      .Check(Dlg::kClosePopupCheck, true)
      .Check(Dlg::kCaptchaCheck, true)
      .Inspect([&](HWND d) {
        EXPECT_TRUE(Enabled(d, Dlg::kCaptchaSettings)) << "ticking the captcha enables its settings at once";
        auto picture = dialog_test::Take(d, dir, "add-page-settings.png");
        ASSERT_TRUE(picture);
        for (int id : {Dlg::kActionList, Dlg::kDetailsList, Dlg::kClosePopupCheck, Dlg::kCaptchaCheck,
                       Dlg::kCaptchaSettings, IDOK, IDCANCEL}) {
          EXPECT_GT(dialog_test::TextIn(*picture, d, id), 10) << id;
        }
      })
      .Click(IDOK);
  CAddPageSettingsDlg dlg(orders);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(orders.GetAfterAddAction(), 5);
  EXPECT_EQ(orders.GetAfterAddDetail(), CString(u"order_items"));
  EXPECT_TRUE(orders.GetClosePopupAfterAdd());
  EXPECT_TRUE(orders.GetBool(TableInfo::Key::m_bCaptchaEnabledOnAdd));
  EXPECT_EQ(designer.store->Peek(u"orders", "table")["CaptchaEnabledOnAdd"], true);
  // The edit page's settings are not the add dialog's business.
  EXPECT_EQ(orders.GetAfterEditAction(), 2);
  EXPECT_EQ(orders.GetAfterEditDetail(), CString(u"gone"));
}

TEST_F(PageSettingsDlgTest, OkOnTheEditPageStoresTheCorrectedActionAndKeepsAHiddenPopupChoice) {
  testing_support::TempDir dir;
  TableInfo orders = Table(u"orders");
  platform::ScriptedDialogDriver driver;
  // No View page: the stored 2 shows as action 0, the popup choice is hidden
  // but still written.
  driver
      .Inspect([&](HWND d) {
        EXPECT_FALSE(Shown(d, Dlg::kClosePopupCheck));
        auto picture = dialog_test::Take(d, dir, "edit-page-settings.png");
        ASSERT_TRUE(picture);
        EXPECT_GT(dialog_test::TitleText(*picture), 30);
        EXPECT_GT(dialog_test::TextIn(*picture, d, Dlg::kActionList), 10);
      })
      .Key(VK_RETURN);
  CEditPageSettingsDlg dlg(orders);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(orders.GetAfterEditAction(), 0);
  EXPECT_TRUE(orders.GetClosePopupAfterEdit());
  EXPECT_FALSE(orders.GetBool(TableInfo::Key::m_bCaptchaEnabledOnEdit));
  // The stored details table named no detail table: the first one takes its place.
  EXPECT_EQ(orders.GetAfterEditDetail(), CString(u"archive"));
}

TEST_F(PageSettingsDlgTest, NoDetailTablesKeepsTheStoredDetailsTableOnOk) {
  TableInfo items = Table(u"order_items");
  items.SetAfterAddDetail(u"kept");
  platform::ScriptedDialogDriver driver;
  driver.Select(Dlg::kActionList, 0).Click(IDOK);
  CAddPageSettingsDlg dlg(items);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(items.GetAfterAddAction(), 0);
  EXPECT_EQ(items.GetAfterAddDetail(), CString(u"kept")) << "\"Detail tables not found!\" names no table";
}

TEST_F(PageSettingsDlgTest, CancelAndEscapeLeaveTheProjectByteIdentical) {
  Switch(u"orders", "View", true);
  std::string before = document->GetXmlText();
  TableInfo orders = Table(u"orders");
  for (UINT how : {UINT(IDCANCEL), UINT(VK_ESCAPE)}) {
    platform::ScriptedDialogDriver driver;
    driver.Select(Dlg::kActionList, 1).Check(Dlg::kClosePopupCheck, false).Check(Dlg::kCaptchaCheck, true);
    if (how == IDCANCEL) {
      driver.Click(IDCANCEL);
    } else {
      driver.Key(VK_ESCAPE);
    }
    CEditPageSettingsDlg dlg(orders);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(document->GetXmlText(), before);
  }
  EXPECT_EQ(document->GetXmlText(), loaded);
}

// Every table's element as text without its after-add action.
std::map<CString, std::string> AllButTheAddAction(project::Workspace& workspace) {
  std::map<CString, std::string> result;
  auto tables = workspace.GetTables()->GetTables();
  for (auto it = tables.Begin(); it.IsValid(); it.Next()) {
    pugi::xml_document copy;
    pugi::xml_node element = copy.append_copy(it.Get()->GetNodeAddress());
    element.remove_child("m_nAfterAddAction");
    std::ostringstream text;
    element.print(text);
    result[it.Get()->GetDataSourceTable()] = text.str();
  }
  return result;
}

TEST_F(PageSettingsDlgTest, ApplyToAllTablesWritesOnlyTheActionEverywhereAndCancelKeepsIt) {
  Switch(u"orders", "Edit", true);
  Switch(u"flat_report", "Edit", true);
  TableInfo orders = Table(u"orders");
  auto before = AllButTheAddAction(workspace);
  platform::ScriptedDialogDriver driver;
  driver.Select(Dlg::kActionList, 2)  // 0, 1, 3 (no View page), 4, 5
      .Inspect([&](HWND d) {
        EXPECT_EQ(ComboSelection(GetDlgItem(d, Dlg::kActionList)), CString(u"Open the new record Edit page"));
        EXPECT_TRUE(Enabled(d, Dlg::kApplyToAllTables));
      })
      .Click(Dlg::kApplyToAllTables)
      .Select(Dlg::kActionList, 4)
      .Inspect([&](HWND d) { EXPECT_FALSE(Enabled(d, Dlg::kApplyToAllTables)); })
      .Click(Dlg::kApplyToAllTables)  // disabled: the detail action goes nowhere
      .Click(IDCANCEL);
  CAddPageSettingsDlg dlg(orders);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  std::map<CString, int> actions;
  auto tables = workspace.GetTables()->GetTables();
  for (auto it = tables.Begin(); it.IsValid(); it.Next()) {
    actions[it.Get()->GetDataSourceTable()] = it.Get()->GetAfterAddAction();
  }
  EXPECT_EQ(actions, (std::map<CString, int>{{u"orders", 3}, {u"order_items", 0}, {u"orders_report", 0}, {u"flat_report", 3}}));
  EXPECT_EQ(AllButTheAddAction(workspace), before);
}

TEST_F(PageSettingsDlgTest, CaptchaSettingsOpensTheProjectsGeneralCaptchaSettings) {
  RecordingCaptchaDialog captcha;
  TableInfo orders = Table(u"orders");
  orders.SetCaptchaEnabledOnPage(TableInfo::kEditPage, true);
  std::string before = document->GetXmlText();
  platform::ScriptedDialogDriver driver;
  driver
      .Inspect([](HWND d) {
        EXPECT_TRUE(Checked(d, Dlg::kCaptchaCheck));
        EXPECT_TRUE(Enabled(d, Dlg::kCaptchaSettings));
      })
      .Click(Dlg::kCaptchaSettings)
      .Inspect([](HWND d) { EXPECT_EQ(GetWindowTextString(d), u"Select item"); })
      .Click(IDCANCEL)
      .Check(Dlg::kCaptchaCheck, false)
      .Inspect([](HWND d) { EXPECT_FALSE(Enabled(d, Dlg::kCaptchaSettings)); })
      .Click(IDCANCEL);
  CEditPageSettingsDlg dlg(orders);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(captcha.calls.size(), 1u);
  EXPECT_EQ(captcha.calls[0].pageType, 0);
  EXPECT_EQ(captcha.calls[0].table, nullptr);
  EXPECT_EQ(captcha.calls[0].parent, nullptr);
  EXPECT_EQ(driver.DialogsSeen(), (std::vector<CString>{u"Edit page settings", u"Select item"}));
  EXPECT_EQ(document->GetXmlText(), before);
}

}  // namespace
