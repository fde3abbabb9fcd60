// The client of the page designer's server: named requests below "/pd/api/"
// of the embedded server's address, JSON in and out. Stateless; several
// threads may send at once. Virtual so that a test can stand in for it.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/CString.h"

class ServerProvider {
 public:
  using Callback = std::function<void(nlohmann::json)>;

  virtual ~ServerProvider() = default;

  // The embedded server's address + "/pd/api/" + the name (one leading "/"
  // dropped) with the parameter "tc".
  static std::string MakeUrl(const std::string& name);

  // The answer's body; empty on failure (reported unless the thread is quiet).
  virtual std::string SendText(int method, const std::string& name, const std::string& body);
  // The answer parsed; null when it is empty or no JSON. A string argument is
  // sent as its bare text, anything else as its JSON text.
  virtual nlohmann::json Request(int method, const std::string& name, const nlohmann::json& argument);

  nlohmann::json Call(const std::string& name);
  std::string GetText(const std::string& name);
  nlohmann::json Put(const std::string& name, const nlohmann::json& argument);
  std::string PutText(const std::string& name, const std::string& text);
  nlohmann::json Post(const std::string& name, const nlohmann::json& argument);
  nlohmann::json Delete(const std::string& name);
  // The callback later receives the answer's JSON (null when it is none).
  virtual void SendAsync(int method, const std::string& name, const nlohmann::json& argument, Callback callback);
  // Waits at most 10 seconds (window messages keep being handled meanwhile);
  // false on failure or time-out. An answer arriving after the wait gave up
  // is dropped.
  virtual nlohmann::json SendAndWait(int method, const std::string& name, const nlohmann::json& argument);

  // How long SendAndWait waits, in milliseconds.
  void SetWaitLimit(int milliseconds) { m_nWaitLimitMs = milliseconds; }

 private:
  int m_nWaitLimitMs = 10000;
};

// The text's UTF-8 bytes percent-encoded, keeping only ASCII letters, digits
// and "_" (upper-case hexadecimal digits).
std::string EncodeUrlPathPart(const CString& text);
