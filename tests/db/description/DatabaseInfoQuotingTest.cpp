// Quoting names in generated SQL only where the connection's engine needs it,
// over a real SQLite connection whose reported kind the test can change.
#include <gtest/gtest.h>

#include "db/description/DatabaseInfo.h"
#include "db/description/SqlNames.h"
#include "tests/db/sql/SqlTrees.h"

namespace {

using sql_testing::ShopConnection;
using sql_testing::Utf8;

constexpr int kOracle = 1;
constexpr int kPostgre = 4;
constexpr int kInformix = 5;
constexpr int kSQLite = 6;
constexpr int kDB2 = 7;
constexpr int kISeries = 18;

TEST(DatabaseInfoQuotingTest, QuotesWhatTheEngineCannotReadBare) {
  struct Case {
    int kind;
    const char16_t* name;
    const char* quoted;
  };
  const Case cases[] = {
      {kSQLite, u"orders", "orders"},
      {kSQLite, u"Cust_Id2", "Cust_Id2"},
      {kSQLite, u"select", "\"select\""},
      {kSQLite, u"Order", "\"Order\""},
      {kSQLite, u"true", "\"true\""},
      {kSQLite, u"END-EXEC", "\"END-EXEC\""},
      {kSQLite, u"2nd", "\"2nd\""},
      {kSQLite, u"_x", "\"_x\""},
      {kSQLite, u"first name", "\"first name\""},
      {kSQLite, u"caf\u00e9", "\"caf\u00e9\""},
      {kSQLite, u"", ""},
      {kPostgre, u"orders", "orders"},
      {kPostgre, u"Orders", "\"Orders\""},
      {kInformix, u"oRders", "\"oRders\""},
      {kOracle, u"ORDERS", "ORDERS"},
      {kOracle, u"Orders", "\"Orders\""},
      {kDB2, u"x", "\"x\""},
      {kISeries, u"X1", "X1"},
      {kISeries, u"x1", "\"x1\""},
      {0, u"Orders", "Orders"},
      {0, u"9", "\"9\""},
  };
  ShopConnection shop;
  auto& info = *shop.info();
  for (const Case& c : cases) {
    shop.SetKind(c.kind);
    EXPECT_EQ(Utf8(info.QuoteIfNeeded(c.name)), c.quoted) << c.kind << " " << Utf8(c.name);
  }
}

TEST(DatabaseInfoQuotingTest, QualifiedNamesQuotePartByPart) {
  ShopConnection shop;
  auto& info = *shop.info();
  EXPECT_EQ(Utf8(info.QuoteQualifiedIfNeeded(u"main.order")), "main.\"order\"");
  EXPECT_EQ(Utf8(info.QuoteQualifiedIfNeeded(u"a..b")), "a..b");
  EXPECT_EQ(Utf8(info.QuoteQualifiedIfNeeded(u".x.")), ".x.");
  EXPECT_EQ(Utf8(info.QuoteQualifiedIfNeeded(u"my schema.t")), "\"my schema\".t");
  EXPECT_EQ(Utf8(info.QuoteQualifiedIfNeeded(u"")), "");
}

TEST(DatabaseInfoQuotingTest, TheSettingQuotesEveryName) {
  ShopConnection shop;
  auto& info = *shop.info();
  {
    // Switched off again whatever happens, for the tests that follow in this run.
    struct SettingOn {
      SettingOn() { AlwaysAddDatabaseWrappers = 1; }
      ~SettingOn() { AlwaysAddDatabaseWrappers = 0; }
    } on;
    EXPECT_EQ(Utf8(info.QuoteIfNeeded(u"orders")), "\"orders\"");
    EXPECT_EQ(Utf8(info.QuoteQualifiedIfNeeded(u"main.t")), "\"main\".\"t\"");
  }
  EXPECT_EQ(Utf8(info.QuoteIfNeeded(u"orders")), "orders");

  // Without a reader there are no quotes to add.
  DatabaseInfo offline(u"offline");
  EXPECT_EQ(Utf8(offline.QuoteIfNeeded(u"select")), "select");
}

TEST(DatabaseInfoQuotingTest, ReservedWordsIgnoreCase) {
  for (const char16_t* word : {u"ABSOLUTE", u"absolute", u"ZONE", u"False", u"SQL_CALC_FOUND_ROWS", u"Year_Month"}) {
    EXPECT_TRUE(IsReservedSqlWord(word)) << Utf8(word);
  }
  for (const char16_t* word : {u"", u"ORDERS", u"NAME", u"ABSOLUTELY", u"ZONE "}) {
    EXPECT_FALSE(IsReservedSqlWord(word)) << Utf8(word);
  }
}

}  // namespace
