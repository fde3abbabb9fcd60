// The output file lists: the key grammar of contexts, the line format, the
// reading of the library's and the business templates' lists, the rules for
// output files, and the whole fixture list expanded and compared with golden
// files in UTF-8 and in code page 1252.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/files/TextFiles.h"
#include "platform/Process.h"
#include "builder/filelists/FileLists.h"
#include "templating/ScriptProc.h"
#include "tests/builder/filelists/FileListsTestSupport.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kInstallation =
    ::testing::AddGlobalTestEnvironment(new filelisttests::InstallationEnvironment);

using filesTxt::Context;
using filesTxt::ContextKind;

TEST(FilesContext, KeyGrammar) {
  templatetests::FixtureProject project;
  project::IWorkspace* ws = &project.workspace;
  const struct {
    const char16_t* key;
    ContextKind kind;
    const char16_t* subject;
    const char16_t* tab;
    const char16_t* other;  // button, language, database table or menu
    const char16_t* schema;
    const char16_t* connection;
  } cases[] = {
      {u"", ContextKind::None, u"", u"", u"", u"", u""},
      {u"orders", ContextKind::Table, u"orders", u"", u"", u"", u""},
      {u"dbo.Orders", ContextKind::Table, u"dbo.Orders", u"", u"", u"", u""},
      {u"my table", ContextKind::Table, u"my table", u"", u"", u"", u""},
      {u".addTab.t1.x.dbo.Orders", ContextKind::AddTab, u"dbo.Orders", u"t1", u"", u"", u""},
      {u".editTab.t1.Orders", ContextKind::Table, u".editTab.t1.Orders", u"", u"", u"", u""},
      {u".editTab.t1.x.Orders", ContextKind::EditTab, u"Orders", u"t1", u"", u"", u""},
      {u".viewTab..t1..x..Orders", ContextKind::ViewTab, u"Orders", u"t1", u"", u"", u""},
      {u".registerTab.r1.x.users", ContextKind::RegisterTab, u"users", u"r1", u"", u"", u""},
      {u".editTab.t1.addTab.Orders", ContextKind::AddTab, u"Orders", u"t1", u"", u"", u""},
      {u".buttonevent.Save", ContextKind::ButtonEvent, u"", u"", u"Save", u"", u""},
      {u".Buttonevent.Save", ContextKind::Table, u".Buttonevent.Save", u"", u"", u"", u""},
      {u".language.German", ContextKind::Language, u"", u"", u"German", u"", u""},
      {u".dbtable.orders", ContextKind::DbTable, u"", u"", u"orders", u"", u"conn1"},
      {u".dbtable.dbo.orders.dbconn.conn2", ContextKind::DbTable, u"", u"", u"orders", u"dbo", u"conn2"},
      {u".dbtable.orders.dbconn.conn2", ContextKind::DbTable, u"", u"", u"orders", u"", u"conn2"},
      {u".dbtable.a.b.c", ContextKind::DbTable, u"", u"", u"b", u"a", u"conn1"},
      {u".dbtable.a.dbconn", ContextKind::DbTable, u"", u"", u"a", u"", u"conn1"},
      {u".dbtable.", ContextKind::DbTable, u"", u"", u"", u"", u"conn1"},
      {u".dbtable.dbconn.x", ContextKind::DbTable, u"", u"", u"", u"", u"x"},
      {u".menu.main", ContextKind::Menu, u"", u"", u"main", u"", u""},
  };
  for (const auto& c : cases) {
    const Context context = Context::Parse(c.key, ws);
    const std::string key = ToUtf8String(c.key);
    EXPECT_EQ(context.GetKind(), static_cast<int>(c.kind)) << key;
    EXPECT_EQ(context.GetSubjectName(), CString(c.subject)) << key;
    EXPECT_EQ(context.GetTabId(), CString(c.tab)) << key;
    const CString other = context.GetButtonName() + context.GetLanguage() + context.GetDbTableName() +
                          context.GetMenuName();
    EXPECT_EQ(other, CString(c.other)) << key;
    EXPECT_EQ(context.GetDbSchema(), CString(c.schema)) << key;
    EXPECT_EQ(context.GetDbConnection(), CString(c.connection)) << key;
  }
}

TEST(FilesContext, FromPages) {
  templatetests::FixtureProject project;
  project::IWorkspace* ws = &project.workspace;
  const Context viewTab = Context::FromPage(PageDescriptor(u"orders", 12, u"t2", CString()), ws, CString());
  EXPECT_EQ(viewTab.GetKind(), static_cast<int>(ContextKind::ViewTab));
  EXPECT_EQ(viewTab.GetSubjectName(), CString(u"orders"));
  EXPECT_EQ(viewTab.GetTabId(), CString(u"t2"));
  const Context menu = Context::FromPage(PageDescriptor(u"orders", 12, u"t2", CString()), ws, u"main");
  EXPECT_EQ(menu.GetKind(), static_cast<int>(ContextKind::Menu));
  EXPECT_EQ(menu.GetMenuName(), CString(u"main"));
  EXPECT_EQ(menu.GetSubjectName(), CString(u"orders"));
  EXPECT_EQ(Context::FromPage(PageDescriptor(3, CString()), ws, CString()).GetSubjectName(), CString(u"users"));
  const std::pair<int, const char16_t*> admin[] = {{29, u"admin_members"}, {30, u"admin_rights"}, {31, u"admin_admembers"}};
  for (const auto& [type, name] : admin) {
    const Context context = Context::FromPage(PageDescriptor(type, CString()), ws, CString());
    EXPECT_EQ(context.GetKind(), 1);
    EXPECT_EQ(context.GetSubjectName(), CString(name));
  }
  const Context none(ws);
  EXPECT_TRUE(none.GetSubjectName().IsEmpty() && none.GetTabId().IsEmpty() && none.GetButtonName().IsEmpty() &&
              none.GetLanguage().IsEmpty() && none.GetDbTableName().IsEmpty() && none.GetDbSchema().IsEmpty() &&
              none.GetDbConnection().IsEmpty() && none.GetMenuName().IsEmpty());
}

class FileListsTest : public ::testing::Test {
 protected:
  templatetests::FixtureProject project;
  std::shared_ptr<ITemplateServices> services =
      std::make_shared<DocumentTemplateServices>(&project.workspace, filelisttests::ProjectFolder());
};

TEST_F(FileListsTest, LinesGiveSourceTargetAndKey) {
  filesTxt::Manager manager(&project.workspace, services);
  const struct {
    const char16_t* line;
    const char16_t* source;
    const char16_t* target;
    int kind;
    const char16_t* subject;
  } cases[] = {
      {u"templates/list.htm orders_list.php orders", u"templates\\list.htm", u"orders_list.php", 1, u"orders"},
      {u"a.php  b.php", u"a.php", u"b.php", 0, u""},
      {u"a.php b.php my table ", u"a.php", u"b.php", 1, u"my table "},
      {u"a.php\tb.php", u"", u"", 0, u""},
      {u"a.php ", u"", u"", 0, u""},
      {u" a.php b.php", u"", u"", 0, u""},
      {u"a//b.php /c/d/ ", u"a\\b.php", u"c\\d", 0, u""},
      {u"../a.php b.php", u"", u"", 0, u""},
      {u"a.php ../../b.php", u"", u"", 0, u""},
      {u"a.php sub/../../b.php", u"", u"", 0, u""},
      {u"a.php C:/b.php", u"", u"", 0, u""},
  };
  for (const auto& c : cases) {
    const filesTxt::Record record = manager.ParseLine(c.line, CString());
    const std::string line = ToUtf8String(c.line);
    if (CString(c.source).IsEmpty()) {
      EXPECT_TRUE(record.IsEmpty()) << line;
      continue;
    }
    EXPECT_EQ(record.GetSource().GetText(), CString(c.source)) << line;
    EXPECT_EQ(record.GetTarget().GetText(), CString(c.target)) << line;
    EXPECT_EQ(record.GetContext().GetKind(), c.kind) << line;
    EXPECT_EQ(record.GetContext().GetSubjectName(), CString(c.subject)) << line;
  }
}

TEST_F(FileListsTest, RulesForOutputFiles) {
  using filesTxt::GetOutputFileKind;
  using filesTxt::IsPageTemplatePath;
  using filesTxt::IsSecurityFile;
  using filesTxt::IsTemplateFile;
  EXPECT_TRUE(IsPageTemplatePath(RelativePath(u"templates\\list.htm")));
  EXPECT_TRUE(IsPageTemplatePath(RelativePath(u"templates\\sub\\list.htm")));
  EXPECT_FALSE(IsPageTemplatePath(RelativePath(u"templates\\list.html")));
  EXPECT_FALSE(IsPageTemplatePath(RelativePath(u"Templates\\list.htm")));
  for (const char16_t* yes : {u"a.PHP", u"web.Config", u"x.js", u"y.cshtml", u"z.xml", u"q.sql"}) {
    EXPECT_TRUE(IsTemplateFile(RelativePath(yes))) << ToUtf8String(yes);
  }
  for (const char16_t* no : {u"a.css", u"b.png", u"Makefile", u"dir.d\\file"}) {
    EXPECT_FALSE(IsTemplateFile(RelativePath(no))) << ToUtf8String(no);
  }
  EXPECT_EQ(GetOutputFileKind(RelativePath(u"a.HTM")), 0);
  EXPECT_EQ(GetOutputFileKind(RelativePath(u"a.js")), 1);
  EXPECT_EQ(GetOutputFileKind(RelativePath(u"a.php")), 2);
  EXPECT_TRUE(IsSecurityFile(RelativePath(u"templates\\login.htm")));
  EXPECT_TRUE(IsSecurityFile(RelativePath(u"templates/login.htm")));
  EXPECT_FALSE(IsSecurityFile(RelativePath(u"templates\\Login.htm")));
  EXPECT_TRUE(filesTxt::IsConnectionManagerFile(RelativePath(u"include\\connectionmanager.PHP")));
  EXPECT_FALSE(filesTxt::IsConnectionManagerFile(RelativePath(u"ConnectionManager.php.bak")));

  const Context none(&project.workspace);
  auto record = [&](const char16_t* source, const char16_t* target, const char16_t* key) {
    return filesTxt::Record(&project.workspace, RelativePath(source), RelativePath(target),
                            Context::Parse(key, &project.workspace), CString());
  };
  const PageDescriptor list = record(u"templates\\list.htm", u"orders_list.php", u"orders").GetPage();
  EXPECT_EQ(list.GetType(), 11);
  EXPECT_EQ(list.GetTableName(), CString(u"orders"));
  const PageDescriptor tab = record(u"templates\\edit.htm", u"x.htm", u".viewTab.v1.x.orders").GetPage();
  EXPECT_EQ(tab.GetType(), 26);
  EXPECT_EQ(tab.GetParentType(), 12);
  EXPECT_EQ(tab.GetTabId(), CString(u"v1"));
  EXPECT_EQ(record(u"templates\\sub\\list.htm", u"x.htm", u"orders").GetPage().GetType(), 0);
  EXPECT_EQ(record(u"templates\\list.htm", u"x.htm", u".menu.main").GetPage().GetTableName(), CString());
  EXPECT_EQ(record(u"a", u"Templates\\list.htm", u"").GetMobileTarget().GetText(), CString(u"mobile\\list.htm"));
  EXPECT_EQ(record(u"a", u"other\\list.htm", u"").GetMobileTarget().GetText(), CString(u"other\\list.htm"));
  EXPECT_EQ(record(u"a", u"list.htm", u"").GetMobileTarget().GetText(), CString(u"list.htm"));
}

TEST_F(FileListsTest, TheLibraryListsAndTheBusinessTemplatesListsInOrder) {
  filesTxt::Manager manager(&project.workspace, services);
  EXPECT_TRUE(manager.GetErrors().empty()) << ToUtf8String(manager.GetErrors().front());
  CString listing;
  for (const filesTxt::Record& record : manager.GetRecords()) {
    listing += record.GetSource().GetText() + u" > " + record.GetTarget().GetText() +
               FormatString(u" [%d:%s", record.GetContext().GetKind(), record.GetContext().GetSubjectName()) +
               record.GetContext().GetTabId() + record.GetContext().GetButtonName() +
               record.GetContext().GetLanguage() + record.GetContext().GetDbSchema() + u"." +
               record.GetContext().GetDbTableName() + record.GetContext().GetMenuName() + u"] " +
               record.GetBusinessTemplate() + u"\n";
  }
  EXPECT_TRUE(testing_support::MatchesGolden(ToUtf8String(listing), "builder/filelists/fixtures/golden/records.txt"));

  // The raw lines name the listed files: sources before expansion, "##@ext##"
  // read as "php", loops and directives left out.
  EXPECT_TRUE(manager.IsListed(RelativePath(u"include\\extra.php"), RelativePath()));
  EXPECT_TRUE(manager.IsListed(RelativePath(u"images\\icons\\menu.png"), RelativePath(u"images")));
  EXPECT_TRUE(manager.IsListed(RelativePath(u"IMAGES\\ICONS\\MENU.PNG"), RelativePath(u"images")));
  EXPECT_TRUE(manager.IsListed(RelativePath(u"images\\icons\\menu.png\\deeper"), RelativePath(u"images")));
  EXPECT_FALSE(manager.IsListed(RelativePath(u"images\\other.png"), RelativePath(u"images")));
  EXPECT_FALSE(manager.IsListed(RelativePath(u"##foreach"), RelativePath()));
  EXPECT_TRUE(manager.IsListed(RelativePath(u"x.php"), RelativePath()) == false)
      << "a folder without its template file is no business template";
}

// The mode a build gives a file: by the kind of its target.
int ModeOf(const RelativePath& target) {
  switch (filesTxt::GetOutputFileKind(target)) {
    case 0: return 0;
    case 1: return 1;
    default: return 2;
  }
}

// Expands every record whose source is a template of the library or of its
// business template, as a build does, into the output folder.
std::vector<std::filesystem::path> BuildRecords(templatetests::FixtureProject& project,
                                                const std::shared_ptr<ITemplateServices>& services,
                                                const std::filesystem::path& output) {
  filesTxt::Manager manager(&project.workspace, services);
  CScriptProc proc(project.Builder(), &project.workspace, nullptr, services);
  proc.LoadMacros();
  std::vector<std::filesystem::path> written;
  for (const filesTxt::Record& record : manager.GetRecords()) {
    if (!filesTxt::IsTemplateFile(record.GetSource())) continue;
    const CString root = record.GetBusinessTemplate().IsEmpty()
                             ? GetInstallationPath() + u"\\source\\"
                             : filelisttests::ProjectFolder() + u"\\business\\" + record.GetBusinessTemplate() +
                                   u"\\source\\";
    const CString source = root + record.GetSource().GetText();
    if (!PathExists(source)) continue;
    ScriptContext request(PageLayoutHandle(), source, ModeOf(record.GetTarget()), record.GetContext(),
                          record.GetPage(), false);
    std::string relative = ToUtf8String(record.GetTarget().GetText());
    std::replace(relative.begin(), relative.end(), '\\', '/');
    request.SetOutputFile(testing_support::ProgramPath(output / relative));
    try {
      proc.Run(request);
      written.push_back(relative);
    } catch (const CScriptProcException& e) {
      ADD_FAILURE() << ToUtf8String(e.GetMessage());
    }
  }
  return written;
}

TEST_F(FileListsTest, TheFixtureListBuildsTheGoldenFilesInUtf8AndInCodePage1252) {
  for (const char* codepage : {"65001", "1252"}) {
    project.Builder().child("m_nCodepage").text().set(codepage);
    testing_support::TempDir output;
    const std::vector<std::filesystem::path> written = BuildRecords(project, services, output.path());
    EXPECT_GE(written.size(), 20u);
    const std::string folder = std::string("builder/filelists/fixtures/golden/") +
                               (std::string(codepage) == "1252" ? "cp1252/" : "utf8/");
    for (const std::filesystem::path& file : written) {
      EXPECT_TRUE(testing_support::MatchesGolden(testing_support::ReadBytes(output.path() / file),
                                                 folder + file.generic_string()))
          << file;
    }
  }
}

TEST_F(FileListsTest, PhpAcceptsTheGeneratedPhp) {
  testing_support::TempDir output;
  const std::vector<std::filesystem::path> written = BuildRecords(project, services, output.path());
  int checked = 0;
  for (const std::filesystem::path& file : written) {
    if (file.extension() != ".php") continue;
    platform::SpawnOptions options;
    options.argv = {"php", "-l", (output.path() / file).string()};
    options.errorIntoOutput = true;
    const platform::ProcessResult result = platform::RunProcess(options, std::string(), 30000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0) << file << ": " << result.output;
    ++checked;
  }
  EXPECT_GE(checked, 10);
}

}  // namespace
