// Answers of the in-process designer server for the project open in it.
#include "builder/designer/DesignerRequests.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "builder/designer/PageDescriptions.h"
#include "builder/designer/PagesCatalogue.h"
#include "foundation/system/ErrorReports.h"
#include "net/HttpClient.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"
#include "project/designer/DesignerDataStore.h"
#include "project/designer/WizardInterfaceProvider.h"
#include "project/items/ScriptBuilder.h"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace designerServer {
namespace {

const std::string kApiPrefix = "/pd/api/";

const char* StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "";
  }
}

// The path below "/pd/api/" of an address, without query or fragment; false
// when the address is not below it.
bool ApiPathOf(const std::string& url, std::string& path) {
  const size_t scheme = url.find("://");
  const size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (pathStart == std::string::npos) return false;
  const size_t end = url.find_first_of("?#", pathStart);
  const std::string full = url.substr(pathStart, end == std::string::npos ? std::string::npos : end - pathStart);
  if (full.compare(0, kApiPrefix.size(), kApiPrefix) != 0) return false;
  path = full.substr(kApiPrefix.size());
  return true;
}

json Refuse(int& status, int code, const std::string& message) {
  status = code;
  return MakeBrenikError(message);
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The native form of a program path, with "." and ".." and symbolic links
// resolved as far as the path exists; empty when it has no native form.
fs::path Canonical(const CString& programPath) {
  const std::optional<std::string> native = platform::ProgramToNativePath(programPath);
  if (!native || native->empty()) return fs::path();
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::path(*native), error);
  if (error) return fs::path();
  canonical = canonical.lexically_normal();
  // "/out/" and "/out" are one folder.
  if (!canonical.has_filename() && canonical.has_relative_path()) canonical = canonical.parent_path();
  return canonical;
}

// True when `path` lies strictly below `folder` (both canonical).
bool IsBelow(const fs::path& path, const fs::path& folder) {
  if (path.empty() || folder.empty()) return false;
  const fs::path relative = path.lexically_relative(folder);
  if (relative.empty() || relative == ".") return false;
  return *relative.begin() != "..";
}

// Every page id and page name of a table that the build takes from elsewhere.
std::set<std::string> TextsOf(const json& body, const char* member) {
  std::set<std::string> texts;
  auto list = body.find(member);
  if (list == body.end() || !list->is_array()) return texts;
  for (const json& element : *list) {
    if (element.is_string()) texts.insert(element.get<std::string>());
  }
  return texts;
}

std::string CssOf(const json& body, const DesignedPage& page) {
  auto css = body.find("customCSS");
  if (css == body.end() || !css->is_object()) return std::string();
  auto found = css->find(page.id);
  return found != css->end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The template of one page, or an error naming the table and the page.
bool RenderDesignedPage(DesignerDataStore& store, const std::string& table, const DesignedPage& page, CString& html,
                        std::string& error) {
  const std::vector<std::string> fields = PageFieldsOf(store, table, page);
  if (fields.empty() && NeedsFields(project::PageKeyToPageType(FromUtf8String(page.key)))) {
    error = "The page \"" + page.id + "\" of the table \"" + table + "\" has no fields to show.";
    return false;
  }
  html = RenderPageDescription(MakePageDescription(page.key, page.id, fields));
  if (html.IsEmpty()) {
    error = "The page \"" + page.id + "\" of the table \"" + table + "\" came out empty: its makeup is missing.";
    return false;
  }
  return true;
}

// The project's tables and "<global>" with their pages as one reader wants them.
template <class PagesOf>
json PerTable(const OpenProject& project, PagesOf pagesOf) {
  json all = json::object();
  for (const std::string& name : ListDesignedTables(project.workspace)) {
    DesignedTable table;
    std::string error;
    if (CollectDesignedTable(project.store, project.workspace, name, table, error)) all[name] = pagesOf(table);
  }
  return all;
}

json AnswerTableRead(const OpenProject& project, const std::string& table, const std::vector<std::string>& rest,
                     int& status) {
  DesignedTable designed;
  std::string error;
  if (!CollectDesignedTable(project.store, project.workspace, table, designed, error)) return Refuse(status, 404, error);
  status = 200;
  // "active/1/pages": page key -> page ids.
  if (rest.size() == 3 && rest[0] == "active" && rest[1] == "1" && rest[2] == "pages") {
    json pages = json::object();
    for (const DesignedPage& page : designed.pages) {
      if (!pages.contains(page.key)) pages[page.key] = json::array();
      pages[page.key].push_back(page.id);
    }
    return pages;
  }
  // "active/1/pageslist": [{"type", "id"}] in catalogue order.
  if (rest.size() == 3 && rest[0] == "active" && rest[1] == "1" && rest[2] == "pageslist") {
    json list = json::array();
    for (const DesignedPage& page : designed.pages) list.push_back({{"type", page.key}, {"id", page.id}});
    return list;
  }
  // "type/<number>/defaultpages": the default page of that type, when active.
  if (rest.size() == 3 && rest[0] == "type" && rest[2] == "defaultpages") {
    int type = 0;
    try {
      size_t used = 0;
      type = std::stoi(rest[1], &used);
      if (used != rest[1].size()) type = 0;
    } catch (const std::exception&) {
      type = 0;
    }
    const std::string key = ToUtf8String(project::PageTypeToKey(type));
    if (key.empty()) return Refuse(status, 400, "\"" + rest[1] + "\" is no page type.");
    json list = json::array();
    for (const DesignedPage& page : designed.pages) {
      if (page.key == key && page.id == key) list.push_back(page.id);
    }
    return list;
  }
  std::string path = "table/" + table;
  for (const std::string& part : rest) path += "/" + part;
  return Refuse(status, 404, "The page designer has no request \"" + path + "\".");
}

}  // namespace

bool DecodePathPart(const std::string& encoded, std::string& decoded) {
  decoded.clear();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      decoded += encoded[i];
      continue;
    }
    if (i + 2 >= encoded.size()) return false;
    const int high = hex(encoded[i + 1]);
    const int low = hex(encoded[i + 2]);
    if (high < 0 || low < 0) return false;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

json AnswerRequest(const OpenProject& project, int method, const std::string& name, const json& body, int& status) {
  status = 200;
  const std::vector<std::string> parts = SplitPath(name);
  const bool get = method == Http::kGet;
  const bool put = method == Http::kPut || method == Http::kPost;

  if (parts.size() == 1) {
    const std::string& what = parts[0];
    if (what == "pdfused" && get) {
      json used = project.store.Handle("pdfused", json{{"table", kGlobalTable}});
      return used.is_boolean() ? used : json(false);
    }
    if (what == "pagetypes" && get) {
      return PerTable(project, [](const DesignedTable& table) {
        json keys = json::array();
        for (const DesignedPage& page : table.pages) {
          if (page.id == page.key) keys.push_back(page.key);
        }
        return keys;
      });
    }
    if (what == "defaultpages" && get) {
      return PerTable(project, [](const DesignedTable& table) {
        json defaults = json::object();
        for (const DesignedPage& page : table.pages) {
          if (page.id == page.key) defaults[page.key] = page.id;
        }
        return defaults;
      });
    }
    // The business-template merge only tells; nothing here depends on it.
    if ((what == "externalpages" || what == "changesecurity") && put) return json::object();
  }
  if (parts.size() == 2 && parts[0] == "pages" && get && (parts[1] == "active" || parts[1] == "all")) {
    // Every page held is in use: both lists are the same array.
    json list = json::array();
    for (const std::string& name : ListDesignedTables(project.workspace)) {
      DesignedTable table;
      std::string error;
      if (!CollectDesignedTable(project.store, project.workspace, name, table, error)) continue;
      for (const DesignedPage& page : table.pages) {
        list.push_back({{"table", name}, {"page", page.key}, {"pageId", page.id}});
      }
    }
    return list;
  }
  if (parts.size() == 2 && parts[0] == "build" && parts[1] == "table_pages" && put) {
    return MakePagesCatalogue(project.store, project.workspace);
  }
  if (parts.size() >= 3 && parts[0] == "table") {
    std::string table;
    if (!DecodePathPart(parts[1], table)) return Refuse(status, 400, "The table name \"" + parts[1] + "\" is malformed.");
    if (parts.size() == 3 && parts[2] == "build" && put) {
      json answer = BuildTablePages(project, table, body);
      if (HasBrenikError(answer)) status = 500;
      return answer;
    }
    if (get) return AnswerTableRead(project, table, std::vector<std::string>(parts.begin() + 2, parts.end()), status);
  }
  return Refuse(status, 404, "The page designer has no request \"" + name + "\" of that method.");
}

Http::Response AnswerHttp(const OpenProject* project, const Http::Request& request) {
  Http::Response response(200, std::string());
  response.headers["content-type"] = "application/json";
  response.contentKind = Http::ContentKind::Json;
  int status = 200;
  json answer;
  std::string path;
  if (!ApiPathOf(request.url, path)) {
    answer = Refuse(status, 404, "The page designer serves nothing at \"" + request.url + "\".");
  } else if (!project) {
    answer = Refuse(status, 503, "No project is open in the page designer.");
  } else {
    json body = nullptr;
    if (!request.body.empty()) body = json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
      answer = Refuse(status, 400, "The body of the request \"" + path + "\" is no JSON.");
    } else {
      try {
        answer = AnswerRequest(*project, request.method, path, body, status);
      } catch (const std::exception& e) {
        answer = Refuse(status, 500, "The page designer failed on \"" + path + "\": " + e.what());
      }
    }
  }
  response.status = status;
  response.statusText = StatusText(status);
  response.body = answer.dump();
  return response;
}

json BuildTablePages(const OpenProject& project, const std::string& table, const json& body) {
  auto fail = [&](const std::string& message) { return MakeBrenikError(message); };
  if (!body.is_object()) return fail("The pages of the table \"" + table + "\" need a build request object.");
  auto outDir = body.find("outDir");
  if (outDir == body.end() || !outDir->is_string() || outDir->get_ref<const std::string&>().empty()) {
    return fail("The build request of the table \"" + table + "\" names no output folder.");
  }
  CScriptBuilder* builder = project.workspace.GetBuilder();
  const fs::path output = Canonical(FromUtf8String(outDir->get<std::string>()));
  if (!builder || output.empty() || output != Canonical(builder->GetOutputDir().GetText())) {
    return fail("The pages of the table \"" + table + "\" may only be written to the project's output folder, not to \"" +
                outDir->get<std::string>() + "\".");
  }
  DesignedTable designed;
  std::string error;
  if (!CollectDesignedTable(project.store, project.workspace, table, designed, error)) return fail(error);

  const std::set<std::string> elsewhere = TextsOf(body, "customPages");
  const AbsolutePath outputDir(FromUtf8String(outDir->get<std::string>()));
  json pages = json::object();
  for (const DesignedPage& page : designed.pages) {
    if (elsewhere.count(page.id)) continue;
    CString html;
    if (!RenderDesignedPage(project.store, table, page, html, error)) return fail(error);
    html = InsertCustomCss(html, FromUtf8String(CssOf(body, page)));
    CString relative = FromUtf8String(DesignedPagePath(designed, page));
    relative.Replace(u"/", u"\\");
    const AbsolutePath path = outputDir + RelativePath(relative);
    // The names were checked, but a link inside the output folder could
    // still lead out of it.
    if (!IsBelow(Canonical(path.GetText()), output)) {
      return fail("The page \"" + page.id + "\" of the table \"" + table + "\" would be written outside the output folder.");
    }
    pages[ToUtf8String(path.GetText())] = {{"type", page.key}, {"html", ToUtf8String(html)}};
  }
  return {{"savedFiles", json::array()}, {"pages", std::move(pages)}};
}

json BuildOnePage(const OpenProject& project, const json& args) {
  if (!args.is_object()) return MakeBrenikError("\"buildPage\" needs an object of arguments.");
  const std::string table = args.value("table", std::string());
  const std::string key = args.value("page", std::string());
  std::string id = args.value("pageId", std::string());
  if (id.empty()) id = args.value("id", std::string());
  if (id.empty()) id = key;
  DesignedTable designed;
  std::string error;
  if (!CollectDesignedTable(project.store, project.workspace, table.empty() ? kGlobalTable : table, designed, error)) {
    return MakeBrenikError(error);
  }
  for (const DesignedPage& page : designed.pages) {
    if (page.id != id || (!key.empty() && page.key != key)) continue;
    CString html;
    if (!RenderDesignedPage(project.store, designed.table, page, html, error)) return MakeBrenikError(error);
    return {{"html", ToUtf8String(html)}};
  }
  return MakeBrenikError("The table \"" + designed.table + "\" has no active page \"" + id + "\".");
}

}  // namespace designerServer
