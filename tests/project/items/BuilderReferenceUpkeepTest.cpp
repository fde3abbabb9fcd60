// The builder's whole-project passes over the project model alone: the code
// of every handler kept as a revision in the project's events store unless
// it is its event's stub, and the settling of the lists before a build.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/events/EventCatalogue.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "project/store/SqliteStatement.h"
#include "tests/project/TestItems.h"
#include "tests/project/builder/ShopProjectFolder.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using testitems::At;


std::string U8(const CString& text) { return ToUtf8String(text); }

std::string Handler(const char* name, const char* event, const char* page, const char* code,
                    const std::string& subs = std::string()) {
  return std::string("<v><m_strName>") + name + "</m_strName><m_strEventID>" + event + "</m_strEventID><m_strPage>" +
         page + "</m_strPage><m_strEventCode>" + code + "</m_strEventCode>" + subs + "</v>";
}

class BuilderReferenceUpkeepTest : public ::testing::Test {
 protected:
  void Open(const std::string& text) {
    document = testitems::LoadDocument(text);
    workspace = std::make_unique<testitems::FolderWorkspace>();
    workspace->folder = AbsolutePath(testing_support::ProgramPath(temp.path()));
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
    // Every table complete with its defaults, as a project saved by the
    // program holds them.
    for (TableHandle table = workspace->GetTables()->FirstTable(); table.IsValid(); table.Next()) table.Get();
  }

  static CString Stub(const char* event, const char* part = nullptr, bool withComment = true) {
    const events::CMyEvent* found = events::CEventsArray::Get().FindById(FromUtf8String(event));
    EXPECT_NE(found, nullptr) << event;
    if (found && part) found = found->FindPart(FromUtf8String(part));
    EXPECT_NE(found, nullptr) << event << " " << (part ? part : "");
    return found ? found->GetStubCode(withComment) : CString();
  }

  // (table, code) of every stored revision.
  std::set<std::pair<std::string, std::string>> StoredRevisions() {
    std::set<std::pair<std::string, std::string>> rows;
    const fs::path store = temp.path() / "tmp" / "subversion" / "EVENTS.sqlite";
    if (!fs::exists(store)) return rows;
    SqliteDatabase database;
    EXPECT_TRUE(database.Open(store.string(), SQLITE_OPEN_READONLY));
    SqliteStatement query(database,
                          "SELECT f.\"TABLE\", r.\"SOURCE\" FROM \"FILES\" f JOIN \"REVISIONDATA\" r "
                          "ON r.\"FILEID\" = f.\"ID\"");
    EXPECT_TRUE(query.Ok());
    while (query.Step() == SQLITE_ROW) rows.emplace(query.Utf8(0), query.Utf8(1));
    return rows;
  }

  testing_support::TempDir temp;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<testitems::FolderWorkspace> workspace;
  CScriptBuilder* builder = nullptr;
};

TEST_F(BuilderReferenceUpkeepTest, OnlyCodeThatIsMoreThanItsEventsStubBecomesARevision) {
  const std::string subs =
      "<sub>" + Handler("Client Before", "EVENT_JS", "", "STUB_BEFORE") +
      Handler("Server", "EVENT_SERVER", "", "$result[\"n\"] = 2;") + "</sub>";
  Open("<project><tables><v><m_strDataSourceTable>orders</m_strDataSourceTable><m_arrEventHandlers>" +
       Handler("BeforeProcessList", "EVENT_BEFOREPROCESS_LIST", "list", "$x = 1;") +
       Handler("BeforeProcessView", "EVENT_BEFOREPROCESS_VIEW", "view", "STUB_VIEW") +
       "</m_arrEventHandlers><m_controlLinks><v><id>button1</id><page>list</page></v></m_controlLinks></v></tables>"
       "<m_arrEventHandlers>" +
       Handler("BeforeProcessLogin", "EVENT_BEFOREPROCESS_LOGIN", "login", "echo 'changed';") +
       Handler("BeforeProcessMenu", "EVENT_BEFOREPROCESS_MENU", "menu", "STUB_MENU") +
       Handler("Unknown", "EVENT_NO_SUCH_EVENT", "list", "echo 'lost';") +
       "</m_arrEventHandlers><m_controlHandlers>" + Handler("button1", "EVENT_BUTTON", "", "", subs) +
       "</m_controlHandlers></project>");
  // The stubs as the catalogue writes them, in both of their forms.
  auto setCode = [&](const char* marker, const CString& code) {
    pugi::xpath_node found = document->GetDocument().select_node(
        (std::string("//m_strEventCode[text()='") + marker + "']").c_str());
    ASSERT_TRUE(found) << marker;
    found.node().text().set(U8(code).c_str());
  };
  setCode("STUB_VIEW", Stub("EVENT_BEFOREPROCESS_VIEW"));
  setCode("STUB_MENU", Stub("EVENT_BEFOREPROCESS_MENU") + u"\r\n\r\n");
  setCode("STUB_BEFORE", Stub("EVENT_BUTTON", "Client Before", false));

  builder->StoreEventCodeVersions();
  const std::set<std::pair<std::string, std::string>> expected{
      {"<global>", "echo 'changed';"}, {"orders", "$x = 1;"}, {"orders", "$result[\"n\"] = 2;"}};
  EXPECT_EQ(StoredRevisions(), expected);
}

TEST_F(BuilderReferenceUpkeepTest, AProjectWithoutHandlersStoresNothingAndGainsNoLists) {
  Open("<project><tables><v><m_strDataSourceTable>orders</m_strDataSourceTable></v></tables></project>");
  const std::string before = document->GetXmlText();
  builder->StoreEventCodeVersions();
  EXPECT_TRUE(StoredRevisions().empty());
  EXPECT_EQ(document->GetXmlText(), before);
}

const char* const kPrepareProject =
    "<project><m_overridenFiles><v><m_name>menu.php</m_name></v></m_overridenFiles>"
    "<FTPFiles><v><name>index.php</name></v></FTPFiles>"
    "<m_controlHandlers><v><m_strName>button1</m_strName><m_strEventID>EVENT_BUTTON</m_strEventID></v>"
    "</m_controlHandlers>"
    "<tables><v><m_strDataSourceTable>orders</m_strDataSourceTable>"
    "<m_arrFieldObj><v><m_strName>id</m_strName></v></m_arrFieldObj></v></tables></project>";

TEST_F(BuilderReferenceUpkeepTest, ThePassBeforeABuildSettlesEveryListOnceAndThenChangesNothing) {
  Open(kPrepareProject);
  pugi::xml_node table = At(*document, "project/tables/v");
  pugi::xml_node field = table.child("m_arrFieldObj").child("v");
  const std::string firstText = document->GetXmlText();

  builder->PrepareProjectForBuild();
  const std::string settled = document->GetXmlText();
  // The lists the workers read exist, and existing items hold their defaults.
  for (const char* list : {"m_arrEditPageLayout", "m_arrAddPageLayout", "m_arrViewPageLayout",
                           "m_arrRegisterPageLayout", "m_arrMasterTables"}) {
    EXPECT_TRUE(table.child(list)) << list;
  }
  for (const char* list : {"m_editFormats", "m_viewFormats", "m_zones"}) EXPECT_TRUE(field.child(list)) << list;
  EXPECT_TRUE(At(*document, "project/m_controlHandlers/v").child("sub"));
  EXPECT_NE(settled, firstText);

  builder->PrepareProjectForBuild();
  EXPECT_EQ(document->GetXmlText(), settled);

  // The saved text read again settles to itself.
  Open(settled);
  builder->PrepareProjectForBuild();
  EXPECT_EQ(document->GetXmlText(), settled);
}

}  // namespace
