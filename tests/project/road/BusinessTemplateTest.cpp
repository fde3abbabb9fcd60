// Business templates: the rewrites of a project document into neutral form,
// the substitution back for a database, the export of the sample project and
// the rebuild of the open project from the template.
#include <chrono>
#include <future>

#include "platform/NativePath.h"
#include "project/business/TemplateRewrites.h"
#include "project/business/TemplateSubstitution.h"
#include "project/connections/StoredDatabaseInfo.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/items/TableInfo.h"
#include "tests/project/road/ShopSample.h"

namespace {

using roadtest::ShopSampleTest;
namespace fs = std::filesystem;

pugi::xml_document Parse(const std::string& text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text.c_str()));
  return document;
}

std::string Text(const pugi::xml_document& document, const char* xpath) {
  pugi::xpath_node found = document.select_node(xpath);
  return found ? found.node().child_value() : std::string("<missing>");
}

const char kThreeConnections[] = R"(<project>
  <m_strDefaultConnID>main'db</m_strDefaultConnID>
  <m_arrConnections>
    <v><m_strID>main'db</m_strID><m_cLeftWrap>[</m_cLeftWrap><m_cRightWrap>]</m_cRightWrap>
       <m_strConnectInfo1>secret host</m_strConnectInfo1><dbtables><v><name>dbo.Orders</name></v></dbtables></v>
    <v><m_strID>second</m_strID><m_cLeftWrap>"</m_cLeftWrap><m_cRightWrap>"</m_cRightWrap>
       <dbtables><v><name>Items</name></v></dbtables></v>
    <v><m_strID>empty</m_strID><m_cLeftWrap></m_cLeftWrap><m_cRightWrap></m_cRightWrap></v>
  </m_arrConnections>
  <m_strPassword>hunter2</m_strPassword>
  <m_strJWTSecret>ABCDEFGHIJKLMNOPQRST</m_strJWTSecret>
  <m_strOutputDir>/srv/out</m_strOutputDir>
  <tables>
    <v><m_strConnectionID></m_strConnectionID><m_strOriginalTable>dbo.Orders</m_strOriginalTable>
       <m_strSQL>select [OrderID], [Total] from [dbo].[Orders]</m_strSQL>
       <m_arrFieldObj><v><m_strTable>dbo.Orders</m_strTable><m_strSQLExpression>[Total]</m_strSQLExpression></v></m_arrFieldObj></v>
    <v><m_strConnectionID>second</m_strConnectionID><m_strOriginalTable>Items</m_strOriginalTable>
       <m_strSQL>select "a", "b" from "Items"</m_strSQL></v>
    <v><m_strConnectionID>empty</m_strConnectionID><m_strOriginalTable>##tablename Kept##</m_strOriginalTable>
       <m_strSQL>select x from y</m_strSQL></v>
  </tables>
</project>)";

TEST(TemplateRewritesTest, TablesWrappersAndConnectionsBecomePlaceholders) {
  pugi::xml_document document = Parse(kThreeConnections);
  project::TemplateTableNames(document);
  EXPECT_EQ(Text(document, "/project/tables/v[1]/m_strOriginalTable"), "##tablename Orders##");
  EXPECT_EQ(Text(document, "/project/tables/v[1]/m_arrFieldObj/v/m_strTable"), "##tablename Orders##");
  EXPECT_EQ(Text(document, "/project/tables/v[3]/m_strOriginalTable"), "##tablename Kept##");
  pugi::xml_document again;
  again.reset(document);
  project::TemplateTableNames(again);
  EXPECT_EQ(Text(again, "/project/tables/v[1]/m_strOriginalTable"), "##tablename Orders##") << "idempotent";

  // The default connection's id holds a quote: it reaches the expressions as
  // a variable, so it neither breaks them nor widens them.
  project::TemplateConnectionWrappers(document);
  EXPECT_EQ(Text(document, "/project/tables/v[1]/m_strSQL"),
            "select ##leftwrapper##OrderID##rightwrapper##, ##leftwrapper##Total##rightwrapper## from "
            "##leftwrapper##dbo##rightwrapper##.##leftwrapper##Orders##rightwrapper##");
  EXPECT_EQ(Text(document, "/project/tables/v[1]/m_arrFieldObj/v/m_strSQLExpression"),
            "##leftwrapper##Total##rightwrapper##");
  EXPECT_EQ(Text(document, "/project/tables/v[2]/m_strSQL"),
            "select ##leftwrapper##a##rightwrapper##, ##leftwrapper##b##rightwrapper## from "
            "##leftwrapper##Items##rightwrapper##");
  EXPECT_EQ(Text(document, "/project/tables/v[3]/m_strSQL"), "select x from y") << "no quotes, no change";

  project::MergeConnectionsIntoDefault(document);
  EXPECT_EQ(document.select_nodes("/project/m_arrConnections/v").size(), 1u);
  EXPECT_EQ(Text(document, "/project/m_arrConnections/v/m_strID"), "main'db");
  EXPECT_EQ(document.select_nodes("/project/m_arrConnections/v/dbtables/v").size(), 2u);
  // An empty id already means the default connection; it has no text to set.
  EXPECT_EQ(Text(document, "/project/tables/v[1]/m_strConnectionID"), "");
  EXPECT_EQ(Text(document, "/project/tables/v[2]/m_strConnectionID"), "main'db");
  EXPECT_EQ(Text(document, "/project/tables/v[3]/m_strConnectionID"), "main'db");

  project::RemoveConnectionDetails(document);
  project::RemoveSecrets(document);
  project::SetTemplatePlaceholders(document, u"Shop");
  EXPECT_TRUE(document.select_nodes("/project//dbtables").empty());
  EXPECT_TRUE(document.select_nodes("/project//m_strConnectInfo1").empty());
  EXPECT_EQ(Text(document, "/project/m_strPassword"), "");
  EXPECT_EQ(Text(document, "/project/m_strJWTSecret"), "");
  EXPECT_EQ(Text(document, "/project/m_strOutputDir"), "##strOutputDir##");
  EXPECT_EQ(Text(document, "/project/m_arrConnections/v/m_cLeftWrap"), "##leftwrapper##");
}

TEST(TemplateRewritesTest, AnEmptyWrapperEndsAtOnce) {
  pugi::xml_document document = Parse("<t><m_strSQL>select \"a\" from b</m_strSQL></t>");
  auto done = std::async(std::launch::async, [&] { project::ReplaceWrappers(document.child("t"), u"", u""); });
  ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(Text(document, "/t/m_strSQL"), "select \"a\" from b");
}

class OracleDatabase {
 public:
  OracleDatabase() {
    connection.load_string(R"(<v><m_strConnectionString>oracle;db&lt;1&gt;;scott;tiger</m_strConnectionString>
      <m_cLeftWrap>"</m_cLeftWrap><m_cRightWrap>"</m_cRightWrap>
      <dbtables><v><name>ORDERS</name></v></dbtables></v>)");
    database = std::make_shared<project::StoredDatabaseInfo>(connection.child("v"));
  }
  pugi::xml_document connection;
  std::shared_ptr<project::StoredDatabaseInfo> database;
};

TEST(TemplateSubstitutionTest, PlaceholdersGoIntoParsedTextsAndStayMarkupSafe) {
  OracleDatabase oracle;
  std::string text = R"(<?xml version="1.0"?>
<project>
	<a>##m_strConnectInfo0##|##m_strConnectInfo1##|##m_strConnectInfo3##|##m_strConnectInfo4##</a>
	<b>##strConnectionString##</b>
	<c>##strOutputDir##</c>
	<tables>
		<v>
			<m_strSQL>select ##leftwrapper##id##rightwrapper## from ##tablename orders## join ##tablename orders## /*#func*/CONCAT(a,/*#arg*//*#func*/UPPER(b)/*#/func*/)/*#/func*/</m_strSQL>
			<m_strEventCode>$sql = "select ##leftwrapper##orders##rightwrapper##";</m_strEventCode>
		</v>
	</tables>
</project>
)";
  project::SubstitutePlaceholders(*oracle.database, AbsolutePath(u"Z:\\p"), text);
  pugi::xml_document document = Parse(text);
  EXPECT_EQ(Text(document, "/project/a"), "oracle|db<1>|tiger|##m_strConnectInfo4##");
  EXPECT_EQ(Text(document, "/project/b"), "oracle;db<1>;scott;tiger");
  EXPECT_EQ(Text(document, "/project/c"), "Z:\\p\\output");
  EXPECT_EQ(Text(document, "/project/tables/v/m_strSQL"),
            "select \"id\" from ORDERS join ORDERS CONCAT(a, UPPER(b))");
  EXPECT_EQ(Text(document, "/project/tables/v/m_strEventCode"), "$sql = \"select \\\"orders\\\"\";");
  EXPECT_EQ(text.find("db<1>"), std::string::npos) << "the value is escaped in the printed text";
}

TEST(TemplateSubstitutionTest, MarkedCallsThatDoNotCloseOrHaveNoNameAreLeftAlone) {
  OracleDatabase oracle;
  CString result;
  EXPECT_EQ(project::ParseSqlFunction(*oracle.database, u"/*#func*/LEN(a", 0, result), 0);
  EXPECT_EQ(project::ParseSqlFunction(*oracle.database, u"/*#func*/(a)/*#/func*/", 0, result), 0);
  CString call = u"x /*#func*/LEN(a)/*#/func*/ y";
  EXPECT_EQ(project::ParseSqlFunction(*oracle.database, call, 2, result), call.GetLength() - 4);
  EXPECT_EQ(result, CString(u"LEN(a)"));
  // Nesting deeper than any expression ends without exhausting the stack.
  CString deep;
  for (int i = 0; i < 100000; ++i) deep += u"/*#func*/F(";
  EXPECT_EQ(project::ParseSqlFunction(*oracle.database, deep, 0, result), 0);
}

TEST_F(ShopSampleTest, ATemplateTextIsMadeConcreteAndBroughtToTheCurrentForm) {
  project::Workspace& workspace = Open();
  OracleDatabase oracle;
  testing_support::WriteBytes(temp / "t.zavkt10",
                              "<?xml version=\"1.0\"?>\n<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\">\n"
                              "\t<m_strDefaultLanguage>English</m_strDefaultLanguage>\n"
                              "\t<m_strOutputDir>##strOutputDir##</m_strOutputDir>\n"
                              "\t<tables>\n\t\t<v>\n\t\t\t<m_strDataSourceTable>##tablename orders##</m_strDataSourceTable>\n"
                              "\t\t</v>\n\t</tables>\n</project>\n");
  std::string text;
  ASSERT_TRUE(workspace.LoadAndUpgradeText(oracle.database, CString(), In(temp / "t.zavkt10"), text));
  pugi::xml_document document = Parse(text);
  EXPECT_EQ(Text(document, "/project/m_strOutputDir"), ToUtf8String((In(folder) + RelativePath(u"output")).GetText()));
  EXPECT_EQ(Text(document, "/project/tables/v/m_strDataSourceTable"), "ORDERS");
  EXPECT_EQ(Text(document, "/project/m_strRTEType"), "BASIC") << "brought to the current form";
  EXPECT_TRUE(holder.GetWorkspace() == &workspace) << "the open project is not touched";

  testing_support::WriteBytes(temp / "broken.zavkt10", "<project><unclosed></project>");
  std::string kept = "kept";
  EXPECT_FALSE(workspace.LoadAndUpgradeText(oracle.database, CString(), In(temp / "broken.zavkt10"), kept));
  EXPECT_EQ(kept, "kept");
  EXPECT_FALSE(workspace.LoadAndUpgradeText(oracle.database, CString(), In(temp / "missing.zavkt10"), kept));
}

TEST_F(ShopSampleTest, ExportedTemplateRebuildsTheProjectInMemory) {
  project::Workspace& workspace = Open();
  workspace.GetBuilder()->SetPassword(u"hunter2");
  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  pugi::xml_document connection;
  connection.append_copy(workspace.GetDocument().select_node("/project/m_arrConnections/v").node());
  auto database = std::make_shared<project::StoredDatabaseInfo>(connection.first_child());

  ASSERT_TRUE(workspace.SaveAsBusinessTemplate(u"ShopTemplate", false, nullptr));
  BusinessTemplateEntry entry(u"ShopTemplate");
  fs::path templateFolder = *platform::ResolveNativePath(entry.GetTemplateFolder());
  std::string templateText = FileBytes(templateFolder / "ShopTemplate.zavkt10");
  EXPECT_EQ(templateText.find("hunter2"), std::string::npos) << "secrets stay out of templates";
  pugi::xml_document exported = Parse(templateText);
  EXPECT_EQ(Text(exported, "/project/tables/v[1]/m_strOriginalTable"), "##tablename customers##");
  EXPECT_NE(Text(exported, "/project/tables/v[1]/m_strSQL").find("##leftwrapper##CustomerID##rightwrapper##"),
            std::string::npos);
  EXPECT_EQ(Text(exported, "/project/m_arrConnections/v/m_strConnectionString"), "##strConnectionString##");
  EXPECT_TRUE(exported.select_nodes("/project//dbtables").empty());
  EXPECT_EQ(FileBytes(templateFolder / "database/tables.txt"),
            "\"customers\"\r\n\"products\"\r\n\"orders\"\r\n\"order_details\"\r\n");
  EXPECT_TRUE(fs::exists(templateFolder / "database/db.xml"));
  EXPECT_EQ(FileBytes(templateFolder / "subversion/PAGES.sqlite"), FileBytes(folder / "subversion/PAGES.sqlite"));
  EXPECT_EQ(FileBytes(templateFolder / "source/files.txt"), "");
  EXPECT_NE(FileBytes(folder / "shop.zavk").find("hunter2"), std::string::npos) << "the project keeps its own";

  // Rebuild: the placeholders take the database's values again; the project
  // file on disk stays the last save until the user saves.
  workspace.GetTables()->GetTables().Find(u"orders").Get()->SetShortTableName(u"changed");
  std::string onDisk = FileBytes(folder / "shop.zavk");
  ASSERT_TRUE(holder.ApplyBusinessTemplate(database, entry, nullptr));
  EXPECT_EQ(FileBytes(folder / "shop.zavk"), onDisk);
  project::Workspace* rebuilt = holder.GetWorkspace();
  ASSERT_NE(rebuilt, &workspace);
  pugi::xml_document& document = rebuilt->GetDocument();
  EXPECT_EQ(Text(document, "/project/tables/v[1]/m_strOriginalTable"), "customers");
  EXPECT_EQ(Text(document, "/project/tables/v[1]/m_strSQL"),
            "select \"CustomerID\", \"CompanyName\", \"ContactName\", \"City\", \"Country\" from \"customers\"");
  EXPECT_EQ(Text(document, "/project/m_arrConnections/v/m_strConnectionString"), "sqlite;shop.sqlite");
  EXPECT_EQ(Text(document, "/project/m_arrConnections/v/m_cLeftWrap"), "\"");
  EXPECT_EQ(rebuilt->GetBuilder()->GetSecurityBusinessTemplate(), CString(u"ShopTemplate"));
  EXPECT_EQ(rebuilt->GetTables()->GetTables().Find(u"orders").Get()->GetString(TableInfo::Key::m_strShortTableName),
            CString(u"orders"));
}

}  // namespace
