// The page designer's local server as the program's code reaches it: named
// designer requests and plain HTTP requests, each answered with JSON.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class ServerProvider {
 public:
  virtual ~ServerProvider() = default;
  // A named designer request with its parameters; null when the server has
  // no answer.
  virtual nlohmann::json Call(const std::string& name, const nlohmann::json& params) = 0;
  // A request by method and URL with a JSON body.
  virtual nlohmann::json Send(const std::string& method, const std::string& url, const nlohmann::json& body) = 0;
};
