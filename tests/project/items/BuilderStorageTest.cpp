// The table storage: lookups by name in any letter case through the key
// index, by connection and by short name, counting, the sorted lists, free
// data-source and short names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "tests/project/TestItems.h"
#include "tests/support/Growth.h"

namespace {

struct TableRow {
  const char* name;
  int kind;
  const char* connection = "";
  const char* original = "";
  const char* shortName = "";
};

std::string TableElement(const TableRow& row) {
  std::string text = "<v><m_nType>" + std::to_string(row.kind) + "</m_nType>";
  text += std::string("<m_strDataSourceTable>") + row.name + "</m_strDataSourceTable>";
  if (*row.connection) text += std::string("<m_strConnectionID>") + row.connection + "</m_strConnectionID>";
  if (*row.original) text += std::string("<m_strOriginalTable>") + row.original + "</m_strOriginalTable>";
  if (*row.shortName) text += std::string("<m_strShortTableName>") + row.shortName + "</m_strShortTableName>";
  return text + "</v>";
}

class BuilderStorageTest : public ::testing::Test {
 protected:
  void Load(const std::vector<TableRow>& rows) {
    std::string text = "<project><m_strDefaultConnID>main</m_strDefaultConnID><tables>";
    for (const TableRow& row : rows) text += TableElement(row);
    document = testitems::LoadDocument(text + "</tables></project>");
    workspace.BuildObjectTree(document, false, false);
    storage = workspace.GetTables();
    ASSERT_NE(storage, nullptr);
  }
  static CString Name(TableHandle handle) { return handle.IsValid() ? handle.Get()->GetDataSourceTable() : CString(); }
  std::vector<CString> Sorted(bool groupByKind) {
    std::vector<TableHandle> handles{storage->FirstTable()};  // cleared first
    storage->GetSortedTables(handles, groupByKind);
    std::vector<CString> names;
    for (TableHandle& handle : handles) names.push_back(Name(handle));
    return names;
  }

  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
  CBuilderStorage* storage = nullptr;
};

TEST_F(BuilderStorageTest, NamesAreFoundInAnyLetterCaseAndAnEmptyNameNever) {
  Load({{"Orders", 0}, {"", 1}, {"Customers", 0}});
  for (const char16_t* name : {u"Orders", u"ORDERS", u"orders", u"oRdErS"}) {
    EXPECT_EQ(Name(storage->FindTable(name)), CString(u"Orders")) << ToUtf8String(CString(name));
    EXPECT_TRUE(storage->TableExists(name));
  }
  EXPECT_FALSE(storage->FindTable(u"").IsValid()) << "a table without a name is not found by name";
  EXPECT_FALSE(storage->TableExists(u""));
  EXPECT_FALSE(storage->TableExists(u"Order"));
  EXPECT_FALSE(storage->TableExists(u"Orders "));

  // A renamed table is found by its new name only, and a removed one not at all.
  TableHandle customers = storage->FindTable(u"customers");
  customers.Get()->SetDataSourceTable(u"Clients");
  customers = TableHandle();
  EXPECT_FALSE(storage->TableExists(u"Customers"));
  EXPECT_EQ(Name(storage->FindTable(u"CLIENTS")), CString(u"Clients"));
  TableHandle orders = storage->FindTable(u"orders");
  storage->GetTables().Erase(orders);
  EXPECT_FALSE(storage->TableExists(u"Orders"));
  EXPECT_EQ(storage->GetTableCount(), 2);
}

TEST_F(BuilderStorageTest, CountsAndTheFirstTableFollowTheDocument) {
  Load({});
  EXPECT_EQ(storage->GetTableCount(), 0);
  EXPECT_TRUE(storage->IsEmpty());
  EXPECT_FALSE(storage->HasSingleTable());
  EXPECT_FALSE(storage->FirstTable().IsValid());

  Load({{"b", 0}});
  EXPECT_TRUE(storage->HasSingleTable());
  EXPECT_FALSE(storage->IsEmpty());

  Load({{"b", 0}, {"A", 2}, {"c", 1}});
  EXPECT_FALSE(storage->HasSingleTable());
  EXPECT_EQ(storage->GetTableCount(), 3);
  std::vector<CString> walked;
  for (TableHandle it = storage->FirstTable(); it.IsValid(); it.Next()) walked.push_back(Name(it));
  EXPECT_EQ(walked, (std::vector<CString>{u"b", u"A", u"c"}));
}

TEST_F(BuilderStorageTest, SortedListsOrderByNameInAnyCaseAndGroupByKind) {
  Load({{"b", 0}, {"A", 2}, {"c", 1}, {"Dash", 4}, {"a1", 0}, {"Sales", 3}, {"B2", 1}});
  EXPECT_EQ(Sorted(false), (std::vector<CString>{u"A", u"a1", u"b", u"B2", u"c", u"Dash", u"Sales"}));
  EXPECT_EQ(Sorted(true), (std::vector<CString>{u"a1", u"b", u"B2", u"c", u"A", u"Sales", u"Dash"}));
  Load({});
  EXPECT_TRUE(Sorted(true).empty());
}

TEST_F(BuilderStorageTest, TheTableOfADatabaseTablePrefersKindZeroThenTheFirstQuery) {
  struct Case {
    const char* what;
    std::vector<TableRow> rows;
    const char16_t* source;
    const char16_t* connection;
    const char16_t* expected;
  };
  const Case cases[] = {
      {"a table before it",
       {{"q1", 1, "c1", "orders"}, {"orders", 0, "c1"}},
       u"orders", u"c1", u"orders"},
      {"only queries: the first",
       {{"q1", 1, "c1", "orders"}, {"q2", 1, "c1", "orders"}},
       u"orders", u"c1", u"q1"},
      {"an empty id is the default connection",
       {{"q1", 1, "c1", "orders"}, {"mine", 0, "", "orders"}},
       u"orders", u"", u"mine"},
      {"the default connection named",
       {{"mine", 0, "", "orders"}},
       u"orders", u"main", u"mine"},
      {"names compare exactly",
       {{"Orders", 0, "c1"}},
       u"orders", u"c1", u""},
      {"connections compare exactly",
       {{"orders", 0, "C1"}},
       u"orders", u"c1", u""},
      {"reports, charts and dashboards never",
       {{"r", 2, "c1", "orders"}, {"ch", 3, "c1", "orders"}, {"d", 4, "c1", "orders"}},
       u"orders", u"c1", u""},
      {"another connection",
       {{"orders", 0, "c2"}, {"q", 1, "c1", "orders"}},
       u"orders", u"c1", u"q"},
  };
  for (const Case& c : cases) {
    Load(c.rows);
    EXPECT_EQ(Name(storage->FindTableByConnection(c.source, c.connection)), CString(c.expected)) << c.what;
  }
}

TEST_F(BuilderStorageTest, ShortNamesAreFoundExactlyAndTestedInAnyCase) {
  Load({{"a", 0, "", "", "ORDERS"}, {"b", 0, "", "", "orders"}, {"c", 0}});
  EXPECT_EQ(Name(storage->FindTableByShortName(u"orders")), CString(u"b"));
  EXPECT_EQ(Name(storage->FindTableByShortName(u"ORDERS")), CString(u"a"));
  EXPECT_FALSE(storage->FindTableByShortName(u"Orders").IsValid());
  EXPECT_FALSE(storage->FindTableByShortName(u"").IsValid()) << "c has no short name, yet is not found";
  EXPECT_TRUE(storage->ShortNameExists(u"Orders"));
  EXPECT_FALSE(storage->ShortNameExists(u"order"));
}

TEST_F(BuilderStorageTest, FreeDataSourceNamesSkipTakenAndReservedNames) {
  Load({{"orders", 0}, {"Orders1", 1}, {"admin_members", 0}});
  struct Case {
    const char16_t* wanted;
    bool allowReserved;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"Orders", false, u"Orders2"},
      {u"ORDERS", true, u"ORDERS2"},
      {u"Customers", false, u"Customers"},
      {u"admin_users", false, u"admin_users1"},  // reserved though no such table exists
      {u"admin_users", true, u"admin_users"},
      {u"Admin_Users", false, u"Admin_Users"},   // reserved names compare exactly
      {u"admin_rights", false, u"admin_rights1"},
      {u"admin_members", true, u"admin_members1"},  // a table of that name exists
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storage->MakeUniqueDataSourceName(c.wanted, c.allowReserved), CString(c.expected))
        << ToUtf8String(CString(c.wanted)) << " " << c.allowReserved;
  }
  EXPECT_EQ(storage->GetFreeDataSourceName(u"admin_usergroups"), CString(u"admin_usergroups1"));
  EXPECT_EQ(storage->GetTableCount(), 3) << "asking for a name adds no table";
}

TEST_F(BuilderStorageTest, FreeShortNamesAreUpperCaseIdentifiersNumberedPastTakenOnes) {
  Load({{"a", 0, "", "", "order_details"}, {"b", 0, "", "", "ORDER_DETAILS1"}, {"c", 0, "", "", "CUSTOMERS"}});
  struct Case {
    const char16_t* base;
    bool stripSchema;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"dbo.Order Details", true, u"ORDER_DETAILS2"},
      {u"dbo.Order Details", false, u"DBO_ORDER_DETAILS"},
      {u"sales.s2.t", true, u"S2_T"},  // only the first part goes
      {u"Products", true, u"PRODUCTS"},
      {u"customers", false, u"CUSTOMERS1"},
      {u"Straße-1", false, u"STRA_E_1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storage->MakeUniqueShortName(c.base, c.stripSchema), CString(c.expected))
        << ToUtf8String(CString(c.base));
  }
  Load({{"a", 0, "", "", "order_details"}});
  EXPECT_EQ(storage->MakeUniqueShortName(u"dbo.Order Details", true), CString(u"ORDER_DETAILS1"));
  Load({});
  EXPECT_EQ(storage->MakeUniqueShortName(u"dbo.Order Details", true), CString(u"ORDER_DETAILS"));
}

// The lookups go through the key index: looking up every table of a project
// grows with the number of tables times a logarithm, where a walk over the
// list would grow with its square. Names are asked for in another letter
// case than they are stored in, which is where a walk could hide.
TEST(BuilderStorageGrowthTest, FindTableAndTableExistsUseTheKeyIndex) {
  struct Project {
    std::shared_ptr<project::ProjectDocument> document;
    std::unique_ptr<project::Workspace> workspace;
  };
  auto step = [](int n) -> std::function<void()> {
    std::string text = "<project><tables>";
    for (int i = 0; i < n; ++i) {
      text += "<v><m_strDataSourceTable>Table" + std::to_string(i) + "</m_strDataSourceTable></v>";
    }
    auto project = std::make_shared<Project>();
    project->document = testitems::LoadDocument(text + "</tables></project>");
    project->workspace = std::make_unique<project::Workspace>();
    project->workspace->BuildObjectTree(project->document, false, false);
    std::vector<CString> names;
    for (int i = 0; i < n; ++i) names.push_back(FormatString(u"TABLE%d", i));
    return [project, names] {
      CBuilderStorage* storage = project->workspace->GetTables();
      int found = 0;
      for (const CString& name : names) {
        if (storage->FindTable(name).IsValid()) ++found;
        if (storage->TableExists(name)) ++found;
      }
      ASSERT_EQ(found, 2 * static_cast<int>(names.size()));
    };
  };
  EXPECT_TRUE(testing_support::GrowsLinearly(step, 250));
}

}  // namespace
