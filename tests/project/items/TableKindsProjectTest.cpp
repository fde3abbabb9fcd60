// A project with a table of every kind and a deleted table with its database
// structure: written from the items' setters as the fixture, read back and
// written again byte for byte; and a project that holds nothing but tables
// completed once and then saved unchanged.
#include <gtest/gtest.h>

#include <string>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

using testitems::At;
using testitems::BuildEveryItem;

constexpr const char* kFixture = "project/fixtures/table_kinds.zavk";

// The text a save writes.
std::string SavedText(project::Workspace& workspace) {
  testing_support::ScopedEnv env;
  env.Unset("ALTUSERNAME");
  return workspace.GetXmlText(false);
}

void AddTable(CBuilderStorage& storage, const CString& name, int kind) {
  TableHandle table = storage.GetTables().Add();
  table.Get()->SetDataSourceTable(name);
  table.Get()->SetType(kind);
  table.Get()->SetShortTableName(storage.MakeUniqueShortName(name, false));
  if (kind == TableInfo::kDashboard) table.Get()->InitDashboard();
}

TEST(TableKindsProjectTest, TablesOfEveryKindAndADeletedTableAreWrittenAsTheFixture) {
  auto document = testitems::LoadDocument("<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\"/>");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, true);
  CBuilderStorage& storage = *workspace.GetTables();
  AddTable(storage, u"Orders", TableInfo::kTable);
  AddTable(storage, u"Big orders", TableInfo::kCustomView);
  AddTable(storage, u"Sales report", TableInfo::kReport);
  AddTable(storage, u"Sales chart", TableInfo::kChart);
  AddTable(storage, u"Overview", TableInfo::kDashboard);
  AddTable(storage, u"Shippers", TableInfo::kTable);
  storage.FindTable(u"Big orders").Get()->SetString(TableInfo::Key::m_strOriginalTable, u"Orders");

  // Shippers is removed with its structure, as the removal keeps it.
  CDeletedStorage& deleted = *workspace.GetDeletedTables();
  DBTableInfo structure;
  structure.SetName(u"", u"Shippers");
  structure.dbfields.resize(2);
  structure.dbfields[0].name = u"ShipperID";
  structure.dbfields[0].type = 3;
  structure.dbfields[0].autoInc = 1;
  structure.dbfields[1].name = u"CompanyName";
  structure.dbfields[1].type = 202;
  structure.dbfields[1].size = 40;
  structure.dbkeys = {u"ShipperID"};
  deleted.StoreTableStructure(structure);
  TableHandle shippers = storage.FindTable(u"Shippers");
  deleted.RecordDeletedTable(shippers);
  storage.GetTables().Erase(shippers);

  deleted.SaveTableStructures();
  testitems::MaskSessionKeys(*document);
  EXPECT_TRUE(testing_support::MatchesGolden(SavedText(workspace), kFixture));
}

TEST(TableKindsProjectTest, TheFixtureIsReadAndWrittenBackByteForByte) {
  const std::string stored = testing_support::ReadBytes(testing_support::TestDir() / kFixture);
  auto document = testitems::LoadDocument(stored);
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  pugi::xml_node root = At(*document, "project");
  int built = BuildEveryItem(CBuilderStorage::kClassTag, root.child("tables"), &workspace);
  built += BuildEveryItem(CDeletedStorage::kClassTag, root.child("DeletedTablesInfo"), &workspace);
  EXPECT_GE(built, 6);

  CBuilderStorage& storage = *workspace.GetTables();
  std::vector<TableHandle> sorted;
  storage.GetSortedTables(sorted, true);
  std::vector<std::pair<CString, int>> tables;
  for (TableHandle& table : sorted) tables.emplace_back(table.Get()->GetDataSourceTable(), table.Get()->GetType());
  EXPECT_EQ(tables, (std::vector<std::pair<CString, int>>{
                        {u"Orders", 0}, {u"Big orders", 1}, {u"Sales report", 2}, {u"Sales chart", 3}, {u"Overview", 4}}));
  EXPECT_EQ(storage.FindTableByConnection(u"Orders", u"").Get()->GetDataSourceTable(), CString(u"Orders"));

  CDeletedStorage& deleted = *workspace.GetDeletedTables();
  EXPECT_EQ(deleted.GetDeletedCount(), 1);
  TableHandle shippers = deleted.FindDeletedTableByName(u"shippers");
  ASSERT_TRUE(shippers.IsValid());
  DBTableInfo structure;
  ASSERT_TRUE(deleted.GetTableStructure(shippers.Get()->GetSourceTableName(), structure));
  EXPECT_EQ(structure.dbkeys, std::vector<CString>{u"ShipperID"});
  ASSERT_EQ(structure.dbfields.size(), 2u);
  EXPECT_EQ(structure.dbfields[1].size, 40);
  shippers = TableHandle();

  deleted.SaveTableStructures();
  EXPECT_EQ(SavedText(workspace), stored);
}

// A project file with tables and nothing else, in the current format: the
// tables are kept as they were written, the deleted tables get their element,
// and the text saved once is read and saved again unchanged.
TEST(TableKindsProjectTest, AProjectOfTablesAloneSavesStably) {
  const std::string tables =
      "<tables>"
      "<v><m_strDataSourceTable>Orders</m_strDataSourceTable></v>"
      "<v><m_strDataSourceTable>Overview</m_strDataSourceTable><m_nType>4</m_nType></v>"
      "</tables>";
  auto document = testitems::LoadDocument("<project>" + tables + "</project>");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  BuildEveryItem(CBuilderStorage::kClassTag, At(*document, "project/tables"), &workspace);
  workspace.GetDeletedTables()->SaveTableStructures();
  const std::string first = SavedText(workspace);

  pugi::xml_node deleted = At(*document, "project/DeletedTablesInfo");
  ASSERT_TRUE(deleted);
  EXPECT_FALSE(deleted.child("m_deletedLabels")) << "no table was removed";
  EXPECT_FALSE(deleted.child("dbTables")) << "no structure was stored";
  EXPECT_EQ(workspace.GetTables()->GetTableCount(), 2);
  EXPECT_TRUE(workspace.GetTables()->FindTable(u"OVERVIEW").IsValid());

  auto again = testitems::LoadDocument(first);
  project::Workspace reopened;
  reopened.BuildObjectTree(again, false, false);
  BuildEveryItem(CBuilderStorage::kClassTag, At(*again, "project/tables"), &reopened);
  BuildEveryItem(CDeletedStorage::kClassTag, At(*again, "project/DeletedTablesInfo"), &reopened);
  reopened.GetDeletedTables()->SaveTableStructures();
  EXPECT_EQ(SavedText(reopened), first);
}

}  // namespace
