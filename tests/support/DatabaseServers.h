// MariaDB and PostgreSQL servers for tests that talk to a real database: each
// lives in a fresh temporary folder, listens on 127.0.0.1 only, and is stopped
// and its folder removed when the object goes away.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// What a client needs to log in as the test user.
struct DatabaseLogin {
  std::string host = "127.0.0.1";
  int port = 0;
  std::string database;
  std::string user;
  // Holds ';', both quotes, '=' and a space, so that a client which builds a
  // connection text without quoting fails to log in.
  std::string password;
};

// A server is ended by the system when the thread that started it ends (or
// the test program is killed): start one from the test's own thread, never
// from a short-lived worker.
// What both servers share: the folder, the process, the login and the failure.
class DatabaseServer {
 public:
  virtual ~DatabaseServer() = default;
  DatabaseServer(const DatabaseServer&) = delete;
  DatabaseServer& operator=(const DatabaseServer&) = delete;

  // False when the server could not be set up; Failure() then says why.
  bool IsRunning() const { return m_running; }
  const std::string& Failure() const { return m_failure; }
  const DatabaseLogin& Login() const { return m_login; }
  int Port() const { return m_login.port; }
  // The temporary folder holding the data and anything else the server writes.
  const std::filesystem::path& Folder() const { return m_attachedFolder.empty() ? m_folder.path() : m_attachedFolder; }
  // Whether this object uses a server another program started and stops.
  bool IsAttached() const { return !m_attachedFolder.empty(); }

  // What another program needs to use this server (AttachTo); holds the
  // administrator's secret, so it goes only into a folder of this user's.
  virtual std::string AttachText() const;
  // The running server's description in the folder QUARNELLE_TEST_SERVERS
  // names, when the test script started the servers: its file `name`. Empty
  // when the variable is not set; empty with `failure` set when the file is
  // not there.
  static std::string SharedDescriptionOf(const std::string& name, std::string& failure);

  // Runs statements as the administrator with the server's command-line
  // client; false, with Failure() saying why, when the client reports an error.
  // `output` receives what the client printed.
  virtual bool RunAdminSql(const std::string& sql, std::string* output = nullptr) = 0;
  // Creates another database that the test user owns. Names are limited to
  // lower-case letters, digits and '_', since they go into SQL unquoted.
  virtual bool CreateDatabase(const std::string& name) = 0;

 protected:
  DatabaseServer() = default;
  bool Fail(const std::string& why);
  // Starts the server that `command` gives for a free port, trying another
  // port when it is taken, and waits for `before`<port>`after` in its output.
  bool Launch(const std::string& name, const std::function<std::vector<std::string>(int port)>& command,
              const std::string& before, const std::string& after);

  // Takes the server that AttachText describes.
  virtual bool AttachTo(const std::string& text);

  TempDir m_folder;
  std::filesystem::path m_attachedFolder;
  // Declared after the folder so that the server stops before it is removed.
  std::unique_ptr<ServerProcess> m_process;
  DatabaseLogin m_login;
  bool m_running = false;
  std::string m_failure;
};

class MariaDbServer : public DatabaseServer {
 public:
  // Starts a server of its own; see IsRunning().
  MariaDbServer();
  // Uses the server AttachText described; starts none.
  explicit MariaDbServer(const std::string& attachText);
  ~MariaDbServer() override;
  // The test program's one server, since a start takes seconds: the one the
  // test script started for every test program when QUARNELLE_TEST_SERVERS
  // names its folder, else one of this program's, started at first use and
  // stopped when the program ends.
  static MariaDbServer& Shared();

  bool RunAdminSql(const std::string& sql, std::string* output = nullptr) override;
  bool CreateDatabase(const std::string& name) override;

 private:
  bool Start();
  std::filesystem::path SocketPath() const;
};

class PostgresServer : public DatabaseServer {
 public:
  PostgresServer();
  explicit PostgresServer(const std::string& attachText);
  ~PostgresServer() override;
  static PostgresServer& Shared();

  bool RunAdminSql(const std::string& sql, std::string* output = nullptr) override;
  bool CreateDatabase(const std::string& name) override;
  std::string AttachText() const override;

 private:
  bool AttachTo(const std::string& text) override;
  bool Start();
  // Each statement runs on its own, outside a transaction (CREATE DATABASE
  // refuses one).
  bool RunAdminStatements(const std::vector<std::string>& statements, std::string* output);

  std::string m_adminPassword;
};

// The environment variable naming the folder of the servers the test script
// started, and the files in it.
inline constexpr const char* kSharedServersVariable = "QUARNELLE_TEST_SERVERS";
inline constexpr const char* kMariaDbFile = "mariadb";
inline constexpr const char* kPostgresFile = "postgres";

// A port on 127.0.0.1 that nothing listens on right now.
int FreeLoopbackPort();

// A database name no other test, in this program or another one running at
// the same time against the same server, uses: the prefix, the process and a
// counter. Create it with CreateDatabase.
std::string UniqueDatabaseName(const std::string& prefix);

}  // namespace testing_support
