// Which transport serves a stored connection string.
#include "db/transports/DBTransportLayer.h"

#include <gtest/gtest.h>

#include "db/transports/DBTLSQLite.h"

namespace {

TEST(TransportFactoryTest, TheTypeKeyAndTheProviderChooseTheTransport) {
  struct Case {
    const char16_t* text;
    DBTransportKind kind;
  } cases[] = {
      {u"mysql;h;u;p;3306;db;;1", DBTransportKind::MySQL},
      {u"MySQL;h;u;p;3306;db;;1", DBTransportKind::None},
      {u"oracle;u;p;orcl", DBTransportKind::Oracle},
      {u"odbcdsn;shop;u;p", DBTransportKind::ODBC},
      {u"postgre;h;u;p;;db;;1", DBTransportKind::Postgre},
      {u"sqlite;Z:\\a.db", DBTransportKind::SQLite},
      {u"sqlite", DBTransportKind::None},
      {u"mssql;srv;db;SSPI", DBTransportKind::None},
      {u"", DBTransportKind::None},
      {u"custom;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb", DBTransportKind::ADO},
      {u"custom;PROVIDER=SQLOLEDB;Data Source=s", DBTransportKind::ADO},
      {u"custom;Driver={SQL Server};Server=s", DBTransportKind::ODBC},
      {u"custom;Provider=MICROSOFT.SQLSERVER.CE.OLEDB.3.5;Data Source=a.sdf", DBTransportKind::ADOForSSCE},
      {u"custom;Provider=MICROSOFT.SQLSERVER.MOBILE.OLEDB.3.0;Data Source=a.sdf", DBTransportKind::ADOForSSCE},
      {u"custom;Provider=Microsoft.SqlServer.CE.OLEDB.3.5;Data Source=a.sdf", DBTransportKind::ADO},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseTransport(c.text), c.kind) << ToUtf8String(CString(c.text));
  }
  EXPECT_TRUE(CustomStringNamesCompactProvider(u"compact;Provider=MICROSOFT.SQLSERVER.CE.OLEDB.4.0;Z:\\a.sdf"));
  EXPECT_FALSE(CustomStringNamesCompactProvider(u"sqlite;Provider=MICROSOFT.SQLSERVER.CE.OLEDB.4.0"));
  EXPECT_FALSE(CustomStringNamesOleDbProvider(u"compact;Provider=x;a.sdf"));
}

TEST(TransportFactoryTest, MakesAnUnconnectedSQLiteTransport) {
  std::unique_ptr<DBTransportLayer> transport = CreateTransport(u"sqlite;Z:\\tmp\\a.db");
  ASSERT_NE(transport, nullptr);
  EXPECT_NE(dynamic_cast<DBTLSQLite*>(transport.get()), nullptr);
  EXPECT_FALSE(transport->IsConnected());
  EXPECT_TRUE(transport->GetConnectionString().IsEmpty());
  EXPECT_EQ(CreateTransport(u"no separator"), nullptr);
  EXPECT_EQ(CreateTransport(u"unknown;x"), nullptr);
}

}  // namespace
