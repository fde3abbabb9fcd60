// One build file processed by a worker, every kind of task, over a real
// project with its style manager, real files and folders, the real LESS
// compiler under Node.js and a small stand-in for the designer's server.
#include <gtest/gtest.h>

#include "builder/engine/BuildEngine.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/LessCompiler.h"
#include "platform/MessageBox.h"
#include "project/designer/ServerProvider.h"
#include "styles/manager/StyleSheets.h"
#include "tests/pages/FreeformTestProject.h"
#include "tests/styles/manager/StyleManagerFixture.h"

namespace {

namespace fs = std::filesystem;
using buildEngine::BuildEngine;
using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;
using styletests::ProgramPathOf;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// The designer's server as far as the build reaches it: it answers every
// request with what the test put in and remembers what it was asked. The
// server itself comes with the designer; this is the one stand-in here.
class AnsweringServer : public ServerProvider {
 public:
  nlohmann::json Request(int method, const std::string& url, const nlohmann::json& body) override {
    static const char* const kNames[] = {"GET", "POST", "PUT", "DELETE", "OPTIONS", "HEAD", "PATCH"};
    calls.push_back({method >= 0 && method < 7 ? kNames[method] : "?", url, body});
    return answer;
  }

  struct Sent {
    std::string method;
    std::string url;
    nlohmann::json body;
  };
  nlohmann::json answer;
  std::vector<Sent> calls;
};

class ProcessFileTest : public styletests::StyleManagerTest {
 protected:
  void SetUp() override {
    StyleManagerTest::SetUp();
    // Not attached: processing one file needs nothing of the driver.
    engine = std::make_unique<BuildEngine>(*builder, workspace.get());
    processor = engine->MakeProcessor();
    processor->LoadMacros();
    fs::create_directories(Out());
    previous = platform::SetMessageBoxDriver(&boxes);
  }
  void TearDown() override { platform::SetMessageBoxDriver(previous); }

  fs::path Out() const { return temp.path() / "output"; }
  fs::path Src() const { return temp.path() / "source"; }
  AbsolutePath P(const fs::path& path) const { return ProgramPathOf(path); }

  fs::path Source(const std::string& name, const std::string& bytes) {
    fs::create_directories((Src() / name).parent_path());
    WriteBytes(Src() / name, bytes);
    return Src() / name;
  }

  BuildFileTask Task(BuildFileKind kind, const fs::path& source, const fs::path& output) {
    return BuildFileTask(kind, source.empty() ? AbsolutePath() : P(source), P(output));
  }

  // Runs the task; the error text (empty on success) and its kind.
  bool Process(const BuildFileTask& task) {
    error = CScriptProcException(CString(), -1);
    return engine->ProcessFile(task, *processor, error);
  }
  std::string Message() const { return ToUtf8String(error.GetMessage()); }

  std::vector<BuildInfo::PendingBuiltFile> Built() const { return builder->GetBuildInfo()->GetPendingBuiltFiles(); }

  std::set<CString> IncludesOf(const fs::path& source) {
    auto item = builder->GetBuildInfo()->GetNonProcessFiles().Find(P(source).GetText());
    std::set<CString> includes;
    if (item.IsValid()) item.Get()->GetIncludes(includes);
    return includes;
  }

  std::unique_ptr<BuildEngine> engine;
  std::unique_ptr<CScriptProc> processor;
  CScriptProcException error{CString(), -1};
  platform::ScriptedMessageBoxDriver boxes;
  platform::IMessageBoxDriver* previous = nullptr;
};

TEST_F(ProcessFileTest, AnExpansionThatReadsNoProjectDataMergesWhatItIncludedIntoOneRecord) {
  const fs::path a = Source("inc/a.htm", "A");
  const fs::path b = Source("inc/b.htm", "B");
  const fs::path c = Source("inc/c.htm", "C");
  auto include = [&](const fs::path& file) { return "##include " + ToUtf8String(P(file).GetText()) + "##"; };
  const fs::path page = Source("page.htm", include(a) + "-" + include(b));
  BuildFileTask task = Task(BuildFileKind::ExpandTemplate, page, Out() / "page.htm");
  ASSERT_TRUE(Process(task)) << Message();
  EXPECT_EQ(ReadBytes(Out() / "page.htm"), "A-B");
  EXPECT_EQ(IncludesOf(page), (std::set<CString>{P(a).GetText(), P(b).GetText()}));

  // Expanded again with a third file: the earlier two stay.
  WriteBytes(page, include(c));
  ASSERT_TRUE(Process(task)) << Message();
  EXPECT_EQ(IncludesOf(page), (std::set<CString>{P(a).GetText(), P(b).GetText(), P(c).GetText()}));
  EXPECT_EQ(builder->GetBuildInfo()->GetNonProcessFiles().Count(), 1);

  // Bound to a table it uses nothing of, it is still a copied file.
  const fs::path tabled = Source("tabled.htm", include(a));
  BuildFileTask forTable = Task(BuildFileKind::ExpandTemplate, tabled, Out() / "tabled.htm");
  forTable.SetContext(filesTxt::Context(workspace.get(), filesTxt::ContextKind::Table, u"orders"));
  ASSERT_TRUE(Process(forTable)) << Message();
  EXPECT_EQ(IncludesOf(tabled), (std::set<CString>{P(a).GetText()}));

  // A template that looks the project up is no copied file.
  const fs::path looking = Source("looking.htm", "##foreach @BUILDER.tables as @t##x##endfor##");
  ASSERT_TRUE(Process(Task(BuildFileKind::ExpandTemplate, looking, Out() / "looking.htm"))) << Message();
  EXPECT_FALSE(builder->GetBuildInfo()->GetNonProcessFiles().Find(P(looking).GetText()).IsValid());
}

TEST_F(ProcessFileTest, AMinifiedExpansionIsWrittenMinifiedAndAScriptTheMinifierRejectsStaysWhole) {
  struct Case {
    const char* what;
    std::string script;
    std::string expected;
  } cases[] = {
      {"minified", "var a = 1; // note\r\nvar b = 2;\r\n", "\nvar a=1;var b=2;"},
      {"rejected: unterminated comment", "var a = 1; /* open", "var a = 1; /* open"},
  };
  for (const Case& c : cases) {
    const fs::path script = Source("script.js", c.script);
    BuildFileTask task = Task(BuildFileKind::ExpandTemplate, script, Out() / "script.js");
    task.SetMinified(true);
    task.SetFileType(1);
    ASSERT_TRUE(Process(task)) << c.what << ": " << Message();
    EXPECT_EQ(ReadBytes(Out() / "script.js"), c.expected) << c.what;
    EXPECT_EQ(Built().back().first, P(Out() / "script.js").GetText()) << c.what;
  }
}

TEST_F(ProcessFileTest, ATemplateErrorFailsAsATemplateErrorWithFileAndLineAndLeavesTheEarlierOutputWhole) {
  WriteBytes(Out() / "broken.htm", "the earlier page");
  const fs::path broken = Source("broken.htm", "line one\r\n##@nobody.value##\r\n");
  ASSERT_FALSE(Process(Task(BuildFileKind::ExpandTemplate, broken, Out() / "broken.htm")));
  EXPECT_EQ(error.GetKind(), 1);
  EXPECT_EQ(Message().rfind(ToUtf8String(P(broken).GetText()) + "(2) - ", 0), 0u) << Message();
  EXPECT_EQ(ReadBytes(Out() / "broken.htm"), "the earlier page");
  EXPECT_TRUE(Built().empty());

  // A template that is not there says which file is missing, once.
  const fs::path missing = Src() / "gone.htm";
  ASSERT_FALSE(Process(Task(BuildFileKind::ExpandTemplate, missing, Out() / "gone.htm")));
  EXPECT_EQ(error.GetKind(), 1);
  const std::string name = ToUtf8String(P(missing).GetText());
  EXPECT_NE(Message().find("Cannot read the template file " + name), std::string::npos) << Message();
  EXPECT_FALSE(fs::exists(Out() / "gone.htm"));

  // An include that is not there names the file, and every worker that meets
  // it says the same, so that the user is told once.
  const fs::path including = Source("including.htm", "one\r\n##include " + ToUtf8String(P(Src() / "lost.htm").GetText()) + "##");
  std::set<std::string> messages;
  for (int worker = 0; worker < 3; ++worker) {
    std::unique_ptr<CScriptProc> own = engine->MakeProcessor();
    own->LoadMacros();
    CScriptProcException failure(CString(), -1);
    ASSERT_FALSE(engine->ProcessFile(Task(BuildFileKind::ExpandTemplate, including, Out() / "including.htm"), *own,
                                     failure));
    EXPECT_EQ(failure.GetKind(), 1);
    messages.insert(ToUtf8String(failure.GetMessage()));
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(*messages.begin(), ToUtf8String(P(including).GetText()) + "(2) - Include: error opening " +
                                   ToUtf8String(P(Src() / "lost.htm").GetText()) + " file");
  EXPECT_EQ(boxes.CallCount(), 0u) << "the worker reports, not the processor";
}

TEST_F(ProcessFileTest, CopyingKeepsBytesCreatesFoldersRecodesAndFallsBackFromTheMinifier) {
  const std::string binary("\x89PNG\r\n\x1a\n\0\x01\xff", 11);
  const fs::path image = Source("images/logo.png", binary);
  const fs::path latin = Source("latin.txt", "caf\xe9 \x80");  // Windows-1252: e acute and the euro sign
  const fs::path good = Source("good.js", "var  a = 1;\r\n");
  const fs::path bad = Source("bad.js", "var s = 'open\r\n");
  struct Case {
    const char* what;
    fs::path source;
    std::string output;
    UINT input;
    UINT outputCodePage;
    bool minified;
    std::string expected;
  } cases[] = {
      {"bytes into a folder not yet made", image, "deep/er/logo.png", 65001, 65001, false, binary},
      {"1252 into UTF-8, no byte-order mark", latin, "latin.txt", 1252, 65001, false, "caf\xc3\xa9 \xe2\x82\xac"},
      {"minified", good, "good.js", 65001, 65001, true, "\r\nvar a=1;"},
      {"rejected by the minifier: a plain copy", bad, "bad.js", 65001, 65001, true, "var s = 'open\r\n"},
  };
  for (const Case& c : cases) {
    WriteBytes(Out() / "old.txt", "old");
    if (fs::exists(Out() / c.output)) fs::remove(Out() / c.output);
    BuildFileTask task = Task(BuildFileKind::CopyFile, c.source, Out() / c.output);
    task.SetCodePages(c.input, c.outputCodePage);
    task.SetMinified(c.minified);
    ASSERT_TRUE(Process(task)) << c.what << ": " << Message();
    EXPECT_EQ(ReadBytes(Out() / c.output), c.expected) << c.what;
    ASSERT_FALSE(Built().empty());
    EXPECT_EQ(Built().back(), BuildInfo::PendingBuiltFile(P(Out() / c.output).GetText(), P(c.source).GetText()))
        << c.what;
  }
  // An older output is overwritten.
  WriteBytes(Out() / "logo.png", "older and longer than the new one");
  ASSERT_TRUE(Process(Task(BuildFileKind::CopyFile, image, Out() / "logo.png"))) << Message();
  EXPECT_EQ(ReadBytes(Out() / "logo.png"), binary);
}

TEST_F(ProcessFileTest, FailuresSayWhatFailedAndLeaveEarlierOutputsWhole) {
  const fs::path text = Source("text.txt", "new text");
  fs::create_directories(Out() / "taken.txt");  // the output's name is a folder
  WriteBytes(Out() / "kept.txt", "earlier output");
  const std::string missing = ToUtf8String(P(Src() / "missing.txt").GetText());
  const std::string taken = ToUtf8String(P(Out() / "taken.txt").GetText());
  struct Case {
    const char* what;
    BuildFileKind kind;
    fs::path source;
    std::string output;
    UINT input;
    std::string message;
  } cases[] = {
      {"copy of a missing file", BuildFileKind::CopyFile, Src() / "missing.txt", "copy.txt", 65001,
       "Unable to copy " + missing + "\r\nto: " + ToUtf8String(P(Out() / "copy.txt").GetText()) +
           "\r\nSystem error: 2"},
      {"re-encoding an unreadable file", BuildFileKind::CopyFile, Src() / "missing.txt", "copy.txt", 1252,
       "Error reading file: " + missing},
      {"re-encoding onto a folder", BuildFileKind::CopyFile, text, "taken.txt", 1252, "Error writing file: " + taken},
      {"writing onto a folder", BuildFileKind::WriteText, fs::path(), "taken.txt", 65001,
       "Error writing file: " + taken},
      {"copying onto a folder", BuildFileKind::CopyFile, text, "taken.txt", 65001,
       "Unable to copy " + ToUtf8String(P(text).GetText()) + "\r\nto: " + taken + "\r\nSystem error: 5"},
  };
  for (const Case& c : cases) {
    BuildFileTask task = Task(c.kind, c.source, Out() / c.output);
    task.SetCodePages(c.input, 65001);
    task.SetText(u"some text");
    ASSERT_FALSE(Process(task)) << c.what;
    EXPECT_EQ(error.GetKind(), 0) << c.what;
    EXPECT_EQ(Message(), c.message) << c.what;
  }
  EXPECT_TRUE(fs::is_directory(Out() / "taken.txt"));
  EXPECT_FALSE(fs::exists(Out() / "copy.txt"));
  EXPECT_TRUE(Built().empty());
  EXPECT_EQ(boxes.CallCount(), 0u) << "one report per failure, the worker's";

  // A disk that fills up part way leaves the earlier output as it was and
  // no temporary file beside it, whichever way the output is written.
  const std::string big(64 * 1024, 'x');
  const fs::path bigSource = Source("big.txt", big);
  const fs::path bigScript = Source("big.js", "var a = '" + big + "';\r\n");
  const fs::path bigTemplate = Source("big.htm", big);
  struct Full {
    const char* what;
    BuildFileKind kind;
    fs::path source;
    UINT input;
    bool minified;
  } full[] = {
      {"written text", BuildFileKind::WriteText, fs::path(), 65001, false},
      {"a copy", BuildFileKind::CopyFile, bigSource, 65001, false},
      {"a re-encoded copy", BuildFileKind::CopyFile, bigSource, 1252, false},
      {"a minified copy", BuildFileKind::CopyFile, bigScript, 65001, true},
      {"an expansion", BuildFileKind::ExpandTemplate, bigTemplate, 65001, false},
      {"a minified expansion", BuildFileKind::ExpandTemplate, bigScript, 65001, true},
  };
  for (const Full& c : full) {
    BuildFileTask task = Task(c.kind, c.source, Out() / "kept.txt");
    task.SetText(FromUtf8String(big));
    task.SetCodePages(c.input, 65001);
    task.SetMinified(c.minified);
    bool done = true;
    {
      testing_support::WriteLimit limit(4096);
      done = Process(task);
    }
    EXPECT_FALSE(done) << c.what;
    EXPECT_EQ(ReadBytes(Out() / "kept.txt"), "earlier output") << c.what;
    for (const auto& entry : fs::directory_iterator(Out())) {
      EXPECT_TRUE(entry.path().filename() == "kept.txt" || entry.path().filename() == "taken.txt")
          << c.what << ": " << entry.path().filename();
    }
  }
}

TEST_F(ProcessFileTest, WritingDeletingAndDirectionSheets) {
  // Written text in the task's code page, without a byte-order mark.
  BuildFileTask write = Task(BuildFileKind::WriteText, Src() / "events", Out() / "custom.js");
  write.SetText(u"caf\u00e9");
  write.SetCodePages(65001, 1252);
  ASSERT_TRUE(Process(write)) << Message();
  EXPECT_EQ(ReadBytes(Out() / "custom.js"), "caf\xe9");

  // Deleting: a file that is there goes, one that is not is no failure, and
  // neither is recorded.
  const size_t recorded = Built().size();
  WriteBytes(Out() / "header.php", "old header");
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Process(Task(BuildFileKind::DeleteOutput, fs::path(), Out() / "header.php"))) << round;
    EXPECT_FALSE(fs::exists(Out() / "header.php"));
  }
  EXPECT_EQ(Built().size(), recorded);

  // A direction sheet and its right-to-left twin; an unreadable source
  // gives both empty.
  const fs::path sheet = Source("style.css", "a { float: %left%; margin-%right%: 1px; } /* 100%;left% */");
  fs::create_directories(Out() / "css");
  ASSERT_TRUE(Process(Task(BuildFileKind::DirectionStyleSheet, sheet, Out() / "css/style.css"))) << Message();
  EXPECT_EQ(ReadBytes(Out() / "css/style.css"), "a { float: left; margin-right: 1px; } /* 100%;left% */");
  EXPECT_EQ(ReadBytes(Out() / "css/styleRTL.css"), "a { float: right; margin-left: 1px; } /* 100%;left% */");
  EXPECT_EQ(Built().back(), BuildInfo::PendingBuiltFile(P(Out() / "css/style.css").GetText(), P(sheet).GetText()));
  ASSERT_TRUE(Process(Task(BuildFileKind::DirectionStyleSheet, Src() / "none.css", Out() / "css/other.css")));
  EXPECT_EQ(ReadBytes(Out() / "css/other.css"), "");
  EXPECT_EQ(ReadBytes(Out() / "css/otherRTL.css"), "");
}

TEST_F(ProcessFileTest, AStyleTaskWritesTheSixSheetsOfItsPairAndAlwaysSucceeds) {
  styleManager::StringPair pair(u"House", u"Sea");
  auto description = std::make_shared<const nlohmann::json>(styleManager::GetMergedDescription(*manager, pair));
  ASSERT_FALSE(description->is_null());
  BuildFileTask task = Task(BuildFileKind::BuildStyle, fs::path(), Out() / "styles/HouseSea");
  task.SetStylePair(pair);
  task.SetStyleSettings(description);
  ASSERT_TRUE(Process(task)) << Message();
  for (const char16_t* file : styleManager::kStyleSheetFiles) {
    EXPECT_TRUE(fs::is_regular_file(Out() / "styles/HouseSea" / ToUtf8String(CString(file))))
        << ToUtf8String(CString(file));
  }
  EXPECT_FALSE(ReadBytes(Out() / "styles/HouseSea/style.css").empty());
  EXPECT_EQ(Built().back().first, P(Out() / "styles/HouseSea").GetText());

  // Without settings nothing is written, the log says why, and the build
  // goes on.
  BuildFileTask unknown = Task(BuildFileKind::BuildStyle, fs::path(), Out() / "styles/Nothing");
  unknown.SetStylePair(styleManager::StringPair(u"Nothing", u"None"));
  ASSERT_TRUE(Process(unknown));
  EXPECT_FALSE(fs::exists(Out() / "styles/Nothing/style.css"));
  ASSERT_FALSE(engine->GetBuildLog().empty());
  EXPECT_NE(ToUtf8String(engine->GetBuildLog().back()).find("Nothing"), std::string::npos);
}

TEST_F(ProcessFileTest, LessCompilesWithItsVariablesAndAFailedCompileLeavesTheEarlierSheet) {
  if (FindLessCompilerScript().IsEmpty()) GTEST_SKIP() << "the LESS compiler is not installed";
  const fs::path less = Source("theme.less", "@width: 10px;\n.box { width: @width * 2; color: @brand; }\n");
  BuildFileTask task = Task(BuildFileKind::CompileLess, less, Out() / "theme.css");
  task.SetLessVariables({{u"brand", u"#102030"}});
  ASSERT_TRUE(Process(task)) << Message();
  const std::string css = ReadBytes(Out() / "theme.css");
  EXPECT_NE(css.find("width: 20px;"), std::string::npos) << css;
  EXPECT_NE(css.find("color: #102030;"), std::string::npos) << css;
  EXPECT_TRUE(Built().empty()) << "compiled sheets are not recorded";

  WriteBytes(less, ".box { width: @undefined; }\n");
  ASSERT_FALSE(Process(task));
  EXPECT_EQ(error.GetKind(), 0);
  EXPECT_NE(Message().find("undefined"), std::string::npos) << Message();
  EXPECT_EQ(ReadBytes(Out() / "theme.css"), css);
  EXPECT_FALSE(fs::exists(Out() / "theme.css.compiling"));
}

TEST_F(ProcessFileTest, JsonFetchesWriteOnlyAnswersThatCount) {
  AnsweringServer server;
  struct Case {
    const char* what;
    bool serverRuns;
    nlohmann::json answer;
    std::string expected;  // empty: no file
  } cases[] = {
      {"the workspace's server, unanswered", false, nlohmann::json(), ""},
      {"no answer: a catalogue is never null", true, nlohmann::json(), ""},
      {"false", true, false, ""},
      {"zero", true, 0, ""},
      {"true", true, true, "true"},
      {"an object", true, nlohmann::json{{"pages", {1, 2}}}, "{\"pages\":[1,2]}"},
      {"a number", true, 7, "7"},
  };
  buildEngine::BuildHttpRequest request;
  request.method = "PUT";
  request.url = "build/table_pages";
  request.body = "";
  for (const Case& c : cases) {
    engine->SetServerProvider(c.serverRuns ? &server : nullptr);
    server.answer = c.answer;
    server.calls.clear();
    const fs::path output = Out() / "include/pages/pages.json";
    fs::remove_all(Out() / "include");
    BuildFileTask task = Task(BuildFileKind::FetchJson, fs::path(), output);
    task.SetHttpRequest(request);
    ASSERT_TRUE(Process(task)) << c.what;
    if (c.expected.empty()) {
      EXPECT_FALSE(fs::exists(output)) << c.what;
    } else {
      EXPECT_EQ(ReadBytes(output), c.expected) << c.what;
    }
    if (c.serverRuns) {
      ASSERT_EQ(server.calls.size(), 1u) << c.what;
      EXPECT_EQ(server.calls[0].method, "PUT");
      EXPECT_EQ(server.calls[0].url, "build/table_pages");
    }
  }
  // The body goes as text whatever it holds; a task without a request sends
  // an empty one.
  engine->SetServerProvider(&server);
  server.answer = false;
  struct Body {
    nlohmann::json given;
    nlohmann::json sent;
  } bodies[] = {
      {nlohmann::json("as text"), nlohmann::json("as text")},
      {nlohmann::json{{"a", 1}}, nlohmann::json("{\"a\":1}")},
      {nlohmann::json(), nlohmann::json("")},
  };
  for (const Body& b : bodies) {
    server.calls.clear();
    request.body = b.given;
    BuildFileTask task = Task(BuildFileKind::FetchJson, fs::path(), Out() / "x.json");
    task.SetHttpRequest(request);
    ASSERT_TRUE(Process(task));
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].body, b.sent) << b.given.dump();
  }
  server.calls.clear();
  ASSERT_TRUE(Process(Task(BuildFileKind::FetchJson, fs::path(), Out() / "x.json")));
  ASSERT_EQ(server.calls.size(), 1u);
  EXPECT_EQ(server.calls[0].method, "GET");
  EXPECT_EQ(server.calls[0].url, "");
  EXPECT_EQ(server.calls[0].body, nlohmann::json(""));
  engine->SetServerProvider(nullptr);
  EXPECT_TRUE(Built().empty());
}

TEST_F(ProcessFileTest, DesignerPagesFailAsTemplateErrorsAndStayInsideTheOutputFolder) {
  BuildFileTask task = Task(BuildFileKind::DesignerPage, fs::path(), Out());
  task.SetContext(filesTxt::Context(workspace.get(), filesTxt::ContextKind::Table, u"order items"));
  task.SetCodePages(65001, 1252);

  // The workspace's own server has no project open: its error report is the
  // template error.
  ASSERT_FALSE(Process(task));
  EXPECT_EQ(error.GetKind(), 1);
  EXPECT_EQ(Message(), "No project is open in the page designer.");

  AnsweringServer server;
  engine->SetServerProvider(&server);
  const std::string page = ToUtf8String(P(Out() / "templates/order_items_list.htm").GetText());
  const std::string outside = ToUtf8String(P(Out() / "templates/../../escaped.htm").GetText());
  struct Case {
    const char* what;
    nlohmann::json answer;
    bool ok;
    std::string message;
  } cases[] = {
      {"the designer's error", nlohmann::json{{"brenikError", true}, {"message", "no such table"}}, false,
       "no such table"},
      {"no object", nlohmann::json("nonsense"), false, "Error building 'order items' templates"},
      {"no pages", nlohmann::json::object(), true, ""},
      {"a page", nlohmann::json{{"pages", {{page, {{"type", "list"}, {"html", "caf\xc3\xa9"}}}}}}, true, ""},
      {"a page outside the output folder",
       nlohmann::json{{"pages", {{outside, {{"type", "list"}, {"html", "x"}}}}}}, false,
       "Error building 'order items' templates: the designer named a file outside the output folder: " + outside},
  };
  for (const Case& c : cases) {
    server.answer = c.answer;
    server.calls.clear();
    EXPECT_EQ(Process(task), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(error.GetKind(), 1) << c.what;
      EXPECT_NE(Message().find(c.message), std::string::npos) << c.what << ": " << Message();
    }
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].method, "PUT");
    EXPECT_EQ(server.calls[0].url, "/table/order%20items/build");
  }
  EXPECT_EQ(ReadBytes(Out() / "templates/order_items_list.htm"), "caf\xe9");
  EXPECT_FALSE(fs::exists(temp.path() / "escaped.htm"));
  EXPECT_FALSE(fs::exists(temp.path() / "output/escaped.htm"));
  engine->SetServerProvider(nullptr);
  EXPECT_TRUE(Built().empty());
}

TEST_F(ProcessFileTest, TheContextCarriesWhatTheTaskSaysAndAMinifiedTaskGetsItsTextBack) {
  BuildFileTask task = Task(BuildFileKind::ExpandTemplate, Src() / "a.js", Out() / "a.js");
  task.SetFileType(1);
  task.SetTemplateText(u"var x;");
  task.SetMobile(true);
  task.SetPage(PageDescriptor(u"orders", PageType(11), CString()));
  task.SetContext(filesTxt::Context(workspace.get(), filesTxt::ContextKind::Table, u"orders"));
  for (bool minified : {false, true}) {
    task.SetMinified(minified);
    const ScriptContext context = engine->BuildTask(task);
    EXPECT_EQ(context.m_nMode, 1);
    EXPECT_EQ(context.GetAbsolutePath(), P(Src() / "a.js").GetText());
    EXPECT_EQ(context.m_strText, CString(u"var x;"));
    EXPECT_TRUE(context.m_bMobile);
    EXPECT_EQ(context.GetPage().GetTableName(), CString(u"orders"));
    EXPECT_EQ(context.GetFilesContext().GetSubjectName(), CString(u"orders"));
    EXPECT_EQ(context.GetOutputFile(), minified ? CString() : P(Out() / "a.js").GetText());
  }
}

TEST_F(ProcessFileTest, WorkersProcessingAtOnceLoseNoRecord) {
  constexpr int kWorkers = 8;
  constexpr int kFiles = 12;
  const fs::path shared = Source("inc/shared.htm", "S");
  std::vector<std::unique_ptr<CScriptProc>> processors;
  for (int w = 0; w < kWorkers; ++w) {
    processors.push_back(engine->MakeProcessor());
    processors.back()->LoadMacros();
  }
  for (int w = 0; w < kWorkers; ++w) {
    for (int f = 0; f < kFiles; ++f) {
      Source("w" + std::to_string(w) + "/f" + std::to_string(f) + ".htm",
             "##include " + ToUtf8String(P(shared).GetText()) + "##" + std::to_string(w * 100 + f));
    }
  }
  std::vector<int> failures(kWorkers, 0);
  {
    project::SharedReadingScope reading(*project::ProjectDocument::Of(builder->GetNodeAddress()));
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w) {
      threads.emplace_back([&, w] {
        for (int f = 0; f < kFiles; ++f) {
          const std::string name = "w" + std::to_string(w) + "/f" + std::to_string(f) + ".htm";
          fs::create_directories(Out() / ("w" + std::to_string(w)));
          CScriptProcException failure(CString(), -1);
          if (!engine->ProcessFile(Task(BuildFileKind::ExpandTemplate, Src() / name, Out() / name), *processors[w],
                                   failure)) {
            ++failures[w];
          }
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  EXPECT_EQ(failures, std::vector<int>(kWorkers, 0));
  EXPECT_EQ(Built().size(), static_cast<size_t>(kWorkers * kFiles));
  EXPECT_EQ(builder->GetBuildInfo()->GetNonProcessFiles().Count(), kWorkers * kFiles);
  EXPECT_EQ(ReadBytes(Out() / "w7/f11.htm"), "S711");
}

TEST_F(ProcessFileTest, AnyOtherKindDoesNothingAndIsRecorded) {
  BuildFileTask task = Task(static_cast<BuildFileKind>(42), Src() / "x", Out() / "x");
  ASSERT_TRUE(Process(task));
  EXPECT_FALSE(fs::exists(Out() / "x"));
  EXPECT_EQ(Built().size(), 1u);
}

}  // namespace

namespace {

// The free-form layout of a table's page, stored in a project of its own
// that stands in for the open project's free-form settings.
class FreeformProcessTest : public ProcessFileTest {
 protected:
  void SetUp() override {
    ProcessFileTest::SetUp();
    saved = SetFreeformProject(&freeform);
  }
  void TearDown() override {
    SetFreeformProject(saved);
    ProcessFileTest::TearDown();
  }

  // Stores the page's free-form text where the page's edition keeps it.
  void Store(const PageDescriptor& page, bool used, const std::string& text) {
    const CString key = page.GetPageName();
    // A register page keeps its settings with the login table.
    freeform_test::Table* table = freeform.GetTable(page.GetType() == 3 ? CString(u"users") : page.GetTableName());
    auto* info = static_cast<freeform_test::Info*>(table->AddFreeformInfo(key));
    info->used = used;
    const fs::path folder = freeform.FreeformFolder(false);
    fs::create_directories(folder);
    CString name = page.GetTemplateFile(workspace.get()).GetFileName().GetText();
    if (name.IsEmpty()) name = freeform.DescribePage(static_cast<int>(page.GetType()), page.GetTableName()).templateFileName;
    WriteBytes(folder / ToUtf8String(name), text);
  }

  std::string Expand(const PageDescriptor& page, const std::string& templateText) {
    const fs::path source = Source("page.htm", templateText);
    BuildFileTask task = Task(BuildFileKind::ExpandTemplate, source, Out() / "page.htm");
    task.SetPage(page);
    EXPECT_TRUE(Process(task)) << Message();
    return ReadBytes(Out() / "page.htm");
  }

  freeform_test::Project freeform;
  IFreeformProject* saved = nullptr;
};

const char kBlock[] = "<div class=\"bnk-ff-block\" style=\"width: 300px\"><div class=\"bnk-ff-cwrap\">placed</div></div>";

TEST_F(FreeformProcessTest, APageLaidOutFreeFormIsBuiltWithItsStoredLayout) {
  const PageDescriptor list(u"customers", PageType(11), CString());
  const std::string generated = "<html><body><div class=\"bnk-vrecord\">grid</div><p>after</p></body></html>";
  struct Case {
    const char* what;
    bool used;
    std::string templateText;
    bool refreshed;
  } cases[] = {
      {"a fresh page: the grid gives way", true, generated, true},
      {"a customized page: its old block gives way",
       true, "<html><body><div class=\"bnk-ff-block\"><div class=\"bnk-ff-cwrap\">old</div></div></body></html>", true},
      {"the setting is off", false, generated, false},
  };
  for (const Case& c : cases) {
    Store(list, c.used, kBlock);
    const std::string built = Expand(list, c.templateText);
    EXPECT_EQ(built.find("after") != std::string::npos, c.templateText.find("after") != std::string::npos) << c.what;
    if (c.refreshed) {
      EXPECT_NE(built.find("placed"), std::string::npos) << c.what << ": " << built;
      EXPECT_EQ(built.find("bnk-vrecord"), std::string::npos) << c.what << ": " << built;
      EXPECT_EQ(built.find(">old<"), std::string::npos) << c.what << ": " << built;
    } else {
      EXPECT_EQ(built, c.templateText) << c.what;
    }
  }
}

TEST_F(FreeformProcessTest, ARegisterPageTakesItsLayoutFromTheLoginTable) {
  const PageDescriptor registerPage(PageType(3), CString());
  Store(registerPage, true, kBlock);
  const std::string built = Expand(registerPage, "<html><body><div class=\"bnk-b-regfields\">fields</div></body></html>");
  EXPECT_NE(built.find("placed"), std::string::npos) << built;
  EXPECT_EQ(built.find("bnk-b-regfields"), std::string::npos) << built;
}

TEST_F(FreeformProcessTest, APageThatHoldsItsLayoutAlreadyIsLeftAsExpanded) {
  const PageDescriptor list(u"customers", PageType(11), CString());
  Store(list, true, kBlock);
  const std::string page = std::string("<html><body>") + kBlock + "</body></html>";
  CString text = FromUtf8String(page);
  EXPECT_FALSE(engine->RefreshCustomizedPage(list, false, text));
  CString generated = u"<html><body><div class=\"bnk-vrecord\">grid</div></body></html>";
  EXPECT_TRUE(engine->RefreshCustomizedPage(list, false, generated));
  EXPECT_GE(generated.Find(u"placed"), 0) << ToUtf8String(generated);
  EXPECT_LT(generated.Find(u"bnk-vrecord"), 0) << ToUtf8String(generated);
  EXPECT_EQ(Expand(list, page), page);

  // No stored text, or a page of a table without free-form settings: nothing
  // to bring up to date.
  CString other = FromUtf8String(page);
  EXPECT_FALSE(engine->RefreshCustomizedPage(PageDescriptor(u"orders", PageType(11), CString()), false, other));
  EXPECT_FALSE(engine->RefreshCustomizedPage(PageDescriptor(u"customers", PageType(9), CString()), false, other));
  EXPECT_EQ(other, FromUtf8String(page));

  // Laid out free-form, with nothing stored yet: the page stays as built.
  const PageDescriptor view(u"customers", PageType(12), CString());
  Store(view, true, "");
  const std::string viewPage = "<html><body><div class=\"bnk-b-viewfields\">fields</div></body></html>";
  EXPECT_EQ(Expand(view, viewPage), viewPage);
}

}  // namespace
