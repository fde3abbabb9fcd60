// Whole builds with the page designer's server in process, as the program
// starts it: the bundled sample's pages and catalogue against golden files,
// with no process started and no socket opened; a customised default page
// left to its own copy; and a many-table build that must come out the same
// with one worker and with eight.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "builder/designer/DesignerServer.h"
#include "builder/engine/BuildEngine.h"
#include "foundation/environment/EmbeddedServer.h"
#include "foundation/vocabulary/Identifiers.h"
#include "project/WIStorage.h"
#include "project/builder/SubVersions.h"
#include "project/designer/WI.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "project/tables/VisualEditorItems.h"
#include "project/store/SqliteDatabase.h"
#include "tests/builder/engine/EngineFixture.h"
#include "tests/builder/engine/GeneratedProject.h"

namespace {

namespace fs = std::filesystem;
using enginetests::EngineProject;

// What the process holds open to the world: its sockets and its children.
std::multiset<std::string> OpenSockets() {
  std::multiset<std::string> sockets;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.string().rfind("socket:", 0) == 0) sockets.insert(target.string());
  }
  return sockets;
}

std::string ChildProcesses() {
  std::string children;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "children");
    std::ostringstream text;
    text << in.rdbuf();
    children += text.str();
  }
  return children;
}

// The files below the output's "templates" folder, by relative path.
std::vector<std::string> TemplateFiles(const fs::path& output) {
  std::vector<std::string> files;
  for (const auto& [path, bytes] : enginetests::ReadTree(output / "templates")) files.push_back(path);
  return files;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The folder a table's designed pages land in.
std::string PageFolder(project::Workspace& workspace, const std::string& table) {
  if (table == "<global>") return ".global";
  TableHandle found = workspace.GetTables()->FindTable(FromUtf8String(table));
  return found.IsValid() ? ToUtf8String(found.Get()->GetShortTableName()) : std::string();
}

// Builds over the fixture library laid onto the shipped one, with the
// program's in-process designer server.
class DesignerBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(templatetests::InstallRoot() / "source/files.txt")) {
      templatetests::InstallationEnvironment installation;
      installation.SetUp();
    }
  }

  // Nothing is ever dialled: the launcher's port only names the origin
  // that the client answers in process.
  static void ExpectInProcessServer() {
    ASSERT_NE(GetEmbeddedServer(), nullptr);
    EXPECT_EQ(GetEmbeddedServer()->GetPort(), 1);
    EXPECT_EQ(dynamic_cast<designerServer::InProcessServerLauncher*>(GetEmbeddedServer()) != nullptr, true);
  }

  // The library files the sample's build copies besides the pages.
  enginetests::InstallationOverlay m_overlay;
};

TEST_F(DesignerBuildTest, TheSampleBuildsOneTemplatePerActivePageAndTheGoldenCatalogueInProcess) {
  EngineProject shop(templatetests::RepositoryRoot() / "samples/shop", "shop.zavk", nullptr);
  ASSERT_TRUE(shop.IsOpen());
  ExpectInProcessServer();
  const std::multiset<std::string> socketsBefore = OpenSockets();
  const std::string childrenBefore = ChildProcesses();
  std::string error;
  ASSERT_TRUE(shop.Build(buildEngine::BuildEngine::kFullBuild, 4, &error)) << error;
  EXPECT_EQ(OpenSockets(), socketsBefore) << "the designer's server opened a socket";
  EXPECT_EQ(ChildProcesses(), childrenBefore) << "the build started a process";
  EXPECT_TRUE(childrenBefore.empty());

  const fs::path output = shop.Output();
  const std::string catalogue = testing_support::ReadBytes(output / "include/pages/pages.json");
  EXPECT_TRUE(testing_support::MatchesGolden(catalogue, "builder/engine/fixtures/golden/shop/pages.json"));
  EXPECT_NE(catalogue, "null");
  EXPECT_EQ(catalogue.find(shop.ProjectFolder().parent_path().string()), std::string::npos) << "an absolute path";
  EXPECT_EQ(catalogue.find("Z:\\\\"), std::string::npos) << "an absolute path";
  const std::vector<std::string> templates = TemplateFiles(output);
  EXPECT_TRUE(testing_support::MatchesGolden(Lines(templates), "builder/engine/fixtures/golden/shop/templates.txt"));

  // One template per active page, where the designer's answer says.
  int status = 0;
  const nlohmann::json active = designerServer::GetDesignerServer().Answer(0, "pages/active", nullptr, status);
  ASSERT_TRUE(active.is_array()) << active.dump();
  std::vector<std::string> expected;
  for (const nlohmann::json& page : active) {
    expected.push_back(PageFolder(shop.Workspace(), page.value("table", "")) + "/" + page.value("pageId", "") +
                       ".htm");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(templates, expected);

  // The fields of list and form pages in the order the designer keeps.
  WIStorage* storage = &shop.Workspace().GetDesignerStorage();
  int checked = 0;
  for (const nlohmann::json& page : active) {
    const std::string table = page.value("table", "");
    const std::string key = page.value("page", "");
    const char* suffix = key == "list" ? "_value}" : key == "add" || key == "edit" ? "_editcontrol}" : nullptr;
    if (!suffix || table == "<global>") continue;
    const std::string html = testing_support::ReadBytes(output / "templates" / PageFolder(shop.Workspace(), table) /
                                                        (page.value("pageId", "") + ".htm"));
    const std::vector<CString> fields =
        storage->GetWI(FromUtf8String(table))->getPageFields(FromUtf8String(page.value("pageId", "")));
    ASSERT_FALSE(fields.empty()) << table << " " << key;
    size_t last = 0;
    for (const CString& field : fields) {
      const size_t at = html.find("{$" + ToUtf8String(ToIdentifier(field)) + suffix);
      ASSERT_NE(at, std::string::npos) << table << " " << key << " " << ToUtf8String(field);
      EXPECT_GE(at, last) << table << " " << key << " " << ToUtf8String(field);
      last = at;
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A page made in the designer, with its fields in the order given, is built
// beside the default one and named in the catalogue.
TEST_F(DesignerBuildTest, ACreatedPageIsBuiltWithItsFieldsInOrderAndCatalogued) {
  EngineProject shop(templatetests::RepositoryRoot() / "samples/shop", "shop.zavk", nullptr);
  ASSERT_TRUE(shop.IsOpen());
  std::shared_ptr<WI> customers = shop.Workspace().GetDesignerStorage().GetWI(u"customers");
  customers->setPageFields(u"list", {u"City", u"CompanyName"});
  const CString created = customers->createPage(u"list", CString());
  ASSERT_EQ(created, CString(u"list1"));
  customers->setPageFields(created, {u"Country", u"CustomerID"});

  std::string error;
  ASSERT_TRUE(shop.Build(buildEngine::BuildEngine::kFullBuild, 2, &error)) << error;
  const fs::path output = shop.Output();
  const std::string list = testing_support::ReadBytes(output / "templates/customers/list.htm");
  const std::string list1 = testing_support::ReadBytes(output / "templates/customers/list1.htm");
  ASSERT_FALSE(list1.empty());
  EXPECT_LT(list.find("{$City_value}"), list.find("{$CompanyName_value}"));
  EXPECT_EQ(list.find("{$Country_value}"), std::string::npos);
  EXPECT_LT(list1.find("{$Country_value}"), list1.find("{$CustomerID_value}"));
  EXPECT_EQ(list1.find("{$City_value}"), std::string::npos);
  const nlohmann::json catalogue =
      nlohmann::json::parse(testing_support::ReadBytes(output / "include/pages/pages.json"));
  bool named = false;
  for (const nlohmann::json& table : catalogue.at("tables")) {
    if (table.value("table", "") != "customers") continue;
    for (const nlohmann::json& page : table.at("pages")) {
      named = named || (page.value("id", "") == "list1" && page.value("file", "") == "templates/customers/list1.htm");
    }
  }
  EXPECT_TRUE(named) << catalogue.dump();
}

// Names a list page's template as "<table>_<page name>.htm".
class ListItem : public project::IVisualEditorItem {
 public:
  project::PageType GetPageType() const override { return 11; }
  CString GetFileName(const CString& table, project::PageType, const CString&, const CString& pageId,
                      project::IWorkspace*) const override {
    return table + u"_" + (pageId.IsEmpty() ? CString(u"list") : pageId) + u".htm";
  }
};

TEST_F(DesignerBuildTest, ACustomisedDefaultPageIsCopiedNotDesignedAndTheCatalogueNamesIt) {
  project::VisualEditorItems::Install({std::make_shared<ListItem>()});
  struct Uninstall {
    ~Uninstall() { project::VisualEditorItems::Install({}); }
  } uninstall;
  EngineProject shop(templatetests::RepositoryRoot() / "samples/shop", "shop.zavk", nullptr);
  ASSERT_TRUE(shop.IsOpen());
  SubVersionManager* versions = shop.Workspace().GetSubVersionManager();
  const project::PageDescriptor list(u"orders", 11, u"list");
  const CString name = list.GetTemplateFile().GetFileName().GetText();
  auto record = versions->GetCustomFiles().Add();
  record.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, name);
  record.Get()->SetString(CCustomFile::Key::m_strTable, u"orders");
  record.Get()->SetString(CCustomFile::Key::m_strPageID, u"list");
  record.Get()->Set_m_bCustom10(true);
  testing_support::WriteBytes(enginetests::NativeOf(versions->GetCustomPagePath(name, false, false).GetText()),
                              "<p>my own orders list</p>");

  std::string error;
  ASSERT_TRUE(shop.Build(buildEngine::BuildEngine::kFullBuild, 2, &error)) << error;
  const fs::path output = shop.Output();
  EXPECT_EQ(testing_support::ReadBytes(output / "templates" / ToUtf8String(name)), "<p>my own orders list</p>");
  EXPECT_FALSE(fs::exists(output / "templates/orders/list.htm")) << "the designer built a customised page";
  // The table's other pages are still the designer's (the sample's tables
  // name no key fields, so they offer no edit page).
  EXPECT_TRUE(fs::exists(output / "templates/orders/print.htm"));
  const std::string catalogue = testing_support::ReadBytes(output / "include/pages/pages.json");
  EXPECT_NE(catalogue.find("templates/" + ToUtf8String(name)), std::string::npos) << catalogue;
}

TEST_F(DesignerBuildTest, ManyTablesBuildTheSameWithOneWorkerAndWithEight) {
  constexpr int kTables = 60;
  EngineProject generated([](const fs::path& folder) {
    const fs::path file = folder / "engine.zavk";
    testing_support::WriteBytes(file, generatedproject::ProjectText(testing_support::ReadBytes(file), kTables));
    EngineProject::MakeDatabase(folder / "engine.sqlite", generatedproject::DatabaseSql(kTables));
  });
  ASSERT_TRUE(generated.IsOpen());
  ExpectInProcessServer();
  std::map<std::string, std::string> trees[2];
  const unsigned workers[2] = {1, 8};
  for (int run = 0; run < 2; ++run) {
    fs::remove_all(generated.Output());
    std::string error;
    ASSERT_TRUE(generated.Build(buildEngine::BuildEngine::kFullBuild, workers[run], &error)) << error;
    trees[run] = generated.OutputFiles();
  }
  size_t pages = 0;
  for (const auto& [path, bytes] : trees[0]) pages += path.rfind("templates/", 0) == 0 ? 1 : 0;
  EXPECT_GE(pages, static_cast<size_t>(kTables)) << "every table has designed pages";
  ASSERT_EQ(trees[0].size(), trees[1].size());
  for (const auto& [path, bytes] : trees[0]) {
    auto other = trees[1].find(path);
    ASSERT_NE(other, trees[1].end()) << path;
    EXPECT_TRUE(other->second == bytes) << path << " differs between one worker and eight";
  }
  EXPECT_TRUE(trees[0].count("include/pages/pages.json"));
}

}  // namespace
