// The sort and click action dialogs of a table's list page, driven through a
// page host that plays the page's side of the script bridge with real JSON,
// over the list settings fixture project.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/DialogDriver.h"
#include "tests/project/tables/TablesTestSupport.h"
#include "tests/support/OwnRegistry.h"
#include "ui/tables/ClickActionsDialog.h"
#include "ui/tables/SnippetEditor.h"
#include "ui/tables/SortDialog.h"

namespace {

using nlohmann::json;

// The page: it answers the commands the dialog calls with what the test set,
// remembers every call, and lets the test fire the page's own requests, its
// load and its button clicks.
class ScriptedPage : public platform::IPageHost, public IPageScript {
 public:
  struct Call {
    std::string name;
    json params;
  };
  std::map<std::string, json> answers;
  std::vector<Call> calls;
  CString url;

  void Navigate(const CString& to) override { url = to; }
  void LoadHtml(const CString&) override {}
  CString GetUrl() const override { return url; }
  CString GetHtml() const override { return CString(); }

  json CallJSMethod(const CString& name, const json& params) override {
    calls.push_back({ToUtf8String(name), params});
    auto it = answers.find(ToUtf8String(name));
    return it == answers.end() ? json() : it->second;
  }
  void RegisterJSMethod(const CString& name, Method method) override { methods[ToUtf8String(name)] = std::move(method); }
  void SetDocumentComplete(std::function<void()> handler) override { complete = std::move(handler); }
  void SetElementClick(const CString& element, std::function<void()> handler) override {
    clicks[ToUtf8String(element)] = std::move(handler);
  }

  // These pages exchange everything through their commands.
  json GetElementValue(const CString&) const override { return json(); }
  void SetElementValue(const CString&, const json&) override {}
  int GetRootOffsetHeight() const override { return 0; }

  void Complete() { complete(); }
  void Click(const std::string& element) { clicks.at(element)(); }
  // A request of the page; the routing of a real page answers null when the
  // command is unknown.
  json Request(const std::string& name, const json& params) {
    auto it = methods.find(name);
    return it == methods.end() ? json() : it->second(params);
  }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.name);
    return names;
  }
  const json* Params(const std::string& name) const {
    for (const Call& c : calls) {
      if (c.name == name) return &c.params;
    }
    return nullptr;
  }

 private:
  std::function<void()> complete = [] {};
  std::map<std::string, Method> methods;
  std::map<std::string, std::function<void()>> clicks;
};

// Makes the page host of each new browser control stand for a page that the
// test keeps: the control's host goes with its window, the page's record of
// calls stays readable after the dialog has closed.
class ScopedScriptedPage {
 public:
  ScopedScriptedPage() {
    platform::SetPageHostFactory([this](HWND) -> std::unique_ptr<platform::IPageHost> {
      made.push_back(std::make_unique<ScriptedPage>());
      page = made.back().get();
      return std::make_unique<Forward>(page);
    });
  }
  ~ScopedScriptedPage() { platform::SetPageHostFactory(nullptr); }
  ScopedScriptedPage(const ScopedScriptedPage&) = delete;
  ScopedScriptedPage& operator=(const ScopedScriptedPage&) = delete;
  ScriptedPage* page = nullptr;

 private:
  class Forward : public platform::IPageHost, public IPageScript {
   public:
    explicit Forward(ScriptedPage* to) : m_to(to) {}
    void Navigate(const CString& url) override { m_to->Navigate(url); }
    void LoadHtml(const CString& html) override { m_to->LoadHtml(html); }
    CString GetUrl() const override { return m_to->GetUrl(); }
    CString GetHtml() const override { return m_to->GetHtml(); }
    json CallJSMethod(const CString& name, const json& params) override { return m_to->CallJSMethod(name, params); }
    void RegisterJSMethod(const CString& name, Method method) override { m_to->RegisterJSMethod(name, std::move(method)); }
    void SetDocumentComplete(std::function<void()> handler) override { m_to->SetDocumentComplete(std::move(handler)); }
    void SetElementClick(const CString& element, std::function<void()> handler) override {
      m_to->SetElementClick(element, std::move(handler));
    }
    json GetElementValue(const CString& id) const override { return m_to->GetElementValue(id); }
    void SetElementValue(const CString& id, const json& value) override { m_to->SetElementValue(id, value); }
    int GetRootOffsetHeight() const override { return m_to->GetRootOffsetHeight(); }

   private:
    ScriptedPage* m_to;
  };
  std::vector<std::unique_ptr<ScriptedPage>> made;
};

// The events subsystem's code editor as the dialog sees it: snippets kept by
// name with their captions; an edit answers the next scripted name.
class ListedSnippets : public ISnippetEditor {
 public:
  std::map<CString, CString> captions;
  std::vector<std::optional<CString>> nextSaves;
  struct Edit {
    CString table, field, snippet;
  };
  std::vector<Edit> edits;

  std::optional<CString> EditSnippet(TableInfo& table, const CString& field, const CString& snippet) override {
    edits.push_back({table.GetDataSourceTable(), field, snippet});
    if (nextSaves.empty()) return std::nullopt;
    std::optional<CString> saved = nextSaves.front();
    nextSaves.erase(nextSaves.begin());
    if (saved) captions[*saved] = *saved + u" caption";
    return saved;
  }
  std::optional<CString> GetSnippetCaption(const CString& snippet) override {
    auto it = captions.find(snippet);
    if (it == captions.end()) return std::nullopt;
    return it->second;
  }
  std::vector<CString> GetSnippetNames() override {
    std::vector<CString> names;
    for (const auto& [name, caption] : captions) names.push_back(name);
    return names;
  }
};

class TablePageDialogsTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override {
    LoadFixture("list_settings.zavk");
    loaded = document->GetXmlText();
    snippets = std::make_shared<ListedSnippets>();
    snippets->captions[u"row_ajax"] = u"Row click";
    SetSnippetEditor(snippets);
  }
  void TearDown() override { SetSnippetEditor(nullptr); }

  testing_support::OwnRegistry registry;
  tabletest::ScopedMemoryDesigner designer;
  ScopedScriptedPage pages;
  std::shared_ptr<ListedSnippets> snippets;
  std::string loaded;
};

TEST_F(TablePageDialogsTest, TheSortPageGetsTheFieldsAndSettingsOnceLoadedAndOkStoresItsParams) {
  TableInfo orders = Table(u"orders");
  platform::ScriptedDialogDriver driver;
  driver
      .Do([&](HWND) {
        ASSERT_NE(pages.page, nullptr);
        EXPECT_EQ(pages.page->url, u"wizard\\sort.htm");
        EXPECT_TRUE(pages.page->calls.empty()) << "nothing goes to a page that has not loaded";
        pages.page->answers["getDataWizard"] = {{"params", {{"fields", {"Amount"}}, {"desc", false}}}};
        pages.page->Complete();
      })
      .Inspect([&](HWND) {
        EXPECT_EQ(pages.page->CallNames(), (std::vector<std::string>{"initFields", "setDataWizard"}));
        EXPECT_EQ(*pages.page->Params("initFields"), (json{"OrderID", "OrderDate", "Amount"}));
        EXPECT_EQ(*pages.page->Params("setDataWizard"), (json{{"params", {{"fields", {"OrderDate"}}, {"desc", true}}}}));
        EXPECT_EQ(pages.page->Request("OnShowLabelEditor", json::object()), json(true));
      })
      .Do([&](HWND) { pages.page->Click("ButtonOK"); });
  CDHTMLSortDlg dlg(orders);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(orders.GetSortControlSettingsJSON(), u"{\"desc\":false,\"fields\":[\"Amount\"]}");
  EXPECT_EQ(pages.page->CallNames().back(), "getDataWizard");
}

TEST_F(TablePageDialogsTest, SortSettingsThatAreNotAnObjectStayOffThePageAndANullAnswerClearsThem) {
  TableInfo items = Table(u"order_items");  // stores "not json"
  platform::ScriptedDialogDriver driver;
  driver
      .Do([&](HWND) {
        pages.page->Complete();
        EXPECT_EQ(pages.page->CallNames(), (std::vector<std::string>{"initFields"}));
      })
      .Do([&](HWND) { pages.page->Click("ButtonOK"); });  // the page gives no data back
  CDHTMLSortDlg dlg(items);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(items.GetSortControlSettingsJSON(), CString());
}

TEST_F(TablePageDialogsTest, CancelAndOkBeforeThePageHasLoadedLeaveTheProjectAsItWas) {
  TableInfo orders = Table(u"orders");
  {
    platform::ScriptedDialogDriver driver;
    driver.Do([&](HWND) { pages.page->Complete(); }).Key(VK_ESCAPE);
    CDHTMLSortDlg dlg(orders);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  {
    platform::ScriptedDialogDriver driver;
    driver.Do([&](HWND) { pages.page->Complete(); }).Do([&](HWND) { pages.page->Click("ButtonCancel"); });
    CDHTMLClickActionsDlg dlg(orders);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // OK on a page that never loaded would read "no data" and wipe the
  // settings; it ends as a cancel instead.
  for (int kind = 0; kind < 2; ++kind) {
    platform::ScriptedDialogDriver driver;
    driver.Do([&](HWND) {
      pages.page->answers["getDataWizard"] = nullptr;
      pages.page->Click("ButtonOK");
    });
    INT_PTR result = kind == 0 ? CDHTMLSortDlg(orders).DoModal() : CDHTMLClickActionsDlg(orders).DoModal();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(pages.page->calls.empty());
  }
  EXPECT_EQ(document->GetXmlText(), loaded);
}

TEST_F(TablePageDialogsTest, TheClickActionPageGetsItsDataAndModelAndOkStoresTheModelWithItsLinks) {
  TableInfo orders = Table(u"orders");
  snippets->nextSaves = {CString(u"date_ajax")};
  json edited;
  platform::ScriptedDialogDriver driver;
  driver
      .Do([&](HWND) {
        EXPECT_EQ(pages.page->url, u"wizard\\clickAction.htm");
        pages.page->Complete();
        pages.page->Complete();  // a reload sends nothing again
      })
      .Inspect([&](HWND) {
        ASSERT_EQ(pages.page->CallNames(), (std::vector<std::string>{"setWizardData", "setModel"}));
        const json& data = *pages.page->Params("setWizardData");
        EXPECT_EQ(data["listFields"], (json{"OrderID", "OrderDate", "Amount"}));
        EXPECT_TRUE(data["detailsTables"].is_array());
        EXPECT_EQ(data["snippets"], (json{"row_ajax"}));
        const json& model = *pages.page->Params("setModel");
        EXPECT_EQ(model["fields"]["Amount"]["codeData"]["snippet"], "amount_ajax");
        EXPECT_EQ(model["fields"]["OrderDate"]["action"], "noaction");
        EXPECT_EQ(model["row"]["codeData"]["snippet"], "row_ajax");
        edited = model;
      })
      .Do([&](HWND) {
        // The page asks for a new snippet for OrderDate and a caption.
        json answer = pages.page->Request("OnEditSnippet", {{"field", "OrderDate"}, {"snippet", ""}, {"extra", 1}});
        EXPECT_EQ(answer, (json{{"field", "OrderDate"}, {"snippet", "date_ajax"}, {"extra", 1}}));
        EXPECT_EQ(pages.page->Request("GetSnippenName", {{"snippet", "row_ajax"}}), json("Row click"));
        EXPECT_EQ(pages.page->Request("GetSnippenName", {{"snippet", "nothing"}}), json(false));
        EXPECT_EQ(pages.page->Request("GetSnippenName", json::array()), json(false));
        EXPECT_EQ(pages.page->Request("GetSnippenName", json::object()), json()) << "a malformed request fails";
        EXPECT_EQ(pages.page->Request("OnEditSnippet", {{"field", "OrderDate"}}), json());
        // Cancelling the editor answers false.
        EXPECT_EQ(pages.page->Request("OnEditSnippet", {{"field", "Amount"}, {"snippet", "amount_ajax"}}), json(false));
        edited["fields"]["OrderDate"]["action"] = "code";
        edited["fields"]["OrderDate"]["codeData"]["snippet"] = answer["snippet"];
        edited["fields"]["Amount"]["action"] = "noaction";
        pages.page->answers["getModel"] = edited;
      })
      .Do([&](HWND) { pages.page->Click("ButtonOK"); });
  CDHTMLClickActionsDlg dlg(orders);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(snippets->edits.size(), 2u);
  EXPECT_EQ(snippets->edits[0].table, u"orders");
  EXPECT_EQ(snippets->edits[0].field, u"OrderDate");
  EXPECT_EQ(snippets->edits[1].snippet, u"amount_ajax");

  EXPECT_EQ(json::parse(ToUtf8String(orders.GetClickActionSettingsJSON())), edited);
  ClickActionSettings settings(orders);
  EXPECT_EQ(settings.GetFieldSnippet(u"OrderDate"), u"date_ajax");
  EXPECT_EQ(settings.GetFieldSnippet(u"Amount"), CString());
  EXPECT_EQ(settings.GetFieldSnippet(ClickActionSettings::kRowField), u"row_ajax");
}

TEST_F(TablePageDialogsTest, WithoutACodeEditorSnippetRequestsAnswerFalseAndTheModelStillRoundTrips) {
  SetSnippetEditor(nullptr);
  TableInfo items = Table(u"order_items");  // stores "[1,2]"
  platform::ScriptedDialogDriver driver;
  driver
      .Do([&](HWND) {
        pages.page->Complete();
        const json& data = *pages.page->Params("setWizardData");
        EXPECT_EQ(data["snippets"], json::array());
        EXPECT_EQ(pages.page->Request("OnEditSnippet", {{"field", "ItemID"}, {"snippet", ""}}), json(false));
        EXPECT_EQ(pages.page->Request("GetSnippenName", {{"snippet", "x"}}), json(false));
        pages.page->answers["getModel"] = *pages.page->Params("setModel");
      })
      .Do([&](HWND) { pages.page->Click("ButtonOK"); });
  CDHTMLClickActionsDlg dlg(items);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  json stored = json::parse(ToUtf8String(items.GetClickActionSettingsJSON()));
  EXPECT_EQ(stored["fields"]["ItemID"]["action"], "noaction");
  EXPECT_EQ(stored["row"]["action"], "noaction");
}

}  // namespace
