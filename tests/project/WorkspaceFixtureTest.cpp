// A hand-made project loaded into a workspace: defaults of new items, the
// completion of an older project, lookups, change marks, list copies and the
// saved text.
#include <gtest/gtest.h>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

using project::GetNodeModifiedState;
using project::ModifiedState;
using project::SetNodeModifiedState;
using testitems::Print;

std::shared_ptr<project::ProjectDocument> LoadFixture(const char* name) {
  return testitems::LoadDocument(
      testing_support::ReadBytes(testing_support::TestDir() / "project/fixtures" / name));
}

class ShopProject : public ::testing::Test {
 protected:
  void SetUp() override {
    document = LoadFixture("shop.zavk");
    workspace.BuildObjectTree(document, false, false);
    builder = workspace.GetBuilder();
    tables = workspace.GetTables();
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(tables, nullptr);
  }
  TableInfo* Table(CBuilderStorage::Tables::Iterator& it) { return it.Get(); }

  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
  CScriptBuilder* builder = nullptr;
  CBuilderStorage* tables = nullptr;
};

TEST_F(ShopProject, TablesAndPublishedFilesAreFoundByTheirKeys) {
  auto list = tables->GetTables();
  EXPECT_EQ(list.Count(), 2);
  auto orders = list.Find(u"ORDERS");
  ASSERT_TRUE(orders.IsValid());
  EXPECT_EQ(orders.Get()->GetDataSourceTable(), CString(u"Orders"));
  EXPECT_TRUE(tables->FindTable(u"ORDERS").IsValid()) << "in any letter case";
  EXPECT_TRUE(tables->FindTable(u"Customers").IsValid());

  auto files = builder->GetFTPFiles();
  auto index = files.Find(u"INDEX.PHP");
  ASSERT_TRUE(index.IsValid());
  EXPECT_EQ(index.Get()->GetName(), CString(u"Index.php"));
  EXPECT_EQ(index.Get()->GetCrc(), 3735928559u);
  EXPECT_FALSE(files.Find(u"other.php").IsValid());

  auto fields = orders.Get()->GetFields();
  auto date = fields.Find(u"OrderDate");
  ASSERT_TRUE(date.IsValid());
  EXPECT_EQ(date.Get()->GetDataType(), 135);
  EXPECT_FALSE(fields.Find(u"orderdate").IsValid()) << "fields are keyed exactly";
  EXPECT_EQ(fields.Find(u"OrderID").Get()->GetEditFormats().Find(u"edit").Get()->GetEditFormat(),
            CString(u"Readonly"));
}

TEST_F(ShopProject, TheSettingsFallBackToTheDefaultConnection) {
  EXPECT_EQ(builder->GetUGConnectionID(), CString(u"conn1"));
  EXPECT_EQ(builder->GetStoredUGConnectionID(), CString());
  EXPECT_EQ(builder->GetSavedSearchesConnectionID(), CString(u"conn2"));
  builder->SetUGConnectionID(u" ");
  EXPECT_EQ(builder->GetUGConnectionID(), CString(u" ")) << "blanks are not empty";
  auto orders = tables->GetTables().Find(u"Orders");
  EXPECT_EQ(orders.Get()->GetConnectionID(), CString(u"conn1"));
  EXPECT_EQ(orders.Get()->GetSourceTableName(), CString(u"Orders"));
  // Settings the project lacked were added with their defaults, once.
  EXPECT_EQ(builder->GetLandingPageType(), 0);
  EXPECT_TRUE(project::FindChildElement(builder->GetNodeAddress(), CScriptBuilder::Key::m_strPasswordField));
  EXPECT_EQ(builder->GetMultilanguageString(CScriptBuilder::Key::m_strCustomErrorMessage).GetDisplayText(&workspace),
            CString(u"Something went wrong"));
}

TEST_F(ShopProject, NewItemsGetTheirDefaultsAndRenamedTablesAreFoundByTheNewName) {
  auto list = tables->GetTables();
  auto added = list.Add();
  TableInfo* table = added.Get();
  table->SetDataSourceTable(u"Products");
  // Every declared key but the twelve virtual page switches, the event
  // handlers and the diagram box.
  pugi::xml_node element = added.GetNode();
  EXPECT_EQ(std::distance(element.begin(), element.end()), 147 - 12 + 2);
  EXPECT_EQ(Print(element.child("m_arrEventHandlers")), "<m_arrEventHandlers/>");
  EXPECT_EQ(Print(element.child("m_strDataSourceTable")), "<m_strDataSourceTable>Products</m_strDataSourceTable>");
  EXPECT_EQ(Print(element.child("m_arrFieldObj")), "<m_arrFieldObj/>");
  EXPECT_EQ(Print(element.child("DiagramCoordinates")),
            "<DiagramCoordinates><x1>0</x1><x2>0</x2><y1>0</y1><y2>0</y2></DiagramCoordinates>");
  EXPECT_FALSE(element.child("m_bEdit"));
  EXPECT_EQ(list.Find(u"products").GetNode(), added.GetNode());

  auto customers = list.Find(u"Customers");
  customers.Get()->SetDataSourceTable(u"Clients");
  EXPECT_TRUE(list.Find(u"CLIENTS").IsValid());
  EXPECT_FALSE(list.Find(u"Customers").IsValid());

  auto file = builder->GetFTPFiles().Add();
  file.Get()->SetCrc(4000000000u);
  EXPECT_EQ(Print(file.GetNode()), "<v><crc>4000000000</crc></v>") << "records fill no defaults";
  EXPECT_FALSE(builder->GetFTPFiles().Find(u"").IsValid());
  file.Get()->SetName(u"about.php");
  EXPECT_EQ(builder->GetFTPFiles().Find(u"ABOUT.PHP").Get()->GetCrc(), 4000000000u);
}

TEST_F(ShopProject, WritingTheSameValueLeavesACleanTableCleanAndAnotherMarksIt) {
  auto list = tables->GetTables();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) SetNodeModifiedState(it.GetNode(), ModifiedState::Clean);
  auto orders = list.Find(u"Orders");
  auto customers = list.Find(u"Customers");

  orders.Get()->SetShortTableName(u"orders");
  orders.Get()->SetDetailTables({u"Order Details"});
  EXPECT_EQ(GetNodeModifiedState(orders.GetNode()), ModifiedState::Clean);
  orders.Get()->SetShortTableName(u"orders2");
  EXPECT_EQ(GetNodeModifiedState(orders.GetNode()), ModifiedState::Modified);
  EXPECT_EQ(GetNodeModifiedState(customers.GetNode()), ModifiedState::Clean);

  // A field's change counts for its table.
  auto field = customers.Get()->GetFields().Find(u"CustomerID");
  field.Get()->SetString(CField::Key::m_strField, u"CustomerID");
  EXPECT_EQ(GetNodeModifiedState(customers.GetNode()), ModifiedState::Clean);
  field.Get()->SetString(CField::Key::m_strField, u"CustID");
  EXPECT_EQ(GetNodeModifiedState(customers.GetNode()), ModifiedState::Modified);
}

TEST_F(ShopProject, ListsCopyByPositionAndMergeByKey) {
  auto list = tables->GetTables();
  auto orders = list.Find(u"Orders");
  auto customers = list.Find(u"Customers");
  auto links = orders.Get()->GetControlLinks();
  pugi::xml_node secondBefore = links.Begin().GetNode().next_sibling();
  links.AssignFrom(customers.Get()->GetControlLinks().Begin());
  std::vector<CString> ids;
  for (auto it = links.Begin(); it.IsValid(); it.Next()) ids.push_back(it.Get()->GetId());
  EXPECT_EQ(ids, (std::vector<CString>{u"save", u"cancel", u"go"}));
  EXPECT_EQ(links.Begin().GetNode().next_sibling(), secondBefore);

  auto masters = orders.Get()->GetDeletedMasterTables();
  masters.MergeByKeyFrom(customers.Get()->GetDeletedMasterTables());
  std::vector<CString> names;
  for (auto it = masters.Begin(); it.IsValid(); it.Next()) names.push_back(it.Get()->GetMasterTable());
  EXPECT_EQ(names, (std::vector<CString>{u"Customers", u"Shippers", u"PRODUCTS", u"Regions"}));
  EXPECT_TRUE(masters.Find(u"regions").IsValid());
}

TEST_F(ShopProject, TheSavedTextMatchesTheGoldenFile) {
  auto list = tables->GetTables();
  auto added = list.Add();
  added.Get()->SetDataSourceTable(u"Products");
  added.Get()->SetDetailTables({u"Order Details", u"Suppliers"});
  auto field = added.Get()->GetFields().Add();
  field.Get()->SetKeyString(CField::Key::m_strName, u"ProductName");
  list.Find(u"Orders").Get()->GetControlLinks().AssignFrom(list.Find(u"Customers").Get()->GetControlLinks().Begin());
  builder->GetFTPFiles().Find(u"index.php").Get()->SetCrc(1);
  builder->SetMultilanguageString(CScriptBuilder::Key::m_strCustomErrorMessage, MultilanguageString(u"Oops <&>", 0));
  testitems::MaskSessionKeys(*document);
  std::string text = document->GetXmlText();
  EXPECT_TRUE(testing_support::MatchesGolden(text, "project/fixtures/golden/shop_saved.zavk"));
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<project app=\"Quarnelle\"", 0), 0u);
}

TEST(OlderProjectTest, ItemsOfAnOlderProjectCompleteTheirMissingProperties) {
  auto document = LoadFixture("older.zavk");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, true, false);
  EXPECT_FALSE(project::GetOlderProjectLoadFlag()) << "the flag is cleared after the load";
  pugi::xml_node table = testitems::At(*document, "project/tables/v");
  EXPECT_EQ(Print(table.child("m_nType")), "<m_nType>0</m_nType>");
  EXPECT_TRUE(table.child("m_controlLinks"));
  pugi::xml_node field = table.child("m_arrFieldObj").child("v");
  EXPECT_EQ(Print(field.child("m_bAutoInc")), "<m_bAutoInc>0</m_bAutoInc>");
  EXPECT_EQ(Print(field.child("m_editFormats").child("v").child("m_strEditFormat")),
            "<m_strEditFormat>Text field</m_strEditFormat>");
  // The oldest multilanguage form gains its children and still reads as before.
  EXPECT_EQ(workspace.GetBuilder()
                ->GetMultilanguageString(CScriptBuilder::Key::m_strCustomErrorMessage)
                .GetText(),
            CString(u"Plain old message"));
  testitems::MaskSessionKeys(*document);
  EXPECT_TRUE(testing_support::MatchesGolden(document->GetXmlText(), "project/fixtures/golden/older_completed.zavk"));

  // Loaded as current, the same file is left as it is apart from the settings.
  auto again = LoadFixture("older.zavk");
  project::Workspace current;
  current.BuildObjectTree(again, false, false);
  EXPECT_FALSE(testitems::At(*again, "project/tables/v/m_nType"));
}

}  // namespace
