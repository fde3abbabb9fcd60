// The builder's small records and tables: key and value pairs, code and name
// tables with the JSON arguments of designer requests, the desktop package
// settings, overridden page files, the audit table list and the accessors
// the build uses.
#include <gtest/gtest.h>

#include <vector>

#include "project/Workspace.h"
#include "project/builder/AuditTables.h"
#include "project/builder/CodeNameTable.h"
#include "project/builder/OverriddenFiles.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;
using testitems::Print;

TEST(PropertyStringPairTest, ANewPairGetsBothElementsAndAStartedOneNoneMore) {
  auto document = LoadDocument(
      "<project><m_defaultLayouts><v><m_strKey>list</m_strKey></v></m_defaultLayouts></project>");
  project::IndexedPropertyVector<project::PropertyStringPair, true> map(
      At(*document, "project"), CScriptBuilder::Key::m_defaultLayouts, project::PropertyStringPair::Key::m_strKey,
      nullptr);
  auto started = map.Find(u"list");
  ASSERT_TRUE(started.IsValid());
  EXPECT_EQ(started.Get()->GetValue(), CString());
  EXPECT_EQ(Print(started.GetNode()), "<v><m_strKey>list</m_strKey></v>");

  auto added = map.Add();
  ASSERT_NE(added.Get(), nullptr);
  EXPECT_EQ(Print(added.GetNode()), "<v><m_strKey/><m_strValue/></v>");
  added.Get()->SetKey(u"edit");
  added.Get()->SetValue(u"columns");
  EXPECT_EQ(map.Find(u"edit").Get()->GetValue(), u"columns");
  EXPECT_FALSE(map.Find(u"Edit").IsValid());
}

TEST(CodeNameTableTest, UnknownCodesAndNamesGiveTheDefaultsAndEachDirectionIsOverwrittenAlone) {
  CodeNameTable table(-1, u"?");
  EXPECT_TRUE(table.IsEmpty());
  table.Add(1, u"One");
  table.Add(2, u"Two");
  EXPECT_FALSE(table.IsEmpty());
  EXPECT_EQ(table.NameOf(1), u"One");
  EXPECT_EQ(table.NameOf(3), u"?");
  EXPECT_EQ(table.CodeOf(u"Two"), 2);
  EXPECT_EQ(table.CodeOf(u"two"), -1);
  table.Add(1, u"Uno");
  EXPECT_EQ(table.NameOf(1), u"Uno");
  EXPECT_EQ(table.CodeOf(u"One"), 1);  // the first name still leads to its code
  EXPECT_EQ(table.CodeOf(u"Uno"), 1);

  const CodeNameTable& links = GetMenuLinkTypeNames();
  EXPECT_EQ(links.NameOf(0), u"Internal");
  EXPECT_EQ(links.NameOf(1), u"External");
  EXPECT_EQ(links.CodeOf(u"None"), 2);
}

TEST(JsonStringObjectTest, PairsBecomeStringMembersAndALaterNameWins) {
  CommonPropertyMap result;
  result[u"stale"] = 1;
  EXPECT_TRUE(MakeJsonStringObject(result, {}).empty());

  MakeJsonStringObject(result, {{u"newname", u"orders2"}, {u"oldname", u"orders"}, {u"newname", u"Заказы"}});
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[u"newname"], nlohmann::json("Заказы"));
  EXPECT_EQ(result[u"oldname"], nlohmann::json("orders"));

  CommonPropertyMap one;
  EXPECT_EQ(&MakeJsonStringObject(one, u"lang", u"English"), &one);
  EXPECT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[u"lang"].is_string());
}

TEST(CreateAppSettingsTest, TheSettingsAreMadeWithSixEmptyElementsAndKeepWhatIsSet) {
  auto document = LoadDocument("<project/>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  CCreateAppSettings settings = builder.GetCreateAppSettings();
  EXPECT_EQ(Print(At(*document, "project/m_pCreateAppSettings")),
            "<m_pCreateAppSettings><m_strAppName/><m_strAppVersion/><m_strPublisherName/><m_strAppURL/>"
            "<m_strIconFile/><m_strInstallerFile/></m_pCreateAppSettings>");
  settings.SetAppName(u"Shop");
  settings.SetAppVersion(u"2.1");
  settings.SetPublisherName(u"Shop Inc.");
  settings.SetAppURL(u"https://shop.example");
  settings.SetIconFile(u"icons\\shop.ico");
  settings.SetInstallerFile(u"Shop 2.1-setup.exe");
  // A second view sees what the first wrote: every value lives in the document.
  CCreateAppSettings again = builder.GetCreateAppSettings();
  EXPECT_EQ(again.GetAppName(), u"Shop");
  EXPECT_EQ(again.GetAppVersion(), u"2.1");
  EXPECT_EQ(again.GetPublisherName(), u"Shop Inc.");
  EXPECT_EQ(again.GetAppURL(), u"https://shop.example");
  EXPECT_EQ(again.GetIconFile(), u"icons\\shop.ico");
  EXPECT_EQ(again.GetInstallerFile(), u"Shop 2.1-setup.exe");
}

TEST(OverriddenFilesTest, TheBuildSeesRecordsOnlyWhileItBuildsMobilePages) {
  auto document = LoadDocument("<project><m_bBuildMobile>0</m_bBuildMobile></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  AddOverriddenFile(builder, u"orders_list.htm", COverridenFile::kMobileMode);
  AddOverriddenFile(builder, u"orders_edit.htm", COverridenFile::kDesktopMode);
  EXPECT_EQ(Print(At(*document, "project/m_overridenFiles")),
            "<m_overridenFiles><v><m_name>orders_list.htm</m_name><m_type>2</m_type></v>"
            "<v><m_name>orders_edit.htm</m_name><m_type>1</m_type></v></m_overridenFiles>");

  // Without mobile pages the build finds none, and the records stay.
  EXPECT_FALSE(FindOverriddenFile(builder, u"orders_list.htm").IsValid());
  EXPECT_EQ(GetOverriddenFileType(builder, u"orders_list.htm"), COverridenFile::kNotOverridden);
  EXPECT_EQ(builder.GetOverridenFiles().Count(), 2);

  builder.SetBool(CScriptBuilder::Key::m_bBuildMobile, true);
  EXPECT_EQ(GetOverriddenFileType(builder, u"orders_list.htm"), COverridenFile::kMobileMode);
  EXPECT_EQ(GetOverriddenFileType(builder, u"orders_edit.htm"), COverridenFile::kDesktopMode);
  EXPECT_EQ(GetOverriddenFileType(builder, u"Orders_List.htm"), COverridenFile::kNotOverridden);
  EXPECT_EQ(GetOverriddenFileType(builder, u"orders_view.htm"), COverridenFile::kNotOverridden);

  RemoveOverriddenFile(builder, u"orders_list.htm");
  RemoveOverriddenFile(builder, u"orders_view.htm");
  EXPECT_FALSE(FindOverriddenFile(builder, u"orders_list.htm").IsValid());
  EXPECT_EQ(Print(At(*document, "project/m_overridenFiles")),
            "<m_overridenFiles><v><m_name>orders_edit.htm</m_name><m_type>1</m_type></v></m_overridenFiles>");
}

constexpr const char* kAuditProject =
    "<project><tables>"
    "<v><m_strDataSourceTable>orders</m_strDataSourceTable><m_nType>0</m_nType>"
    "<m_bLogModifications>1</m_bLogModifications><m_bLogFieldValues>0</m_bLogFieldValues>"
    "<m_bBlocking>1</m_bBlocking></v>"
    "<v><m_strDataSourceTable>sales_report</m_strDataSourceTable><m_nType>2</m_nType></v>"
    "<v><m_strDataSourceTable>sales_chart</m_strDataSourceTable><m_nType>3</m_nType></v>"
    "<v><m_strDataSourceTable>board</m_strDataSourceTable><m_nType>4</m_nType></v>"
    "<v><m_strDataSourceTable>big_orders</m_strDataSourceTable><m_nType>1</m_nType></v>"
    "</tables></project>";

TEST(AuditTablesTest, ReportsChartsAndDashboardsAreLeftOutAndFlagsGoBackByName) {
  project::Workspace workspace;
  workspace.BuildObjectTree(LoadDocument(kAuditProject), false, false);
  CBuilderStorage& tables = *workspace.GetTables();
  std::vector<TableForAudit> rows;
  GetTablesForAudit(tables, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].table, u"orders");
  EXPECT_TRUE(rows[0].logModifications);
  EXPECT_FALSE(rows[0].logFieldValues);
  EXPECT_TRUE(rows[0].blocking);
  EXPECT_EQ(rows[1].table, u"big_orders");
  EXPECT_FALSE(rows[1].logModifications || rows[1].logFieldValues || rows[1].blocking);

  SetTablesForAudit(tables, {{u"BIG_ORDERS", true, true, false}, {u"gone", true, true, true}, {u"orders", false, true, false}});
  rows.clear();
  GetTablesForAudit(tables, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].logModifications);
  EXPECT_TRUE(rows[0].logFieldValues);
  EXPECT_FALSE(rows[0].blocking);
  EXPECT_TRUE(rows[1].logModifications);
  EXPECT_TRUE(rows[1].logFieldValues);
  EXPECT_EQ(tables.GetTables().Count(), 5);
}

TEST(BuildAccessorsTest, ANewTableStartsModifiedAndRecordsSetPlainValues) {
  auto document = LoadDocument(
      "<project><tables><v><m_strDataSourceTable>t</m_strDataSourceTable></v></tables>"
      "<m_NetProjectFiles/></project>");
  auto fresh = LoadDocument("<project><tables><v/></tables></project>");
  TableInfo created(At(*fresh, "project/tables/v"), nullptr);
  EXPECT_EQ(created.Get_m_nPartialBuildState(), 1);  // a new table starts modified
  created.Set_m_nPartialBuildState(0);
  EXPECT_EQ(created.Get_m_nPartialBuildState(), 0);
  EXPECT_FALSE(created.Get_m_bLogModifications());
  EXPECT_TRUE(created.Get_m_arrEditPageLayout().IsEmpty());

  CScriptBuilder builder(At(*document, "project"), nullptr);
  auto added = builder.GetNetProjectFiles().Add();
  added.Get()->Set_m_file(u"include\\common.cs");
  added.Get()->Set_m_type(1);
  EXPECT_EQ(Print(added.GetNode()), "<v><m_file>include\\common.cs</m_file><m_type>1</m_type></v>");
}

}  // namespace
