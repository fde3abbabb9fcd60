// The build's side of the page designer over the engine's fixture project:
// the entries a full build queues for the designer, the designer context and
// table request it sends, how it turns the answers into files (and refuses
// paths outside the output folder), the default pages, the catalogue taken
// last, and the page lookups over the designer's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "builder/engine/BuildEngine.h"
#include "foundation/system/BusyThreads.h"
#include "project/builder/SubVersions.h"
#include "project/designer/ServerProvider.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/builder/engine/EngineFixture.h"
#include "tests/builder/engine/TablePageNames.h"

namespace {

namespace fs = std::filesystem;
using buildEngine::BuildEngine;
using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;
using enginetests::EngineProject;
using enginetests::NamingItem;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// The designer's server as the build reaches it: canned answers by method
// and name, and what it was sent. The engine's own steps run for real.
class RecordingServer : public ServerProvider {
 public:
  struct Sent {
    std::string method;
    std::string url;
    nlohmann::json body;
    bool quiet = false;
  };

  nlohmann::json Request(int method, const std::string& url, const nlohmann::json& body) override {
    static const char* const kNames[] = {"GET", "POST", "PUT", "DELETE", "OPTIONS", "HEAD", "PATCH"};
    const std::string name = method >= 0 && method < 7 ? kNames[method] : "?";
    std::lock_guard<std::mutex> lock(m_lock);
    calls.push_back({name, url, body, IsMainThreadBusy()});
    auto found = answers.find(name + " " + url);
    return found == answers.end() ? nlohmann::json() : found->second;
  }

  std::map<std::string, nlohmann::json> answers;
  std::vector<Sent> calls;

 private:
  std::mutex m_lock;
};

class DesignerPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project::VisualEditorItems::Install({std::make_shared<NamingItem>(2), std::make_shared<NamingItem>(9),
                                         std::make_shared<NamingItem>(10), std::make_shared<NamingItem>(11),
                                         std::make_shared<NamingItem>(12)});
    ASSERT_TRUE(project.IsOpen());
    Engine().SetServerProvider(&server);
    fs::create_directories(project.Output());
  }
  void TearDown() override {
    Engine().SetServerProvider(nullptr);
    project::VisualEditorItems::Install({});
  }

  BuildEngine& Engine() { return project.Engine(); }
  AbsolutePath Out(const std::string& below = std::string()) const {
    return enginetests::ProgramPathOf(below.empty() ? project.Output() : project.Output() / below);
  }
  std::string OutText(const std::string& below) const { return ToUtf8String(Out(below).GetText()); }
  // A template source of the project's own, found before the library's.
  void AddProjectSource(const RelativePath& file, const std::string& text) {
    std::string relative = ToUtf8String(file.GetText());
    std::replace(relative.begin(), relative.end(), '\\', '/');
    WriteBytes(project.ProjectFolder() / "source" / relative, text);
  }

  enginetests::InstallationOverlay overlay;
  EngineProject project;
  RecordingServer server;
};

TEST_F(DesignerPagesTest, AFullBuildQueuesOneEntryPerTableTheGlobalPagesAndTheCatalogue) {
  Engine().BuildPagesJson();
  const auto& queue = Engine().GetFileQueue();
  struct Expected {
    const char16_t* output;
    const char16_t* subject;
  } tables[] = {
      {u"templates\\customers", u"customers"},
      {u"templates\\orders", u"orders"},
      {u"templates\\products", u"products"},
      {u"templates\\.global", u"<global>"},
  };
  for (const Expected& e : tables) {
    auto found = queue.find(RelativePath(e.output));
    ASSERT_NE(found, queue.end()) << ToUtf8String(CString(e.output));
    EXPECT_EQ(found->second.GetKind(), BuildFileKind::DesignerPage);
    EXPECT_EQ(found->second.GetContext().GetSubjectName(), CString(e.subject));
    EXPECT_EQ(found->second.GetOutputPath(), Engine().GetOutputDir());
    // A table's entry names a folder, not a file the build produces.
    EXPECT_EQ(Engine().GetGeneratedFiles().count(RelativePath(e.output)), 0u);
  }
  auto catalogue = queue.find(RelativePath(u"include\\pages\\pages.json"));
  ASSERT_NE(catalogue, queue.end());
  EXPECT_EQ(catalogue->second.GetKind(), BuildFileKind::FetchJson);
  EXPECT_EQ(catalogue->second.GetHttpRequest().method, "PUT");
  EXPECT_EQ(catalogue->second.GetHttpRequest().url, "build/table_pages");
  EXPECT_EQ(catalogue->second.GetHttpRequest().body, nlohmann::json(""));
  EXPECT_EQ(Engine().GetGeneratedFiles().count(RelativePath(u"include\\pages\\pages.json")), 1u);

  // The context: exactly its members, the folders in the designer's form.
  const nlohmann::json& context = Engine().GetDesignerContext();
  std::vector<std::string> members;
  for (const auto& [name, value] : context.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"appDir", "labels", "outDir", "pageTemplates", "project", "srcDir",
                                               "tableCaptions"}));
  const std::string outDir = context["outDir"].get<std::string>();
  EXPECT_EQ(outDir.find('/'), std::string::npos) << outDir;
  EXPECT_EQ(outDir.find("\\\\"), std::string::npos) << outDir;
  EXPECT_EQ(context["srcDir"].get<std::string>(), context["appDir"].get<std::string>() + "\\templates\\pd");
  // The active pages and the default pages were asked for.
  std::vector<std::string> asked;
  for (const auto& call : server.calls) asked.push_back(call.method + " " + call.url);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "GET pages/active"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "GET defaultpages"), asked.end());
}

TEST_F(DesignerPagesTest, ActivePagesAreReadLeniantlyAndOnlyPagesWithATemplateSourceAreNamed) {
  const RelativePath listSource = project::PageDescriptor(u"orders", 11, u"list1").GetTemplateFile();
  ASSERT_FALSE(listSource.IsEmpty());
  AddProjectSource(listSource, "<p>own list</p>");
  AddProjectSource(project::PageDescriptor(CString(), 2, CString()).GetTemplateFile(), "<p>login</p>");
  server.answers["GET pages/active"] = nlohmann::json::array({
      {{"table", "orders"}, {"page", "list"}, {"pageId", "list"}},
      {{"table", "orders"}, {"page", "list"}, {"pageId", "list1"}},
      {{"table", "orders"}, {"page", "nosuchkey"}, {"pageId", "x"}},
      {{"table", "orders"}, {"page", "edit"}},
      {{"table", "<global>"}, {"page", "login"}, {"pageId", ""}},
      "not an object",
      {{"table", 5}, {"page", "view"}, {"pageId", "view"}},
  });
  Engine().LoadDesignerContext();
  const BuildEngine::ActivePages& active = Engine().GetActivePages();
  ASSERT_EQ(active.count(u"orders"), 1u);
  EXPECT_EQ(active.at(u"orders").at(u"list"), (std::vector<CString>{u"list", u"list1"}));
  EXPECT_EQ(active.at(u"orders").at(u"edit"), (std::vector<CString>{CString()}));
  // A member of the wrong type reads as an empty text.
  EXPECT_EQ(active.at(CString()).at(u"view"), (std::vector<CString>{u"view"}));
  const auto& names = Engine().GetActivePageNames();
  EXPECT_EQ(names.at(u"orders"), (std::set<CString>{u"list1"}));
  EXPECT_EQ(names.at(u"<global>"), (std::set<CString>{u"login"}));

  // Lookups over the answer: keys without ids are left out.
  EXPECT_EQ(Engine().GetActivePageFirsts(u"orders").at(u"list"), nlohmann::json("list"));
  EXPECT_EQ(Engine().GetActivePageLists(u"orders").at(u"list"), nlohmann::json::array({"list", "list1"}));
  EXPECT_TRUE(Engine().GetActivePageFirsts(u"nosuchtable").empty());

  // Any other answer leaves no active pages.
  for (const nlohmann::json& answer : {nlohmann::json(), nlohmann::json(false), nlohmann::json::object()}) {
    server.answers["GET pages/active"] = answer;
    Engine().LoadDesignerContext();
    EXPECT_TRUE(Engine().GetActivePages().empty()) << answer.dump();
    EXPECT_TRUE(Engine().GetActivePageNames().empty()) << answer.dump();
  }
}

TEST_F(DesignerPagesTest, ActivePageLookupsKeepOnlyKeysWithIds) {
  server.answers["GET pages/active"] = nlohmann::json::array({
      {{"table", "orders"}, {"page", "edit"}, {"pageId", "edit"}},
      {{"table", "orders"}, {"page", "edit"}, {"pageId", "edit2"}},
  });
  Engine().LoadDesignerContext();
  const CommonPropertyMap firsts = Engine().GetActivePageFirsts(u"orders");
  const CommonPropertyMap lists = Engine().GetActivePageLists(u"orders");
  ASSERT_EQ(firsts.size(), 1u);
  EXPECT_EQ(firsts.at(u"edit"), nlohmann::json("edit"));
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists.at(u"edit"), nlohmann::json::array({"edit", "edit2"}));
}

TEST_F(DesignerPagesTest, TemplatesListATablesActivePagesAsTheDesignerAnswered) {
  server.answers["GET pages/active"] = nlohmann::json::array({
      {{"table", "orders"}, {"page", "list"}, {"pageId", "list"}},
      {{"table", "orders"}, {"page", "list"}, {"pageId", "list1"}},
      {{"table", "orders"}, {"page", "edit"}, {"pageId", "edit"}},
      {{"table", "<global>"}, {"page", "login"}, {"pageId", "login"}},
  });
  Engine().LoadDesignerContext();
  std::unique_ptr<CScriptProc> processor = Engine().MakeProcessor();
  processor->LoadMacros();
  const auto expand = [&](const CString& text) {
    ScriptContext request(PageLayoutHandle(), u"t.htm", 2, filesTxt::Context(), PageDescriptor(), false);
    request.SetText(text);
    processor->Run(request);
    return request.GetResult();
  };
  struct Case {
    const char16_t* text;
    const char16_t* expanded;
  } cases[] = {
      // The lists go into the page as texts of a PHP string.
      {uR"(##page_list("orders")##)", uR"({\"edit\":[\"edit\"],\"list\":[\"list\",\"list1\"]})"},
      {uR"(##page_default("orders")##)", uR"({\"edit\":\"edit\",\"list\":\"list\"})"},
      {uR"(##page_list("<global>")##)", uR"({\"login\":[\"login\"]})"},
      {uR"(##page_list("nosuchtable")####page_default("nosuchtable")##)", u"[]{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(expand(c.text), CString(c.expanded)) << ToUtf8String(c.text);
}

TEST_F(DesignerPagesTest, DefaultPagesComeFromTheUsersCopyOrTheLibraryAndOthersAreLeftToTheDesigner) {
  SubVersionManager* versions = project.Workspace().GetSubVersionManager();
  ASSERT_NE(versions, nullptr);
  auto customize = [&](const CString& name, bool currentFormat) {
    auto added = versions->GetCustomFiles().Add();
    added.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, name);
    added.Get()->Set_m_bCustom10(currentFormat);
    const AbsolutePath copy = versions->GetCustomPagePath(name, false, false);
    WriteBytes(enginetests::NativeOf(copy.GetText()), "<p>copy of " + ToUtf8String(name) + "</p>");
  };
  const project::PageDescriptor edit(u"orders", 10, u"edit");
  const project::PageDescriptor oldFormat(u"orders", 12, u"view");
  const project::PageDescriptor library(u"customers", 9, u"add");
  customize(edit.GetTemplateFile().GetFileName().GetText(), true);
  customize(oldFormat.GetTemplateFile().GetFileName().GetText(), false);
  AddProjectSource(library.GetTemplateFile(), "<p>add from the library</p>");
  server.answers["GET defaultpages"] = {
      {"orders", {{"edit", "edit"}, {"view", "view"}, {"list", "list"}, {"bad", 3}}},
      {"customers", {{"add", "add"}}},
      {"<global>", {{"login", "login"}}},
      {"products", "not an object"},
  };
  Engine().AddDefaultPages(false);
  const auto& queue = Engine().GetFileQueue();
  std::vector<CString> queued;
  for (const auto& [path, task] : queue) queued.push_back(path.GetText());
  // The edit page from the user's copy, the add page from the source; the
  // old-format copy, the list without either and the login are not queued.
  ASSERT_EQ(queued, (std::vector<CString>{library.GetTemplateFile().GetText(), edit.GetTemplateFile().GetText()}));
  const BuildFileTask& fromCopy = queue.at(edit.GetTemplateFile());
  EXPECT_EQ(fromCopy.GetKind(), BuildFileKind::CopyFile);
  EXPECT_EQ(fromCopy.GetSourcePath(),
            versions->GetCustomPagePath(edit.GetTemplateFile().GetFileName().GetText(), false, false));
  EXPECT_EQ(fromCopy.GetOutputPath(), Engine().GetOutputPath(edit.GetTemplateFile()));
  EXPECT_EQ(fromCopy.GetInputCodePage(), 65001u);
  EXPECT_TRUE(fromCopy.GetPage() == edit);
  EXPECT_EQ(Engine().GetGeneratedFiles().count(edit.GetTemplateFile()), 1u);

  // Not an object: nothing at all.
  for (const nlohmann::json& answer : {nlohmann::json(), nlohmann::json::array({"edit"}), nlohmann::json("x")}) {
    server.answers["GET defaultpages"] = answer;
    const size_t before = Engine().GetFileQueue().size();
    Engine().AddDefaultPages(false);
    EXPECT_EQ(Engine().GetFileQueue().size(), before) << answer.dump();
  }
}

TEST_F(DesignerPagesTest, ATableRequestCarriesTheContextTheTableAndItsCustomPagesQuietly) {
  AddProjectSource(project::PageDescriptor(u"orders", 11, u"list1").GetTemplateFile(), "<p>own</p>");
  server.answers["GET pages/active"] =
      nlohmann::json::array({{{"table", "orders"}, {"page", "list"}, {"pageId", "list1"}}});
  Engine().LoadDesignerContext();
  server.answers["PUT /table/orders/build"] = nlohmann::json::object();
  CString error;
  ASSERT_TRUE(Engine().BuildTablePages(u"orders", Out(), 65001, error)) << ToUtf8String(error);
  const RecordingServer::Sent& sent = server.calls.back();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.url, "/table/orders/build");
  EXPECT_TRUE(sent.quiet) << "a worker's request opens no box";
  EXPECT_FALSE(IsMainThreadBusy()) << "the mark goes with the request";
  for (const char* member : {"outDir", "appDir", "srcDir", "project", "tableCaptions", "pageTemplates"}) {
    EXPECT_EQ(sent.body[member], Engine().GetDesignerContext()[member]) << member;
  }
  EXPECT_TRUE(sent.body["labels"]["tableLabels"].contains("orders"));
  ASSERT_TRUE(sent.body["customPages"].is_array());
  EXPECT_EQ(sent.body["customPages"].back(), nlohmann::json("list1"));
  for (const char* member : {"table", "customCSS", "styles"}) EXPECT_TRUE(sent.body.contains(member)) << member;

  // Names are sent percent-encoded over their UTF-8 bytes; "<global>"
  // without a login table carries no table labels.
  project.Builder().SetLoginDataSource(CString());
  struct Case {
    const char16_t* table;
    const char* url;
  } cases[] = {
      {u"order items", "/table/order%20items/build"},
      {u"caf\u00e9_2", "/table/caf%C3%A9_2/build"},
      {u"<global>", "/table/%3Cglobal%3E/build"},
  };
  for (const Case& c : cases) {
    Engine().BuildTablePages(c.table, Out(), 65001, error);
    EXPECT_EQ(server.calls.back().url, c.url);
  }
  EXPECT_FALSE(server.calls.back().body["labels"].contains("tableLabels"));
}

TEST_F(DesignerPagesTest, TableAnswersBecomeFilesInsideTheOutputFolderOnly) {
  const std::string list = OutText("templates/orders/list.htm");
  const std::string saved = OutText("templates/orders/saved.json");
  const std::string outside = OutText("templates/../../escaped.htm");
  const fs::path escaped = project.Output().parent_path() / "escaped.htm";
  // A link inside the output folder that leads out of it.
  fs::create_directories(project.Output() / "templates");
  fs::create_directory_symlink(project.Output().parent_path(), project.Output() / "templates/link");
  const std::string throughLink = OutText("templates/link/linked.htm");
  const std::string unwritable = OutText("templates/orders/list.htm/inner.htm");
  struct Case {
    const char* what;
    nlohmann::json answer;
    bool ok;
    std::string message;
  } cases[] = {
      {"the designer's error", {{"brenikError", true}, {"message", "no such table"}}, false, "no such table"},
      {"no object", nlohmann::json::array(), false, "Error building 'orders' templates"},
      {"neither saved files nor pages", {{"savedFiles", "x"}}, true, ""},
      {"a page that is no object", {{"pages", {{list, "text"}}}}, true, ""},
      {"a page and a saved file",
       {{"pages", {{list, {{"type", "list"}, {"html", "caf\xc3\xa9"}}}}}, {"savedFiles", {saved}}}, true, ""},
      {"a page outside", {{"pages", {{list, {{"html", "new"}}}, {outside, {{"html", "x"}}}}}}, false,
       "Error building 'orders' templates"},
      {"a saved file outside", {{"savedFiles", {outside}}}, false, "Error building 'orders' templates"},
      {"a page through a link", {{"pages", {{throughLink, {{"html", "x"}}}}}}, false,
       "Error building 'orders' templates"},
      {"a page that cannot be written", {{"pages", {{unwritable, {{"html", "x"}}}}}}, false, "Error writing file: "},
  };
  for (const Case& c : cases) {
    server.answers["PUT /table/orders/build"] = c.answer;
    CString error;
    EXPECT_EQ(Engine().BuildTablePages(u"orders", Out(), 1252, error), c.ok) << c.what;
    EXPECT_NE(ToUtf8String(error).find(c.message), std::string::npos) << c.what << ": " << ToUtf8String(error);
  }
  // The page in the output's code page, the answers outside written nowhere,
  // not even the good page of an answer that also reached outside.
  EXPECT_EQ(ReadBytes(project.Output() / "templates/orders/list.htm"), "caf\xe9");
  EXPECT_FALSE(fs::exists(escaped));
  EXPECT_FALSE(fs::exists(project.Output().parent_path() / "linked.htm"));
  const auto& produced = Engine().GetGeneratedFiles();
  EXPECT_EQ(produced.count(RelativePath(u"templates\\orders\\list.htm")), 1u);
  EXPECT_EQ(produced.count(RelativePath(u"templates\\orders\\saved.json")), 1u);
}

TEST_F(DesignerPagesTest, TheCatalogueIsTakenAfterEveryOtherEntry) {
  Engine().BuildPagesJson();
  Engine().AddCustomFunctionsFile();
  std::vector<BuildFileKind> kinds;
  for (;;) {
    BuildFileTask task;
    int number = 0;
    Engine().PopNextFile(task, number);
    if (task.IsEndMarker()) break;
    kinds.push_back(task.GetKind());
  }
  ASSERT_GE(kinds.size(), 6u);
  EXPECT_EQ(kinds.back(), BuildFileKind::FetchJson);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), BuildFileKind::FetchJson), 1);
}

TEST_F(DesignerPagesTest, PdfUseIsTrueOnlyForTrueOrANonZeroInteger) {
  struct Case {
    nlohmann::json answer;
    bool used;
  } cases[] = {
      {true, true}, {1, true}, {-2, true}, {false, false}, {0, false}, {nlohmann::json(), false},
      {"true", false}, {1.5, false}, {0.0, false}, {nlohmann::json::object(), false},
  };
  for (const Case& c : cases) {
    server.answers["GET pdfused"] = c.answer;
    EXPECT_EQ(Engine().QueryPdfUsed(), c.used) << c.answer.dump();
  }
}

TEST_F(DesignerPagesTest, ALandingPageThatIsGoneFallsBackToTheWelcomePage) {
  CScriptBuilder& builder = project.Builder();
  using Lists = std::map<CString, WI::PagesList>;
  const Lists lists = {{u"orders", {{u"list", {u"list", u"list2"}}}}, {u"<global>", {{u"login", {u"login"}}}}};
  struct Case {
    const char* what;
    int type;
    const char16_t* table;
    const char16_t* key;
    const char16_t* id;
    const char16_t* url;
    int after;
  } cases[] = {
      {"a page that exists", 1, u"orders", u"list", u"list2", u"", 1},
      {"found by its key", 1, u"orders", u"list", u"", u"", 1},
      {"a page that went", 1, u"orders", u"list", u"list3", u"", 0},
      {"a table that went", 1, u"gone", u"list", u"list", u"", 0},
      {"a project-wide page", 1, u"", u"login", u"", u"", 1},
      {"an address", 2, u"", u"", u"", u"https://example.org/", 2},
      {"no address", 2, u"", u"", u"", u"", 0},
      {"nothing chosen", 0, u"", u"", u"", u"", 0},
  };
  for (const Case& c : cases) {
    builder.SetLandingPageType(c.type);
    builder.SetString(CScriptBuilder::Key::m_strLandingTable, c.table);
    builder.SetString(CScriptBuilder::Key::m_strLandingPage, c.key);
    builder.SetString(CScriptBuilder::Key::m_strLandingPageID, c.id);
    builder.SetString(CScriptBuilder::Key::m_strLandingURL, c.url);
    Engine().ValidateLandingPage(&lists);
    EXPECT_EQ(builder.GetLandingPageType(), c.after) << c.what;
  }
}

TEST_F(DesignerPagesTest, ProjectImagesAreTheImageFilesOfTheImagesFolder) {
  const fs::path images = enginetests::NativeOf(project.Workspace().GetFilesFolder().GetText()) / "images";
  std::set<CString> names = {u"stale.png"};
  fs::remove_all(images);
  Engine().GetProjectImages(names);
  EXPECT_TRUE(names.empty()) << "no folder, no names";
  WriteBytes(images / "a.png", "png");
  WriteBytes(images / "B.JPG", "jpg");
  WriteBytes(images / "notes.txt", "text");
  WriteBytes(images / "sub/c.gif", "gif");
  Engine().GetProjectImages(names);
  EXPECT_EQ(names, (std::set<CString>{u"B.JPG", u"a.png"}));
}

TEST_F(DesignerPagesTest, ADesignerPageCarriesItsCssBeforeTheHeadEnds) {
  struct Case {
    nlohmann::json answer;
    const char16_t* expected;
  } cases[] = {
      {{{"html", "<html><head></head></html>"}, {"css", "a{}"}},
       u"<html><head>\r\n<style id='customCSS'>\r\na{}\r\n</style>\r\n</head></html>"},
      {{{"html", "<p>x</p>"}, {"css", "b{}"}}, u"\r\n<style id='customCSS'>\r\nb{}\r\n</style>\r\n<p>x</p>"},
      {{{"html", "<p>x</p>"}}, u"<p>x</p>"},
      {{{"html", 3}, {"css", "c{}"}}, u"\r\n<style id='customCSS'>\r\nc{}\r\n</style>\r\n"},
      {nlohmann::json("<p>as text</p>"), u"<p>as text</p>"},
      {nlohmann::json(3), u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildEngine::ComposeDesignerPage(c.answer), CString(c.expected)) << c.answer.dump();
  }
}

TEST_F(DesignerPagesTest, APagesBuildDataIsReadWithoutChangingTheProject) {
  pugi::xml_node builder = project.Builder().GetNodeAddress();
  builder.remove_child("m_pCaptchaSettings");
  std::ostringstream before;
  builder.root().print(before);
  const WI::PageBuildData data = Engine().MakePageBuildData(project::PageDescriptor(u"orders", 11, u"list"));
  std::ostringstream after;
  builder.root().print(after);
  EXPECT_EQ(after.str(), before.str()) << "asking for the build data changed the project";
  EXPECT_EQ(data.captchaType, 0);
  EXPECT_TRUE(data.fieldsFormat.is_object());
  EXPECT_TRUE(data.menus.is_object());

  builder.append_child("m_pCaptchaSettings").append_child("m_nType").text().set("2");
  EXPECT_EQ(Engine().MakePageBuildData(project::PageDescriptor(CString(), 2, CString())).captchaType, 2);
}

}  // namespace
