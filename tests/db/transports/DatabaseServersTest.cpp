// The tests' own MariaDB and PostgreSQL servers, reached with the servers'
// client libraries: logins, a query, text of four UTF-8 bytes, and clean-up.
#include <libpq-fe.h>
#include <mysql.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/DatabaseServers.h"

namespace {

using testing_support::DatabaseLogin;
using testing_support::MariaDbServer;
using testing_support::PostgresServer;

// U+1F600: four bytes in UTF-8, outside what MariaDB's three-byte utf8 holds.
const std::string kFourByteText = "a\xF0\x9F\x98\x80z";

// One libpq connection-text value: in single quotes, with quote and
// backslash escaped, as libpq reads it.
std::string ConnValue(const std::string& value) {
  std::string quoted = "'";
  for (char c : value) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

std::string ConnInfo(const DatabaseLogin& login, const std::string& password) {
  return "host=" + ConnValue(login.host) + " port=" + std::to_string(login.port) + " dbname=" +
         ConnValue(login.database) + " user=" + ConnValue(login.user) + " password=" + ConnValue(password) +
         " connect_timeout=10";
}

struct PgConnection {
  PGconn* conn;
  explicit PgConnection(const std::string& info) : conn(PQconnectdb(info.c_str())) {}
  ~PgConnection() { PQfinish(conn); }
  bool Ok() const { return conn && PQstatus(conn) == CONNECTION_OK; }
  std::string Error() const { return conn ? PQerrorMessage(conn) : "out of memory"; }
  // The first value of the statement's first row; the error text prefixed
  // with "ERROR " when the statement failed.
  std::string Value(const std::string& sql, const std::vector<std::string>& params = {}) {
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p.c_str());
    PGresult* result = PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    std::string text;
    ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) {
      text = PQgetvalue(result, 0, 0);
    } else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      text = std::string("ERROR ") + PQresultErrorMessage(result);
    }
    PQclear(result);
    return text;
  }
};

struct MyConnection {
  MYSQL* conn = mysql_init(nullptr);
  bool ok = false;
  MyConnection(const DatabaseLogin& login, const std::string& password) {
    unsigned int timeout = 10;
    mysql_optionsv(conn, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    ok = mysql_real_connect(conn, login.host.c_str(), login.user.c_str(), password.c_str(), login.database.c_str(),
                            static_cast<unsigned int>(login.port), nullptr, 0) != nullptr;
  }
  ~MyConnection() { mysql_close(conn); }
  std::string Error() const { return mysql_error(conn); }
  bool Run(const std::string& sql) { return mysql_real_query(conn, sql.data(), sql.size()) == 0; }
  // The first value of the first row; "ERROR ..." when the statement failed.
  std::string Value(const std::string& sql) {
    if (!Run(sql)) return "ERROR " + Error();
    MYSQL_RES* result = mysql_store_result(conn);
    if (!result) return "ERROR no rows: " + Error();
    std::string text;
    if (MYSQL_ROW row = mysql_fetch_row(result)) {
      unsigned long* lengths = mysql_fetch_lengths(result);
      if (row[0]) text.assign(row[0], lengths[0]);
    }
    mysql_free_result(result);
    return text;
  }
  std::string Literal(const std::string& text) {
    std::string escaped(text.size() * 2 + 1, '\0');
    escaped.resize(mysql_real_escape_string(conn, escaped.data(), text.data(), text.size()));
    return "'" + escaped + "'";
  }
};

// Whether something accepts TCP connections on 127.0.0.1 at the port.
bool Accepts(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

TEST(DatabaseServersTest, PostgresLogsInWithAQuotedPasswordAndKeepsFourByteText) {
  auto& server = PostgresServer::Shared();
  ASSERT_TRUE(server.IsRunning()) << server.Failure();
  const auto& login = server.Login();
  EXPECT_NE(login.password.find(';'), std::string::npos);
  EXPECT_NE(login.password.find('\''), std::string::npos);

  PgConnection db(ConnInfo(login, login.password));
  ASSERT_TRUE(db.Ok()) << db.Error();
  EXPECT_EQ("1", db.Value("SELECT 1"));
  EXPECT_EQ(login.database, db.Value("SELECT current_database()"));
  EXPECT_EQ("UTF8", db.Value("SHOW server_encoding"));

  ASSERT_EQ("", db.Value("CREATE TABLE four_bytes (id serial PRIMARY KEY, v text NOT NULL)"));
  ASSERT_EQ("", db.Value("INSERT INTO four_bytes (v) VALUES ($1)", {kFourByteText}));
  EXPECT_EQ(kFourByteText, db.Value("SELECT v FROM four_bytes"));
  // The server holds one character of four bytes, not four characters.
  EXPECT_EQ("3 6", db.Value("SELECT char_length(v) || ' ' || octet_length(v) FROM four_bytes"));
  EXPECT_EQ("", db.Value("DROP TABLE four_bytes"));
}

TEST(DatabaseServersTest, MariaDbLogsInWithAQuotedPasswordAndKeepsFourByteText) {
  auto& server = MariaDbServer::Shared();
  ASSERT_TRUE(server.IsRunning()) << server.Failure();
  const auto& login = server.Login();

  MyConnection db(login, login.password);
  ASSERT_TRUE(db.ok) << db.Error();
  EXPECT_EQ("1", db.Value("SELECT 1"));
  EXPECT_EQ(login.database, db.Value("SELECT DATABASE()"));
  EXPECT_EQ("utf8mb4", db.Value("SELECT @@character_set_connection"));

  ASSERT_TRUE(db.Run("CREATE TABLE four_bytes (id INT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(20) NOT NULL)"))
      << db.Error();
  ASSERT_TRUE(db.Run("INSERT INTO four_bytes (v) VALUES (" + db.Literal(kFourByteText) + ")")) << db.Error();
  EXPECT_EQ(kFourByteText, db.Value("SELECT v FROM four_bytes"));
  EXPECT_EQ("3 6", db.Value("SELECT CONCAT(CHAR_LENGTH(v), ' ', LENGTH(v)) FROM four_bytes"));
  EXPECT_TRUE(db.Run("DROP TABLE four_bytes")) << db.Error();
}

// A server that let anyone in would make every password test pass.
TEST(DatabaseServersTest, BothServersRefuseAWrongPassword) {
  auto& postgres = PostgresServer::Shared();
  ASSERT_TRUE(postgres.IsRunning()) << postgres.Failure();
  auto& mariadb = MariaDbServer::Shared();
  ASSERT_TRUE(mariadb.IsRunning()) << mariadb.Failure();
  for (const auto& wrong : {std::string(), std::string("pa"), postgres.Login().password + "x"}) {
    PgConnection pg(ConnInfo(postgres.Login(), wrong));
    EXPECT_FALSE(pg.Ok()) << "postgres took the password [" << wrong << "]";
    MyConnection my(mariadb.Login(), wrong);
    EXPECT_FALSE(my.ok) << "mariadb took the password [" << wrong << "]";
  }
}

TEST(DatabaseServersTest, ASecondDatabaseBelongsToTheTestUser) {
  auto& postgres = PostgresServer::Shared();
  ASSERT_TRUE(postgres.IsRunning()) << postgres.Failure();
  auto& mariadb = MariaDbServer::Shared();
  ASSERT_TRUE(mariadb.IsRunning()) << mariadb.Failure();
  const std::string second = testing_support::UniqueDatabaseName("servers_second");
  ASSERT_TRUE(postgres.CreateDatabase(second)) << postgres.Failure();
  ASSERT_TRUE(mariadb.CreateDatabase(second)) << mariadb.Failure();
  EXPECT_NE(second, testing_support::UniqueDatabaseName("servers_second"));

  DatabaseLogin pgLogin = postgres.Login();
  pgLogin.database = second;
  PgConnection pg(ConnInfo(pgLogin, pgLogin.password));
  ASSERT_TRUE(pg.Ok()) << pg.Error();
  EXPECT_EQ("", pg.Value("CREATE TABLE t (a int)"));
  DatabaseLogin myLogin = mariadb.Login();
  myLogin.database = second;
  MyConnection my(myLogin, myLogin.password);
  ASSERT_TRUE(my.ok) << my.Error();
  EXPECT_TRUE(my.Run("CREATE TABLE t (a int)")) << my.Error();

  // Names go into SQL as they are: anything but a plain name is refused.
  for (const std::string name : {"", "x; DROP DATABASE quarnelle_test", "Upper", "a`b"}) {
    EXPECT_FALSE(postgres.CreateDatabase(name)) << name;
    EXPECT_FALSE(mariadb.CreateDatabase(name)) << name;
  }
  EXPECT_EQ(mariadb.Login().database, my.Value("SHOW DATABASES LIKE 'quarnelle_test'"));
}

// Each kind started on its own: on 127.0.0.1 only, with no socket file, and
// gone with its folder once the object is.
template <typename Server>
void ExpectStopsAndCleansUp(const char* kind) {
  int port = 0;
  std::filesystem::path folder;
  {
    Server server;
    ASSERT_TRUE(server.IsRunning()) << kind << ": " << server.Failure();
    port = server.Port();
    folder = server.Folder();
    EXPECT_TRUE(Accepts(port)) << kind;
    EXPECT_NE(port, Server::Shared().Port()) << kind;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_socket()) {
        EXPECT_EQ(entry.path().parent_path(), folder) << kind << " socket " << entry.path();
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << kind << " " << folder;
  EXPECT_FALSE(Accepts(port)) << kind << " still listens on " << port;
}

// A second test program uses the server the first one described: it logs in
// and administers it, and leaving does not stop it.
template <typename Server>
void ExpectAttachesWithoutOwning(const char* kind) {
  Server& shared = Server::Shared();
  ASSERT_TRUE(shared.IsRunning()) << kind << ": " << shared.Failure();
  {
    Server attached(shared.AttachText());
    ASSERT_TRUE(attached.IsRunning()) << kind << ": " << attached.Failure();
    EXPECT_TRUE(attached.IsAttached());
    EXPECT_EQ(shared.Port(), attached.Port());
    EXPECT_EQ(shared.Login().password, attached.Login().password);
    EXPECT_TRUE(attached.CreateDatabase(testing_support::UniqueDatabaseName("servers_attached")))
        << kind << ": " << attached.Failure();
  }
  EXPECT_TRUE(Accepts(shared.Port())) << kind;
  EXPECT_TRUE(std::filesystem::exists(shared.Folder())) << kind;
  EXPECT_TRUE(shared.RunAdminSql("SELECT 1")) << kind << ": " << shared.Failure();

  for (const std::string broken : {"", "\n", "0\n/tmp\n", "5432\n\n"}) {
    Server attached(broken);
    EXPECT_FALSE(attached.IsRunning()) << kind << " took " << broken;
    EXPECT_FALSE(attached.Failure().empty()) << kind;
  }
}

TEST(DatabaseServersTest, AnotherProgramUsesTheServerOneDescribed) {
  ExpectAttachesWithoutOwning<PostgresServer>("postgres");
  ExpectAttachesWithoutOwning<MariaDbServer>("mariadb");
}

TEST(DatabaseServersTest, AServerStopsAndLeavesNoFolderBehind) {
  ExpectStopsAndCleansUp<PostgresServer>("postgres");
  ExpectStopsAndCleansUp<MariaDbServer>("mariadb");
}

// Started in a child test program that then dies without running a single
// destructor, as one killed for taking too long does.
TEST(DISABLED_DatabaseServersChild, StartAndDie) {
  const char* kind = std::getenv("QUARNELLE_SERVER_KIND");
  ASSERT_NE(kind, nullptr);
  auto report = [](const testing_support::DatabaseServer& server) {
    std::printf("port=%d\nfolder=%s\nfailure=%s\n", server.Port(), server.Folder().c_str(), server.Failure().c_str());
    std::fflush(stdout);
    std::_Exit(server.IsRunning() ? 7 : 8);
  };
  if (std::string(kind) == "postgres") report(*std::make_unique<PostgresServer>());
  report(*std::make_unique<MariaDbServer>());
}

TEST(DatabaseServersTest, AServerDiesWithAKilledTestProgram) {
  for (const std::string kind : {"postgres", "mariadb"}) {
    auto child = testing_support::RunTestProgram("DISABLED_DatabaseServersChild.StartAndDie",
                                                 {{"QUARNELLE_SERVER_KIND", kind}});
    const std::string folder = testing_support::ChildValue(child.output, "folder");
    ASSERT_EQ(7, child.exitCode) << kind << ": " << child.output;
    const int port = std::stoi(testing_support::ChildValue(child.output, "port"));
    bool stopped = false;
    for (int i = 0; i < 50 && !stopped; ++i) {
      stopped = !Accepts(port);
      if (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(stopped) << kind << " outlived the test program on port " << port;
    // Nothing ran to remove it: that is left to whoever killed the program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
}

}  // namespace
