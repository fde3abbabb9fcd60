// A database of its own on the tests' shared MariaDB server, with the stored
// connection string that reaches it as the test user.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/Encoding.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/support/DatabaseServers.h"

namespace db_testing {

class MariaDbTestDatabase {
 public:
  // Fails the test (never skips) when the server or the database is missing.
  explicit MariaDbTestDatabase(const std::string& prefix)
      : m_server(testing_support::MariaDbServer::Shared()), m_name(testing_support::UniqueDatabaseName(prefix)) {
    if (!m_server.IsRunning()) {
      ADD_FAILURE() << "MariaDB did not start: " << m_server.Failure();
      return;
    }
    m_ready = m_server.CreateDatabase(m_name);
    if (!m_ready) ADD_FAILURE() << "no database " << m_name << ": " << m_server.Failure();
  }
  ~MariaDbTestDatabase() {
    if (m_ready) m_server.RunAdminSql("DROP DATABASE " + m_name + ";");
  }
  MariaDbTestDatabase(const MariaDbTestDatabase&) = delete;
  MariaDbTestDatabase& operator=(const MariaDbTestDatabase&) = delete;

  bool Ready() const { return m_ready; }
  const std::string& Name() const { return m_name; }
  testing_support::MariaDbServer& Server() { return m_server; }

  // Statements as the administrator, in this database.
  bool Run(const std::string& sql, std::string* output = nullptr) {
    bool ok = m_server.RunAdminSql("USE " + m_name + ";\n" + sql, output);
    if (!ok) ADD_FAILURE() << m_server.Failure();
    return ok;
  }

  // "mysql;host;user;password;port;database;;1": a direct connection.
  CString ConnectionString() const {
    const testing_support::DatabaseLogin& login = m_server.Login();
    auto text = [](const std::string& s) { return Utf8ToCString(CStringA(s.c_str())); };
    std::vector<CString> parts{u"mysql",
                               text(login.host),
                               text(login.user),
                               text(login.password),
                               text(std::to_string(login.port)),
                               text(m_name),
                               CString(),
                               u"1"};
    return JoinConnectionString(parts);
  }

 private:
  testing_support::MariaDbServer& m_server;
  std::string m_name;
  bool m_ready = false;
};

}  // namespace db_testing
