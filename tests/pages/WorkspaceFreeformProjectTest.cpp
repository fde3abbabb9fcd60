// The free-form project over a real opened project (the bundled sample): the
// free-form texts land in the working copy, their settings in the project
// document and their versions in the page store, and the project follows
// whatever the holder holds.
#include "pages/WorkspaceFreeformProject.h"

#include <gtest/gtest.h>

#include "html/Map.h"
#include "pages/FreeformContent.h"
#include "pages/SqliteSubVersionStore.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/Installation.h"
#include "tests/project/road/ShopSample.h"

namespace {

::testing::Environment* const g_installation =
    ::testing::AddGlobalTestEnvironment(new testitems::InstallationEnvironment);

namespace fs = std::filesystem;

const char* const kText =
    "<div class=\"bnk-ff-block\" style=\"width: 640px; height: 480px\">"
    "<div class='bnk-ff-cwrap'>{$name_editcontrol}</div></div>";

class WorkspaceFreeformProjectTest : public roadtest::ShopSampleTest {
 protected:
  // The free-form settings of a table's page as the project document holds them.
  struct Stored {
    bool found = false;
    int width = 0;
    int height = 0;
    unsigned crc = 0;
  };
  Stored StoredSettings(const CString& table, const CString& key) {
    Stored stored;
    CBuilderStorage::Tables::Iterator it = holder.GetWorkspace()->GetTables()->FindTable(table);
    if (!it.IsValid()) return stored;
    auto item = it.Get()->GetFreeformSettings().Find(key);
    if (!item.IsValid()) return stored;
    stored = {true, item.Get()->GetSize().cx, item.Get()->GetSize().cy, item.Get()->GetOrigCrc()};
    return stored;
  }

  WorkspaceFreeformProject freeform{holder};
};

TEST_F(WorkspaceFreeformProjectTest, APageIsSavedIntoTheProjectReadBackAndDeleted) {
  project::Workspace& workspace = Open();
  IFreeformTable* customers = freeform.FindTable(u"customers");
  ASSERT_NE(customers, nullptr);
  EXPECT_EQ(customers->GetDataSourceTable(), u"customers");
  EXPECT_EQ(freeform.FindTable(u"customers"), customers) << "one table object per table";
  EXPECT_EQ(freeform.FindTable(u"no_such_table"), nullptr);

  FreeformPage page = freeform.DescribePage(9, u"customers");
  EXPECT_EQ(page.pageName, u"add");
  EXPECT_EQ(page.templateFileName, u"customers_add.htm");
  CString text = FromUtf8String(kText);
  ASSERT_TRUE(SaveFreeFormContent(freeform, text, page, customers, false, 1));

  fs::path file = folder / "tmp/visual/ff/customers_add.htm";
  EXPECT_EQ(testing_support::ReadBytes(file), kText) << "written into the working copy";
  Stored stored = StoredSettings(u"customers", u"add");
  ASSERT_TRUE(stored.found) << "the settings are an item of the table's list";
  EXPECT_EQ(stored.width, 640);
  EXPECT_EQ(stored.height, 480);
  EXPECT_EQ(stored.crc, HTMLParser::Map(text).GetCrc());
  IFreeformInfo* info = customers->FindFreeformInfo(u"add");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetWidth(), 640);
  EXPECT_FALSE(info->GetFreeformUsed());
  info->SetFreeformUsed(true);

  SqliteSubVersionStore versions;
  ASSERT_TRUE(versions.Open(workspace.GetPageStoreFile().GetText()));
  auto recorded = versions.ListVersions(false, u"ff/customers_add.htm");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].text, text);
  EXPECT_EQ(recorded[0].tableName, u"customers");
  EXPECT_EQ(recorded[0].parameters[u"action"], u"s");
  versions.Close();

  // Saved and opened again, the project still has the page.
  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  Open();
  customers = freeform.FindTable(u"customers");
  ASSERT_NE(customers, nullptr);
  EXPECT_EQ(ReadFreeFormContent(freeform, page, customers, false), text);
  ASSERT_NE(customers->FindFreeformInfo(u"add"), nullptr);
  EXPECT_TRUE(customers->FindFreeformInfo(u"add")->GetFreeformUsed());
  EXPECT_EQ(ReadFreeFormContent(freeform, page, customers, true), u"") << "no mobile text was saved";

  DeleteFreeFormContent(freeform, page, false);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(StoredSettings(u"customers", u"add").found);
  EXPECT_EQ(customers->FindFreeformInfo(u"add"), nullptr);
  EXPECT_EQ(info->GetWidth(), 0) << "an item erased reads as defaults";
  info->SetWidth(10);
  EXPECT_FALSE(StoredSettings(u"customers", u"add").found) << "and takes no writes";
}

TEST_F(WorkspaceFreeformProjectTest, DeletingEveryTextEmptiesEveryTablesList) {
  Open();
  for (const char16_t* table : {u"customers", u"orders"}) {
    FreeformPage page = freeform.DescribePage(10, table);
    ASSERT_TRUE(SaveFreeFormContent(freeform, FromUtf8String(kText), page, freeform.FindTable(table), false, 1));
    ASSERT_TRUE(StoredSettings(table, u"edit").found);
  }
  EXPECT_EQ(freeform.GetTables().size(), 4u);
  DeleteAllFreeFormContent(freeform, false);
  EXPECT_FALSE(StoredSettings(u"customers", u"edit").found);
  EXPECT_FALSE(StoredSettings(u"orders", u"edit").found);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder / "tmp/visual/ff")) {
    EXPECT_TRUE(entry.is_directory()) << entry.path() << " is left";
  }
}

TEST_F(WorkspaceFreeformProjectTest, ReadingMakesNoFreeformList) {
  project::Workspace& workspace = Open();
  ASSERT_EQ(workspace.GetXmlText(false).find("m_arrFreeformSettings"), std::string::npos);
  for (IFreeformTable* table : freeform.GetTables()) {
    EXPECT_EQ(table->FindFreeformInfo(u"add"), nullptr) << ToUtf8String(table->GetDataSourceTable());
    EXPECT_EQ(ReadFreeFormContent(freeform, freeform.DescribePage(9, table->GetDataSourceTable()), table, false),
              u"");
    table->EraseFreeformInfo(u"add");
    table->ClearFreeformInfos();
  }
  EXPECT_EQ(workspace.GetXmlText(false).find("m_arrFreeformSettings"), std::string::npos)
      << "no free-form list was made by reading";
}

TEST_F(WorkspaceFreeformProjectTest, TheRegisterPageTakesTheLoginTable) {
  project::Workspace& workspace = Open();
  EXPECT_EQ(freeform.GetLoginTable(), nullptr) << "the sample has no login";
  workspace.GetBuilder()->SetLoginDataSource(u"orders");
  ASSERT_NE(freeform.GetLoginTable(), nullptr);
  EXPECT_EQ(freeform.GetLoginTable(), freeform.FindTable(u"orders"));

  FreeformPage page = freeform.DescribePage(3, u"orders");
  ASSERT_TRUE(SaveFreeFormContent(freeform, FromUtf8String(kText), page, freeform.GetLoginTable(), false, 1));
  EXPECT_TRUE(StoredSettings(u"orders", u"register").found);
  EXPECT_TRUE(fs::exists(folder / "tmp/visual/ff/register.htm"));
  DeleteFreeFormContent(freeform, page, false);
  EXPECT_FALSE(StoredSettings(u"orders", u"register").found) << "found again through the login table";
}

TEST_F(WorkspaceFreeformProjectTest, PagesAreNamedAsTheirTemplateFiles) {
  Open();
  struct Case {
    int type;
    const char16_t* table;
    const char16_t* file;
  };
  const Case cases[] = {
      {11, u"customers", u"customers_list.htm"}, {12, u"orders", u"orders_view.htm"},
      {17, u"orders", u"orders_print.htm"},      {22, u"orders", u"orders_masterlist.htm"},
      {3, u"orders", u"register.htm"},          {21, u"", u"menu.htm"},
      {2, u"", u"login.htm"},                   {27, u"", u"header.php"},
      {25, u"orders", u""},                     {34, u"orders", u""},
      {11, u"no_such_table", u"_list.htm"},
  };
  for (const Case& c : cases) {
    FreeformPage page = freeform.DescribePage(c.type, c.table);
    EXPECT_EQ(page.templateFileName, c.file) << c.type;
    EXPECT_EQ(page.type, c.type);
    EXPECT_EQ(page.tableName, c.table);
    EXPECT_EQ(page.pageName, project::PageTypeToKey(c.type));
  }
}

TEST_F(WorkspaceFreeformProjectTest, FollowsTheProjectTheHolderHolds) {
  EXPECT_EQ(freeform.FindTable(u"customers"), nullptr);
  EXPECT_TRUE(freeform.GetTables().empty());
  EXPECT_EQ(freeform.GetLoginTable(), nullptr);
  EXPECT_TRUE(freeform.GetFreeformFolder(false).IsEmpty());
  EXPECT_EQ(freeform.GetSubVersionStore(), nullptr);

  project::Workspace& workspace = Open();
  EXPECT_EQ(freeform.GetFreeformFolder(false), workspace.GetFreeformFolder(false));
  EXPECT_EQ(freeform.GetFreeformFolder(true), workspace.GetFreeformFolder(true));
  ASSERT_NE(freeform.GetSubVersionStore(), nullptr);
  IFreeformTable* customers = freeform.FindTable(u"customers");
  ASSERT_NE(customers, nullptr);

  holder.Hold(nullptr);
  EXPECT_EQ(freeform.FindTable(u"customers"), nullptr);
  EXPECT_EQ(freeform.GetSubVersionStore(), nullptr);
  EXPECT_EQ(customers->AddFreeformInfo(u"add"), nullptr) << "a table of no open project takes nothing";
}

}  // namespace
