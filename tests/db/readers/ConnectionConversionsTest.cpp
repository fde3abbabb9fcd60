// Conversions of stored connection strings through the reader that serves
// them, and the kind and reader a string stands for, never throwing.
#include "db/readers/ConnectionConversions.h"

#include <gtest/gtest.h>

#include "db/readers/DBIFSQLite.h"
#include "db/readers/DatabaseKind.h"

namespace {

TEST(ConnectionConversionsTest, ConvertsThroughTheReader) {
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

TEST(ConnectionConversionsTest, GivesNoReaderInsteadOfThrowing) {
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
