// The Oracle transport against stand-in client libraries built with the
// tests: binding (a missing library or function is refused with its name),
// connecting, statements, paging, NULLs, large objects in both text modes,
// and error texts that stay with the call that failed.
#include "db/transports/DBTLOracle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "foundation/files/FileSystemHelpers.h"
#include "platform/Library.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Text(const CString& text) { return CStringToUtf8(text).GetString(); }

const CString kGoodConnection = u"oracle;scott;ti\\;ger;orcl";

using testing_support::ProgramPath;

// The stand-in's own answers, asked through its exported helpers.
struct FakeClientProbe {
  explicit FakeClientProbe(const CString& path) : module(platform::LoadLibrary(path)) {}
  ~FakeClientProbe() {
    if (module) platform::FreeLibrary(module);
  }
  template <class Fn>
  Fn Get(const char* name) const {
    return reinterpret_cast<Fn>(platform::GetProcAddress(module, name));
  }
  int LiveHandles() const { return Get<int (*)()>("FakeOciLiveHandles")(); }
  unsigned EnvironmentMode() const { return Get<uint32_t (*)()>("FakeOciEnvironmentMode")(); }
  std::string LastExecuted() const { return Get<const char* (*)()>("FakeOciLastExecuted")(); }
  std::string Written(int index, uint32_t& amount) const {
    uint32_t bytes = 0;
    const unsigned char* data =
        Get<const unsigned char* (*)(int, uint32_t*, uint32_t*)>("FakeOciWritten")(index, &bytes, &amount);
    return std::string(reinterpret_cast<const char*>(data), bytes);
  }
  HMODULE module;
};

std::shared_ptr<OciClient> LoadOrFail(const CString& path) {
  CString error;
  std::shared_ptr<OciClient> client = OciClient::Load(path, error);
  EXPECT_NE(client, nullptr) << Text(error);
  return client;
}

CString Message(const std::function<void()>& action) {
  try {
    action();
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), -1);
    return e.GetMessage();
  }
  ADD_FAILURE() << "no DBException";
  return CString();
}

class DBTLOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = LoadOrFail(ProgramPath(QUARNELLE_FIXTURE_OCI_LIB));
    ASSERT_NE(client, nullptr);
    probe = std::make_unique<FakeClientProbe>(ProgramPath(QUARNELLE_FIXTURE_OCI_LIB));
  }
  std::shared_ptr<OciClient> client;
  std::unique_ptr<FakeClientProbe> probe;
};

TEST(DBTLOracleClientTest, WithoutTheClientLibraryTheTransportIsUnavailableWithAClearError) {
  CString direct = Message([] { DBTLOracle transport; });
  EXPECT_TRUE(direct.view().starts_with(u"Oracle Client is not available.")) << Text(direct);
  EXPECT_GE(direct.Find(u"libclntsh.so"), 0) << Text(direct);
  // The factory passes the same error on, so a reader can say why it failed.
  CString factory = Message([] { CreateTransport(u"oracle;scott;tiger;orcl"); });
  EXPECT_EQ(factory, direct);
  EXPECT_FALSE(DBTLOracle::BindOciFunctions());
}

TEST(DBTLOracleClientTest, ALibraryLackingAFunctionIsRefusedByItsName) {
  CString error;
  EXPECT_EQ(OciClient::Load(ProgramPath(QUARNELLE_FIXTURE_OCI_PARTIAL_LIB), error), nullptr);
  EXPECT_GE(error.Find(u"lacks the function OCILobCreateTemporary"), 0) << Text(error);
  EXPECT_EQ(OciClient::Load(u"/nonexistent/libclntsh.so", error), nullptr);
  EXPECT_GE(error.Find(u"could not be loaded"), 0) << Text(error);
  // A transport needs a bound client; it never gets a half-bound one.
  EXPECT_EQ(Message([] { DBTLOracle transport(nullptr); }), CString(u"Oracle Client is not available."));
}

TEST(DBTLOracleClientTest, TheVersionInTheLibraryFileNameChoosesTheTextMode) {
  struct Case {
    const char16_t* name;
    bool parsed;
    int major;
    int minor;
  };
  const Case cases[] = {{u"/opt/oracle/libclntsh.so.10.2", true, 10, 2},
                        {u"libclntsh.so.19.1", true, 19, 1},
                        {u"libclntsh.so.9", true, 9, 0},
                        {u"/usr/lib/libclntsh.so", false, 0, 0},
                        {u"libclntsh.so.x", false, 0, 0}};
  for (const Case& c : cases) {
    int major = 0, minor = 0;
    EXPECT_EQ(ParseOciLibraryVersion(c.name, major, minor), c.parsed) << Text(c.name);
    EXPECT_EQ(major, c.major) << Text(c.name);
    EXPECT_EQ(minor, c.minor) << Text(c.name);
  }
}

TEST(DBTLOracleClientTest, TypeCodesMapToAdoTypes) {
  const std::pair<int, int> cases[] = {{1, 200},  {9, 200},   {2, 14},    {3, 3},     {4, 5},   {21, 5},
                                       {22, 5},   {12, 135},  {187, 135}, {188, 135}, {232, 135},
                                       {96, 129}, {112, 201}, {113, 128}, {114, 128}, {245, 2}, {246, 2},
                                       {8, 13},   {0, 13}};
  for (const auto& [oci, ado] : cases) EXPECT_EQ(DBTLOracle::OciTypeToAdoType(oci), ado) << oci;
}

TEST_F(DBTLOracleTest, OpenTakesExactlyFourPartsOfAnOracleString) {
  DBTLOracle transport(client);
  EXPECT_TRUE(transport.Open(kGoodConnection));
  const CString rejected[] = {u"oracle;scott;tiger", u"Oracle;scott;tiger;orcl", u"oracle;a;b;c;d", u"mysql;a;b;c"};
  for (const CString& text : rejected) EXPECT_FALSE(transport.Open(text)) << Text(text);
  EXPECT_TRUE(transport.AcceptsConnectionString(u"oracle;x;y;z"));
  EXPECT_FALSE(transport.AcceptsConnectionString(u"Oracle;x;y;z"));
  // The message repeats the string without its password.
  CString message = Message([&] { transport.Connect(u"oracle;scott;secret"); });
  EXPECT_TRUE(message.view().starts_with(u"Unable to parse connection string:\r\n")) << Text(message);
  EXPECT_LT(message.Find(u"secret"), 0) << Text(message);
}

TEST_F(DBTLOracleTest, AFailedConnectLeavesNoHandlesAndTheNextConnectWorks) {
  DBTLOracle transport(client);
  const int before = probe->LiveHandles();
  struct Case {
    CString connection;
    const char16_t* error;
  };
  const Case cases[] = {
      {u"oracle;scott;ti\\;ger;nowhere", u"Error - ORA-12154: TNS:could not resolve the connect identifier"},
      {u"oracle;scott;wrong;orcl", u"Error - ORA-01017: invalid username/password; logon denied"},
  };
  for (const Case& c : cases) {
    CString message = Message([&] { transport.Connect(c.connection); });
    EXPECT_EQ(message, CString(u"Error connecting Oracle database.\r\n") + c.error);
    EXPECT_FALSE(transport.IsConnected());
    EXPECT_EQ(probe->LiveHandles(), before);
  }
  EXPECT_EQ(Message([&] { transport.Execute(u"DELETE FROM people"); }), CString(u"Not connected to the database"));
  transport.Connect(kGoodConnection);
  EXPECT_TRUE(transport.IsConnected());
  EXPECT_EQ(probe->LiveHandles(), before + 3);
  transport.Close();
  EXPECT_FALSE(transport.IsConnected());
  EXPECT_EQ(probe->LiveHandles(), before);
}

TEST_F(DBTLOracleTest, StatementsRunAndFailuresCarryTheClientText) {
  DBTLOracle transport(client);
  EXPECT_EQ(probe->EnvironmentMode(), 0x4002u);
  transport.Connect(kGoodConnection);
  const int before = probe->LiveHandles();
  transport.Execute(u"DELETE FROM people WHERE ID = 4");
  EXPECT_EQ(probe->LastExecuted(), "DELETE FROM people WHERE ID = 4");
  EXPECT_EQ(Message([&] { transport.Execute(u"BAD statement"); }),
            CString(u"Error executing query.\r\nError - ORA-00900: invalid SQL statement\r\n\r\nBAD statement"));
  DBResultSet result;
  EXPECT_EQ(Message([&] { transport.Query(u"SELECT * FROM nothing", result, -1, 0, kDBNoBinaryLimit, false); }),
            CString(u"Error executing query.\r\nError - ORA-00942: table or view does not exist\r\n\r\n"
                    u"SELECT * FROM nothing"));
  // Every statement handle is given back, failed or not.
  EXPECT_EQ(probe->LiveHandles(), before);
}

TEST_F(DBTLOracleTest, QueryPagesWithSkipAndMaxRows) {
  DBTLOracle transport(client);
  transport.Connect(kGoodConnection);
  struct Case {
    int maxRows;
    int skip;
    int firstId;
    int count;
  };
  const Case cases[] = {{10, 5, 6, 10}, {0, 0, 0, 0}, {-1, 0, 1, 20}, {-1, 18, 19, 2}, {5, 30, 0, 0}};
  for (const Case& c : cases) {
    DBResultSet result;
    transport.Query(u"SELECT * FROM people", result, c.maxRows, c.skip, kDBNoBinaryLimit, false);
    EXPECT_EQ(result.names, (std::vector<CString>{u"ID", u"NAME", u"PHOTO", u"NOTES"}));
    EXPECT_EQ(result.types, (std::vector<int>{14, 200, 128, 201}));
    ASSERT_EQ(result.GetRowCount(), c.count) << c.maxRows << "/" << c.skip;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(result.GetValue(i, 0), FormatString(u"%d", c.firstId + i));
  }
}

TEST_F(DBTLOracleTest, NullsStayNullAndLargeObjectsArriveWhole) {
  DBTLOracle transport(client);
  transport.Connect(kGoodConnection);
  DBResultSet cut, whole;
  transport.Query(u"SELECT * FROM people", cut, 3, 0, 3, false);
  transport.Query(u"SELECT * FROM people", whole, 3, 0, kDBNoBinaryLimit, false);
  ASSERT_EQ(cut.GetRowCount(), 3);
  EXPECT_EQ(cut.GetValue(0, 2), CString(u"00ABFF"));
  EXPECT_EQ(whole.GetValue(0, 2), CString(u"00ABFF107F"));
  // Read in pieces of four characters, the text still comes back whole.
  EXPECT_EQ(whole.GetValue(0, 3), CString(u"notes of row 1, long enough for pieces"));
  EXPECT_FALSE(whole.IsNull(0, 1));
  EXPECT_EQ(whole.GetValue(0, 1), CString(u"name 1"));
  EXPECT_TRUE(whole.IsNull(1, 3));   // a NULL CLOB
  EXPECT_TRUE(whole.IsNull(2, 1));   // a NULL VARCHAR2
  EXPECT_FALSE(whole.IsNull(2, 3));
}

TEST_F(DBTLOracleTest, InsertWithLargeObjectsReturnsLocatorsAndWritesEachValue) {
  const std::vector<DBLobFieldInfo> lobs = {{201, u"NOTES", u"hello"}, {205, u"PHOTO", u"00ABff1"}};
  const CString insert = u"INSERT INTO people (ID, NOTES, PHOTO) VALUES (7, EMPTY_CLOB(), EMPTY_BLOB())";
  EXPECT_EQ(DBTLOracle::BuildLobInsert(insert, lobs),
            insert + u" \r\nRETURNING \"NOTES\", \"PHOTO\" \r\nINTO :1, :2");
  EXPECT_EQ(DBTLOracle::BuildLobInsert(insert, {}), insert);

  DBTLOracle transport(client);
  transport.Connect(kGoodConnection);
  const int before = probe->LiveHandles();
  transport.ExecuteInsertWithLobs(insert, lobs);
  EXPECT_EQ(probe->LastExecuted(),
            "INSERT INTO people (ID, NOTES, PHOTO) VALUES (7, EMPTY_CLOB(), EMPTY_BLOB()) \r\nRETURNING \"NOTES\", "
            "\"PHOTO\" \r\nINTO :1, :2");
  uint32_t amount = 0;
  EXPECT_EQ(probe->Written(0, amount), std::string("h\0e\0l\0l\0o\0", 10));
  EXPECT_EQ(amount, 5u);
  // Two digits a byte; the odd last digit is dropped.
  EXPECT_EQ(probe->Written(1, amount), std::string("\x00\xAB\xFF", 3));
  EXPECT_EQ(amount, 3u);
  EXPECT_EQ(probe->LiveHandles(), before);
}

TEST(DBTLOracleAnsiClientTest, AnOldClientGetsSingleByteTexts) {
  // The same stand-in, under the file name of a version 10 client.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("oci_client_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  std::filesystem::path old = folder / "libclntsh.so.10.2";
  std::filesystem::copy_file(QUARNELLE_FIXTURE_OCI_LIB, old, std::filesystem::copy_options::overwrite_existing);
  {
    std::shared_ptr<OciClient> client = LoadOrFail(ProgramPath(old));
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->IsUtf16());
    EXPECT_EQ(client->MajorVersion(), 10);
    DBTLOracle transport(client);
    FakeClientProbe probe(ProgramPath(old));
    EXPECT_EQ(probe.EnvironmentMode(), 2u);
    transport.Connect(kGoodConnection);
    DBResultSet result;
    transport.Query(u"SELECT * FROM people", result, 2, 0, kDBNoBinaryLimit, false);
    ASSERT_EQ(result.GetRowCount(), 2);
    EXPECT_EQ(result.names[1], CString(u"NAME"));
    EXPECT_EQ(result.GetValue(1, 1), CString(u"name 2"));
    EXPECT_EQ(result.GetValue(0, 3), CString(u"notes of row 1, long enough for pieces"));
    EXPECT_EQ(Message([&] { transport.Execute(u"BAD"); }),
              CString(u"Error executing query.\r\nError - ORA-00900: invalid SQL statement\r\n\r\nBAD"));
  }
  std::filesystem::remove_all(folder);
}

TEST_F(DBTLOracleTest, EachFailureReportsItsOwnErrorWhileOthersFail) {
  // Two transports share the one error handle; each must still read the text
  // of its own failed call, never the other's.
  DBTLOracle first(client), second(client);
  first.Connect(kGoodConnection);
  second.Connect(kGoodConnection);
  std::atomic<int> wrong{0};
  auto hammer = [&](DBTLOracle& transport, const CString& sql, const char16_t* expected) {
    for (int i = 0; i < 400; ++i) {
      try {
        transport.Execute(sql);
      } catch (const DBException& e) {
        if (e.GetMessage().Find(expected) < 0) ++wrong;
        continue;
      }
      ++wrong;
    }
  };
  DBResultSet unused;
  std::thread a([&] { hammer(first, u"BAD one", u"ORA-00900"); });
  std::thread b([&] {
    for (int i = 0; i < 400; ++i) {
      try {
        second.Query(u"SELECT * FROM nothing", unused, -1, 0, kDBNoBinaryLimit, false);
        ++wrong;
      } catch (const DBException& e) {
        if (e.GetMessage().Find(u"ORA-00942") < 0) ++wrong;
      }
    }
  });
  a.join();
  b.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
