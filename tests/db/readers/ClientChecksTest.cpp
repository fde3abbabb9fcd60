// Conversions of stored connection strings through their reader, and the
// client-software answers read from the ODBC installer's own files: each of
// those runs in a child process of its own whose installer files lie in a
// temporary folder, since the driver manager reads where they are only once.
#include "db/readers/ClientChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "db/readers/DBIFSQLite.h"
#include "db/readers/DatabaseKind.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ChildValue;
using testing_support::RunTestProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

const char* kDrivers =
    "[Mdbx Tools]\nDriver=/nonexistent/a.so\n\n"
    "[Microsoft Access Driver (*.mdb, *.accdb)]\nDriver=/nonexistent/b.so\n\n"
    "[Microsoft Excel Driver (*.xls)]\nDriver=/nonexistent/c.so\n\n"
    "[SQLite3]\nDriver=libsqlite3odbc.so\n\n";
const char* kDataSources =
    "[shop]\nDriver=SQLite3\nDatabase=/nonexistent/shop.db\n\n"
    "[archive]\nDriver=SQLite3\nDatabase=/nonexistent/archive.db\n\n";

// Points the driver manager at the folder; must come before any ODBC call of
// the process.
void UseInstallerFiles(const TempDir& dir, const std::string& drivers) {
  WriteBytes(dir / "odbcinst.ini", drivers);
  WriteBytes(dir / "odbc.ini", kDataSources);
  setenv("ODBCSYSINI", dir.path().c_str(), 1);
  setenv("ODBCINI", (dir / "user-odbc.ini").c_str(), 1);
}

// Exits with the number of mismatches, each told on the error output.
[[noreturn]] void ExitWith(int mismatches) {
  std::cerr.flush();
  std::_Exit(mismatches);
}

template <typename T>
int Mismatch(const char* what, const T& actual, const T& expected) {
  if (actual == expected) return 0;
  std::cerr << "mismatch: " << what << "\n";
  return 1;
}

[[noreturn]] void CheckEveryAnswer(const TempDir& dir) {
  UseInstallerFiles(dir, kDrivers);
  int bad = 0;
  std::vector<CString> names{u"left over"};
  ListInstalledOdbcDrivers(names);
  const std::vector<CString> all{u"Mdbx Tools", u"Microsoft Access Driver (*.mdb, *.accdb)",
                                 u"Microsoft Excel Driver (*.xls)", u"SQLite3"};
  bad += Mismatch("listed drivers", names, all);
  names = {u"left over"};
  EnumInstalledOdbcDrivers(names);
  bad += Mismatch("enumerated drivers", names, all);

  struct Case {
    const char16_t* part;
    bool found;
    const char16_t* driver;
  };
  const Case cases[] = {
      {u"mdb", true, u"Microsoft Access Driver (*.mdb, *.accdb)"},  // "mdbx" goes on with a letter
      {u"MDB", true, u"Microsoft Access Driver (*.mdb, *.accdb)"},
      {u"xls", true, u"Microsoft Excel Driver (*.xls)"},
      {u"sqlite", false, u""},  // "sqlite3" goes on with a digit
      {u"sqlite3", true, u"SQLite3"},
      {u"accdb", true, u"Microsoft Access Driver (*.mdb, *.accdb)"},
      {u"", false, u""},
      {u"dbf", false, u""},
  };
  for (const Case& c : cases) {
    CString found;
    bad += Mismatch(ToUtf8String(c.part).c_str(), FindOdbcDriverForExtension(c.part, found), c.found);
    bad += Mismatch(ToUtf8String(c.part).c_str(), found, CString(c.driver));
  }
  bad += Mismatch("access engine", IsAccess2007EngineAvailable(), true);

  names = {u"left over"};
  ListOdbcDataSourceNames(names);
  bad += Mismatch("data sources", names, std::vector<CString>{u"shop", u"archive"});
  ExitWith(bad);
}

[[noreturn]] void CheckNoAccessEngine(const TempDir& dir) {
  UseInstallerFiles(dir, "[Microsoft Excel Driver (*.xls)]\nDriver=/x.so\n\n[Mdb Viewer]\nDriver=/y.so\n\n");
  int bad = Mismatch("access engine", IsAccess2007EngineAvailable(), false);
  CString found;
  bad += Mismatch("mdb", FindOdbcDriverForExtension(u"mdb", found), true);
  bad += Mismatch("mdb driver", found, CString(u"Mdb Viewer"));
  ExitWith(bad);
}

TEST(ClientChecksTest, AnswersFromTheInstalledDrivers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  EXPECT_EXIT(CheckEveryAnswer(dir), ::testing::ExitedWithCode(0), "");
}

TEST(ClientChecksTest, WithoutTheAccessDriverThereIsNoAccessEngine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  EXPECT_EXIT(CheckNoAccessEngine(dir), ::testing::ExitedWithCode(0), "");
}

// The IBM drivers are found by their full names or by the engine's name in
// another; a driver of the other engine answers nothing.
[[noreturn]] void CheckIbmDrivers(const TempDir& dir, const std::string& drivers, bool informix, bool db2) {
  UseInstallerFiles(dir, drivers);
  int bad = Mismatch("informix driver", HasInformixDriver(), informix);
  bad += Mismatch("db2 driver", HasDb2Driver(), db2);
  ExitWith(bad);
}

TEST(ClientChecksTest, FindsTheIbmDriversByName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* drivers;
    bool informix;
    bool db2;
  };
  const Case cases[] = {
      {"[SQLite3]\nDriver=libsqlite3odbc.so\n\n", false, false},
      {"[IBM DB2 ODBC DRIVER]\nDriver=/nonexistent/db2.so\n\n", false, true},
      {"[IBM INFORMIX ODBC DRIVER]\nDriver=/nonexistent/ifx.so\n\n", true, false},
      {"[Informix 4.10 64 bit]\nDriver=/x.so\n\n[db2 client]\nDriver=/y.so\n\n", true, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EXIT(CheckIbmDrivers(dir, c.drivers, c.informix, c.db2), ::testing::ExitedWithCode(0), "") << c.drivers;
  }
}

TEST(ClientChecksTest, NoIbmDriverOnThisMachine) {
  // The machine's own installer files list neither driver.
  EXPECT_FALSE(HasInformixDriver());
  EXPECT_FALSE(HasDb2Driver());
}

// Run by OracleClientIsTheLibraryTheLoaderFinds with the loader's search
// path of the case.
TEST(DISABLED_ClientChecksChild, OracleClient) {
  std::cout << "ORACLE=" << (IsOracleClientAvailable() ? "yes" : "no") << std::endl;
}

TEST(ClientChecksTest, OracleClientIsTheLibraryTheLoaderFinds) {
  struct Case {
    const char* label;
    const char* library;  // what the client's name leads to; none when null
    const char* expected;
  };
  const Case cases[] = {
      {"no client", nullptr, "no"},
      {"whole client", QUARNELLE_FIXTURE_OCI_LIB, "yes"},
      // A client that lacks functions is no client at all.
      {"client without the large-object functions", QUARNELLE_FIXTURE_OCI_PARTIAL_LIB, "no"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.library) std::filesystem::create_symlink(c.library, dir / "libclntsh.so");
    testing_support::ChildResult run =
        RunTestProgram("DISABLED_ClientChecksChild.OracleClient", {{"LD_LIBRARY_PATH", dir.path().string()}});
    EXPECT_EQ(run.exitCode, 0) << c.label << "\n" << run.output;
    EXPECT_EQ(ChildValue(run.output, "ORACLE"), c.expected) << c.label << "\n" << run.output;
  }
}

TEST(ClientChecksTest, ConvertsThroughTheReader) {
  struct Case {
    const char16_t* stored;
    const char16_t* target;
    const char16_t* expected;
  };
  const Case cases[] = {
      // The same key: the string as it is.
      {u"sqlite;/data/shop.db", u"sqlite", u"sqlite;/data/shop.db"},
      // The ODBC form, written by the reader.
      {u"sqlite;/data/shop.db", u"custom", u"custom;DRIVER={SQLite3 ODBC Driver};Database=/data/shop.db"},
      // No target: the reader's own key, "custom" for SQLite.
      {u"sqlite;/data/shop.db", u"", u"custom;DRIVER={SQLite3 ODBC Driver};Database=/data/shop.db"},
      // Only "custom" and "odbcdsn" strings are read into another key.
      {u"sqlite;/data/shop.db", u"mysql", u""},
      // Nothing to make a reader of.
      {u"", u"custom", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertConnectionString(c.stored, c.target), CString(c.expected))
        << ToUtf8String(c.stored) << " -> " << ToUtf8String(c.target);
  }
}

TEST(ClientChecksTest, GivesNoReaderInsteadOfThrowing) {
  EXPECT_EQ(TryCreateFetcherForConnection(u""), nullptr);
  auto reader = TryCreateFetcherForConnection(u"sqlite;/data/shop.db");
  ASSERT_NE(reader, nullptr);
  EXPECT_NE(dynamic_cast<DBIFSQLite*>(reader.get()), nullptr);

  int kind = -12345;
  EXPECT_TRUE(GetConnectionDatabaseKind(u"sqlite;/data/shop.db", kind));
  EXPECT_EQ(kind, DatabaseKind::SQLite);
  EXPECT_TRUE(GetConnectionDatabaseKind(u"postgre;h;u;p;5432;db", kind));
  EXPECT_EQ(kind, DatabaseKind::Postgre);
}

}  // namespace
