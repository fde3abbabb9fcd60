// The SQLite connection and its statements on real files in a temporary
// folder: what a failed open, a failed statement and a failed copy report,
// transactions that end without a commit, and whole-database copies.
#include "project/store/SqliteDatabase.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "project/store/SqliteStatement.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

class SqliteDatabaseTest : public ::testing::Test {
 protected:
  std::string File(const char* name) const { return (m_dir / name).string(); }

  // Opens a file with its own connection, as another part of the program would.
  void OpenFile(SqliteDatabase& db, const char* name) { ASSERT_TRUE(db.Open(File(name), kCreate)) << db.ErrorUtf8(); }

  // A connection in the middle of a read keeps its shared lock on the file
  // until it commits, so that no other connection can write the file.
  void HoldReading(SqliteDatabase& reader, const char* name) {
    OpenFile(reader, name);
    ASSERT_TRUE(reader.Exec("BEGIN; SELECT count(*) FROM sqlite_master;")) << reader.ErrorUtf8();
  }

  static long long Count(const SqliteDatabase& db, const char* sql) {
    SqliteStatement query(db, sql);
    EXPECT_TRUE(query.Ok()) << db.ErrorUtf8();
    return query.Step() == SQLITE_ROW ? query.Int(0) : -1;
  }

  // Every table, index and row of the database, in one text.
  static std::string Dump(const SqliteDatabase& db) {
    std::string dump;
    SqliteStatement schema(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    while (schema.Step() == SQLITE_ROW) {
      dump += schema.Utf8(0) + " " + schema.Utf8(1) + ": " + schema.Utf8(2) + "\n";
    }
    SqliteStatement rows(db, "SELECT id, body FROM pages ORDER BY id");
    while (rows.Step() == SQLITE_ROW) dump += std::to_string(rows.Int(0)) + "=" + rows.Utf8(1) + "\n";
    return dump;
  }

  testing_support::TempDir m_dir;
};

TEST_F(SqliteDatabaseTest, AFailedOpenSaysWhyAndLeavesNoConnection) {
  struct Case {
    const char* what;
    std::string path;
    int flags;
    const char* error;
  };
  const Case cases[] = {
      {"a folder that does not exist", File("missing/store.sqlite"), kCreate, "unable to open database file"},
      {"a missing file that may not be created", File("absent.sqlite"), SQLITE_OPEN_READWRITE,
       "unable to open database file"},
      {"a folder in place of the file", m_dir.path().string(), SQLITE_OPEN_READWRITE, "unable to open database file"},
  };
  for (const Case& c : cases) {
    SqliteDatabase db;
    EXPECT_FALSE(db.Open(c.path, c.flags)) << c.what;
    EXPECT_FALSE(db.IsOpen()) << c.what;
    EXPECT_EQ(db.ErrorUtf8(), c.error) << c.what;
    EXPECT_EQ(db.Error(), FromUtf8String(c.error)) << c.what;
    EXPECT_FALSE(db.Exec("CREATE TABLE t(x)")) << c.what;
  }
  EXPECT_FALSE(fs::exists(m_dir / "absent.sqlite")) << "opened without SQLITE_OPEN_CREATE";

  // A failed open drops the connection held before, and the next good open
  // forgets the failure.
  SqliteDatabase db;
  OpenFile(db, "good.sqlite");
  EXPECT_FALSE(db.Open(File("missing/store.sqlite"), kCreate));
  EXPECT_FALSE(db.IsOpen());
  ASSERT_TRUE(db.Open(File("good.sqlite"), SQLITE_OPEN_READWRITE));
  EXPECT_EQ(db.ErrorUtf8(), "not an error");
}

TEST_F(SqliteDatabaseTest, AFileThatIsNoDatabaseFailsOnFirstUse) {
  testing_support::WriteBytes(m_dir / "garbage.sqlite", std::string(4096, 'g'));
  SqliteDatabase db;
  // SQLite reads the header only when it first needs the file.
  ASSERT_TRUE(db.Open(File("garbage.sqlite"), SQLITE_OPEN_READWRITE));
  SqliteStatement check(db, "PRAGMA quick_check;");
  EXPECT_FALSE(check.Ok());
  EXPECT_EQ(db.Error(), u"file is not a database");
  EXPECT_EQ(testing_support::ReadBytes(m_dir / "garbage.sqlite"), std::string(4096, 'g'));
}

TEST_F(SqliteDatabaseTest, ExecStopsAtTheFirstBadStatementAndSaysWhy) {
  SqliteDatabase db;
  OpenFile(db, "store.sqlite");
  struct Case {
    const char* sql;
    const char* error;
  };
  const Case cases[] = {
      {"SELEC 1", "near \"SELEC\": syntax error"},
      {"CREATE TABLE a(x); INSERT INTO nowhere VALUES(1); CREATE TABLE b(x);", "no such table: nowhere"},
      {"CREATE TABLE a(x)", "table a already exists"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(db.Exec(c.sql)) << c.sql;
    EXPECT_EQ(db.ErrorUtf8(), c.error) << c.sql;
  }
  EXPECT_EQ(Count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'a'"), 1) << "what ran before the failure stays";
  EXPECT_EQ(Count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'b'"), 0) << "nothing after it runs";

  // A statement that does not prepare names its fault the same way.
  SqliteStatement bad(db, "SELECT missing_column FROM a");
  EXPECT_FALSE(bad.Ok());
  EXPECT_EQ(db.ErrorUtf8(), "no such column: missing_column");
  EXPECT_TRUE(db.Exec("INSERT INTO a VALUES(1)"));
  EXPECT_EQ(db.ErrorUtf8(), "not an error");
}

TEST_F(SqliteDatabaseTest, TextsAndNumbersGoInAndOutUnchanged) {
  SqliteDatabase db;
  OpenFile(db, "store.sqlite");
  ASSERT_TRUE(db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, note TEXT, n INTEGER)"));
  const CString name(u"K\u00fcche \u6f22\u5b57 \U0001F600");
  {
    SqliteStatement insert(db, "INSERT INTO t(name, note, n) VALUES(?, ?, ?)");
    ASSERT_TRUE(insert.Ok());
    insert.Bind(1, name);
    insert.Bind(2, std::string("a\0b", 3));
    insert.Bind(3, 1LL << 40);
    ASSERT_EQ(insert.Step(), SQLITE_DONE);
  }
  EXPECT_EQ(db.LastInsertRowId(), 1);
  ASSERT_TRUE(db.Exec("INSERT INTO t(name) VALUES('second')"));
  EXPECT_EQ(db.LastInsertRowId(), 2);

  SqliteStatement query(db, "SELECT name, note, n FROM t ORDER BY id");
  ASSERT_EQ(query.Step(), SQLITE_ROW);
  EXPECT_EQ(query.Text(0), name);
  EXPECT_EQ(query.Utf8(1), std::string("a\0b", 3));
  EXPECT_EQ(query.Int(2), 1LL << 40);
  ASSERT_EQ(query.Step(), SQLITE_ROW);
  EXPECT_EQ(query.Utf8(1), "") << "NULL reads as an empty text";
  EXPECT_EQ(query.Step(), SQLITE_DONE);
}

TEST_F(SqliteDatabaseTest, ATransactionNotCommittedRollsBack) {
  SqliteDatabase db;
  OpenFile(db, "store.sqlite");
  ASSERT_TRUE(db.Exec("CREATE TABLE t(x)"));
  {
    SqliteTransaction transaction(db);
    ASSERT_TRUE(transaction.Began());
    ASSERT_TRUE(db.Exec("INSERT INTO t VALUES(1); INSERT INTO t VALUES(2)"));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 2);
  }
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 0);
  {
    SqliteTransaction transaction(db);
    ASSERT_TRUE(db.Exec("INSERT INTO t VALUES(3)"));
    EXPECT_TRUE(transaction.Commit());
  }
  SqliteDatabase other;
  OpenFile(other, "store.sqlite");
  EXPECT_EQ(Count(other, "SELECT count(*) FROM t"), 1) << "a committed row is in the file";

  // A transaction cannot begin inside another: it writes nothing, and the
  // outer one goes on.
  {
    SqliteTransaction outer(db);
    ASSERT_TRUE(db.Exec("INSERT INTO t VALUES(4)"));
    {
      SqliteTransaction inner(db);
      EXPECT_FALSE(inner.Began());
      EXPECT_EQ(db.ErrorUtf8(), "cannot start a transaction within a transaction");
      EXPECT_FALSE(inner.Commit());
    }
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(Count(other, "SELECT count(*) FROM t"), 2);
}

TEST_F(SqliteDatabaseTest, ACommitThatFailsRollsBackWithTheScope) {
  SqliteDatabase db;
  OpenFile(db, "store.sqlite");
  ASSERT_TRUE(db.Exec("CREATE TABLE t(x)"));
  SqliteDatabase reader;
  HoldReading(reader, "store.sqlite");
  {
    SqliteTransaction transaction(db);
    ASSERT_TRUE(db.Exec("INSERT INTO t VALUES(1)"));
    EXPECT_FALSE(transaction.Commit());
    EXPECT_EQ(db.ErrorUtf8(), "database is locked");
  }
  ASSERT_TRUE(reader.Exec("COMMIT"));
  EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 0);
  // No transaction lingers: the next one begins and commits.
  SqliteTransaction next(db);
  ASSERT_TRUE(next.Began());
  ASSERT_TRUE(db.Exec("INSERT INTO t VALUES(2)"));
  EXPECT_TRUE(next.Commit());
  EXPECT_EQ(Count(reader, "SELECT count(*) FROM t"), 1);
}

TEST_F(SqliteDatabaseTest, ABackupCopiesTheWholeDatabaseOverTheTarget) {
  SqliteDatabase source;
  OpenFile(source, "source.sqlite");
  std::string sql =
      "BEGIN; CREATE TABLE pages(id INTEGER PRIMARY KEY, body TEXT); CREATE INDEX pages_body ON pages(body);";
  // Enough rows for many pages, so that a copy of the first pages alone shows.
  for (int i = 0; i < 300; ++i)
    sql += "INSERT INTO pages(body) VALUES('" + std::to_string(i) + std::string(300, 'b') + "');";
  sql += "CREATE TABLE extra(x); INSERT INTO extra VALUES('\xc3\xbc'); COMMIT;";
  ASSERT_TRUE(source.Exec(sql.c_str())) << source.ErrorUtf8();

  SqliteDatabase target;
  OpenFile(target, "target.sqlite");
  ASSERT_TRUE(target.Exec("CREATE TABLE old(x); INSERT INTO old VALUES(1);"));
  ASSERT_TRUE(source.BackupTo(target)) << target.ErrorUtf8();

  EXPECT_EQ(Dump(target), Dump(source));
  EXPECT_EQ(Count(target, "SELECT count(*) FROM sqlite_master WHERE name = 'old'"), 0)
      << "what the target held is gone";
  // The file itself is the copy, as a connection opened afterwards reads it.
  target.Close();
  SqliteDatabase reopened;
  ASSERT_TRUE(reopened.Open(File("target.sqlite"), SQLITE_OPEN_READONLY));
  EXPECT_EQ(Dump(reopened), Dump(source));
  EXPECT_EQ(Count(reopened, "SELECT count(*) FROM pages"), 300);
  SqliteStatement check(reopened, "PRAGMA integrity_check");
  ASSERT_EQ(check.Step(), SQLITE_ROW);
  EXPECT_EQ(check.Utf8(0), "ok");
  EXPECT_EQ(fs::file_size(m_dir / "target.sqlite"), fs::file_size(m_dir / "source.sqlite"));
}

TEST_F(SqliteDatabaseTest, ABackupThatFailsSaysWhyAndLeavesTheTarget) {
  SqliteDatabase source;
  OpenFile(source, "source.sqlite");
  ASSERT_TRUE(
      source.Exec("CREATE TABLE pages(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO pages VALUES(1, 'new');"));
  SqliteDatabase target;
  OpenFile(target, "target.sqlite");
  ASSERT_TRUE(
      target.Exec("CREATE TABLE pages(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO pages VALUES(1, 'old');"));

  const std::string before = Dump(target);

  SqliteDatabase reader;
  HoldReading(reader, "target.sqlite");
  EXPECT_FALSE(source.BackupTo(target));
  EXPECT_EQ(target.ErrorUtf8(), "database is locked");
  ASSERT_TRUE(reader.Exec("COMMIT"));
  EXPECT_EQ(Dump(target), before);

  // A source that is no database is not copied either.
  testing_support::WriteBytes(m_dir / "garbage.sqlite", std::string(4096, 'g'));
  SqliteDatabase garbage;
  ASSERT_TRUE(garbage.Open(File("garbage.sqlite"), SQLITE_OPEN_READONLY));
  EXPECT_FALSE(garbage.BackupTo(target));
  EXPECT_EQ(target.ErrorUtf8(), "file is not a database");

  // Nor is a connection copied onto itself, or to or from one not open.
  EXPECT_FALSE(target.BackupTo(target));
  EXPECT_EQ(target.ErrorUtf8(), "source and destination must be distinct");
  SqliteDatabase closed;
  EXPECT_FALSE(source.BackupTo(closed));
  EXPECT_FALSE(closed.BackupTo(target));
  EXPECT_EQ(Dump(target), before);
}

}  // namespace
