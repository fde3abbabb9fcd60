// A database of its own on the shared PostgreSQL test server, and a reader
// connected to it through the program's own connection string and transport.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/readers/DBInfoFetcher.h"
#include "db/readers/FetcherFactory.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/support/DatabaseServers.h"

namespace db_testing {

// The stored connection string of a database on the shared server, in the
// direct mode (through the client library, not the bridge).
inline CString PostgresConnectionString(const std::string& database) {
  const auto& login = testing_support::PostgresServer::Shared().Login();
  return JoinConnectionString({u"postgre", CString(login.host.c_str()), CString(login.user.c_str()),
                               CString(login.password.c_str()), CString(), CString(database.c_str()), CString(),
                               u"1", CString(std::to_string(login.port).c_str())});
}

// Creates a uniquely named database; empty, with `failure` set, when the
// server is not running or refuses.
inline std::string CreatePostgresDatabase(const std::string& prefix, std::string& failure) {
  auto& server = testing_support::PostgresServer::Shared();
  if (!server.IsRunning()) {
    failure = server.Failure();
    return std::string();
  }
  std::string name = testing_support::UniqueDatabaseName(prefix);
  if (!server.CreateDatabase(name)) {
    failure = server.Failure();
    return std::string();
  }
  return name;
}

// Runs a script whose statements end with ";" at the end of a line; lines
// that begin with "--" are left out.
inline void RunPostgresScript(DBInfoFetcher& reader, const std::string& script) {
  std::string statement;
  size_t start = 0;
  while (start < script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(start, end - start);
    start = end + 1;
    if (line.rfind("--", 0) == 0) continue;
    statement += line + "\n";
    size_t last = line.find_last_not_of(" \t\r");
    if (last != std::string::npos && line[last] == ';') {
      reader.Execute(CString(statement.c_str()));
      statement.clear();
    }
  }
}

}  // namespace db_testing
