// Stored connection strings: splitting, joining, completing, classifying and
// masking the password for messages.
#include "project/connections/ConnectionStrings.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

using Parts = std::vector<CString>;

TEST(ConnectionStringsTest, SplitsByTypeKeyAndPartCount) {
  struct Case {
    const char16_t* text;
    bool ok;
    Parts parts;
  } cases[] = {
      {u"mysql;h;u;p;3306;db;http://x/q.php;1", true, {u"mysql", u"h", u"u", u"p", u"3306", u"db", u"http://x/q.php", u"1"}},
      {u"mysql;h;u;p;3306;db;", false, {u"mysql", u"h", u"u", u"p", u"3306", u"db", u""}},
      {u"mysql", false, {u"mysql"}},
      {u"MySQL;h;u;p;3306;db;x;1", false, {u"MySQL", u"h", u"u", u"p", u"3306", u"db", u"x", u"1"}},
      {u"postgre;h;u;p;;db;;1", true, {u"postgre", u"h", u"u", u"p", u"", u"db", u"", u"1"}},
      {u"postgre;h;u;p;;db;;1;5433", true, {u"postgre", u"h", u"u", u"p", u"", u"db", u"", u"1", u"5433"}},
      {u"oracle;scott;tiger;orcl", true, {u"oracle", u"scott", u"tiger", u"orcl"}},
      {u"mssql;srv;db;SSPI", true, {u"mssql", u"srv", u"db", u"SSPI"}},
      {u"mssql;srv;sa;pw;db", true, {u"mssql", u"srv", u"sa", u"pw", u"db"}},
      {u"mssql;srv;db", false, {u"mssql", u"srv", u"db"}},
      {u"informix;s;u;p;d", true, {u"informix", u"s", u"u", u"p", u"d"}},
      {u"db2;h;50000;u;p;d", true, {u"db2", u"h", u"50000", u"u", u"p", u"d"}},
      {u"sqlite;Z:\\\\data\\\\a.db", true, {u"sqlite", u"Z:\\data\\a.db"}},
      {u"compact;;Z:\\\\a.sdf", true, {u"compact", u"", u"Z:\\a.sdf"}},
      {u"odbcdsn;shop;u;p", true, {u"odbcdsn", u"shop", u"u", u"p"}},
      {u"access;shop;u;p", true, {u"access", u"shop", u"u", u"p"}},
      // Five- and six-part file databases are completed to seven parts.
      {u"file;Z:\\\\d;u;p;drv", true, {u"file", u"Z:\\d", u"u", u"p", u"drv", u"0", u""}},
      {u"msaccess;Z:\\\\a.mdb;u;p;Z:\\\\sys.mdw;1", true, {u"msaccess", u"Z:\\a.mdb", u"u", u"p", u"Z:\\sys.mdw", u"1", u""}},
      {u"file;Z:\\\\d;u;p;drv;1;paradox", true, {u"file", u"Z:\\d", u"u", u"p", u"drv", u"1", u"paradox"}},
      {u"file;Z:\\\\d;u;p", false, {u"file", u"Z:\\d", u"u", u"p"}},
      // Escapes: an odd run of backslashes escapes the ";", an even one does not.
      {u"odbcdsn;shop;u;p\\;w\\\\d", true, {u"odbcdsn", u"shop", u"u", u"p;w\\d"}},
      {u"odbcdsn;shop;u\\\\;p", true, {u"odbcdsn", u"shop", u"u\\", u"p"}},
      {u"sqlite;Z:\\odd\\", true, {u"sqlite", u"Z:odd"}},
      // A custom text is taken whole, ";" and backslashes included.
      {u"custom;Provider=x;Data Source=C:\\a;b", true, {u"custom", u"Provider=x;Data Source=C:\\a;b"}},
      {u"custom;", true, {u"custom", u""}},
      {u"Driver={SQL Server};Server=s", true, {u"custom", u"Driver={SQL Server};Server=s"}},
      {u"", false, {u""}},
      {u"nothing;a", false, {u"nothing", u"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(CString(c.text)));
    Parts parts{u"stale"};
    EXPECT_EQ(SplitConnectionString(c.text, parts), c.ok);
    EXPECT_EQ(parts, c.parts);
  }
}

TEST(ConnectionStringsTest, JoinEscapesWhatSplitUnescapes) {
  const Parts odd = {u"mysql", u"h;x", u"back\\slash", u"p;\\;", u"3306", u"", u"\\", u"1"};
  CString joined = JoinConnectionString(odd);
  EXPECT_EQ(joined, CString(u"mysql;h\\;x;back\\\\slash;p\\;\\\\\\;;3306;;\\\\;1"));
  Parts back;
  EXPECT_TRUE(SplitConnectionString(joined, back));
  EXPECT_EQ(back, odd);

  EXPECT_EQ(JoinConnectionString({}), CString(u"custom;"));
  EXPECT_EQ(JoinConnectionString({u"custom"}), CString(u"custom"));
  EXPECT_EQ(JoinConnectionString({u"custom", u"A=1;B=\\x", u"ignored"}), CString(u"custom;A=1;B=\\x"));
}

TEST(ConnectionStringsTest, TypeKeyDsnFormAndProviderChoice) {
  EXPECT_EQ(GetConnectionTypeKey(u"sqlite;x"), CString(u"sqlite"));
  EXPECT_EQ(GetConnectionTypeKey(u"sqlite"), CString());

  // The ";" of the password stays inside its value.
  EXPECT_EQ(OdbcDsnToCustomString(u"odbcdsn;shop;me;p\\;w"), CString(u"custom;DSN=shop;UID=me;PWD={p;w}"));
  EXPECT_EQ(OdbcDsnToCustomString(u"access;old;;"), CString(u"custom;DSN=old;UID=;PWD="));
  EXPECT_EQ(OdbcDsnToCustomString(u"mysql;h;u;p;3306;db;;1"), CString());
  EXPECT_EQ(OdbcDsnToCustomString(u"odbcdsn;shop"), CString());

  struct Case {
    Parts parts;
    int choice;
  } cases[] = {
      {{u"file", u"f", u"u", u"p", u"d", u"0", u""}, 0},   {{u"file", u"f", u"u", u"p", u"d", u"1x", u""}, 1},
      {{u"file", u"f", u"u", u"p", u"d", u"", u""}, 2},    {{u"file", u"f", u"u", u"p", u"d", u"auto", u""}, 2},
      {{u"file", u"f", u"u", u"p", u"d"}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFileProviderChoice(c.parts), c.choice);
  EXPECT_EQ(FileProviderChoiceText(0), CString(u"0"));
  EXPECT_EQ(FileProviderChoiceText(1), CString(u"1"));
  EXPECT_EQ(FileProviderChoiceText(2), CString());
}

TEST(ConnectionStringsTest, StoredDatabaseFileExistsForFileDatabasesOnly) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir / "there.db", "x");
  const CString there = testing_support::ProgramPath(dir / "there.db");
  const CString gone = testing_support::ProgramPath(dir / "gone.db");
  EXPECT_TRUE(StoredDatabaseFileExists(JoinConnectionString({u"sqlite", there})));
  EXPECT_FALSE(StoredDatabaseFileExists(JoinConnectionString({u"sqlite", gone})));
  EXPECT_FALSE(StoredDatabaseFileExists(JoinConnectionString({u"msaccess", gone, u"", u"", u""})));
  EXPECT_TRUE(StoredDatabaseFileExists(JoinConnectionString({u"file", there, u"", u"", u"d", u"0", u""})));
  EXPECT_TRUE(StoredDatabaseFileExists(JoinConnectionString({u"compact", u"", there})));
  EXPECT_FALSE(StoredDatabaseFileExists(JoinConnectionString({u"compact", there, gone})));
  // Server databases and strings that do not split have no file to miss.
  EXPECT_TRUE(StoredDatabaseFileExists(u"mysql;h;u;p;3306;db;;1"));
  EXPECT_TRUE(StoredDatabaseFileExists(u"sqlite"));
}

TEST(ConnectionStringsTest, MessagesShowThePasswordAsFourAsterisks) {
  struct Case {
    const char16_t* text;
    const char16_t* masked;
  } cases[] = {
      {u"mysql;h;root;s3cret;3306;db;;1", u"mysql;h;root;****;3306;db;;1"},
      {u"postgre;h;u;pw\\;x;;db;;1;5432", u"postgre;h;u;****;;db;;1;5432"},
      {u"oracle;scott;tiger;orcl", u"oracle;scott;****;orcl"},
      {u"mssql;srv;sa;pw;db", u"mssql;srv;sa;****;db"},
      {u"mssql;srv;db;SSPI", u"mssql;srv;db;SSPI"},
      {u"informix;s;u;p;d", u"informix;s;u;****;d"},
      {u"db2;h;50000;u;p;d", u"db2;h;50000;u;****;d"},
      {u"file;Z:\\d;u;p;drv", u"file;Z:\\d;u;****;drv"},
      {u"msaccess;Z:\\a.mdb;;pw;;1;", u"msaccess;Z:\\a.mdb;;****;;1;"},
      {u"odbcdsn;shop;u;p", u"odbcdsn;shop;u;****"},
      {u"access;shop;u;p", u"access;shop;u;****"},
      {u"mysql;h;root;;3306;db;;1", u"mysql;h;root;;3306;db;;1"},
      {u"sqlite;Z:\\a.db", u"sqlite;Z:\\a.db"},
      {u"compact;;Z:\\a.sdf;SSCE:Database Password='x\\;y'", u"compact;;Z:\\a.sdf;SSCE:Database Password=****"},
      {u"custom;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;Jet OLEDB:Database Password=pw;Mode=1",
       u"custom;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;Jet OLEDB:Database Password=****;Mode=1"},
      {u"custom;DSN=shop;UID=me;PWD=\"a;b\"", u"custom;DSN=shop;UID=me;PWD=****"},
      {u"Driver={SQL Server};Server=s;Uid=sa;Pwd=pw", u"Driver={SQL Server};Server=s;Uid=sa;Pwd=****"},
      // A string that does not parse still hides what stands where the password goes.
      {u"mysql;h;root;s3cret", u"mysql;h;root;****"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskConnectionPassword(c.text), CString(c.masked)) << ToUtf8String(CString(c.text));
  }
}

}  // namespace
