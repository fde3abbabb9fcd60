// The in-process designer server's answers to the requests below "/pd/api/"
// for a given open project: the page reads, the table builds and the page
// catalogue. The server hands them the project open in the designer.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "net/HttpClient.h"

class DesignerDataStore;

namespace project {
class Workspace;
}

namespace designerServer {

struct OpenProject {
  DesignerDataStore& store;
  project::Workspace& workspace;
};

// The answer to a request of the embedded origin: its path below "/pd/api/"
// (query and fragment dropped) with its body parsed; 404 for addresses
// elsewhere, 400 for a body that is no JSON, 503 without an open project.
Http::Response AnswerHttp(const OpenProject* project, const Http::Request& request);

// The answer to one request: the request's path below "/pd/api/" without
// the query, the method code of the HTTP client and the parsed body (null
// when there is none). `status` is set to the HTTP status.
nlohmann::json AnswerRequest(const OpenProject& project, int method, const std::string& name,
                             const nlohmann::json& body, int& status);

// PUT "table/<name>/build": {"savedFiles": [], "pages": {<absolute path>:
// {"type", "html"}}} for every active page the body's "customPages" does not
// name, or a designer error naming the table.
nlohmann::json BuildTablePages(const OpenProject& project, const std::string& table, const nlohmann::json& body);

// "buildPage" ({"table", "page", "pageId" or "id"}): {"html"} and "css" when
// the page has custom CSS, or a designer error.
nlohmann::json BuildOnePage(const OpenProject& project, const nlohmann::json& args);

// Percent-decoding of one path segment; false for a malformed escape.
bool DecodePathPart(const std::string& encoded, std::string& decoded);

}  // namespace designerServer
