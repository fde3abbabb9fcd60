// The tests' MariaDB and PostgreSQL servers: set up with the servers' own
// tools in a temporary folder, reached over 127.0.0.1 only.
#include "tests/support/DatabaseServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>

#include "platform/Process.h"

namespace testing_support {

namespace {

constexpr const char* kDatabase = "quarnelle_test";
constexpr const char* kUser = "quarnelle";
constexpr const char* kPassword = "pa;ss'wo\"rd= 1";
constexpr const char* kPostgresBin = "/usr/lib/postgresql/15/bin/";
// A server writes its port once it listens; a start attempt that says nothing
// in this time has failed.
constexpr int kStartMs = 60000;
constexpr int kToolMs = 120000;

// Single quotes doubled, and backslashes doubled where the server reads them
// as escapes, so that the text is one string literal.
std::string SqlLiteral(const std::string& text, bool backslashEscapes) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += '\'';
    if (c == '\\' && backslashEscapes) quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 60) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::string RandomHex(size_t length) {
  std::random_device rd;
  const char* digits = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < length; ++i) text += digits[rd() % 16];
  return text;
}

// PostgreSQL refuses to run as root: as root, its tools run as `nobody`.
struct Unprivileged {
  bool needed = geteuid() == 0;
  uid_t uid = 0;
  gid_t gid = 0;
  bool found = false;

  Unprivileged() {
    if (!needed) return;
    if (const passwd* entry = getpwnam("nobody")) {
      uid = entry->pw_uid;
      gid = entry->pw_gid;
      found = true;
    }
  }
  std::vector<std::string> Prefix() const {
    if (!needed) return {};
    return {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid), "--clear-groups", "--"};
  }
  std::vector<std::string> ServerPrefix() const;
  bool Own(const std::filesystem::path& path) const { return !needed || ::chown(path.c_str(), uid, gid) == 0; }
};

// A server started through this also dies with the test program's thread
// that started it, so that a test program killed for taking too long leaves
// no server running.
std::vector<std::string> DiesWithTestProgram(const std::vector<std::string>& identity = {}) {
  std::vector<std::string> prefix = {"setpriv", "--pdeathsig=KILL"};
  prefix.insert(prefix.end(), identity.begin(), identity.end());
  prefix.push_back("--");
  return prefix;
}

std::vector<std::string> Unprivileged::ServerPrefix() const {
  if (!needed) return DiesWithTestProgram();
  return DiesWithTestProgram({"--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid), "--clear-groups"});
}

platform::ProcessResult RunTool(std::vector<std::string> argv, const std::filesystem::path& folder,
                                const std::map<std::string, std::string>& environment = {}) {
  platform::SpawnOptions options;
  options.argv = std::move(argv);
  options.workingFolder = folder.string();
  options.environment = environment;
  // A developer's own client settings must not steer the tests' clients.
  options.removeFromEnvironment = {"PGHOST",    "PGHOSTADDR", "PGPORT",     "PGUSER",     "PGDATABASE",
                                   "PGSERVICE", "PGPASSFILE", "PGOPTIONS",  "PGSSLMODE",  "MYSQL_HOST",
                                   "MYSQL_TCP_PORT", "MYSQL_UNIX_PORT", "MYSQL_PWD"};
  options.errorIntoOutput = true;
  return platform::RunProcess(options, std::string(), kToolMs);
}

std::string ToolFailure(const std::string& what, const platform::ProcessResult& result) {
  if (!result.started) return what + " did not start (errno " + std::to_string(result.startError) + ")";
  if (result.timedOut) return what + " took longer than " + std::to_string(kToolMs / 1000) + " s: " + result.output;
  return what + " failed (exit " + std::to_string(result.exitCode) + "): " + result.output;
}

}  // namespace

int FreeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

std::string UniqueDatabaseName(const std::string& prefix) {
  static std::atomic<int> counter{0};
  return prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

bool DatabaseServer::Fail(const std::string& why) {
  m_failure = why;
  m_running = false;
  m_process.reset();
  return false;
}

bool DatabaseServer::Launch(const std::string& name, const std::function<std::vector<std::string>(int)>& command,
                            const std::string& before, const std::string& after) {
  // A port free a moment ago may be taken by the time the server binds it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    m_login.port = FreeLoopbackPort();
    platform::SpawnOptions options;
    options.argv = command(m_login.port);
    options.workingFolder = Folder().string();
    options.errorIntoOutput = true;
    m_process = std::make_unique<ServerProcess>();
    if (m_process->Start(options, before, after, kStartMs)) {
      if (m_process->Port() == m_login.port) return true;
      return Fail(name + " listens on port " + std::to_string(m_process->Port()) + ", not " +
                  std::to_string(m_login.port));
    }
    m_failure = m_process->Failure();
    m_process.reset();
  }
  return Fail(name + " did not start: " + m_failure);
}

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The server the test script started when it names one; else one of this
// program's own. Kept for the program's life and ended by the system's
// clean-up of statics.
template <class Server>
Server& SharedServer(const char* file) {
  std::string failure;
  std::string description = DatabaseServer::SharedDescriptionOf(file, failure);
  static std::unique_ptr<Server> server;
  if (!description.empty()) {
    server = std::make_unique<Server>(description);
  } else if (!failure.empty()) {
    // Named but unreadable: a test must fail, not start a server of its own
    // and hide that the script's servers are gone.
    server = std::make_unique<Server>(std::string("\n"));
  } else {
    server = std::make_unique<Server>();
  }
  return *server;
}

}  // namespace

std::string DatabaseServer::SharedDescriptionOf(const std::string& name, std::string& failure) {
  const char* folder = std::getenv(kSharedServersVariable);
  if (!folder || !*folder) return std::string();
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::path(folder) / name;
  if (!std::filesystem::is_regular_file(file, ec)) {
    failure = std::string(kSharedServersVariable) + " names " + folder + ", which has no " + name + " file";
    return std::string();
  }
  return ReadBytes(file);
}

std::string DatabaseServer::AttachText() const {
  return std::to_string(m_login.port) + "\n" + Folder().string() + "\n";
}

bool DatabaseServer::AttachTo(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  int port = 0;
  if (lines.size() >= 2) port = std::atoi(lines[0].c_str());
  if (port <= 0 || port > 65535 || lines[1].empty()) {
    return Fail("the script's servers are not described in the folder " +
                std::string(std::getenv(kSharedServersVariable) ? std::getenv(kSharedServersVariable) : "") +
                " (was the test script's server program stopped?)");
  }
  m_login.port = port;
  m_attachedFolder = lines[1];
  m_login.database = kDatabase;
  m_login.user = kUser;
  m_login.password = kPassword;
  return true;
}

// --- MariaDB -----------------------------------------------------------------

MariaDbServer::MariaDbServer() { m_running = Start(); }
MariaDbServer::MariaDbServer(const std::string& attachText) { m_running = AttachTo(attachText); }
MariaDbServer::~MariaDbServer() = default;

MariaDbServer& MariaDbServer::Shared() {
  static MariaDbServer& server = SharedServer<MariaDbServer>(kMariaDbFile);
  return server;
}

std::filesystem::path MariaDbServer::SocketPath() const { return Folder() / "mariadb.sock"; }

bool MariaDbServer::Start() {
  const bool root = geteuid() == 0;
  const auto data = Folder() / "data";
  std::vector<std::string> install = {"mariadb-install-db", "--no-defaults", "--datadir=" + data.string(),
                                      "--auth-root-authentication-method=normal", "--skip-test-db",
                                      "--skip-name-resolve"};
  if (root) install.push_back("--user=root");
  auto installed = RunTool(install, Folder());
  if (installed.exitCode != 0) return Fail(ToolFailure("mariadb-install-db", installed));

  auto command = [&](int port) {
    std::vector<std::string> argv = DiesWithTestProgram();
    argv.insert(argv.end(), {"/usr/sbin/mariadbd", "--no-defaults", "--datadir=" + data.string(),
                             "--port=" + std::to_string(port), "--bind-address=127.0.0.1",
                             "--socket=" + SocketPath().string(), "--pid-file=" + (Folder() / "mariadb.pid").string(),
                             "--tmpdir=" + Folder().string(), "--skip-name-resolve", "--character-set-server=utf8mb4",
                             "--collation-server=utf8mb4_unicode_ci", "--innodb-buffer-pool-size=32M",
                             "--innodb-flush-log-at-trx-commit=0"});
    if (root) argv.push_back("--user=root");
    return argv;
  };
  // "Version: '...'  socket: '...'  port: <port>  ..." comes once it accepts connections.
  if (!Launch("mariadbd", command, "  port: ", "  ")) return false;

  m_login.database = kDatabase;
  m_login.user = kUser;
  m_login.password = kPassword;
  const std::string user = SqlLiteral(kUser, true) + "@'127.0.0.1'";
  return RunAdminSql("CREATE USER " + user + " IDENTIFIED BY " + SqlLiteral(kPassword, true) + ";") &&
         CreateDatabase(kDatabase);
}

bool MariaDbServer::RunAdminSql(const std::string& sql, std::string* output) {
  auto result = RunTool({"mariadb", "--no-defaults", "--protocol=SOCKET", "--socket=" + SocketPath().string(),
                         "--user=root", "--batch", "--skip-column-names", "--default-character-set=utf8mb4",
                         "--execute=" + sql},
                        Folder());
  if (output) *output = result.output;
  if (result.exitCode != 0) {
    m_failure = ToolFailure("mariadb (" + sql + ")", result);
    return false;
  }
  return true;
}

bool MariaDbServer::CreateDatabase(const std::string& name) {
  if (!PlainName(name)) {
    m_failure = "not a plain database name: " + name;
    return false;
  }
  return RunAdminSql("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci; GRANT ALL ON " +
                     name + ".* TO " + SqlLiteral(kUser, true) + "@'127.0.0.1';");
}

// --- PostgreSQL --------------------------------------------------------------

PostgresServer::PostgresServer() { m_running = Start(); }
PostgresServer::PostgresServer(const std::string& attachText) { m_running = AttachTo(attachText); }
PostgresServer::~PostgresServer() = default;

PostgresServer& PostgresServer::Shared() {
  static PostgresServer& server = SharedServer<PostgresServer>(kPostgresFile);
  return server;
}

std::string PostgresServer::AttachText() const { return DatabaseServer::AttachText() + m_adminPassword + "\n"; }

bool PostgresServer::AttachTo(const std::string& text) {
  if (!DatabaseServer::AttachTo(text)) return false;
  std::vector<std::string> lines = Lines(text);
  if (lines.size() < 3 || lines[2].empty()) return Fail("the PostgreSQL server's description has no password");
  m_adminPassword = lines[2];
  return true;
}

bool PostgresServer::Start() {
  Unprivileged account;
  if (account.needed && !account.found) return Fail("PostgreSQL refuses root and there is no user 'nobody'");
  const auto data = Folder() / "data";
  const auto passwordFile = Folder() / "admin-password";
  std::error_code ec;
  std::filesystem::create_directory(data, ec);
  // The unprivileged account walks into the folder and owns the data.
  std::filesystem::permissions(Folder(),
                               std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::replace, ec);
  m_adminPassword = RandomHex(32);
  WriteBytes(passwordFile, m_adminPassword + "\n");
  std::filesystem::permissions(passwordFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  if (!account.Own(data) || !account.Own(passwordFile)) return Fail("cannot hand the data folder to 'nobody'");

  auto initdb = account.Prefix();
  initdb.insert(initdb.end(), {std::string(kPostgresBin) + "initdb", "--pgdata=" + data.string(), "--username=postgres",
                               "--pwfile=" + passwordFile.string(), "--auth=scram-sha-256", "--encoding=UTF8",
                               "--no-locale", "--no-sync", "--no-instructions"});
  auto initialised = RunTool(initdb, Folder());
  std::filesystem::remove(passwordFile, ec);
  if (initialised.exitCode != 0) return Fail(ToolFailure("initdb", initialised));

  auto command = [&](int port) {
    std::vector<std::string> argv = account.ServerPrefix();
    argv.insert(argv.end(), {std::string(kPostgresBin) + "postgres", "-D", data.string(), "-p", std::to_string(port),
                             "-c", "listen_addresses=127.0.0.1",
                             // No socket file anywhere: TCP on loopback only.
                             "-c", "unix_socket_directories=", "-c", "fsync=off", "-c", "full_page_writes=off"});
    return argv;
  };
  if (!Launch("postgres", command, "listening on IPv4 address \"127.0.0.1\", port ", "\n")) return false;

  // It names its port before it has finished recovery and takes logins.
  long long deadline = platform::MonotonicMilliseconds() + kStartMs;
  while (!RunAdminSql("SELECT 1")) {
    if (platform::MonotonicMilliseconds() > deadline) return Fail("postgres takes no logins: " + m_failure);
    usleep(200 * 1000);
  }

  m_login.database = kDatabase;
  m_login.user = kUser;
  m_login.password = kPassword;
  return RunAdminSql(std::string("CREATE ROLE ") + kUser + " LOGIN PASSWORD " + SqlLiteral(kPassword, false)) &&
         CreateDatabase(kDatabase);
}

bool PostgresServer::RunAdminStatements(const std::vector<std::string>& statements, std::string* output) {
  std::vector<std::string> argv = {std::string(kPostgresBin) + "psql", "--no-psqlrc", "--quiet", "--tuples-only",
                                   "--no-align", "--set=ON_ERROR_STOP=1", "--host=127.0.0.1",
                                   "--port=" + std::to_string(m_login.port), "--username=postgres",
                                   "--dbname=postgres"};
  for (const auto& statement : statements) argv.push_back("--command=" + statement);
  auto result = RunTool(argv, Folder(), {{"PGPASSWORD", m_adminPassword}, {"PGCONNECT_TIMEOUT", "5"}});
  if (output) *output = result.output;
  if (result.exitCode != 0) {
    m_failure = ToolFailure("psql", result);
    return false;
  }
  return true;
}

bool PostgresServer::RunAdminSql(const std::string& sql, std::string* output) {
  return RunAdminStatements({sql}, output);
}

bool PostgresServer::CreateDatabase(const std::string& name) {
  if (!PlainName(name)) {
    m_failure = "not a plain database name: " + name;
    return false;
  }
  return RunAdminStatements({"CREATE DATABASE " + name + " OWNER " + kUser + " ENCODING 'UTF8' TEMPLATE template0"},
                            nullptr);
}

}  // namespace testing_support
