// The build's exchange with the page designer as it goes over HTTP: a full
// build of a two-table project (one table named with a blank and a
// non-ASCII letter) with every request to the embedded origin recorded on
// its way to the program's in-process server, and answers of our own where
// the designer fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "builder/designer/DesignerServer.h"
#include "builder/engine/BuildEngine.h"
#include "foundation/system/ErrorReports.h"
#include "net/HttpClient.h"
#include "platform/MessageBox.h"
#include "project/designer/ServerProvider.h"
#include "tests/builder/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using enginetests::EngineProject;
using testing_support::ReadBytes;

// One request as it went over the wire, and its answer. `start` and `end`
// order the requests of all threads on one clock.
struct Exchange {
  int start = 0;
  int end = 0;
  Http::Request request;
  Http::Response response{0, std::string()};

  // The request's name below "/pd/api/", without the query.
  std::string Name() const {
    const size_t api = request.url.find("/pd/api/");
    if (api == std::string::npos) return std::string();
    const size_t from = api + 8;
    return request.url.substr(from, request.url.find('?', from) - from);
  }
  std::string Query() const {
    const size_t mark = request.url.find('?');
    return mark == std::string::npos ? std::string() : request.url.substr(mark + 1);
  }
  std::string Header(const std::string& name) const {
    auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
  }
};

// Records every request of the embedded origin and forwards it to the
// program's designer server, unless the test put an answer of its own
// under "METHOD name".
class RecordingBackend : public Http::Backend {
 public:
  Http::Response Answer(const Http::Request& request) override {
    Exchange exchange;
    exchange.request = request;
    std::optional<Http::Response> own;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      exchange.start = ++m_clock;
      auto found = m_answers.find(std::string(Http::MethodName(request.method)) + " " + exchange.Name());
      if (found != m_answers.end()) own = found->second;
    }
    exchange.response = own ? *own : designerServer::GetDesignerServer().Answer(request);
    std::lock_guard<std::mutex> lock(m_lock);
    exchange.end = ++m_clock;
    m_exchanges.push_back(exchange);
    return exchange.response;
  }

  void SetAnswer(const std::string& key, const std::string& body) {
    Http::Response response = Http::OkResponse(body);
    response.headers["Content-Type"] = "application/json";
    std::lock_guard<std::mutex> lock(m_lock);
    m_answers.insert_or_assign(key, response);
  }
  std::vector<Exchange> Exchanges() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_exchanges;
  }

 private:
  mutable std::mutex m_lock;
  int m_clock = 0;
  std::map<std::string, Http::Response> m_answers;
  std::vector<Exchange> m_exchanges;
};

// The embedded origin routed through the recorder while it lives, then back
// to the program's server as the launcher routes it.
class RecordedOrigin {
 public:
  RecordedOrigin() : m_origin(Http::Client::OriginOf(ServerProvider::MakeUrl("x"))) {
    Http::Client::RouteOrigin(m_origin, m_backend);
  }
  ~RecordedOrigin() {
    Http::Client::RouteOrigin(m_origin, std::shared_ptr<designerServer::DesignerServer>(
                                            std::shared_ptr<designerServer::DesignerServer>(),
                                            &designerServer::GetDesignerServer()));
  }
  RecordedOrigin(const RecordedOrigin&) = delete;
  RecordedOrigin& operator=(const RecordedOrigin&) = delete;
  RecordingBackend& Backend() { return *m_backend; }

 private:
  std::string m_origin;
  std::shared_ptr<RecordingBackend> m_backend = std::make_shared<RecordingBackend>();
};

constexpr const char* kDetailsTable = "Order D\xc3\xa9tails";
constexpr const char* kDetailsBuild = "table/Order%20D%C3%A9tails/build";
constexpr const char* kCustomFunctions = "function greet(name) { return \"Gr\xc3\xbc\xc3\x9f dich, \" + name; }";

class DesignerExchangeTest : public ::testing::Test {
 protected:
  // The fixture project with its database; `edit` may change the project
  // text first.
  static std::function<void(const fs::path&)> Prepare(std::function<void(std::string&)> edit = nullptr) {
    return [edit](const fs::path& folder) {
      if (edit) {
        std::string text = ReadBytes(folder / "exchange.zavk");
        edit(text);
        testing_support::WriteBytes(folder / "exchange.zavk", text);
      }
      EngineProject::MakeDatabase(folder / "exchange.sqlite", ReadBytes(folder / "exchange.sql"));
      fs::create_directories(folder / "subversion");
      fs::copy_file(templatetests::RepositoryRoot() / "samples/shop/subversion/PAGES.sqlite",
                    folder / "subversion/PAGES.sqlite");
    };
  }
  static fs::path Source() { return enginetests::Fixtures() / "designer-exchange"; }

  static std::vector<Exchange> Named(const std::vector<Exchange>& all, const std::string& name) {
    std::vector<Exchange> found;
    for (const Exchange& exchange : all) {
      if (exchange.Name() == name) found.push_back(exchange);
    }
    return found;
  }

  void SetUp() override { m_previousBoxes = platform::SetMessageBoxDriver(&m_boxes); }
  void TearDown() override { platform::SetMessageBoxDriver(m_previousBoxes); }

  enginetests::InstallationOverlay m_overlay;
  platform::ScriptedMessageBoxDriver m_boxes;
  platform::IMessageBoxDriver* m_previousBoxes = nullptr;
};

TEST_F(DesignerExchangeTest, AFullBuildAsksTheDesignerInOrderAndWritesWhatItAnswers) {
  EngineProject project(Source(), "exchange.zavk", Prepare());
  ASSERT_TRUE(project.IsOpen());
  RecordedOrigin origin;
  std::string error;
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, 3, &error)) << error;
  for (const CString& line : project.Engine().GetProgress().GetErrors()) ADD_FAILURE() << ToUtf8String(line);
  const std::vector<Exchange> all = origin.Backend().Exchanges();
  ASSERT_FALSE(all.empty());

  // Every request: below "/pd/api/" with its time stamp; every one with a
  // body says it is JSON.
  const std::regex token("(^|&)tc=[0-9]+($|&)");
  for (const Exchange& exchange : all) {
    EXPECT_FALSE(exchange.Name().empty()) << exchange.request.url;
    EXPECT_TRUE(std::regex_search(exchange.Query(), token)) << exchange.request.url;
    if (exchange.request.method != Http::kGet) {
      EXPECT_EQ(exchange.Header("Content-Type"), "application/json") << exchange.request.url;
    }
  }

  // The requests of the build, each as often as the build needs it.
  const std::vector<Exchange> active = Named(all, "pages/active");
  const std::vector<Exchange> defaults = Named(all, "defaultpages");
  const std::vector<Exchange> pdf = Named(all, "pdfused");
  const std::vector<Exchange> catalogue = Named(all, "build/table_pages");
  ASSERT_EQ(active.size(), 1u);
  ASSERT_EQ(defaults.size(), 1u);
  ASSERT_EQ(pdf.size(), 1u);
  ASSERT_EQ(catalogue.size(), 1u);
  for (const Exchange* get : {&active[0], &defaults[0], &pdf[0]}) {
    EXPECT_EQ(get->request.method, Http::kGet) << get->Name();
    EXPECT_EQ(get->response.status, 200) << get->Name() << " " << get->response.body;
  }
  EXPECT_TRUE(nlohmann::json::parse(active[0].response.body).is_array());
  EXPECT_TRUE(nlohmann::json::parse(defaults[0].response.body).is_object());

  // One build per table and one for the pages of no table, the name
  // percent-encoded over its UTF-8 bytes; each carries the designer context
  // and the table's description.
  const std::string tables[] = {"table/orders/build", kDetailsBuild, "table/%3Cglobal%3E/build"};
  const std::string outDir = [&] {
    std::string text = ToUtf8String(project.Engine().GetOutputDir().GetText());
    for (char& c : text) c = c == '/' ? '\\' : c;
    return text;
  }();
  int lastTableEnd = 0;
  int written = 0;
  for (const std::string& name : tables) {
    const std::vector<Exchange> builds = Named(all, name);
    ASSERT_EQ(builds.size(), 1u) << name;
    const Exchange& build = builds[0];
    EXPECT_EQ(build.request.method, Http::kPut) << name;
    EXPECT_GT(build.start, active[0].end) << name << " asked before the active pages";
    EXPECT_GT(build.start, defaults[0].end) << name << " asked before the default pages";
    lastTableEnd = std::max(lastTableEnd, build.end);
    const nlohmann::json body = nlohmann::json::parse(build.request.body);
    ASSERT_TRUE(body.is_object()) << name;
    for (const char* member : {"outDir", "appDir", "srcDir", "project", "labels", "tableCaptions", "pageTemplates",
                               "table", "customPages", "customCSS", "styles"}) {
      EXPECT_TRUE(body.contains(member)) << name << " lacks " << member;
    }
    EXPECT_EQ(body.value("outDir", ""), outDir);
    // The pages land where the answer names them, as the answer wrote them.
    const nlohmann::json answer = nlohmann::json::parse(build.response.body);
    ASSERT_TRUE(answer.is_object() && answer.contains("pages")) << name << ": " << build.response.body;
    for (const auto& [path, page] : answer.at("pages").items()) {
      const fs::path file = enginetests::NativeOf(FromUtf8String(path));
      EXPECT_EQ(ReadBytes(file), page.value("html", "")) << path;
      EXPECT_EQ(fs::relative(file, project.Output()).string().rfind("templates", 0), 0u) << path;
      ++written;
    }
  }
  EXPECT_GE(written, 3);
  const nlohmann::json detailsTable = nlohmann::json::parse(Named(all, kDetailsBuild)[0].request.body).at("table");
  EXPECT_NE(detailsTable.dump().find(kDetailsTable), std::string::npos) << detailsTable.dump();

  // The catalogue is asked for after every table's pages are in, with an
  // empty body, and stored as its compact UTF-8 text.
  EXPECT_GT(catalogue[0].start, lastTableEnd);
  EXPECT_EQ(catalogue[0].request.method, Http::kPut);
  EXPECT_EQ(catalogue[0].request.body, "");
  const std::string pagesJson = ReadBytes(project.Output() / "include/pages/pages.json");
  const nlohmann::json answered = nlohmann::json::parse(catalogue[0].response.body);
  EXPECT_EQ(pagesJson, answered.dump());
  EXPECT_NE(pagesJson.find(kDetailsTable), std::string::npos) << pagesJson;
  EXPECT_EQ(pagesJson.find("\\u00e9"), std::string::npos);
  EXPECT_EQ(pagesJson.find('\n'), std::string::npos);

  // The project's JavaScript functions, as the handler holds them.
  EXPECT_EQ(ReadBytes(project.Output() / "include/custom_functions.js"), kCustomFunctions);
}

TEST_F(DesignerExchangeTest, WithoutTheHandlerTheCustomFunctionsFileIsWrittenEmpty) {
  EngineProject project(Source(), "exchange.zavk", Prepare([](std::string& text) {
                          const size_t from = text.find("<m_arrEventHandlers>");
                          const std::string close = "</m_arrEventHandlers>";
                          text.erase(from, text.find(close) + close.size() - from);
                        }));
  ASSERT_TRUE(project.IsOpen());
  std::string error;
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, 2, &error)) << error;
  const fs::path file = project.Output() / "include/custom_functions.js";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(ReadBytes(file), "");
}

// The designer failing one table: its error report, or the builder's own
// text when the answer is no object, is the build's error.
TEST_F(DesignerExchangeTest, AnErrorAnswerAndANonObjectAnswerBecomeBuildErrors) {
  const nlohmann::json designerError = {{"brenikError", true}, {"message", "The table is locked."}};
  CString reported;
  CString title;
  ASSERT_TRUE(FormatErrorReport(designerError, reported, title));
  const struct Case {
    const char* what;
    std::string answer;
    std::string message;
  } cases[] = {
      {"an error answer", designerError.dump(), ToUtf8String(reported)},
      {"an array", "[1,2]", std::string("Error building '") + kDetailsTable + "' templates"},
      {"a number", "7", std::string("Error building '") + kDetailsTable + "' templates"},
  };
  for (const Case& c : cases) {
    EngineProject project(Source(), "exchange.zavk", Prepare());
    ASSERT_TRUE(project.IsOpen());
    RecordedOrigin origin;
    origin.Backend().SetAnswer(std::string("PUT ") + kDetailsBuild, c.answer);
    std::string error;
    project.Build(buildEngine::BuildEngine::kFullBuild, 2, &error);
    std::vector<std::string> errors;
    for (const CString& line : project.Engine().GetProgress().GetErrors()) errors.push_back(ToUtf8String(line));
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.message), errors.end())
        << c.what << ": " << testing::PrintToString(errors);
    ASSERT_EQ(Named(origin.Backend().Exchanges(), kDetailsBuild).size(), 1u) << c.what;
    // Nothing of the failed table was written.
    EXPECT_FALSE(fs::exists(project.Output() / "templates/order_details")) << c.what;
  }
  EXPECT_FALSE(m_boxes.Calls().empty());
}

}  // namespace
