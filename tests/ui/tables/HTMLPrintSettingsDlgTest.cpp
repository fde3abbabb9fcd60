// The printer-friendly settings dialog driven over a scripted page: what the
// page is told and given for each kind of table, what OK stores from the
// page's answers, and the dialog fitted to the page's height.
#include "ui/tables/HTMLPrintSettingsDlg.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ui/DialogDriver.h"
#include "platform/ui/PageHost.h"
#include "tests/project/tables/TablesTestSupport.h"
#include "tests/ui/DialogTesting.h"
#include "ui/tables/PageScript.h"

namespace {

using nlohmann::json;

// The page "printsettingsdlg.html" as its script behaves: its elements with
// the values a browser gives (inputs as text), the commands that hide and
// show them, and its height.
struct PrintPage {
  CString url;
  json values = {{"printCheck", false},    {"printOrientation", 0}, {"scalePage", 0},
                 {"scaleSpinner", "100"}, {"recordsSpinner", "40"}, {"groupsSpinner", "3"}};
  std::set<std::string> hidden{"groupsSpinner"};
  bool scaleEnabled = false;
  std::vector<std::string> commands;
  int height = 160;
};

class ScriptedPrintPage : public platform::IPageHost, public IPageScript {
 public:
  explicit ScriptedPrintPage(std::shared_ptr<PrintPage> page) : m_page(std::move(page)) {}
  void Navigate(const CString& url) override { m_page->url = url; }
  void LoadHtml(const CString&) override {}
  CString GetUrl() const override { return m_page->url; }
  CString GetHtml() const override { return CString(); }

  json CallJSMethod(const CString& method, const json& params) override {
    EXPECT_EQ(params, json::object());
    std::string name = ToUtf8String(method);
    m_page->commands.push_back(name);
    if (name == "HideCheckbox") {
      m_page->hidden.insert("printCheck");
    } else if (name == "ShowGroupControls") {
      m_page->hidden.erase("groupsSpinner");
      m_page->hidden.insert("recordsSpinner");
    } else if (name == "HideGroupControls") {
      m_page->hidden.insert("groupsSpinner");
      m_page->hidden.erase("recordsSpinner");
    } else if (name == "DoControlAction") {
      m_page->scaleEnabled = m_page->values["scalePage"] == 1;
    } else {
      return nullptr;
    }
    return json::object();
  }
  json GetElementValue(const CString& id) const override {
    auto it = m_page->values.find(ToUtf8String(id));
    return it == m_page->values.end() ? json() : *it;
  }
  void SetElementValue(const CString& id, const json& value) override {
    std::string name = ToUtf8String(id);
    EXPECT_TRUE(m_page->values.contains(name)) << name;
    m_page->values[name] = value;
  }
  int GetRootOffsetHeight() const override { return m_page->height; }
  // The print page makes no requests of its own and is filled once loaded.
  void RegisterJSMethod(const CString&, Method) override {}
  void SetDocumentComplete(std::function<void()>) override {}
  void SetElementClick(const CString&, std::function<void()>) override {}

 private:
  std::shared_ptr<PrintPage> m_page;
};

class HTMLPrintSettingsDlgTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override {
    LoadFixture("list_settings.zavk");
    platform::SetPageHostFactory([page = page](HWND) { return std::make_unique<ScriptedPrintPage>(page); });
  }
  void TearDown() override { platform::SetPageHostFactory(nullptr); }
  // The page as a user leaves it before pressing OK.
  void Answer(json values) { page->values.update(values); }

  std::shared_ptr<PrintPage> page = std::make_shared<PrintPage>();
  tabletest::ScopedMemoryDesigner designer;
};

TEST_F(HTMLPrintSettingsDlgTest, EachKindOfTableGetsItsControlsAndValuesOnThePage) {
  struct Case {
    const char16_t* table;
    std::vector<std::string> commands;
    std::set<std::string> hidden;
    json values;
  };
  const Case cases[] = {
      {u"orders",
       {"HideGroupControls", "DoControlAction"},
       {"groupsSpinner"},
       {{"printCheck", false}, {"printOrientation", 1}, {"scalePage", 1}, {"scaleSpinner", "80"}, {"recordsSpinner", "25"},
        {"groupsSpinner", "3"}}},
      {u"orders_report",
       {"HideCheckbox", "ShowGroupControls", "DoControlAction"},
       {"printCheck", "recordsSpinner"},
       {{"printCheck", false}, {"printOrientation", 0}, {"scalePage", 0}, {"scaleSpinner", "100"}, {"recordsSpinner", "40"},
        {"groupsSpinner", "7"}}},
      {u"flat_report",
       {"HideCheckbox", "HideGroupControls", "DoControlAction"},
       {"printCheck", "groupsSpinner"},
       {{"printCheck", false}, {"printOrientation", 0}, {"scalePage", 0}, {"scaleSpinner", "100"}, {"recordsSpinner", "25"},
        {"groupsSpinner", "3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(CString(c.table)));
    *page = PrintPage();
    TableInfo table = Table(c.table);
    std::string before = document->GetXmlText();
    platform::ScriptedDialogDriver driver;
    driver
        .Inspect([&](HWND) {
          EXPECT_EQ(page->commands, c.commands);
          EXPECT_EQ(page->hidden, c.hidden);
          EXPECT_EQ(page->values, c.values);
          EXPECT_EQ(page->scaleEnabled, c.values["scalePage"] == 1);
        })
        .Do([&](HWND) { Answer({{"printOrientation", 0}, {"scaleSpinner", "55"}}); });
    // Esc cancels as the Cancel button does.
    if (c.hidden.contains("printCheck")) {
      driver.Key(VK_ESCAPE);
    } else {
      driver.Click(IDCANCEL);
    }
    CHTMLPrintSettingsDlg dlg(&table);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_EQ(document->GetXmlText(), before) << "Cancel stores nothing";
    EXPECT_EQ(page->url.Right(29), CString(u"/wizard/printsettingsdlg.html"));
  }
}

TEST_F(HTMLPrintSettingsDlgTest, OkStoresWhatThePageAnswersForATable) {
  TableInfo orders = Table(u"orders");
  platform::ScriptedDialogDriver driver;
  driver.Do([&](HWND) {
          Answer({{"printCheck", true}, {"printOrientation", 0}, {"scalePage", 0}, {"scaleSpinner", "150"},
                  {"recordsSpinner", " 30 "}, {"groupsSpinner", "9"}});
        })
      .Click(IDOK);
  CHTMLPrintSettingsDlg dlg(&orders);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(orders.GetPrintAll());
  EXPECT_EQ(orders.GetPrinterPageOrientation(), 0);
  EXPECT_TRUE(orders.GetPrinterPageFitToPage());
  EXPECT_EQ(orders.GetPrinterPageScale(), 150);
  EXPECT_EQ(orders.GetPrintRecordsPerPage(), 30);
  EXPECT_EQ(orders.GetReportPrintGroupsPerPage(), 7) << "a table that is no report has no groups";
}

TEST_F(HTMLPrintSettingsDlgTest, OkOnAReportStoresGroupsOrRecordsButNeverPrintAll) {
  struct Case {
    const char16_t* table;
    int groups, records;
  };
  for (const Case& c : {Case{u"orders_report", 9, 25}, Case{u"flat_report", 7, 12}}) {
    SCOPED_TRACE(ToUtf8String(CString(c.table)));
    *page = PrintPage();
    TableInfo report = Table(c.table);
    platform::ScriptedDialogDriver driver;
    driver.Do([&](HWND) { Answer({{"printCheck", true}, {"groupsSpinner", "9"}, {"recordsSpinner", "12"}, {"scalePage", 1}}); })
        .Key(VK_RETURN);
    CHTMLPrintSettingsDlg dlg(&report);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(report.GetPrintAll());
    EXPECT_EQ(report.GetReportPrintGroupsPerPage(), c.groups);
    EXPECT_EQ(report.GetPrintRecordsPerPage(), c.records);
    EXPECT_FALSE(report.GetPrinterPageFitToPage());
  }
}

// Values a page cannot have meant leave their settings as they were.
TEST_F(HTMLPrintSettingsDlgTest, AnswersThatAreNoNumbersOrNoChoiceLeaveTheirSettings) {
  TableInfo orders = Table(u"orders");
  platform::ScriptedDialogDriver driver;
  driver.Do([&](HWND) {
          Answer({{"printCheck", "on"}, {"printOrientation", -1}, {"scalePage", 2}, {"scaleSpinner", "12abc"},
                  {"recordsSpinner", "99999999999"}});
        })
      .Click(IDOK);
  std::string before = document->GetXmlText();
  CHTMLPrintSettingsDlg dlg(&orders);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(document->GetXmlText(), before);
}

TEST_F(HTMLPrintSettingsDlgTest, WithoutATableThePageKeepsTheDefaultsAndOkStoresNothing) {
  std::string before = document->GetXmlText();
  platform::ScriptedDialogDriver driver;
  driver
      .Inspect([&](HWND) {
        EXPECT_EQ(page->commands, (std::vector<std::string>{"DoControlAction"}));
        EXPECT_EQ(page->values, PrintPage().values);
      })
      .Do([&](HWND) { Answer({{"recordsSpinner", "5"}}); })
      .Click(IDOK);
  CHTMLPrintSettingsDlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(document->GetXmlText(), before);
}

TEST_F(HTMLPrintSettingsDlgTest, TheDialogTakesThePagesHeightWithItsButtonsBelow) {
  testing_support::TempDir dir;
  TableInfo orders = Table(u"orders");
  for (int height : {120, 400}) {
    SCOPED_TRACE(height);
    *page = PrintPage();
    page->height = height;
    platform::ScriptedDialogDriver driver;
    driver
        .Inspect([&](HWND d) {
          RECT window{};
          GetWindowRect(d, &window);
          EXPECT_EQ(window.bottom - window.top, height + CHTMLPrintSettingsDlg::kButtonBand);
          RECT client{};
          GetClientRect(d, &client);
          RECT browser{}, ok{}, cancel{};
          GetWindowRect(GetDlgItem(d, CHTMLPrintSettingsDlg::kBrowser), &browser);
          GetWindowRect(GetDlgItem(d, IDOK), &ok);
          GetWindowRect(GetDlgItem(d, IDCANCEL), &cancel);
          POINT origin{};
          ClientToScreen(d, &origin);
          EXPECT_LE(browser.bottom, ok.top) << "the buttons lie below the page";
          EXPECT_EQ(ok.top, cancel.top);
          EXPECT_LE(ok.bottom, origin.y + client.bottom) << "and inside the window";
          EXPECT_GT(ok.bottom, origin.y + client.bottom - 30) << "at its bottom";
          if (height == 400) {
            auto picture = dialog_test::Take(d, dir, "print-settings.png");
            ASSERT_TRUE(picture);
            EXPECT_GT(dialog_test::TextIn(*picture, d, IDOK), 10);
            EXPECT_GT(dialog_test::TitleText(*picture), 30);
          }
        })
        .Click(IDCANCEL);
    CHTMLPrintSettingsDlg dlg(&orders);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

// The plain page host shows the page without running it: nothing to fill,
// measure or read, so the dialog keeps its template's size and stores nothing.
TEST(HTMLPrintSettingsDlgPlainHostTest, APageThatDoesNotRunLeavesTheTableAsItWas) {
  auto document = testitems::LoadDocument(tabletest::FixtureText("list_settings.zavk"));
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  auto it = workspace.GetTables()->GetTables().Find(u"orders");
  ASSERT_TRUE(it.IsValid());
  TableInfo orders(it.GetNode(), &workspace);
  std::string before = document->GetXmlText();
  platform::ScriptedDialogDriver driver;
  driver
      .Inspect([](HWND d) {
        platform::IPageHost* host = platform::GetPageHost(GetDlgItem(d, CHTMLPrintSettingsDlg::kBrowser));
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->GetUrl().Right(29), CString(u"/wizard/printsettingsdlg.html"));
        EXPECT_EQ(GetPageScript(GetDlgItem(d, CHTMLPrintSettingsDlg::kBrowser)), nullptr);
      })
      .Click(IDOK);
  CHTMLPrintSettingsDlg dlg(&orders);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(document->GetXmlText(), before);
}

}  // namespace
