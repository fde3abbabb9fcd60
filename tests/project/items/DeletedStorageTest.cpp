// The deleted tables: records of removed tables with their labels, found in
// any letter case, replaced when the same name goes again, renamed after
// their database table; and the stored database structures, which outlive
// the records and are written at saving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/LabelItems.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

using testitems::At;
using testitems::Print;

const char* const kLabels =
    "<m_ProjectLabels><m_arrLanguageLabels>"
    "<v><m_strLanguage>English</m_strLanguage><m_arrTableLabels>"
    "<v><m_strTableName>Orders</m_strTableName><m_strTableLabel>Orders</m_strTableLabel></v>"
    "<v><m_strTableName>Shippers</m_strTableName><m_strTableLabel>Carriers</m_strTableLabel></v>"
    "</m_arrTableLabels></v>"
    "<v><m_strLanguage>German</m_strLanguage><m_arrTableLabels>"
    "<v><m_strTableName>orders</m_strTableName><m_strTableLabel>Bestellungen</m_strTableLabel></v>"
    "</m_arrTableLabels></v>"
    "</m_arrLanguageLabels></m_ProjectLabels>";

std::string Structure(const char* schema, const char* name) {
  return std::string("<v><schema>") + schema + "</schema><name>" + name +
         "</name><type>0</type><dbfields><dbfield><name>id</name></dbfield></dbfields></v>";
}

class DeletedStorageTest : public ::testing::Test {
 protected:
  void Load(const std::string& tables, const std::string& deleted = std::string()) {
    document = testitems::LoadDocument("<project>" + std::string(kLabels) + "<tables>" + tables +
                                       "</tables><DeletedTablesInfo>" + deleted + "</DeletedTablesInfo></project>");
    workspace = std::make_unique<project::Workspace>();
    workspace->BuildObjectTree(document, false, false);
    storage = workspace->GetTables();
    deletedStorage = workspace->GetDeletedTables();
    ASSERT_NE(deletedStorage, nullptr);
  }
  static std::string Table(const char* name, const char* extra = "") {
    return std::string("<v><m_strDataSourceTable>") + name + "</m_strDataSourceTable>" + extra + "</v>";
  }
  // Removes the table as the storage's removal does: its structure first,
  // then the record, then the table itself.
  TableHandle Remove(const CString& name, const char* structureName = nullptr) {
    TableHandle table = storage->FindTable(name);
    EXPECT_TRUE(table.IsValid()) << ToUtf8String(name);
    if (structureName) {
      DBTableInfo structure;
      structure.name = FromUtf8String(structureName);
      deletedStorage->StoreTableStructure(structure);
    }
    TableHandle record = deletedStorage->RecordDeletedTable(table);
    storage->GetTables().Erase(table);
    return record;
  }
  std::vector<CString> Names(bool grouped) {
    std::vector<CString> names{u"stale"};
    deletedStorage->GetDeletedTableNames(names, grouped);
    return names;
  }
  std::string DeletedLabels() { return Print(At(*document, "project/DeletedTablesInfo/m_deletedLabels")); }

  tabletest::ScopedMemoryDesigner designer;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<project::Workspace> workspace;
  CBuilderStorage* storage = nullptr;
  CDeletedStorage* deletedStorage = nullptr;
};

TEST_F(DeletedStorageTest, ARemovedTableLeavesACopyFoundInAnyCaseAndItsLabelsInEveryLanguage) {
  Load(Table("Orders", "<m_nType>1</m_nType><m_strSQL>select 1</m_strSQL>") + Table("Shippers"));
  EXPECT_TRUE(deletedStorage->IsEmpty());
  EXPECT_EQ(Print(At(*document, "project/DeletedTablesInfo")), "<DeletedTablesInfo><m_arrDeletedTables/></DeletedTablesInfo>")
      << "the labels' element waits for the first removal";

  const std::string element = Print(storage->FindTable(u"Orders").GetNode());
  TableHandle record = Remove(u"Orders");
  ASSERT_TRUE(record.IsValid());
  EXPECT_EQ(Print(record.GetNode()), element) << "the whole element as it stood";
  EXPECT_FALSE(storage->TableExists(u"Orders"));
  EXPECT_EQ(deletedStorage->GetDeletedCount(), 1);
  EXPECT_TRUE(deletedStorage->DeletedTableExists(u"ORDERS"));
  EXPECT_FALSE(deletedStorage->DeletedTableExists(u""));
  EXPECT_EQ(project::GetNodeModifiedState(record.GetNode()), project::ModifiedState::Clean);
  EXPECT_EQ(DeletedLabels(),
            "<m_deletedLabels><m_arrLanguageLabels>"
            "<v><m_strLanguage>English</m_strLanguage><m_arrTableLabels>"
            "<v><m_strTableName>Orders</m_strTableName><m_strTableLabel>Orders</m_strTableLabel></v>"
            "</m_arrTableLabels></v>"
            "<v><m_strLanguage>German</m_strLanguage><m_arrTableLabels>"
            "<v><m_strTableName>orders</m_strTableName><m_strTableLabel>Bestellungen</m_strTableLabel></v>"
            "</m_arrTableLabels></v>"
            "</m_arrLanguageLabels></m_deletedLabels>");

  // The record goes with its labels in every language.
  TableHandle found = deletedStorage->FindDeletedTableByName(u"orders");
  TableHandle next = deletedStorage->RemoveDeletedRecord(found);
  EXPECT_FALSE(next.IsValid());
  EXPECT_TRUE(deletedStorage->IsEmpty());
  EXPECT_EQ(DeletedLabels(),
            "<m_deletedLabels><m_arrLanguageLabels>"
            "<v><m_strLanguage>English</m_strLanguage><m_arrTableLabels/></v>"
            "<v><m_strLanguage>German</m_strLanguage><m_arrTableLabels/></v>"
            "</m_arrLanguageLabels></m_deletedLabels>");
}

TEST_F(DeletedStorageTest, RemovingTheSameNameAgainKeepsOnlyTheSecondRecord) {
  Load(Table("Orders", "<m_strSQL>first</m_strSQL>"));
  Remove(u"Orders");
  auto added = storage->GetTables().Add();
  added.Get()->SetDataSourceTable(u"ORDERS");
  added.Get()->SetString(TableInfo::Key::m_strSQL, u"second");
  added = TableHandle();
  Remove(u"orders");
  EXPECT_EQ(deletedStorage->GetDeletedCount(), 1);
  TableHandle record = deletedStorage->FirstDeletedTable();
  EXPECT_EQ(record.Get()->GetDataSourceTable(), CString(u"ORDERS"));
  EXPECT_EQ(record.Get()->GetString(TableInfo::Key::m_strSQL), CString(u"second"));
  EXPECT_TRUE(deletedStorage->DeletedTableExists(u"Orders")) << "the index follows the replacement";
}

TEST_F(DeletedStorageTest, NamesListInDocumentOrderOrGroupedByKind) {
  Load(std::string(),
       "<m_arrDeletedTables>" + Table("c", "<m_nType>2</m_nType>") + Table("a", "<m_nType>0</m_nType>") +
           Table("d", "<m_nType>1</m_nType>") + Table("b", "<m_nType>0</m_nType>") + "</m_arrDeletedTables>");
  EXPECT_EQ(Names(false), (std::vector<CString>{u"c", u"a", u"d", u"b"}));
  EXPECT_EQ(Names(true), (std::vector<CString>{u"a", u"b", u"d", u"c"}));
  std::vector<CString> walked;
  for (TableHandle it = deletedStorage->FirstDeletedTable(); it.IsValid(); it.Next()) {
    walked.push_back(it.Get()->GetDataSourceTable());
  }
  EXPECT_EQ(walked, Names(false));
}

TEST_F(DeletedStorageTest, AFreeNameIsNeitherARecordNorALiveTable) {
  Load(Table("Orders1"), "<m_arrDeletedTables>" + Table("orders") + "</m_arrDeletedTables>");
  EXPECT_EQ(deletedStorage->MakeUniqueDeletedName(u"Orders"), CString(u"Orders2"));
  EXPECT_EQ(deletedStorage->MakeUniqueDeletedName(u"Shippers"), CString(u"Shippers"));
}

TEST_F(DeletedStorageTest, StructuresOutliveTheirRecordsAndAreWrittenInNameOrder) {
  Load(Table("b_orders", "<m_strOriginalTable>dbo.orders</m_strOriginalTable>") +
       Table("a_orders", "<m_strOriginalTable>dbo.orders</m_strOriginalTable>"));
  DBTableInfo structure;
  structure.SetName(u"dbo", u"orders");
  structure.dbfields.push_back(DBFieldInfo{});
  structure.dbfields.back().name = u"OrderID";
  deletedStorage->StoreTableStructure(structure);
  TableHandle first = Remove(u"b_orders");
  TableHandle second = Remove(u"a_orders");

  // Both records find the one structure by their source table.
  DBTableInfo read;
  read.name = u"left over";
  ASSERT_TRUE(deletedStorage->GetTableStructure(first.Get()->GetSourceTableName(), read));
  EXPECT_EQ(read, structure);
  EXPECT_TRUE(deletedStorage->GetTableStructure(second.Get()->GetSourceTableName(), read));
  EXPECT_FALSE(deletedStorage->GetTableStructure(u"DBO.ORDERS", read)) << "structure names compare exactly";
  EXPECT_TRUE(read.name.IsEmpty()) << "the output is cleared first";

  for (TableHandle it = deletedStorage->FirstDeletedTable(); it.IsValid();) it = deletedStorage->RemoveDeletedRecord(it);
  DBTableInfo later;
  later.name = u"customers";
  deletedStorage->StoreTableStructure(later);
  deletedStorage->SaveTableStructures();
  pugi::xml_node list = At(*document, "project/DeletedTablesInfo/dbTables");
  ASSERT_TRUE(list);
  std::vector<std::string> written;
  for (pugi::xml_node v : list.children("v")) written.push_back(v.child_value("name"));
  EXPECT_EQ(written, (std::vector<std::string>{"customers", "orders"})) << "by qualified name: customers, dbo.orders";
}

TEST_F(DeletedStorageTest, StructuresAreReadBackAndNamelessOnesDropOutAtTheNextSave) {
  Load(std::string(), "<m_arrDeletedTables>" + Table("Orders") + "</m_arrDeletedTables><dbTables>" +
                          Structure("dbo", "orders") + Structure("", "") + Structure("", "items") +
                          Structure("dbo", "orders").replace(0, 3, "<v><pbclean>1</pbclean>") + "</dbTables>");
  DBTableInfo read;
  ASSERT_TRUE(deletedStorage->GetTableStructure(u"dbo.orders", read));
  EXPECT_EQ(read.pbclean, 1) << "a later element of the same name wins";
  EXPECT_TRUE(deletedStorage->GetTableStructure(u"items", read));
  EXPECT_FALSE(deletedStorage->GetTableStructure(u"", read));
  EXPECT_EQ(project::GetNodeModifiedState(deletedStorage->FirstDeletedTable().GetNode()),
            project::ModifiedState::Clean);

  deletedStorage->SaveTableStructures();
  pugi::xml_node list = At(*document, "project/DeletedTablesInfo/dbTables");
  EXPECT_EQ(std::distance(list.begin(), list.end()), 2);
  // Opened again, the saved structures are those the storage held.
  const std::string saved = Print(list);
  Load(std::string(), saved);
  deletedStorage->SaveTableStructures();
  EXPECT_EQ(Print(At(*document, "project/DeletedTablesInfo/dbTables")), saved);
}

TEST_F(DeletedStorageTest, ARenamedDatabaseTableRenamesItsRecordLabelsAndMasterLinks) {
  Load(Table("Details", "<m_arrDeletedMasterTables><v><m_strMasterTable>orders</m_strMasterTable></v>"
                        "</m_arrDeletedMasterTables>") +
       Table("Other", "<m_strShortTableName>SALES</m_strShortTableName>"));
  auto orders = storage->GetTables().Add();
  orders.Get()->SetDataSourceTable(u"Orders");
  orders.Get()->SetShortTableName(u"orders");
  orders = TableHandle();
  Remove(u"Orders");

  deletedStorage->RenameDeletedTable(u"nosuch", u"x");
  EXPECT_EQ(deletedStorage->GetDeletedCount(), 1);
  deletedStorage->RenameDeletedTable(u"ORDERS", u"Sales");
  EXPECT_FALSE(deletedStorage->DeletedTableExists(u"Orders"));
  TableHandle record = deletedStorage->FindDeletedTableByName(u"sales");
  ASSERT_TRUE(record.IsValid());
  EXPECT_EQ(record.Get()->GetDataSourceTable(), CString(u"Sales"));
  EXPECT_EQ(record.Get()->GetShortTableName(), CString(u"SALES1")) << "a live table has SALES";
  EXPECT_EQ(record.Get()->GetType(), 1) << "a database table under another name is a view of it";
  EXPECT_TRUE(storage->FindTable(u"Details").Get()->GetDeletedMasterTables().Find(u"Sales").IsValid());
  EXPECT_FALSE(storage->FindTable(u"Details").Get()->GetDeletedMasterTables().Find(u"orders").IsValid());
  const std::string labels = DeletedLabels();
  EXPECT_NE(labels.find("<m_strTableName>Sales</m_strTableName><m_strTableLabel>Orders"), std::string::npos);
  EXPECT_NE(labels.find("<m_strTableName>Sales</m_strTableName><m_strTableLabel>Bestellungen"), std::string::npos);
}

}  // namespace
