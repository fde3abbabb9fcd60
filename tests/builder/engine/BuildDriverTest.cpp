// The build driver's steps one by one over a small project: the folders it
// prepares (upload folders that must stay inside the output folder), the
// link types of table lookups read from a real SQLite file, the designer's
// PDF answer, the output folders on a real disk, the queue and its workers
// with real files, and what the build leaves behind.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "builder/engine/BuildEngine.h"
#include "project/designer/ServerProvider.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/Field.h"
#include "project/tables/FieldFormats.h"
#include "project/tables/Lookup.h"
#include "project/tables/TableInfo.h"
#include "styles/manager/StylePairs.h"
#include "tests/builder/engine/BuildDriverSupport.h"

namespace drivertests {
namespace {

using buildEngine::BuildEngine;
using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

std::vector<CString> Texts(const buildEngine::PathSet& paths) {
  std::vector<CString> texts;
  for (const RelativePath& path : paths) texts.push_back(path.GetText());
  return texts;
}

bool LogMentions(const std::vector<CString>& log, const CString& text) {
  for (const CString& line : log) {
    if (line.Find(text) >= 0) return true;
  }
  return false;
}

// ---- Upload folders -------------------------------------------------------

struct UploadCase {
  const char* folder;
  const char* absolute;    // m_bAbsolute
  const char* expression;  // m_bUploadCodeExpression
  const char* format;
  const char* created;  // the folder below the output folder; "" for none
  bool logged;          // the build log says it was left out
};

TEST_F(DriverProject, UploadFoldersInsideTheOutputFolderAreCreatedAndListedAndNoOtherIs) {
  const std::vector<UploadCase> cases = {
      {"files", "0", "0", "Document upload", "files", false},
      {"files/sub", "0", "0", "Document upload", "files\\sub", false},
      {"files\\.\\docs\\..\\up", "0", "0", "Document upload", "files\\up", false},
      {"files\\..\\..\\x", "0", "0", "Document upload", "", true},
      {"a\\b\\..\\..\\..\\c", "0", "0", "Document upload", "", true},
      {"/abs", "0", "0", "Document upload", "", true},
      {"\\rooted", "0", "0", "Document upload", "", true},
      {"c:x", "0", "0", "Document upload", "", true},
      {"..x", "0", "0", "Document upload", "", true},
      {"kept_absolute", "1", "0", "Document upload", "", false},
      {"kept_expression", "0", "1", "Document upload", "", false},
      {"not_upload", "0", "0", "Text field", "", false},
      {"lower_case", "0", "0", "document upload", "", false},
  };
  std::string fields;
  for (size_t i = 0; i < cases.size(); ++i) {
    const UploadCase& c = cases[i];
    fields += FieldXml("f" + std::to_string(i), c.format,
                       std::string("<m_strUploadFolder>") + c.folder + "</m_strUploadFolder><m_bAbsolute>" +
                           c.absolute + "</m_bAbsolute><m_bUploadCodeExpression>" + c.expression +
                           "</m_bUploadCodeExpression>");
  }
  Load(ProjectXml(TableXml("docs", "conn1", fields)));
  engine->AddUploadFolders();

  std::vector<CString> expected;
  for (const UploadCase& c : cases) {
    if (*c.created) expected.push_back(FromUtf8String(c.created));
  }
  std::sort(expected.begin(), expected.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  EXPECT_EQ(Texts(engine->GetOutputFolders()), expected);
  EXPECT_EQ(Texts(engine->GetWritableFolderSet()), expected);
  const std::vector<CString> log = engine->GetBuildLog();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].folder);
    CString field = FromUtf8String("docs.f" + std::to_string(i) + " ");
    EXPECT_EQ(LogMentions(log, field), cases[i].logged);
  }

  // Created under the output folder, never beside it.
  engine->CreateOutputFolders();
  EXPECT_TRUE(fs::is_directory(Output() / "files/up"));
  EXPECT_FALSE(fs::exists(temp.path() / "x"));
  EXPECT_FALSE(fs::exists(temp.path() / "c"));
}

TEST_F(DriverProject, TheTemplateCacheFolderIsCreatedAndWritableAndAResetForgetsEveryFolder) {
  Load(ProjectXml(TableXml("docs", "conn1", FieldXml("f", "Document upload"))));
  engine->AddUploadFolders();
  engine->AddTemplatesCacheFolder();
  EXPECT_EQ(Texts(engine->GetOutputFolders()), (std::vector<CString>{u"files", u"templates_c"}))
      << "a field's default upload folder is files";
  EXPECT_EQ(Texts(engine->GetWritableFolderSet()), (std::vector<CString>{u"files", u"templates_c"}));
  engine->ResetBuildLists();
  EXPECT_TRUE(engine->GetOutputFolders().empty());
  EXPECT_TRUE(engine->GetWritableFolderSet().empty());
}

// ---- Output folders -------------------------------------------------------

TEST_F(DriverProject, OutputFoldersAreMadeWithTheirParentsAndOnesThatExistAreNoError) {
  Load(ProjectXml(""));
  fs::create_directories(Output() / "exists");
  engine->AddOutputFolder(u"exists");
  engine->AddOutputFolder(u"deep\\er\\est");
  engine->AddOutputFolder(RelativePath());
  EXPECT_EQ(engine->GetOutputFolders().size(), 2u) << "an empty folder is never added";
  ASSERT_NO_THROW(engine->CreateOutputFolders());
  EXPECT_TRUE(fs::is_directory(Output() / "deep/er/est"));
  ASSERT_NO_THROW(engine->CreateOutputFolders()) << "a second run finds them all there";
}

TEST_F(DriverProject, AFolderThatCannotBeMadeStopsTheBuildNamingItWithTheSystemsReason) {
  Load(ProjectXml(""));
  // A file where a folder of the path should be: nothing can be made below it.
  WriteBytes(Output() / "blocked", "a file");
  engine->AddOutputFolder(u"aaa");
  engine->AddOutputFolder(u"blocked\\inner");
  engine->AddOutputFolder(u"zzz");
  try {
    engine->CreateOutputFolders();
    FAIL() << "no error for a folder below a file";
  } catch (const CScriptProcException& error) {
    EXPECT_EQ(error.GetKind(), 0);
    const CString prefix = CString(u"Can not create output directory:\"") + Out("blocked/inner").GetText() + u"\"\r\n";
    ASSERT_EQ(error.GetMessage().Left(prefix.GetLength()), prefix);
    EXPECT_FALSE(error.GetMessage().Mid(prefix.GetLength()).Trim().IsEmpty()) << "the system's text follows";
  }
  EXPECT_TRUE(fs::is_directory(Output() / "aaa")) << "folders before it in the set's order were made";
  EXPECT_FALSE(fs::exists(Output() / "zzz")) << "nothing after it";
}

// ---- Lookup link types -----------------------------------------------------

std::string LookupXml(const std::string& type, const std::string& table, const std::string& link,
                      const std::string& connection, const std::string& linkType = "0") {
  return "<m_pLookupObj><m_nLookupType>" + type + "</m_nLookupType><m_strTable>" + table +
         "</m_strTable><m_strLinkField>" + link + "</m_strLinkField><m_strConnectionID>" + connection +
         "</m_strConnectionID><m_nLinkFieldType>" + linkType + "</m_nLinkFieldType></m_pLookupObj>";
}

class LookupTypes : public DriverProject {
 protected:
  int LinkTypeOf(const CString& field) {
    auto tables = workspace->GetTables()->GetTables();
    auto table = tables.Find(u"orders");
    auto fields = table.Get()->GetFields();
    auto found = fields.Find(field);
    EXPECT_TRUE(found.IsValid()) << ToUtf8String(field);
    if (!found.IsValid()) return -1;
    auto formats = found.Get()->GetEditFormats();
    return formats.Begin().Get()->GetLookup().Get_m_nLinkFieldType();
  }
  int ColumnType(const CString& connection, const CString& table, const CString& column) {
    DBTableInfo structure;
    auto info = workspace->GetConnectionManager()->GetDatabaseInfo(connection);
    EXPECT_TRUE(info->ReadTableStructure(table, structure));
    const DBFieldInfo* field = structure.FindField(column);
    return field ? field->type : -1;
  }
};

TEST_F(LookupTypes, ATableLookupTakesTheColumnTypeOfItsLinkFieldFromItsOwnDatabase) {
  MakeDatabase(temp.path() / "main.sqlite",
               "CREATE TABLE categories (id INTEGER PRIMARY KEY, name TEXT);"
               "CREATE TABLE orders (id INTEGER, category INTEGER);");
  MakeDatabase(temp.path() / "other.sqlite", "CREATE TABLE codes (code TEXT, label TEXT);");
  const std::string fields =
      FieldXml("by_table_connection", "Lookup wizard", "", LookupXml("1", "categories", "id", "")) +
      FieldXml("by_own_connection", "Lookup wizard", "", LookupXml("1", "codes", "code", "conn2")) +
      FieldXml("wrong_case", "Lookup wizard", "", LookupXml("1", "categories", "ID", "")) +
      FieldXml("missing_table", "Lookup wizard", "", LookupXml("1", "nowhere", "id", "")) +
      FieldXml("list_of_values", "Lookup wizard", "", LookupXml("0", "categories", "id", "")) +
      FieldXml("already_typed", "Lookup wizard", "", LookupXml("1", "categories", "id", "", "202")) +
      FieldXml("no_link", "Lookup wizard", "", LookupXml("1", "categories", "", "")) +
      FieldXml("unknown_connection", "Lookup wizard", "", LookupXml("1", "codes", "code", "gone")) +
      FieldXml("not_a_lookup", "Text field", "", LookupXml("1", "categories", "id", ""));
  Load(ProjectXml(TableXml("orders", "conn1", fields),
                  ConnectionXml("conn1", SqliteConnection(temp.path() / "main.sqlite")) +
                      ConnectionXml("conn2", SqliteConnection(temp.path() / "other.sqlite"))));
  const int integerType = ColumnType(u"conn1", u"categories", u"id");
  const int textType = ColumnType(u"conn2", u"codes", u"code");
  ASSERT_NE(integerType, 0);
  ASSERT_NE(textType, 0);
  ASSERT_NE(integerType, textType);

  engine->UpdateLookupLinkFieldTypes();
  EXPECT_EQ(LinkTypeOf(u"by_table_connection"), integerType);
  EXPECT_EQ(LinkTypeOf(u"by_own_connection"), textType) << "the lookup table lies on the lookup's connection";
  EXPECT_EQ(LinkTypeOf(u"wrong_case"), 0) << "the link field is found by its exact name";
  EXPECT_EQ(LinkTypeOf(u"missing_table"), 0);
  EXPECT_EQ(LinkTypeOf(u"list_of_values"), 0);
  EXPECT_EQ(LinkTypeOf(u"already_typed"), 202);
  EXPECT_EQ(LinkTypeOf(u"no_link"), 0);
  EXPECT_EQ(LinkTypeOf(u"unknown_connection"), 0) << "no other connection stands in for one that is gone";
  EXPECT_EQ(LinkTypeOf(u"not_a_lookup"), 0);
}

// ---- The designer's PDF answer --------------------------------------------

class AnsweringServer : public ServerProvider {
 public:
  nlohmann::json Request(int, const std::string& name, const nlohmann::json&) override {
    names.push_back(name);
    return answer;
  }
  nlohmann::json answer;
  std::vector<std::string> names;
};

TEST_F(DriverProject, ThePdfAnswerIsABooleanOrANonZeroIntegerAndAnythingElseIsNo) {
  Load(ProjectXml(""));
  EXPECT_FALSE(engine->QueryPdfUsed()) << "no designer server runs";
  AnsweringServer server;
  engine->SetServerProvider(&server);
  const std::vector<std::pair<nlohmann::json, bool>> cases = {
      {true, true}, {false, false}, {1, true}, {0, false}, {-3, true}, {2.5, false}, {0.0, false},
      {"true", false}, {nullptr, false}, {nlohmann::json::array({true}), false}, {nlohmann::json::object(), false},
  };
  for (const auto& [answer, used] : cases) {
    SCOPED_TRACE(answer.dump());
    server.answer = answer;
    EXPECT_EQ(engine->QueryPdfUsed(), used);
  }
  EXPECT_EQ(server.names, std::vector<std::string>(cases.size(), "pdfused"));
}

// ---- Derived items ---------------------------------------------------------

TEST_F(DriverProject, PreparedItemsLeaveTheWorkersNothingToAddWhileTheyOnlyRead) {
  // A field without its format and zone lists, and a builder without the
  // lists the templates read: the workers must find them all in place.
  const std::string bareField = "<v><m_strName>bare</m_strName><m_strField>bare</m_strField></v>";
  Load(ProjectXml(TableXml("orders", "conn1", bareField)));
  engine->PrepareProjectItems();
  pugi::xml_node root = document->GetDocument().document_element();
  pugi::xml_node field = root.child("tables").child("v").child("m_arrFieldObj").child("v");
  for (const char* list : {"m_editFormats", "m_viewFormats", "m_zones"}) {
    EXPECT_TRUE(field.child(list)) << list;
  }
  for (const char* list : {"m_overridenFiles", "m_arrProjectMenus", "m_arrEncryptInfo", "FTPFiles"}) {
    EXPECT_TRUE(root.child(list)) << list;
  }
  const std::string prepared = document->GetXmlText();
  engine->PrepareProjectItems();
  EXPECT_EQ(document->GetXmlText(), prepared) << "a second preparation changes nothing";
}

// ---- What the build leaves -------------------------------------------------

TEST_F(DriverProject, FinishingStoresTheCompressionFlagTheTablesAndTheLastSourceOfEachOutput) {
  Load(ProjectXml("", "", "<m_compressJSFiles>0</m_compressJSFiles>"));
  BuildInfo* info = builder->GetBuildInfo();
  info->SetCompressJs(true);
  info->ClearPendingBuiltFiles();
  info->AddPendingBuiltFile(u"Z:\\out\\a.php", u"Z:\\src\\a1.php");
  info->AddPendingBuiltFile(u"Z:\\out\\b.php", u"Z:\\src\\b.php");
  info->AddPendingBuiltFile(u"Z:\\OUT\\A.PHP", u"Z:\\src\\a2.php");
  engine->FinishBuild();
  EXPECT_FALSE(info->GetCompressJs());
  auto built = info->GetBuiltFiles();
  EXPECT_EQ(built.Count(), 2);
  auto a = built.Find(u"z:\\out\\a.php");
  ASSERT_TRUE(a.IsValid());
  EXPECT_EQ(a.Get()->GetSource(), CString(u"Z:\\src\\a2.php")) << "the later pair wins";
}

TEST_F(DriverProject, GeneratedStyleFilesAreListedRelativeToTheOutputFolderAndOthersAreNot) {
  Load(ProjectXml(""));
  styleManager::ClearBuiltStyleFiles();
  styleManager::AddBuiltStyleFile(Out("styles/Office/style.css"));
  styleManager::AddBuiltStyleFile(ProgramPathOf(temp.path() / "elsewhere/style.css"));
  engine->CollectGeneratedFiles();
  styleManager::ClearBuiltStyleFiles();
  EXPECT_EQ(Texts(engine->GetGeneratedFiles()), (std::vector<CString>{u"styles\\Office\\style.css"}));
}

// ---- File databases --------------------------------------------------------

struct DatabaseCase {
  const char* name;
  const char* mapPath;  // m_bUseServerMapPath
  const char* folder;   // m_strDBPath
  const char* copiedTo;  // below the temporary folder; "" for no copy
  const char* logSays;   // a part of the log line; "" for no line
  bool besideProject = false;  // named relative to the project folder
};

TEST_F(DriverProject, FileDatabasesAreCopiedWhereTheApplicationLooksAndTheLogSaysWhereThatIs) {
  const std::vector<DatabaseCase> cases = {
      {"below", "1", "db", "output/db/below.sqlite", "deny the web server access to the folder \"db\""},
      {"root", "1", ".", "output/root.sqlite", "into the output folder itself"},
      {"outside", "1", "../private", "private/outside.sqlite", "outside the output folder"},
      {"unmapped", "0", "db", "", ""},
      {"nofolder", "1", "", "", ""},
      {"travelling", "1", "db", "output/db/travelling.sqlite", "travelling.sqlite", true},
  };
  std::string connections;
  auto sourceOf = [&](const DatabaseCase& c) {
    return (c.besideProject ? ProjectFolder() : temp.path()) / (std::string(c.name) + ".sqlite");
  };
  for (const DatabaseCase& c : cases) {
    MakeDatabase(sourceOf(c), "CREATE TABLE t (a INTEGER);");
    const std::string connection =
        c.besideProject ? "sqlite;" + std::string(c.name) + ".sqlite" : SqliteConnection(sourceOf(c));
    connections += ConnectionXml(c.name, connection,
                                 std::string("<m_bUseServerMapPath>") + c.mapPath +
                                     "</m_bUseServerMapPath><m_strDBPath>" + c.folder + "</m_strDBPath>");
  }
  Load(ProjectXml("", connections));
  engine->CopyFileDatabases();
  const std::vector<CString> log = engine->GetBuildLog();
  for (const DatabaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = ReadBytes(sourceOf(c));
    if (*c.copiedTo) {
      ASSERT_TRUE(fs::exists(temp.path() / c.copiedTo));
      EXPECT_EQ(ReadBytes(temp.path() / c.copiedTo), source);
    }
    CString file = FromUtf8String(std::string(c.name) + ".sqlite");
    EXPECT_EQ(LogMentions(log, file), *c.logSays != '\0');
    if (*c.logSays) {
      EXPECT_TRUE(LogMentions(log, FromUtf8String(c.logSays))) << ToUtf8String(log.back());
    }
  }
  EXPECT_FALSE(fs::exists(Output() / "db/unmapped.sqlite"));
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(DriverProject, ADatabaseThatIsAlreadyWhereTheApplicationLooksIsNotCopiedOntoItself) {
  fs::create_directories(Output() / "db");
  MakeDatabase(Output() / "db/shop.sqlite", "CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (42);");
  const std::string before = ReadBytes(Output() / "db/shop.sqlite");
  // Reached through a path with a detour: the canonical paths are equal.
  const std::string detour = (Output() / "db/../db/shop.sqlite").string();
  Load(ProjectXml("", ConnectionXml("conn1", "sqlite;" + detour,
                                    "<m_bUseServerMapPath>1</m_bUseServerMapPath><m_strDBPath>db</m_strDBPath>")));
  engine->CopyFileDatabases();
  EXPECT_EQ(ReadBytes(Output() / "db/shop.sqlite"), before);
  EXPECT_TRUE(engine->GetBuildLog().empty());
  EXPECT_EQ(testing_support::FolderContents(Output() / "db"), std::vector<std::string>{"shop.sqlite"})
      << "no temporary copy is left beside it";
}

}  // namespace
}  // namespace drivertests

namespace drivertests {
namespace {

TEST_F(DriverProject, ABuildOfTheRemainingFilesPreparesNothingStampsNothingAndCopiesNothing) {
  MakeDatabase(temp.path() / "shop.sqlite", "CREATE TABLE t (a INTEGER);");
  Load(ProjectXml(TableXml("docs", "conn1", FieldXml("f", "Document upload")),
                  ConnectionXml("conn1", SqliteConnection(temp.path() / "shop.sqlite"),
                                "<m_bUseServerMapPath>1</m_bUseServerMapPath><m_strDBPath>db</m_strDBPath>")));
  BuildInfo* info = builder->GetBuildInfo();
  info->SetBuildTimeLow(1234);
  info->SetBuildTimeHigh(5);
  EXPECT_TRUE(engine->Build(BuildEngine::kRemainingFiles));
  EXPECT_EQ(engine->GetBuildMode(), BuildEngine::kRemainingFiles);
  EXPECT_EQ(info->GetBuildTimeLow(), 1234);
  EXPECT_EQ(info->GetBuildTimeHigh(), 5);
  EXPECT_TRUE(engine->GetOutputFolders().empty()) << "no upload or cache folder";
  EXPECT_EQ(testing_support::FolderContents(Output()), std::vector<std::string>{}) << "no database copied";
  EXPECT_EQ(engine->GetProgress().GetStage(), CString(u"Processing files"));
}

}  // namespace
}  // namespace drivertests
