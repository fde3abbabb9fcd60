// The connection text written into the generated application: escaped for a
// double-quoted string there, and for file databases optionally naming the
// file by an expression the web server makes absolute at run time.
#include <gtest/gtest.h>

#include <vector>

#include "db/description/DatabaseInfo.h"
#include "project/connections/ConnectionStrings.h"

namespace {

// Every value that could end or expand the generated string: a double
// quote, a dollar sign and a backslash. The driver text braces it for the quote.
const char16_t* kPassword = u"a\"b$c\\d";

CString AccessOdbc(const CString& file) {
  return JoinConnectionString({u"file", file, u"admin", kPassword, u"Microsoft Access Driver (*.mdb)", u"0"});
}

TEST(GeneratedConnectionTest, WritesTheDriverTextForTheGeneratedCode) {
  struct Case {
    const char* label;
    CString stored;
    bool serverPath;
    const char16_t* folder;
    const char16_t* expected;
  };
  const Case cases[] = {
      {"file without the server path", AccessOdbc(u"shop.mdb"), false, u"db",
       u"Driver={Microsoft Access Driver (*.mdb)};DBQ=shop.mdb;Uid=admin;Pwd={a\\\"b\\$c\\\\d}"},
      {"file under a folder", AccessOdbc(u"shop.mdb"), true, u"db",
       u"Driver={Microsoft Access Driver (*.mdb)};DBQ=\" . getabspath(\"db\\\\shop.mdb\") . \";Uid=admin;"
       u"Pwd={a\\\"b\\$c\\\\d}"},
      {"file without a folder", AccessOdbc(u"shop.mdb"), true, u"",
       u"Driver={Microsoft Access Driver (*.mdb)};DBQ=\" . getabspath(\"shop.mdb\") . \";Uid=admin;"
       u"Pwd={a\\\"b\\$c\\\\d}"},
      // Only the file's name goes to the web server, under the folder.
      {"file named by its full path", AccessOdbc(u"Z:\\data\\shop.mdb"), true, u"app\\db",
       u"Driver={Microsoft Access Driver (*.mdb)};DBQ=\" . getabspath(\"app\\\\db\\\\shop.mdb\") . \";Uid=admin;"
       u"Pwd={a\\\"b\\$c\\\\d}"},
      // A folder cannot end the string the expression stands in.
      {"folder with quote and dollar", AccessOdbc(u"shop.mdb"), true, u"we\"b$",
       u"Driver={Microsoft Access Driver (*.mdb)};DBQ=\" . getabspath(\"we\\\"b\\$\\\\shop.mdb\") . \";Uid=admin;"
       u"Pwd={a\\\"b\\$c\\\\d}"},
      // Only file databases are found by the server's path.
      {"SQLite with the server path", JoinConnectionString({u"sqlite", u"/data/sh$op.db"}), true, u"db",
       u"DRIVER={SQLite3 ODBC Driver};Database=/data/sh\\$op.db"},
      {"nothing stored", CString(), true, u"db", u""},
  };
  for (const Case& c : cases) {
    DatabaseInfo info(u"conn");
    info.SetConnectionString(c.stored);
    EXPECT_EQ(info.GetGeneratedConnectionString(c.serverPath, c.folder), CString(c.expected)) << c.label;
  }
}

TEST(GeneratedConnectionTest, AnOleDbTextHasItsDataSourceReplaced) {
  struct Case {
    const char* label;
    const char16_t* text;
    const char16_t* expected;
  };
  const Case cases[] = {
      {"Access through OLE DB",
       u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Z:\\data\\shop.mdb;Jet OLEDB:Database Password=p$w",
       u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\" . getabspath(\"app\\\\db\\\\shop.mdb\") . \";"
       u"Jet OLEDB:Database Password=p\\$w"},
      // The provider key is found whatever its letter case.
      {"provider in lower case", u"provider=Microsoft.ACE.OLEDB.12.0;data source=Z:\\data\\shop.mdb",
       u"provider=Microsoft.ACE.OLEDB.12.0;data source=\" . getabspath(\"app\\\\db\\\\shop.mdb\") . \""},
      // Without a provider the text goes to an ODBC driver and names the file by DBQ.
      {"ODBC", u"Driver={Microsoft Access Driver (*.mdb)};DBQ=Z:\\data\\shop.mdb",
       u"Driver={Microsoft Access Driver (*.mdb)};DBQ=\" . getabspath(\"app\\\\db\\\\shop.mdb\") . \""},
  };
  for (const Case& c : cases) {
    DatabaseInfo info(u"conn");
    info.SetConnectionString(JoinConnectionString({u"msaccess", u"shop.mdb", u"", u"", u"", u"1"}));
    EXPECT_EQ(info.WriteServerPathConnection(c.text, u"app\\db"), CString(c.expected)) << c.label;
  }
}

}  // namespace
