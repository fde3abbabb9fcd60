// The file-database readers: stored "file" strings from driver and provider
// texts and back, the folder of folder-based kinds, the quotes by driver,
// and the check of the data-access components.
#include "db/readers/DBIFFile.h"
#include "db/readers/FetcherFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/system/Registry.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/db/readers/CatalogReplay.h"
#include "tests/db/readers/SQLiteTestFile.h"
#include "tests/support/OwnRegistry.h"

using db_testing::CatalogReplayReader;
using db_testing::Utf8;

namespace {

enum class Reader { File, Paradox, Text, DBF };

std::unique_ptr<DBIFFile> Make(Reader which) {
  switch (which) {
    case Reader::Paradox:
      return std::make_unique<DBIFParadox>();
    case Reader::Text:
      return std::make_unique<DBIFText>();
    case Reader::DBF:
      return std::make_unique<DBIFDBF>();
    case Reader::File:
      break;
  }
  return std::make_unique<DBIFFile>();
}

CString Native(const std::filesystem::path& path) { return FromUtf8String(path.string()); }

}  // namespace

TEST(DBIFFileTest, ParsesDriverAndProviderTextsIntoFileStrings) {
  struct Case {
    Reader reader;
    const char16_t* text;
    const char16_t* typeKey;
    bool strict;
    const char16_t* stored;
  } cases[] = {
      // ODBC: the driver without braces, choice 0, the reader's word.
      {Reader::Paradox, u"Driver={Microsoft Paradox Driver (*.db )};DBQ=c:\\tables", u"file", true,
       u"file;c:\\\\tables;;;Microsoft Paradox Driver (*.db );0;paradox"},
      {Reader::File, u"driver={D};dbq=c:\\x.fp7;uid=u;pwd=p", u"file", true, u"file;c:\\\\x.fp7;u;p;D;0;file"},
      // OLE DB with a known extended value in other letters: choice 1.
      {Reader::DBF, u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=c:\\dbf;Extended Properties=DBASE iv", u"file", true,
       u"file;c:\\\\dbf;;;Microsoft.Jet.OLEDB.4.0;1;dbf"},
      {Reader::Text,
       u"Provider=P;Data Source=c:\\t;User ID=admin;Jet OLEDB:Database Password=pw;Extended Properties=''",
       u"file", true, u"file;c:\\\\t;admin;pw;P;1;text"},
      // An extended value nobody knows: refused under strict, else kept without it.
      {Reader::File, u"Provider=P;Data Source=d;Extended Properties=Lotus", u"file", true, u""},
      {Reader::File, u"Provider=P;Data Source=d;Extended Properties=Lotus", u"file", false, u"file;d;;;P;1;file"},
      // One key too many: refused under strict, else read as ODBC with an empty driver.
      {Reader::File, u"Provider=P;Data Source=d;Mode=Read", u"file", true, u""},
      {Reader::File, u"Provider=P;Data Source=d;Mode=Read", u"file", false, u"file;d;;;;0;file"},
      // Another type key, or no path at all.
      {Reader::File, u"driver={D};dbq=c:\\x", u"custom", false, u""},
      {Reader::File, u"driver={D};dbq=", u"file", true, u""},
      // Separators inside values are escaped in the stored string.
      {Reader::File, u"driver={D};dbq=\"c:\\a;b\";uid=u;pwd='p;w'", u"file", true, u"file;c:\\\\a\\;b;u;p\\;w;D;0;file"},
  };
  for (const Case& c : cases) {
    auto reader = Make(c.reader);
    EXPECT_EQ(reader->ParseConnectionString(ConnectionProperties(c.text), c.typeKey, c.strict), c.stored)
        << Utf8(c.text);
  }
}

TEST(DBIFFileTest, BuildsTheDriverOrProviderTextTheStringAsksFor) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "tables");
  std::ofstream(dir / "tables" / "orders.db") << "x";
  CString folder = Native(dir / "tables");
  CString file = Native(dir / "tables" / "orders.db");
  CString folderPart = Native(dir / "tables") + u"/";

  struct Case {
    Reader reader;
    std::vector<CString> parts;
    CString custom;
  } cases[] = {
      {Reader::File, {u"file", file, u"u", u"p", u"D", u"0", u"file"},
       u"custom;Driver={D};DBQ=" + file + u";Uid=u;Pwd=p"},
      // A folder-based kind takes the folder of a file and keeps a folder.
      {Reader::Paradox, {u"file", file, u"", u"", u"D", u"0", u"paradox"},
       u"custom;Driver={D};DBQ=" + folderPart + u";Uid=;Pwd="},
      {Reader::Text, {u"file", folder, u"", u"", u"D", u"0", u"text"}, u"custom;Driver={D};DBQ=" + folder + u";Uid=;Pwd="},
      {Reader::Paradox, {u"file", file, u"", u"pw", u"D", u"1", u"paradox"},
       u"custom;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folderPart +
           u";Jet OLEDB:Database Password=pw;User ID=;Extended Properties=Paradox 5.x"},
      {Reader::Text, {u"file", folder, u"", u"", u"D", u"1", u"text"},
       u"custom;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder +
           u";Jet OLEDB:Database Password=;User ID=;Extended Properties=\"text;HDR=Yes;FMT=Delimited\""},
      // dBASE signs in as Admin whatever the stored user.
      {Reader::DBF, {u"file", folder, u"someone", u"", u"D", u"1", u"dbf"},
       u"custom;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder +
           u";Jet OLEDB:Database Password=;User ID=Admin;Extended Properties=dBASE IV"},
  };
  for (const Case& c : cases) {
    auto reader = Make(c.reader);
    CString stored = JoinConnectionString(c.parts);
    EXPECT_EQ(reader->BuildConnectionString(stored), c.custom) << Utf8(stored);
    EXPECT_EQ(reader->ToCustomConnectionString(stored), c.custom) << Utf8(stored);
  }
  DBIFFile reader;
  // Without a choice the provider serves only when the components can.
  CString automatic = reader.BuildConnectionString(JoinConnectionString({u"file", file, u"", u"", u"D", u"", u""}));
  EXPECT_EQ(automatic.Find(u"Provider=") >= 0, CheckMdacVersion()) << Utf8(automatic);
  EXPECT_EQ(reader.BuildConnectionString(u"nonsense"), u"");
  EXPECT_EQ(reader.ToCustomConnectionString(u"custom;Driver={D};DBQ=x"), u"custom;Driver={D};DBQ=x");
  EXPECT_EQ(reader.ToCustomConnectionString(u"odbcdsn;shop;u;p"), u"odbcdsn;shop;u;p");
}

TEST(DBIFFileTest, AUserValueCannotAddKeysToTheConnectionText) {
  // Each value carries a ";" followed by a key the driver would obey.
  CString path = u"c:\\data\\a.dbf;DBQ=c:\\other.dbf";
  CString user = u"me;Driver={Evil}";
  CString password = u"pa;ss'wo\"rd= 1;SystemDB=x";
  for (const char16_t* choice : {u"0", u"1"}) {
    DBIFFile reader;
    CString custom = reader.BuildConnectionString(JoinConnectionString({u"file", path, user, password, u"D", choice, u""}));
    ASSERT_TRUE(custom.Left(7) == u"custom;") << Utf8(custom);
    ConnectionProperties parsed(custom.Mid(7));
    bool oleDb = CString(choice) == u"1";
    // Driver, DBQ, Uid, Pwd; the plain file reader names no provider of its own.
    EXPECT_EQ(parsed.Pairs().size(), oleDb ? 3u : 4u) << Utf8(custom);
    EXPECT_EQ(parsed.GetValue(oleDb ? u"Data Source" : u"DBQ"), path) << Utf8(custom);
    EXPECT_EQ(parsed.GetValue(oleDb ? u"User ID" : u"Uid"), user) << Utf8(custom);
    EXPECT_EQ(parsed.GetValue(oleDb ? u"Jet OLEDB:Database Password" : u"Pwd"), password) << Utf8(custom);
    EXPECT_FALSE(parsed.HasKey(u"SystemDB"));
  }
}

TEST(DBIFFileTest, FolderKindsAreNotSingleFiles) {
  EXPECT_TRUE(DBIFFile().IsFileDatabase());
  for (Reader which : {Reader::Paradox, Reader::Text, Reader::DBF}) EXPECT_FALSE(Make(which)->IsFileDatabase());
  struct Case {
    Reader reader;
    int kind;
    const char16_t* word;
  } cases[] = {{Reader::File, 14, u"file"}, {Reader::Paradox, 12, u"paradox"}, {Reader::Text, 11, u"text"},
               {Reader::DBF, 9, u"dbf"}};
  for (const Case& c : cases) {
    auto reader = Make(c.reader);
    EXPECT_EQ(reader->GetDatabaseKind(), c.kind);
    EXPECT_EQ(reader->GetFileKindWord(), c.word);
    EXPECT_EQ(reader->GetTypeKey(), u"file");
    // What the reader writes, the kind detection reads back as its kind.
    int detected = -1;
    if (c.reader != Reader::File) {
      CString stored = reader->ParseConnectionString(ConnectionProperties(u"Driver={X};DBQ=c:\\a"), u"file", true);
      ASSERT_TRUE(GetDatabaseKindFromConnection(stored, detected));
      EXPECT_EQ(detected, c.kind) << Utf8(stored);
    }
  }
}

TEST(DBIFFileTest, ParadoxQuotesFollowTheConnectedDriver) {
  struct Case {
    const char16_t* connection;
    const char16_t* quote;
  } cases[] = {
      {u"custom;Driver={Microsoft Paradox Driver (*.db )};DBQ=c:\\t", u"["},
      {u"custom;Driver=C:\\WINDOWS\\system32\\odbcjt32.dll;DBQ=c:\\t", u"["},
      {u"custom;Driver=IVIDP13.DLL;DBQ=c:\\t", u"`"},
      {u"custom;Driver={Borland Paradox};DBQ=c:\\t", u"`"},
  };
  for (const Case& c : cases) {
    CatalogReplayReader<DBIFParadox> reader;
    reader.Connect(c.connection);
    EXPECT_EQ(reader.GetLeftQuote(), c.quote) << Utf8(c.connection);
    EXPECT_EQ(reader.GetRightQuote(), CString(c.quote) == u"[" ? CString(u"]") : CString(c.quote));
    EXPECT_EQ(reader.GetDatabaseKind(), 12);
  }
}

TEST(DBIFFileTest, AFileWithoutADriverGetsTheInstalledOne) {
  // The SQLite3 ODBC driver is installed on this machine; its name is the
  // extension of the file.
  DBIFFile reader;
  CString custom = reader.BuildConnectionString(u"file;/data/shop.sqlite3;;;;0;file");
  EXPECT_EQ(custom, u"custom;Driver={SQLite3};DBQ=/data/shop.sqlite3;Uid=;Pwd=");
  struct Case {
    const char16_t* file;
    const char16_t* driver;
  } cases[] = {
      {u"/data/shop.sqlite3", u"SQLite3"},
      {u"/data/shop.SQLITE", u"SQLite"},
      // "sqlit" is followed by a letter in every installed name.
      {u"/data/shop.sqlit", u""},
      {u"/data/shop.nodriverhasthis", u""},
  };
  for (const Case& c : cases) {
    CString stored = JoinConnectionString({u"file", c.file, u"", u"", u"", u"0", u"file"});
    ConnectionProperties built(reader.BuildConnectionString(stored).Mid(7));
    EXPECT_EQ(built.GetValue(u"Driver"), c.driver) << Utf8(c.file);
    EXPECT_EQ(built.GetValue(u"DBQ"), c.file) << Utf8(c.file);
  }
}

TEST(DBIFFileTest, DataAccessVersionTexts) {
  struct Case {
    const char16_t* version;
    bool passes;
  } cases[] = {{u"2.81.1117.0", true}, {u"2.50.1", true},  {u"2.81", false},     {u"2.8", false},
               {u"10.0.19041", false}, {u"2.45.1", false}, {u"6.1.7601.1", true}, {u"", false}};
  for (const Case& c : cases) EXPECT_EQ(MdacVersionTextPasses(c.version), c.passes) << Utf8(c.version);
}

TEST(DBIFFileTest, DataAccessVersionFromTheSettings) {
  struct Case {
    const char16_t* fullInstall;
    const char16_t* version;
    bool passes;
  } cases[] = {
      {u"2.81.1117.0", nullptr, true},
      {nullptr, u"2.82.3959.0", true},
      // Four characters are too few, and no library is found on this system.
      {u"2.81", nullptr, false},
      {u"10.0.19041", nullptr, false},
      {nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    testing_support::OwnRegistry registry;
    {
      CRegistry key(HKEY_LOCAL_MACHINE);
      ASSERT_TRUE(key.CreateKey(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\DataAccess"));
      if (c.fullInstall) {
        ASSERT_TRUE(key.WriteString(u"FullInstallVer", c.fullInstall));
      }
      if (c.version) {
        ASSERT_TRUE(key.WriteString(u"Version", c.version));
      }
    }
    EXPECT_EQ(ProbeMdacVersion(), c.passes) << (c.fullInstall ? Utf8(c.fullInstall) : std::string("-"));
  }
}
