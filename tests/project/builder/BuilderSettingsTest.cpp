// The project-wide settings as a new or an older project meets them: the
// elements and defaults a builder creates, the settings kept as they are, the
// notifications their changes raise, and the output folder and the login
// settings read from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"
#include "tests/project/road/ShopSample.h"
#include "tests/project/tables/TablesTestSupport.h"
#include "tests/support/OwnRegistry.h"
#include "tests/support/TestSupport.h"

namespace {

using testitems::At;
using testitems::LoadDocument;

std::string Text(project::ProjectDocument& document, const char* path) {
  pugi::xml_node node = At(document, path);
  return node ? node.child_value() : "(missing)";
}

// Remembers every change it is told of, in order.
class RecordingBuilder : public CScriptBuilder {
 public:
  using CScriptBuilder::CScriptBuilder;
  void NotifyChange(int kind) override {
    kinds.push_back(kind);
    CScriptBuilder::NotifyChange(kind);
  }
  std::vector<int> kinds;
};

TEST(BuilderSettingsTest, AnEmptyProjectElementGetsEverySettingAndRecord) {
  testing_support::OwnRegistry registry;  // no installation's web-reports password
  auto document = LoadDocument("<project/>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  testitems::MaskSessionKeys(*document);
  EXPECT_TRUE(testing_support::MatchesGolden(document->GetXmlText(), "project/builder/fixtures/new_builder.xml"));

  // The defaults that differ from an empty text, as the settings dialogs and
  // the templates rely on them.
  struct Case {
    const char* path;
    const char* value;
  } cases[] = {
      {"project/m_strTempDir", "tmp"},
      {"project/m_strMYSQLNames", "utf8"},
      {"project/m_compressJSFiles", "1"},
      {"project/m_bFullBuild", "1"},
      {"project/m_bBuildNetProject", "1"},
      {"project/InlineMenu", "1"},
      {"project/m_strMenuName", "main"},
      {"project/m_visualStudioVersionYear", "2010"},
      {"project/m_nTargetFramework", "40"},
      {"project/m_EventsVBProjectGUID", "{3F7F2B37-4363-4942-B431-0DD00FA8F8AE}"},
      {"project/m_nDefaultInitialYearFactor", "100"},
      {"project/m_bCopyFieldLabels", "0"},
      {"project/m_bShowDetailedError", "1"},
      {"project/m_strCustomErrorMessage/text", "Error occured."},
      {"project/m_strCustomErrorMessage/nameType", "Text"},
      {"project/m_bCreateLoginPage", "0"},
      {"project/m_nLoginMethod", "0"},
      {"project/m_strCounryCode", "+1"},
      {"project/m_arrProjectMenus", ""},
      {"project/AuditTrailSettings/sLogFile", "audit.log"},
      {"project/BuildInfo/m_bCompressJs", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(*document, c.path), c.value) << c.path;
}

TEST(BuilderSettingsTest, ExistingElementsKeepTheirTextsEvenWhenEmpty) {
  auto document = LoadDocument(
      "<project><m_strTempDir/><m_bFullBuild>0</m_bFullBuild><m_strMenuName>top</m_strMenuName></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  EXPECT_EQ(Text(*document, "project/m_strTempDir"), "");
  EXPECT_EQ(Text(*document, "project/m_bFullBuild"), "0");
  EXPECT_EQ(Text(*document, "project/m_strMenuName"), "top");
  EXPECT_EQ(Text(*document, "project/m_strMYSQLNames"), "utf8") << "a missing one is still created";
}

std::shared_ptr<project::ProjectDocument> LoadFixture(const char* name) {
  return LoadDocument(testing_support::ReadBytes(testing_support::TestDir() / "project/builder/fixtures" / name));
}

TEST(BuilderSettingsTest, AProjectWithoutSettingsGetsTheDefaultsAndSavesStably) {
  auto document = LoadFixture("no_builder.zavk");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  const std::string first = workspace.GetXmlText(false);
  EXPECT_EQ(Text(*document, "project/m_strTempDir"), "") << "kept as the file has it";
  EXPECT_EQ(Text(*document, "project/m_strMYSQLNames"), "utf8");
  EXPECT_EQ(Text(*document, "project/m_pCaptchaSettings/m_nCaptchaPassesCount"), "5");
  EXPECT_TRUE(At(*document, "project/MenuNodes")) << "the main menu's element";
  EXPECT_EQ(Text(*document, "project/tables/v/m_strDataSourceTable"), "Orders");

  // Opened again, the saved text comes back byte for byte: nothing is added
  // twice and the random keys stay.
  for (int round = 0; round < 2; ++round) {
    project::Workspace again;
    again.BuildObjectTree(LoadDocument(first), false, false);
    EXPECT_EQ(again.GetXmlText(false), first) << "round " << round;
  }
}

TEST(BuilderSettingsTest, LoginAndOutputFolderChangesNotifyOncePerChange) {
  struct Case {
    const char* key;
    const char* stored;  // null: the element is missing
    const char* written;
    std::vector<int> kinds;
  } cases[] = {
      {"m_bCreateLoginPage", "0", "1", {CScriptBuilder::kLoginPageChange}},
      {"m_bCreateLoginPage", "1", "0", {CScriptBuilder::kLoginPageChange}},
      {"m_bCreateLoginPage", "0", "0", {}},
      {"m_bCreateLoginPage", "1", "2", {}},  // both read as on
      {"m_bCreateLoginPage", "false", "1", {CScriptBuilder::kLoginPageChange}},
      {"m_strOutputDir", "", "C:\\out", {CScriptBuilder::kOutputFolderChange}},
      {"m_strOutputDir", "C:\\out", "C:\\out", {}},
      {"m_strOutputDir", "C:\\out", "C:\\OUT", {CScriptBuilder::kOutputFolderChange}},
      {"m_strOutputDir", nullptr, "", {}},
      {"m_strURL", "", "http://localhost/", {}},
      {"m_bDebug", "0", "1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? c.stored : "(missing)") + " -> " + c.written);
    std::string text = "<project>";
    if (c.stored) text += std::string("<") + c.key + ">" + c.stored + "</" + c.key + ">";
    text += "</project>";
    auto document = LoadDocument(text);
    RecordingBuilder builder(At(*document, "project"), nullptr);
    if (!c.stored) At(*document, "project").remove_child(c.key);
    builder.kinds.clear();
    const PropertyName* name = nullptr;
    for (const PropertyName* key : {&CScriptBuilder::Key::m_bCreateLoginPage, &CScriptBuilder::Key::m_strOutputDir,
                                    &CScriptBuilder::Key::m_strURL, &CScriptBuilder::Key::m_bDebug}) {
      if (std::string(c.key) == key->GetText()) name = key;
    }
    ASSERT_NE(name, nullptr);
    builder.SetString(*name, FromUtf8String(c.written));
    EXPECT_EQ(builder.kinds, c.kinds);
    EXPECT_EQ(Text(*document, (std::string("project/") + c.key).c_str()), c.written) << "the value is written";
  }
}

class BuilderInWorkspace : public ::testing::Test {
 protected:
  void Open(const std::string& text) {
    document = LoadDocument(text);
    workspace = std::make_unique<project::Workspace>();
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
  }
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<project::Workspace> workspace;
  CScriptBuilder* builder = nullptr;
};

using OpenedSample = roadtest::ShopSampleTest;

TEST_F(OpenedSample, TheDefaultOutputFolderIsStoredEmpty) {
  CScriptBuilder* builder = Open().GetBuilder();
  ASSERT_NE(builder, nullptr);
  project::ProjectDocument& document = *holder.GetWorkspace()->GetDocumentHolder();
  const AbsolutePath projectFolder = In(folder);
  const AbsolutePath output = projectFolder + RelativePath(u"output");
  EXPECT_EQ(builder->GetDefaultOutputDir(), output);
  EXPECT_EQ(builder->GetOutputDir(), output) << "nothing stored";

  builder->SetOutputDir(projectFolder + RelativePath(u"web"));
  EXPECT_EQ(builder->GetOutputDirValue(), (projectFolder + RelativePath(u"web")).GetText());
  EXPECT_EQ(builder->GetOutputDir(), projectFolder + RelativePath(u"web"));

  builder->SetOutputDir(output);
  EXPECT_EQ(Text(document, "project/m_strOutputDir"), "");
  EXPECT_EQ(builder->GetOutputDir(), output);

  CString otherCase = output.GetText();
  otherCase.MakeUpper();
  builder->SetOutputDir(AbsolutePath(otherCase));
  EXPECT_EQ(builder->GetOutputDirValue(), otherCase) << "only the exact default is stored empty";
}

TEST_F(BuilderInWorkspace, TheLoginSettingsFallBackToTheDefaultConnection) {
  Open("<project><m_strDefaultConnID>conn1</m_strDefaultConnID><tables>"
       "<v><m_strDataSourceTable>Orders</m_strDataSourceTable></v>"
       "<v><m_strDataSourceTable>Users</m_strDataSourceTable><m_strOriginalTable>dbo.users</m_strOriginalTable></v>"
       "</tables></project>");
  EXPECT_EQ(builder->GetLoginTableConnectionID(), CString(u"conn1"));
  builder->SetLoginTableConnectionID(u"gone");
  EXPECT_EQ(builder->GetLoginTableConnectionID(), CString(u"gone")) << "returned as it stands";

  EXPECT_FALSE(builder->GetLoginTable().IsValid()) << "no users table chosen";
  builder->SetLoginTable(u"dbo.users");
  builder->SetLoginDataSource(u"Users");
  EXPECT_EQ(builder->GetLoginTableName(), CString(u"dbo.users"));
  auto users = builder->GetLoginTable();
  ASSERT_TRUE(users.IsValid());
  EXPECT_EQ(users.Get()->GetDataSourceTable(), CString(u"Users"));
  builder->SetLoginDataSource(u"Removed");
  EXPECT_FALSE(builder->GetLoginTable().IsValid());
}

TEST_F(BuilderInWorkspace, UserGroupColumnsTakeTheDatabasesSpelling) {
  tabletest::ScopedConnections connections;
  auto database = connections.Add(u"ug");
  auto addTable = [&](const CString& name, std::initializer_list<const char16_t*> columns) {
    DBTableInfo& table = database->tables[name];
    table.name = name;
    for (const char16_t* column : columns) {
      table.dbfields.emplace_back();
      table.dbfields.back().name = column;
    }
  };
  addTable(u"app_uggroups", {u"groupid", u"LABEL"});
  addTable(u"app_ugrights", {u"TableName", u"GroupId", u"ACCESSMASK", u"Extra"});
  addTable(u"uggroups", {u"GroupID", u"Label"});  // no prefix: not the project's tables
  Open("<project><m_strDefaultConnID>main</m_strDefaultConnID><m_rights_page>Page</m_rights_page>"
       "<m_members_username>UserName</m_members_username></project>");
  builder->SetUserGroupPrefix(u"app_");
  builder->ReadUserGroupColumnNames();
  EXPECT_EQ(Text(*document, "project/m_groups_groupid"), "") << "the default connection has no such tables";

  builder->SetUGConnectionID(u"ug");
  builder->ReadUserGroupColumnNames();
  struct Case {
    const char* setting;
    const char* value;
  } cases[] = {
      {"m_groups_groupid", "groupid"},
      {"m_groups_label", "LABEL"},
      {"m_members_username", "UserName"},  // the table is missing: kept
      {"m_members_groupid", ""},
      {"m_rights_tablename", "TableName"},
      {"m_rights_groupid", "GroupId"},
      {"m_rights_accessmask", "ACCESSMASK"},
      {"m_rights_page", "Page"},  // the column is missing: kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(*document, (std::string("project/") + c.setting).c_str()), c.value) << c.setting;
  }
}

}  // namespace
