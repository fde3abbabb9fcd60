// Placeholder bodies: the client is being written; every request fails.
#include "project/designer/ServerProvider.h"

std::string ServerProvider::MakeUrl(const std::string& name) { return name; }
std::string ServerProvider::SendText(int, const std::string&, const std::string&) { return std::string(); }
nlohmann::json ServerProvider::Request(int, const std::string&, const nlohmann::json&) { return nullptr; }
nlohmann::json ServerProvider::Call(const std::string& name) { return Request(0, name, nullptr); }
std::string ServerProvider::GetText(const std::string& name) { return SendText(0, name, std::string()); }
nlohmann::json ServerProvider::Put(const std::string& name, const nlohmann::json& argument) {
  return Request(2, name, argument);
}
std::string ServerProvider::PutText(const std::string& name, const std::string& text) { return SendText(2, name, text); }
nlohmann::json ServerProvider::Post(const std::string& name, const nlohmann::json& argument) {
  return Request(1, name, argument);
}
nlohmann::json ServerProvider::Delete(const std::string& name) { return Request(3, name, nullptr); }
void ServerProvider::SendAsync(int method, const std::string& name, const nlohmann::json& argument, Callback callback) {
  nlohmann::json answer = Request(method, name, argument);
  if (callback) callback(answer);
}
nlohmann::json ServerProvider::SendAndWait(int method, const std::string& name, const nlohmann::json& argument) {
  return Request(method, name, argument);
}
std::string EncodeUrlPathPart(const CString&) { return std::string(); }
