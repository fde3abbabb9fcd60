// The encryption settings of each connection with the numbered, protected
// key files that keep every key ever set, the method names and the test of a
// method and algorithm, and the audit settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/security/StoredPassword.h"
#include "project/Workspace.h"
#include "project/builder/CodeNameTable.h"
#include "project/builder/EncryptionKeyFiles.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/DatabaseStructure.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::FolderContents;
using testing_support::ProgramPath;
using testing_support::ReadBytes;
using testitems::At;
using testitems::LoadDocument;
using testitems::Print;

// A home of the test's own, so that the profile key that protects the keys
// is made and kept there.
class KeyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("HOME", (temp.path() / "home").string());
    env.Set("XDG_CONFIG_HOME", (temp.path() / "home/.config").string());
    std::filesystem::create_directories(temp.path() / "home/.config");
  }
  AbsolutePath Folder(const std::string& name) const { return AbsolutePath(ProgramPath(temp.path() / name)); }
  // The key a key file holds, unprotected.
  CString KeyIn(const std::filesystem::path& file) const {
    return DecryptWithProfileKey(FromUtf8String(ReadBytes(file)));
  }

  testing_support::TempDir temp;
  testing_support::ScopedEnv env;
};

TEST(KeyFileNamesTest, OnlyKeyNumberTxtCounts) {
  struct Case {
    const char16_t* name;
    int number;
  } cases[] = {
      {u"key1.txt", 1},     {u"key7.txt", 7},        {u"key07.txt", 7},     {u"key.txt", 0},
      {u"Key3.txt", 0},     {u"key3.TXT", 0},        {u"key3.txt.bak", 0},  {u"key-3.txt", 0},
      {u"key 3.txt", 0},    {u"key3a.txt", 0},       {u"notes.txt", 0},     {u"key99999999999.txt", 0},
      {u"key2147483646.txt", 2147483646},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFileNumber(c.name), c.number) << ToUtf8String(CString(c.name));
}

TEST(KeyFileNamesTest, EveryCharacterOutsideLettersDigitsAndUnderscoreBecomesUnderscore) {
  EXPECT_EQ(KeyFolderName(u"My DB-2"), u"My_DB_2");
  EXPECT_EQ(KeyFolderName(u"My_DB.2"), u"My_DB_2");
  EXPECT_EQ(KeyFolderName(u"..\\..\\etc"), u"______etc");
  EXPECT_EQ(KeyFolderName(u"Bäckerei"), u"B_ckerei");
  EXPECT_EQ(KeyFolderName(CString()), CString());
}

TEST_F(KeyFilesTest, TheNextKeyTakesTheNumberAfterTheLargestWhateverTheGaps) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    int next;
  } cases[] = {
      {"gaps", {"key1.txt", "key7.txt", "notes.txt"}, 8},
      {"two_and_seven", {"key2.txt", "key7.txt"}, 8},
      {"empty", {}, 1},
      {"unrelated", {"notes.txt", "key.txt", "keyA.txt", "Key5.txt.bak"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(temp.path() / c.name);
    for (const std::string& file : c.files) testing_support::WriteBytes(temp.path() / c.name / file, "old");
    EXPECT_EQ(NextKeyFileNumber(Folder(c.name)), c.next);
    EXPECT_EQ(WriteKeyFile(Folder(c.name), u"s3cret-key"), c.next);
    EXPECT_EQ(KeyIn(temp.path() / c.name / ("key" + std::to_string(c.next) + ".txt")), u"s3cret-key");
    // Nothing that was there changed.
    for (const std::string& file : c.files) EXPECT_EQ(ReadBytes(temp.path() / c.name / file), "old");
  }
  // A folder that is not there yet is made with its parents.
  EXPECT_EQ(WriteKeyFile(Folder("keys/Main_DB"), u"k"), 1);
  EXPECT_EQ(FolderContents(temp.path() / "keys/Main_DB"), (std::vector<std::string>{"key1.txt"}));
}

TEST_F(KeyFilesTest, AKeyFileHoldsTheProtectedKeyNeverThePlainOne) {
  const CString key = u"plain-key-0123456789";
  ASSERT_EQ(WriteKeyFile(Folder("k"), key), 1);
  std::string bytes = ReadBytes(temp.path() / "k/key1.txt");
  EXPECT_EQ(bytes.find("plain-key"), std::string::npos);
  EXPECT_EQ(KeyIn(temp.path() / "k/key1.txt"), key);
  // Only the owner may read it.
  auto permissions = std::filesystem::status(temp.path() / "k/key1.txt").permissions();
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

TEST_F(KeyFilesTest, AKeyThatCannotBeProtectedIsNotWrittenAtAll) {
  // The profile key cannot be made below a file: protection fails.
  testing_support::WriteBytes(temp.path() / "blocker", "");
  env.Set("XDG_CONFIG_HOME", (temp.path() / "blocker/config").string());
  EXPECT_EQ(WriteKeyFile(Folder("k"), u"plain-key"), 0);
  std::vector<std::string> left =
      std::filesystem::exists(temp.path() / "k") ? FolderContents(temp.path() / "k") : std::vector<std::string>();
  for (const std::string& file : left) {
    EXPECT_EQ(ReadBytes(temp.path() / "k" / file).find("plain-key"), std::string::npos) << file;
  }
  EXPECT_TRUE(left.empty());
}

TEST_F(KeyFilesTest, KeysStoredAtTheSameMomentEachKeepTheirFile) {
  // Writers that list the folder at the same moment see the same largest
  // number; each must still end in a file of its own.
  constexpr int kWriters = 4;
  constexpr int kKeys = 15;
  AbsolutePath folder = Folder("race");
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([folder, w] {
      for (int i = 0; i < kKeys; ++i) {
        CString key;
        key.Format(u"key-%d-%d", w, i);
        WriteKeyFile(folder, key);
      }
    });
  }
  for (std::thread& writer : writers) writer.join();

  std::vector<std::string> files = FolderContents(temp.path() / "race");
  std::set<CString> keys;
  for (const std::string& file : files) {
    EXPECT_GT(KeyFileNumber(FromUtf8String(file)), 0) << file;  // no temporary file left behind
    keys.insert(KeyIn(temp.path() / "race" / file));
  }
  EXPECT_EQ(files.size(), static_cast<size_t>(kWriters * kKeys));
  EXPECT_EQ(keys.size(), static_cast<size_t>(kWriters * kKeys));
}

// A project in the test's folder, its working copy below "tmp".
class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(AbsolutePath folder) : m_folder(std::move(folder)) {}
  AbsolutePath GetProjectFolder() const override { return m_folder; }

 private:
  AbsolutePath m_folder;
};

constexpr const char* kConnections =
    "<project><m_strDefaultConnID>conn1</m_strDefaultConnID>"
    "<m_arrConnections>"
    "<v><m_strID>conn1</m_strID><m_strName>Main DB</m_strName></v>"
    "<v><m_strID>conn2</m_strID><m_strName>Main-DB</m_strName></v>"
    "<v><m_strID>conn3</m_strID><m_strName>Orders</m_strName></v>"
    "</m_arrConnections><m_arrEncryptInfo/></project>";

TEST_F(KeyFilesTest, SettingTheKeysOfAConnectionKeepsEveryOneInItsFolder) {
  FolderWorkspace workspace(Folder("project"));
  auto document = LoadDocument(kConnections);
  project::IndexedPropertyVector<EncryptInfo, true> list(At(*document, "project"),
                                                         CScriptBuilder::Key::m_arrEncryptInfo,
                                                         EncryptInfo::Key::m_strConnID, &workspace);
  auto item = list.Add();
  EncryptInfo* info = item.Get();
  EXPECT_EQ(info->GetEncryptAlgorithm(), 128);
  EXPECT_EQ(info->GetEncryptMode(), 0);

  EncryptionParams params;
  params.connectionID = u"conn3";
  params.mode = 2;
  params.algorithm = 256;
  params.sqlServerKey = u"SymKey";
  params.sqlServerCertificate = u"Cert";
  for (const char16_t* key : {u"first", u"second", u"third"}) {
    params.key = key;
    info->SetParams(params);
  }
  EXPECT_EQ(FolderContents(temp.path() / "project/tmp/keys/Orders"),
            (std::vector<std::string>{"key1.txt", "key2.txt", "key3.txt"}));
  EXPECT_EQ(KeyIn(temp.path() / "project/tmp/keys/Orders/key2.txt"), u"second");
  EncryptionParams back = info->GetParams();
  EXPECT_EQ(back.connectionID, u"conn3");
  EXPECT_EQ(back.mode, 2);
  EXPECT_EQ(back.algorithm, 256);
  EXPECT_EQ(back.key, u"third");
  EXPECT_EQ(back.sqlServerKey, u"SymKey");
  EXPECT_EQ(back.sqlServerCertificate, u"Cert");
  // The identifier went in as the item's key.
  EXPECT_TRUE(list.Find(u"conn3").IsValid());
  EXPECT_FALSE(list.Find(u"CONN3").IsValid());
}

TEST_F(KeyFilesTest, TheKeyFolderFollowsTheConnectionsName) {
  FolderWorkspace workspace(Folder("project"));
  auto document = LoadDocument(kConnections);
  project::IndexedPropertyVector<EncryptInfo, true> list(At(*document, "project"),
                                                         CScriptBuilder::Key::m_arrEncryptInfo,
                                                         EncryptInfo::Key::m_strConnID, &workspace);
  struct Case {
    const char16_t* id;
    const char* folder;
  } cases[] = {
      {u"conn1", "tmp/keys/Main_DB"},
      {u"conn2", "tmp/keys/Main_DB"},  // names that differ only outside letters and digits share one
      {u"", "tmp/keys/Main_DB"},       // the default connection
      {u"gone", "tmp/keys"},           // no connection: no name
  };
  for (const Case& c : cases) {
    auto item = list.Add();
    item.Get()->SetConnID(c.id);
    EXPECT_EQ(item.Get()->GetKeyFolder(), Folder("project/" + std::string(c.folder))) << c.folder;
  }
  auto item = list.Add();
  item.Get()->SetConnID(u"conn2");
  item.Get()->SetEncryptKey(u"k1");
  list.Find(u"conn1").Get()->SetEncryptKey(u"k2");
  EXPECT_EQ(FolderContents(temp.path() / "project/tmp/keys/Main_DB"),
            (std::vector<std::string>{"key1.txt", "key2.txt"}));
}

TEST_F(KeyFilesTest, AKeyFileThatCannotBeWrittenStillLeavesTheKeyInTheSettings) {
  testing_support::WriteBytes(temp.path() / "project", "a file where the project folder should be");
  FolderWorkspace workspace(Folder("project"));
  auto document = LoadDocument(kConnections);
  project::IndexedPropertyVector<EncryptInfo, true> list(At(*document, "project"),
                                                         CScriptBuilder::Key::m_arrEncryptInfo,
                                                         EncryptInfo::Key::m_strConnID, &workspace);
  auto item = list.Add();
  item.Get()->SetConnID(u"conn1");
  item.Get()->SetEncryptKey(u"the-key");
  EXPECT_EQ(item.Get()->GetEncryptKey(), u"the-key");
  // Without a project the key goes only into the settings.
  auto alone = LoadDocument("<project><m_arrEncryptInfo><v/></m_arrEncryptInfo></project>");
  EncryptInfo free(At(*alone, "project/m_arrEncryptInfo/v"), nullptr);
  free.SetEncryptKey(u"k");
  EXPECT_EQ(free.GetEncryptKey(), u"k");
}

TEST(EncryptModeNamesTest, NamesComeFromTheStringTableBothWays) {
  const CodeNameTable& names = GetEncryptModeNames();
  EXPECT_EQ(names.NameOf(0), u"none");
  EXPECT_EQ(names.NameOf(2), u"Code-based");
  EXPECT_EQ(names.NameOf(1), u"Database-based");
  EXPECT_EQ(names.NameOf(5), CString());
  EXPECT_EQ(names.CodeOf(u"Database-based"), 1);
  EXPECT_EQ(names.CodeOf(u"database-based"), 0);
  EXPECT_EQ(names.GetNames().size(), 3u);
}

// A database that encrypts with the algorithms it is given.
class EncryptingDatabase : public project::IDatabaseInfo {
 public:
  explicit EncryptingDatabase(std::vector<int> algorithms) : m_algorithms(std::move(algorithms)) {}
  CString GetConnectionString() const override { return CString(); }
  CString GetLeftQuote() const override { return u"["; }
  CString GetRightQuote() const override { return u"]"; }
  CString ResolveTableName(const CString& name) override { return name; }
  CString TranslateSqlFunction(const CString& name, const std::vector<CString>&) override { return name; }
  CString GetDatabaseFilePath() const override { return CString(); }
  void ExportSchema(pugi::xml_node, const std::vector<CString>*) override {}
  std::vector<int> GetEncryptionAlgorithms() override { return m_algorithms; }

 private:
  std::vector<int> m_algorithms;
};

TEST(EncryptionSupportTest, TheMethodDecidesAndTheDatabaseAnswersForItsOwnEncryption) {
  project::SetConnectionFinder([](project::IWorkspace*, const CString& id) -> std::shared_ptr<project::IDatabaseInfo> {
    if (id == u"mssql") return std::make_shared<EncryptingDatabase>(std::vector<int>{128, 1});
    if (id == u"mysql") return std::make_shared<EncryptingDatabase>(std::vector<int>{});
    return nullptr;
  });
  struct Case {
    const char16_t* connection;
    int mode;
    int algorithm;
    bool supported;
  } cases[] = {
      {u"mysql", 0, 128, false}, {u"mssql", 0, 1, false},   {u"mysql", 2, 256, true},  {u"mysql", 2, 128, true},
      {u"mysql", 2, 1, true},    {u"mysql", 2, 192, false}, {u"mssql", 1, 128, true},  {u"mssql", 1, 1, true},
      {u"mssql", 1, 256, false}, {u"mysql", 1, 128, false}, {u"absent", 1, 128, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEncryptionAlgorithmSupported(nullptr, c.connection, c.mode, c.algorithm), c.supported)
        << ToUtf8String(CString(c.connection)) << " " << c.mode << " " << c.algorithm;
  }
  project::SetConnectionFinder(nullptr);
}

TEST(AuditTrailSettingsTest, ANewProjectGetsAllNineDefaultsAndEmptyConnectionsMeanTheDefaultOne) {
  auto document = LoadDocument("<project><m_strDefaultConnID>main</m_strDefaultConnID></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  AuditTrailSettings* audit = builder.GetAuditTrailSettings();
  EXPECT_EQ(Print(At(*document, "project/AuditTrailSettings")),
            "<AuditTrailSettings><LoggingMode>0</LoggingMode><sLogTable/><m_strLogTableConnectionID/>"
            "<sLogFile>audit.log</sLogFile><bLogSecurityActions>0</bLogSecurityActions>"
            "<bTimeoutAfterUnsuccessfulLogin>0</bTimeoutAfterUnsuccessfulLogin><bEnableLocking>0</bEnableLocking>"
            "<sLockingTable/><m_strLockingTableConnectionID/></AuditTrailSettings>");
  EXPECT_EQ(audit->GetLogFile(), u"audit.log");
  EXPECT_EQ(audit->GetLoggingMode(), AuditTrailSettings::kNoLogging);
  EXPECT_EQ(audit->GetLogTableConnectionID(), u"main");
  EXPECT_EQ(audit->GetLockingTableConnectionID(), u"main");
  audit->SetLockingTableConnectionID(u"locks");
  EXPECT_EQ(audit->GetLockingTableConnectionID(), u"locks");
  EXPECT_EQ(audit->GetStoredLogTableConnectionID(), CString());
}

TEST(AuditTrailSettingsTest, CopyFromTakesOverAllNineSettings) {
  auto source = LoadDocument(
      "<AuditTrailSettings><LoggingMode>1</LoggingMode><sLogTable>log</sLogTable>"
      "<m_strLogTableConnectionID>c2</m_strLogTableConnectionID><sLogFile>my.log</sLogFile>"
      "<bLogSecurityActions>1</bLogSecurityActions><bTimeoutAfterUnsuccessfulLogin>1</bTimeoutAfterUnsuccessfulLogin>"
      "<bEnableLocking>1</bEnableLocking><sLockingTable>locks</sLockingTable>"
      "<m_strLockingTableConnectionID>c3</m_strLockingTableConnectionID></AuditTrailSettings>");
  auto target = LoadDocument("<project><AuditTrailSettings/></project>");
  AuditTrailSettings from(At(*source, "AuditTrailSettings"), nullptr);
  AuditTrailSettings to(At(*target, "project/AuditTrailSettings"), nullptr);
  to.CopyFrom(from);
  EXPECT_EQ(Print(At(*target, "project/AuditTrailSettings")), Print(At(*source, "AuditTrailSettings")));
}

}  // namespace
