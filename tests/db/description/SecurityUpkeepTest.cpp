// The login and permission upkeep and the add-user script over a project with
// two real SQLite databases: the users table in one, the user-group tables in
// the other. What the script does is checked by running it on the database
// through the SQLite library itself.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "db/description/SqlScripts.h"
#include "db/readers/DatabaseKind.h"
#include "db/readers/SqlTextLiterals.h"
#include "project/ProjectDocument.h"
#include "project/connections/ConnectionStrings.h"
#include "project/WIStorage.h"
#include "project/Workspace.h"
#include "project/designer/DesignerDataStore.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "tests/project/builder/ShopProjectFolder.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Every row of a query on the file, NULL as "<null>".
Rows Query(const fs::path& file, const std::string& sql) {
  Rows rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const unsigned char* text = sqlite3_column_text(statement, c);
        row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
      }
      rows.push_back(row);
    }
  } else {
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Runs every statement of the text; the error text, or empty.
std::string Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  std::string message;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) message = error ? error : "?";
  sqlite3_free(error);
  sqlite3_close(db);
  return message;
}

// Values a user may type that would end or bend a literal written raw.
const std::vector<std::string> kHostileTexts = {
    "O'Brien",
    "back\\slash\\",
    "\\'; DROP TABLE users; --",
    "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC",
    "''",
    "<a href=\"x\">&amp;</a>",
    "##begin fullname##x##end fullname##",
    "##username_value##",
    "",
};

// --- literals per engine ----------------------------------------------------

TEST(SqlTextLiteralTest, EachEngineGetsALiteralThatHoldsExactlyTheText) {
  struct Case {
    int kind;
    const char16_t* value;
    const char16_t* literal;
  };
  const Case cases[] = {
      {DatabaseKind::SQLite, u"O'Brien", u"'O''Brien'"},
      {DatabaseKind::SQLite, u"a\\b", u"'a\\b'"},
      {DatabaseKind::SQLite, u"", u"''"},
      {DatabaseKind::MySQL, u"O'Brien", u"'O''Brien'"},
      {DatabaseKind::MySQL, u"a\\b", u"'a\\\\b'"},
      {DatabaseKind::MySQL, u"\\'; DROP TABLE t; --", u"'\\\\''; DROP TABLE t; --'"},
      {DatabaseKind::Postgre, u"it's", u"'it''s'"},
      {DatabaseKind::Postgre, u"a\\b'", u"E'a\\\\b'''"},
      {DatabaseKind::MSSQL, u"Zo\u00EB'", u"N'Zo\u00EB'''"},
      {DatabaseKind::Oracle, u"a\\'b", u"'a\\''b'"},
      {DatabaseKind::Unknown, u"x'y", u"'x''y'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8String(SqlTextLiteral(c.value, c.kind)), ToUtf8String(c.literal))
        << "kind " << c.kind << ": " << ToUtf8String(c.value);
  }
  // MySQL reads a NUL in a literal as its escape.
  CString withNul(u"a");
  withNul += char16_t(0);
  EXPECT_EQ(ToUtf8String(SqlTextLiteral(withNul, DatabaseKind::MySQL)), "'a\\0'");
}

TEST(SqlTextLiteralTest, SQLiteReadsEveryLiteralBackAsTheText) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "echo.sqlite";
  for (const std::string& text : kHostileTexts) {
    const std::string literal = ToUtf8String(SqlTextLiteral(FromUtf8String(text), DatabaseKind::SQLite));
    Rows rows = Query(file, "SELECT " + literal + ";");
    ASSERT_EQ(rows.size(), 1u) << literal;
    EXPECT_EQ(rows[0][0], text);
  }
}

// --- a connection's answers -------------------------------------------------

TEST(SecurityConnectionTest, NamesAreQuotedSoThatNoNameEndsItsIdentifierEarly) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "names.sqlite";
  ASSERT_EQ(Exec(file, "CREATE TABLE t (x TEXT);"), "");
  DatabaseInfo database(u"c");
  ASSERT_TRUE(database.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(file)})));
  struct Case {
    const char16_t* name;
    const char16_t* schema;
    const char16_t* table;
  };
  const Case cases[] = {
      {u"users", u"", u"\"users\""},
      {u"main.users", u"\"main\"", u"\"users\""},
      // The split takes the quotes out of a name, as it does of a quoted one.
      {u"we\"ird", u"", u"\"weird\""},
      {u"\"my schema\".\"my table\"", u"\"my schema\"", u"\"my table\""},
      {u"Zo\u00EB list", u"", u"\"Zo\u00EB list\""},
  };
  for (const Case& c : cases) {
    CString schema;
    CString table;
    database.WrapTableNameParts(c.name, schema, table);
    EXPECT_EQ(schema, c.schema) << ToUtf8String(c.name);
    EXPECT_EQ(table, c.table) << ToUtf8String(c.name);
  }
  // The database reads the quoted name back as the name.
  const CString odd = u"a\"b; DROP TABLE t; --";
  ASSERT_EQ(Exec(file, "CREATE TABLE " + ToUtf8String(database.QuoteSqlIdentifier(odd)) + " (x TEXT);"), "");
  EXPECT_EQ(Query(file, "SELECT name FROM sqlite_master ORDER BY name;"),
            (Rows{{"a\"b; DROP TABLE t; --"}, {"t"}}));
}

TEST(SecurityConnectionTest, ATableIsThereNotThereOrCannotBeToldOf) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "tables.sqlite";
  ASSERT_EQ(Exec(file, "CREATE TABLE users (x TEXT);"), "");
  DatabaseInfo connected(u"c");
  ASSERT_TRUE(connected.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(file)})));
  EXPECT_EQ(connected.CheckTableExists(u"users"), 1);
  EXPECT_EQ(connected.CheckTableExists(u"USERS"), 1);
  EXPECT_EQ(connected.CheckTableExists(u"nobody"), 0);
  DatabaseInfo unconnected(u"d");
  EXPECT_EQ(unconnected.CheckTableExists(u"users"), -1);
}

TEST(SecurityConnectionTest, AScriptThatCannotBeReadLeavesTheConnectionsError) {
  testing_support::TempDir dir;
  DatabaseInfo database(u"c");
  database.SetSqlScriptFolder(AbsolutePath(testing_support::ProgramPath(dir.path())));
  EXPECT_TRUE(database.GetSqlScript(u"adduser", {{u"users_table", u"t"}}).IsEmpty());
  EXPECT_TRUE(database.HasError());
  EXPECT_EQ(database.GetLastError(), u"Cannot open script file.");
}

// --- the installation's scripts ---------------------------------------------

class SqlScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteBytes(dir.path() / "probe.xml",
                                "<?xml version=\"1.0\"?>\n<script>\n"
                                "<statements engine=\"MySQL\">my ##a##</statements>\n"
                                "<statements>any ##a####begin b##, ##b####end b##;</statements>\n"
                                "</script>\n");
  }
  CString Expand(int kind, const std::map<CString, CString>& parameters, bool expectOk = true) {
    CString statements;
    CString error;
    EXPECT_EQ(ExpandSqlScript(AbsolutePath(testing_support::ProgramPath(dir.path())), u"probe", kind, parameters,
                              statements, error),
              expectOk)
        << ToUtf8String(error);
    return statements;
  }
  testing_support::TempDir dir;
};

TEST_F(SqlScriptTest, TheEngineOwnStatementsWinOverTheCommonOnes) {
  EXPECT_EQ(Expand(DatabaseKind::MySQL, {{u"a", u"1"}}), u"my 1");
  EXPECT_EQ(Expand(DatabaseKind::SQLite, {{u"a", u"1"}, {u"b", u"2"}}), u"any 1, 2;");
  EXPECT_EQ(Expand(DatabaseKind::Postgre, {{u"a", u"1"}, {u"b", u""}}), u"any 1;");
  EXPECT_EQ(Expand(DatabaseKind::Postgre, {{u"a", u"1"}}), u"any 1;");
}

TEST_F(SqlScriptTest, ValuesComeBackAsGivenWhateverMarkersOrXmlTheyHold) {
  const std::vector<CString> values = {u"<x a=\"1\">&amp;'</x>", u"##begin b##cut##end b##", u"##b##",
                                       CString(u"\uF8FF") + CString(char16_t(0xE001)) + u"\uF8FF"};
  for (const CString& value : values) {
    EXPECT_EQ(Expand(DatabaseKind::SQLite, {{u"a", value}, {u"b", u"B"}}), u"any " + value + u", B;")
        << ToUtf8String(value);
  }
}

TEST_F(SqlScriptTest, AMissingOrUnsafeNameOrABrokenScriptIsRefused) {
  testing_support::WriteBytes(dir.path() / "broken.xml", "<script><statements>##a##</script>");
  for (const char16_t* name : {u"missing", u"../probe", u"", u"broken"}) {
    CString statements;
    CString error;
    EXPECT_FALSE(ExpandSqlScript(AbsolutePath(testing_support::ProgramPath(dir.path())), name, DatabaseKind::SQLite,
                                 {{u"a", u"1"}}, statements, error))
        << ToUtf8String(name);
    EXPECT_EQ(error, u"Cannot open script file.");
    EXPECT_TRUE(statements.IsEmpty());
  }
}

// --- the builder over the fixture project -----------------------------------

// Every call the program makes into the page designer, answered by the
// project's own designer data once the project is open.
class RecordingDesigner : public WizardInterfaceProvider {
 public:
  void SetWorkspace(project::IWorkspace* workspace) override {
    if (store) store->SetWorkspace(workspace);
  }
  nlohmann::json Call(const std::string& name, const nlohmann::json& args) override {
    calls.push_back({name, args});
    return store ? store->Call(name, args) : nlohmann::json();
  }
  nlohmann::json CallAsync(const std::string& name, const nlohmann::json& args, Callback callback) override {
    calls.push_back({name, args});
    return store ? store->CallAsync(name, args, callback) : nlohmann::json();
  }
  nlohmann::json CallAndWait(const std::string& name, const nlohmann::json& args) override {
    calls.push_back({name, args});
    return store ? store->CallAndWait(name, args) : nlohmann::json();
  }
  nlohmann::json CloseProject(const nlohmann::json& args) override {
    return store ? store->CloseProject(args) : nlohmann::json();
  }
  nlohmann::json OpenProject(const nlohmann::json& config) override {
    return store ? store->OpenProject(config) : nlohmann::json();
  }
  nlohmann::json ReloadDesigner(const nlohmann::json& args) override {
    return store ? store->ReloadDesigner(args) : nlohmann::json();
  }
  nlohmann::json CopyPagesDb(const nlohmann::json& args) override {
    return store ? store->CopyPagesDb(args) : nlohmann::json();
  }
  void* GetPendingReload() override { return nullptr; }

  std::vector<std::pair<std::string, nlohmann::json>> Named(const std::string& name) const {
    std::vector<std::pair<std::string, nlohmann::json>> found;
    for (const auto& call : calls) {
      if (call.first == name) found.push_back(call);
    }
    return found;
  }
  std::vector<std::pair<std::string, nlohmann::json>> calls;
  DesignerDataStore* store = nullptr;
};

class SecurityUpkeepTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder = temp.path() / "security";
    fs::create_directories(folder);
    fs::copy_file(testing_support::TestDir() / "db/fixtures/security/security.zavk", folder / "security.zavk");
    Make(Accounts(),
         "CREATE TABLE users (id INTEGER PRIMARY KEY, username TEXT, password TEXT, fullname TEXT, email TEXT, "
         "active INTEGER, groupid INTEGER);");
    Make(Rights(),
         "CREATE TABLE myugrights (TableName TEXT, groupid INTEGER, AccessMask TEXT, Page TEXT);"
         "CREATE TABLE myugmembers (UserName TEXT, GroupID INTEGER);"
         "CREATE TABLE myuggroups (GROUPID INTEGER, Label TEXT);");
    const AbsolutePath scripts(testing_support::ProgramPath(testing_support::TestDir().parent_path() / "install/sql"));
    ConnectionManager::SetDatabaseInfoFactory(
        [scripts](ConnectionInfo& connection, project::IWorkspace* workspace) {
          auto database = std::static_pointer_cast<DatabaseInfo>(MakeConnectionDatabaseInfo(connection, workspace));
          database->SetSqlScriptFolder(scripts);
          return std::shared_ptr<project::IDatabaseInfo>(database);
        });
  }
  void TearDown() override {
    WIStorage::SetWizardProvider(nullptr);
    if (workspace) workspace->GetDesignerStorage().GetDataStore().SetWorkspace(nullptr);
    workspace.reset();
    ConnectionManager::SetDatabaseInfoFactory(nullptr);
  }

  fs::path Accounts() const { return folder / "accounts.sqlite"; }
  fs::path Rights() const { return folder / "rights.sqlite"; }
  static void Make(const fs::path& file, const std::string& sql) { ASSERT_EQ(Exec(file, sql), ""); }

  // Opens the project once the databases are as the test wants them.
  CScriptBuilder& Open() {
    if (workspace) workspace->GetDesignerStorage().GetDataStore().SetWorkspace(nullptr);
    workspace.reset();
    // Installed first: the designer's proxies take their provider when made.
    designer = std::make_unique<RecordingDesigner>();
    WIStorage::SetWizardProvider(designer.get());
    document = testitems::LoadDocument(testing_support::ReadBytes(folder / "security.zavk"));
    auto opened = std::make_shared<testitems::FolderWorkspace>();
    opened->folder = AbsolutePath(testing_support::ProgramPath(folder));
    opened->BuildObjectTree(document, false, false);
    workspace = opened;
    designer->store = &workspace->GetDesignerStorage().GetDataStore();
    designer->store->SetWorkspace(workspace.get());
    designer->calls.clear();
    return *workspace->GetBuilder();
  }
  CRegistration& Registration() { return *workspace->GetBuilder()->GetRegistration(); }
  std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    CBuilderStorage::Tables tables = workspace->GetTables()->GetTables();
    for (auto it = tables.Begin(); it.IsValid(); it.Next()) names.push_back(ToUtf8String(it.Get()->GetDataSourceTable()));
    return names;
  }
  // The script run on the accounts database; the users' rows after it.
  Rows AddUser(CScriptBuilder& builder, const std::string& user, const std::string& password,
               const std::string& fullName, const std::string& email) {
    CString error;
    CString script = builder.GetAddUserScript(FromUtf8String(user), FromUtf8String(password),
                                              FromUtf8String(fullName), FromUtf8String(email), &error);
    EXPECT_FALSE(script.IsEmpty()) << ToUtf8String(error);
    EXPECT_EQ(Exec(Accounts(), ToUtf8String(script)), "") << ToUtf8String(script);
    return Query(Accounts(), "SELECT username, password, fullname, email, active FROM users ORDER BY id;");
  }

  testing_support::TempDir temp;
  fs::path folder;
  std::shared_ptr<project::ProjectDocument> document;
  std::shared_ptr<project::Workspace> workspace;
  std::unique_ptr<RecordingDesigner> designer;
};

TEST_F(SecurityUpkeepTest, TheAddUserScriptInsertsTheValuesAsTypedWhateverTheyHold) {
  CScriptBuilder& builder = Open();
  Rows expected;
  for (size_t i = 0; i < kHostileTexts.size(); ++i) {
    const std::string& text = kHostileTexts[i];
    const std::string user = text + "#" + std::to_string(i);
    Rows rows = AddUser(builder, user, text, "full " + text, text + "@mail");
    expected.push_back({user, text, "full " + text, text + "@mail", "<null>"});
    EXPECT_EQ(rows, expected) << text;
  }
  // Nothing but the one table's rows changed.
  EXPECT_EQ(Query(Accounts(), "SELECT name FROM sqlite_master;"), (Rows{{"users"}}));
}

TEST_F(SecurityUpkeepTest, FieldsThatDuplicateTheUserNameGetNoParametersOfTheirOwn) {
  struct Case {
    const char16_t* displayField;
    const char16_t* emailField;
    Rows row;
  };
  const Case cases[] = {
      {u"username", u"email", {{"ann", "pw", "<null>", "ann@x", "<null>"}}},
      {u"fullname", u"username", {{"ann", "pw", "Ann A", "<null>", "<null>"}}},
      {u"fullname", u"fullname", {{"ann", "pw", "Ann A", "<null>", "<null>"}}},
      {u"", u"", {{"ann", "pw", "<null>", "<null>", "<null>"}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Exec(Accounts(), "DELETE FROM users;"), "");
    CScriptBuilder& builder = Open();
    builder.SetString(CScriptBuilder::Key::m_strDisplayNameField, c.displayField);
    Registration().SetString(CRegistration::Key::m_strUserEmailField, c.emailField);
    EXPECT_EQ(AddUser(builder, "ann", "pw", "Ann A", "ann@x"), c.row)
        << ToUtf8String(c.displayField) << " / " << ToUtf8String(c.emailField);
  }
}

TEST_F(SecurityUpkeepTest, TheActivationFlagIsSetForActivationLinksOrAStandardUsersTable) {
  struct Case {
    const char* table;
    bool sendLinks;
    const char* active;
  };
  const Case cases[] = {
      {"users", false, "1"},  // all six standard fields
      {"plain", false, "<null>"},
      {"plain", true, "1"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Exec(Accounts(), "DROP TABLE IF EXISTS plain; DELETE FROM users;"), "");
    if (std::string(c.table) == "plain") {
      ASSERT_EQ(Exec(Accounts(),
                    "ALTER TABLE users RENAME TO standard; CREATE TABLE users (id INTEGER PRIMARY KEY, username TEXT, "
                    "password TEXT, fullname TEXT, email TEXT, active INTEGER); DROP TABLE standard;"),
                "");
    }
    CScriptBuilder& builder = Open();
    Registration().SetString(CRegistration::Key::m_strActivationField, u"active");
    Registration().SetBool(CRegistration::Key::m_bSendActivationLink, c.sendLinks);
    Rows rows = AddUser(builder, "bo", "pw", "Bo", "bo@x");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][4], c.active) << c.table << " " << c.sendLinks;
  }
}

TEST_F(SecurityUpkeepTest, HashedPasswordsGoThroughTheApplicationsOwnHash) {
  CScriptBuilder& builder = Open();
  Registration().SetBool(CRegistration::Key::m_bEncryptPasswords, true);
  Registration().SetInt(CRegistration::Key::m_nEncryptPasswordMethod, 258);
  Rows rows = AddUser(builder, "cy", "secret", "Cy", "cy@x");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], "5ebe2294ecd0e0f08eab7690d2a6ee69");  // MD5 of "secret"
}

TEST_F(SecurityUpkeepTest, AHashThatCannotBeMadeGivesNoScriptAndNeverShowsThePassword) {
  CScriptBuilder& builder = Open();
  Registration().SetBool(CRegistration::Key::m_bEncryptPasswords, true);
  // No such method: the tool gives nothing back, which must not become an
  // empty password.
  Registration().SetInt(CRegistration::Key::m_nEncryptPasswordMethod, 0);
  CString error;
  EXPECT_TRUE(builder.GetAddUserScript(u"dee", u"Sw0rdfish'", u"Dee", u"dee@x", &error).IsEmpty());
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_EQ(error.Find(u"Sw0rdfish"), -1) << ToUtf8String(error);
}

TEST_F(SecurityUpkeepTest, WithoutTheLoginConnectionThereIsNoScript) {
  CScriptBuilder& builder = Open();
  builder.SetLoginTableConnectionID(u"gone");
  ConnectionManager& connections = *workspace->GetConnectionManager();
  connections.SetDefaultConnID(u"gone");
  CString error;
  EXPECT_TRUE(builder.GetAddUserScript(u"eve", u"pw", u"Eve", u"e@x", &error).IsEmpty());
  EXPECT_FALSE(error.IsEmpty());
}

// --- the resets -------------------------------------------------------------

struct LoginState {
  int method;
  bool createLoginPage;
  std::string loginTable, connection, dataSource, userName, displayName, password, prefix;
  bool dynamic, newUser, remind, change;
  bool operator==(const LoginState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LoginState& s) {
  return out << s.method << " page=" << s.createLoginPage << " table=" << s.loginTable << " conn=" << s.connection
             << " source=" << s.dataSource << " user=" << s.userName << " display=" << s.displayName
             << " pw=" << s.password << " prefix=" << s.prefix << " dyn=" << s.dynamic << " pages=" << s.newUser
             << s.remind << s.change;
}

LoginState StateOf(CScriptBuilder& b) {
  using Key = CScriptBuilder::Key;
  CRegistration& r = *b.GetRegistration();
  return {b.GetLoginMethod(),
          b.GetCreateLoginPage(),
          ToUtf8String(b.GetLoginTableName()),
          ToUtf8String(b.GetString(Key::m_strLoginTableConnectionID)),
          ToUtf8String(b.GetLoginDataSource()),
          ToUtf8String(b.Get_m_strUserNameField()),
          ToUtf8String(b.GetString(Key::m_strDisplayNameField)),
          ToUtf8String(b.GetPasswordField()),
          ToUtf8String(b.GetUGPrefix()),
          b.GetDynamicPermissions(),
          r.GetBool(CRegistration::Key::m_bNewUserPage),
          r.GetBool(CRegistration::Key::m_bRemindPwdPage),
          r.GetBool(CRegistration::Key::m_bChangePwdPage)};
}

const LoginState kFixtureState{1,          true,       "users", "conn1", "Users", "username", "fullname", "password",
                               "my",       true,       true,    true,    true};
const LoginState kLoginOff{-1, false, "", "", "", "", "", "", "", false, false, false, false};

TEST_F(SecurityUpkeepTest, ALoginWhoseTableIsGoneIsSwitchedOffAndTheDesignerToldOnce) {
  struct Case {
    const char* what;
    // A database file that is not there when the project opens cannot tell.
    bool fileGone;
    std::function<void(SecurityUpkeepTest&)> change;
  };
  const Case cases[] = {
      {"connection deleted", false,
       [](SecurityUpkeepTest& t) {
         auto list = t.workspace->GetConnectionManager()->GetConnections();
         auto it = list.Find(u"conn1");
         list.Erase(it);
       }},
      {"table dropped", false, [](SecurityUpkeepTest& t) { ASSERT_EQ(Exec(t.Accounts(), "DROP TABLE users;"), ""); }},
      {"database file gone", true, [](SecurityUpkeepTest&) {}},
  };
  for (const Case& c : cases) {
    Make(Accounts(), "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, username TEXT);");
    if (c.fileGone) fs::rename(Accounts(), folder / "moved.sqlite");
    CScriptBuilder& builder = Open();
    ASSERT_EQ(StateOf(builder), kFixtureState);
    c.change(*this);
    builder.ResetLoginIfTableMissing();
    EXPECT_EQ(StateOf(builder), kLoginOff) << c.what;
    auto sent = designer->Named("setCommonPropsBulk");
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].second["props"],
              (nlohmann::json{{"LoginForm", 3},
                              {"UserNameField", ""},
                              {"PasswordField", ""},
                              {"DynamicPermissions", false},
                              {"NewUserPage", false},
                              {"RemindPwdPage", false},
                              {"ChangePwdPage", false}}))
        << c.what;
    EXPECT_EQ(sent[0].second["table"], "<global>");
    // The designer keeps what it was told.
    auto answer = workspace->GetDesignerStorage().GetDataStore().Call(
        "getCommonPropsBulk", {{"table", "<global>"}, {"props", {"UserNameField", "DynamicPermissions"}}});
    EXPECT_EQ(answer, (nlohmann::json{{"UserNameField", ""}, {"DynamicPermissions", false}})) << c.what;
    // The permission tables went with the user groups.
    EXPECT_EQ(TableNames(), std::vector<std::string>{"Users"}) << c.what;
    EXPECT_TRUE(workspace->GetDeletedTables()->DeletedTableExists(u"admin_rights"));
  }
}

TEST_F(SecurityUpkeepTest, ALoginWhoseTableIsThereOrThatIsOffStaysAsItIs) {
  CScriptBuilder& builder = Open();
  builder.ResetLoginIfTableMissing();
  EXPECT_EQ(StateOf(builder), kFixtureState);
  ASSERT_EQ(Exec(Accounts(), "DROP TABLE users;"), "");
  builder.SetLoginMethod(0);
  builder.ResetLoginIfTableMissing();
  LoginState fixed = kFixtureState;
  fixed.method = 0;
  EXPECT_EQ(StateOf(builder), fixed);
  EXPECT_TRUE(designer->Named("setCommonPropsBulk").empty());
}

TEST_F(SecurityUpkeepTest, PermissionsWithoutBothTheirTablesAreSwitchedOffQuietly) {
  struct Case {
    const char* drop;
    bool reset;
  };
  const Case cases[] = {
      {"", false},
      {"DROP TABLE myugmembers;", true},
      {"DROP TABLE myugrights;", true},
  };
  for (const Case& c : cases) {
    Make(Rights(),
         "CREATE TABLE IF NOT EXISTS myugrights (TableName TEXT); CREATE TABLE IF NOT EXISTS myugmembers (x TEXT);");
    if (*c.drop) Make(Rights(), c.drop);
    CScriptBuilder& builder = Open();
    builder.ResetPermissionsIfTablesMissing();
    LoginState expected = kFixtureState;
    if (c.reset) {
      expected.prefix.clear();
      expected.dynamic = false;
    }
    EXPECT_EQ(StateOf(builder), expected) << c.drop;
    EXPECT_EQ(ToUtf8String(builder.GetString(CScriptBuilder::Key::m_strUGRights)),
              c.reset ? "ugrights" : "myugrights")
        << c.drop;
    const std::vector<std::string> kept = {"Users", "admin_rights", "admin_members", "admin_users"};
    EXPECT_EQ(TableNames(), c.reset ? std::vector<std::string>{"Users"} : kept) << c.drop;
    EXPECT_TRUE(designer->Named("setCommonPropsBulk").empty()) << c.drop;
  }
}

TEST_F(SecurityUpkeepTest, APermissionTableMissingFromTheProjectCountsAsMissing) {
  CScriptBuilder& builder = Open();
  auto tables = workspace->GetTables()->GetTables();
  auto members = tables.Find(u"admin_members");
  tables.Erase(members);
  builder.ResetPermissionsIfTablesMissing();
  EXPECT_FALSE(builder.GetDynamicPermissions());
  EXPECT_EQ(ToUtf8String(builder.GetUGPrefix()), "");
}

TEST_F(SecurityUpkeepTest, TheSecurityCheckReadsTheUserGroupColumnsOnlyWhilePermissionsStayOn) {
  CScriptBuilder& builder = Open();
  builder.CheckSecurityTables();
  EXPECT_EQ(StateOf(builder), kFixtureState);
  // The database spells the group column "GROUPID" in the groups table.
  EXPECT_EQ(ToUtf8String(builder.GetString(CScriptBuilder::Key::m_groups_groupid)), "GROUPID");

  ASSERT_EQ(Exec(Accounts(), "DROP TABLE users;"), "");
  CScriptBuilder& again = Open();
  const CString before = again.GetString(CScriptBuilder::Key::m_groups_groupid);
  again.CheckSecurityTables();
  EXPECT_EQ(StateOf(again), kLoginOff);
  EXPECT_EQ(again.GetString(CScriptBuilder::Key::m_groups_groupid), before);
}

TEST_F(SecurityUpkeepTest, TheLoginDataSourceIsTheProjectTableOverTheUsersTable) {
  struct Case {
    int method;
    const char16_t* table;
    const char16_t* connection;
    const char* source;
  };
  const Case cases[] = {
      {1, u"users", u"conn1", "Users"},
      {1, u"users", u"", "Users"},  // the default connection
      {1, u"users", u"conn2", ""},
      {1, u"USERS", u"conn1", ""},  // names compare exactly
      {0, u"users", u"conn1", ""},
  };
  for (const Case& c : cases) {
    CScriptBuilder& builder = Open();
    builder.SetLoginMethod(c.method);
    builder.SetLoginTable(c.table);
    builder.SetLoginTableConnectionID(c.connection);
    builder.RefreshLoginDataSource();
    EXPECT_EQ(ToUtf8String(builder.GetLoginDataSource()), c.source)
        << c.method << " " << ToUtf8String(c.table) << " " << ToUtf8String(c.connection);
    EXPECT_EQ(ToUtf8String(builder.GetLoginTable().IsValid() ? builder.GetLoginTable().Get()->GetDataSourceTable()
                                                             : CString()),
              c.source);
  }
}

}  // namespace
