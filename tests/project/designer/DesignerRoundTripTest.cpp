// The designer's data across saving and reopening a real project folder: the
// sample project and a new one, through the proxies as the wizard uses them.
#include <gtest/gtest.h>

#include <vector>

#include "project/ProjectFolderGuard.h"
#include "project/WIStorage.h"
#include "project/designer/LanguageNames.h"
#include "project/items/BuilderStorage.h"
#include "project/store/PageStorePath.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"
#include "tests/project/road/ShopSample.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Passes every call on to the designer data of the workspace it was last
// handed, and keeps the configurations the project was opened with.
class OpeningRecorder : public WizardInterfaceProvider {
 public:
  void SetWorkspace(project::IWorkspace* workspace) override { m_pWorkspace = workspace; }
  json Call(const std::string& name, const json& args) override { return Store().Call(name, args); }
  json CallAsync(const std::string& name, const json& args, Callback callback) override {
    return Store().CallAsync(name, args, std::move(callback));
  }
  json CallAndWait(const std::string& name, const json& args) override { return Store().CallAndWait(name, args); }
  json CloseProject(const json& args) override {
    ++closings;
    return Store().CloseProject(args);
  }
  json OpenProject(const json& config) override {
    configs.push_back(config);
    return Store().OpenProject(config);
  }
  json ReloadDesigner(const json& args) override { return Store().ReloadDesigner(args); }
  json CopyPagesDb(const json& args) override { return Store().CopyPagesDb(args); }

  std::vector<json> configs;
  int closings = 0;

 private:
  DesignerDataStore& Store() { return m_pWorkspace->GetWorkspace()->GetDesignerStorage().GetDataStore(); }
  project::IWorkspace* m_pWorkspace = nullptr;
};

class DesignerRoundTripTest : public roadtest::ShopSampleTest {
 protected:
  void SetUp() override {
    ShopSampleTest::SetUp();
    WIStorage::SetWizardProvider(&recorder);
  }
  void TearDown() override {
    holder.CloseProject(false, nullptr);
    WIStorage::SetWizardProvider(nullptr);
  }

  // What the wizard reads back of a table's pages.
  static json Answers(WI& wi) {
    json answers = json::object();
    for (const auto& [page, fields] : wi.getAllPageFields()) {
      answers["pageFields"][ToUtf8String(page)] = ToJsonTexts(fields);
    }
    for (const auto& [type, ids] : wi.getPagesList(false)) answers["pages"][ToUtf8String(type)] = ToJsonTexts(ids);
    for (const CString& type : wi.getPageTypes()) answers["types"].push_back(ToUtf8String(type));
    answers["list"] = ToJsonTexts(wi.getPageFields(u"list"));
    return answers;
  }

  OpeningRecorder recorder;
};

TEST_F(DesignerRoundTripTest, PageFieldsAndCreatedPagesSurviveSavingAndReopening) {
  project::Workspace& workspace = Open();
  auto found = workspace.GetTables()->FindTable(u"orders");
  TableInfo* orders = found.Get();
  ASSERT_NE(orders, nullptr);
  std::vector<CString> names;
  for (auto field = orders->GetFields().Begin(); field.IsValid(); field.Next()) names.push_back(field.Get()->GetName());
  ASSERT_GE(names.size(), 2u);
  const CString a = names[0];
  const CString b = names[1];

  json before;
  {
    std::shared_ptr<WI> wi = workspace.GetDesignerStorage().GetWI(u"orders");
    wi->setPageFields(u"list", {b, a});
    EXPECT_EQ(wi->createPage(u"list", u""), CString(u"list1"));
    before = Answers(*wi);
  }
  EXPECT_EQ(before["list"], ToJsonTexts({b, a}));
  EXPECT_NE(before["pages"]["list"], json(nullptr));
  ASSERT_TRUE(workspace.Save(false, nullptr));
  ASSERT_TRUE(holder.CloseProject(false, nullptr));

  EXPECT_EQ(recorder.closings, 0);
  project::Workspace& reopened = Open();
  EXPECT_EQ(recorder.closings, 1) << "the project was let go of in the designer before it was read again";
  EXPECT_EQ(recorder.configs.size(), 2u);
  std::shared_ptr<WI> wi = reopened.GetDesignerStorage().GetWI(u"orders");
  EXPECT_EQ(Answers(*wi), before);
  std::vector<CString> listPages = wi->getPagesList(false)[u"list"];
  EXPECT_NE(std::find(listPages.begin(), listPages.end(), CString(u"list1")), listPages.end());
  // The next page created gets the next free id.
  EXPECT_EQ(wi->createPage(u"list", u""), CString(u"list2"));
}

// Opening and creating a project open it in the designer with its working
// folder and the languages the program knows; "newProject" only when new.
TEST_F(DesignerRoundTripTest, OpeningAndCreatingSendTheProjectsConfiguration) {
  project::Workspace& workspace = Open();
  ASSERT_EQ(recorder.configs.size(), 1u);
  json names = MakeLanguageNames(&workspace);
  EXPECT_EQ(names, (json{{"English", "English"}, {"French", "Français"}, {"Russian", "Русский"}}));
  EXPECT_EQ(recorder.configs[0], (json{{"baseDir", ToUtf8String(workspace.GetTmpFolder().GetText())},
                                       {"nativeLangs", names}}));

  fs::path fresh = temp.path() / "fresh";
  ASSERT_TRUE(holder.NewProject(u"Fresh", In(fresh), nullptr));
  project::Workspace* created = holder.GetWorkspace();
  ASSERT_NE(created, nullptr);
  ASSERT_EQ(recorder.configs.size(), 2u);
  EXPECT_EQ(recorder.configs[1], (json{{"baseDir", ToUtf8String(created->GetTmpFolder().GetText())},
                                       {"nativeLangs", names},
                                       {"newProject", "1"}}));
}

// A new project keeps what is set in the designer before its first save, and
// its page store passes the check that opening makes.
TEST_F(DesignerRoundTripTest, ANewProjectSavedAndReopenedPassesThePageStoreCheck) {
  fs::path fresh = temp.path() / "fresh";
  ASSERT_TRUE(holder.NewProject(u"Fresh", In(fresh), nullptr));
  project::Workspace* workspace = holder.GetWorkspace();
  ASSERT_NE(workspace, nullptr);
  workspace->GetDesignerStorage().GetWI(u"<global>")->setCommonProp(u"WelcomePageText", "Grüß Gott");
  ASSERT_TRUE(workspace->Save(false, nullptr));
  ASSERT_TRUE(holder.CloseProject(false, nullptr));

  AbsolutePath store = project::ProjectPageStore(In(fresh));
  EXPECT_TRUE(CheckPagesDatabase(store));
  EXPECT_EQ(boxes.CallCount(), 0u);
  ASSERT_TRUE(holder.OpenProject(In(fresh / "Fresh.zavk"), false, true, nullptr));
  project::Workspace* reopened = holder.GetWorkspace();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetDesignerStorage().GetWI(u"<global>")->getCommonProp(u"WelcomePageText"), json("Grüß Gott"));
}

}  // namespace

namespace {

// An older project read with its PDF switches: the designer answers from the
// project file whether any active view or print page is made as PDF.
TEST(DesignerUpgradeTest, AnOlderProjectsPdfSwitchesShowInPdfUsed) {
  const std::string older =
      testing_support::ReadBytes(testing_support::TestDir() / "project/tables/fixtures/older_designer.zavk");
  ASSERT_NE(older.find("<m_bEdit>1</m_bEdit>"), std::string::npos);
  struct Case {
    const char* switches;  // into the table "Orders"
    bool used;
  } cases[] = {
      {"<m_bView>1</m_bView><m_bViewPagePDF>1</m_bViewPagePDF>", true},
      {"<m_bPrinterFriendly>1</m_bPrinterFriendly><m_bPrinterPagePDF>1</m_bPrinterPagePDF>", true},
      {"<m_bView>0</m_bView><m_bViewPagePDF>1</m_bViewPagePDF>", false},
      {"<m_bPrinterFriendly>0</m_bPrinterFriendly><m_bPrinterPagePDF>1</m_bPrinterPagePDF>", false},
      {"<m_bView>1</m_bView><m_bPrinterFriendly>1</m_bPrinterFriendly>", false},
  };
  for (const Case& c : cases) {
    std::string text = older;
    text.replace(text.find("<m_bEdit>1</m_bEdit>"), 20, std::string("<m_bEdit>1</m_bEdit>") + c.switches);
    project::Workspace workspace;
    workspace.BuildObjectTree(testitems::LoadDocument(text), true, false);
    std::shared_ptr<WI> global = workspace.GetDesignerStorage().GetWI(u"<global>");
    json used;
    json args = json::object();
    global->CallAndWait(used, "pdfused", args);
    EXPECT_EQ(used, json(c.used)) << c.switches;
  }
}

}  // namespace
