// SQL Server browse answers, the browse through the real driver manager, and
// the table kind mappings.
#include "foundation/system/SqlServerBrowse.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

std::vector<CString> Parse(const char16_t* answer, std::vector<CString> before = {}) {
  CStringArray list;
  for (const auto& b : before) list.Add(b);
  ParseSqlServerBrowseAnswer(answer, list);
  std::vector<CString> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i]);
  return out;
}

TEST(SqlServerBrowseTest, BrowseAnswers) {
  using V = std::vector<CString>;
  EXPECT_EQ(Parse(u"SERVER:Server={alpha,beta\\SQLEXPRESS,gamma};UID:Login ID=?;PWD:Password=?"),
            (V{u"alpha", u"beta\\SQLEXPRESS", u"gamma"}));
  EXPECT_EQ(Parse(u"SERVER:Server={};UID:Login ID=?"), V{});
  EXPECT_EQ(Parse(u"SERVER:Server=?;UID:Login ID=?"), V{});
  EXPECT_EQ(Parse(u""), V{});
  EXPECT_EQ(Parse(u"{solo}"), V{u"solo"});
  EXPECT_EQ(Parse(u"{x}", {u"kept"}), (V{u"kept", u"x"}));  // appended to
  // The character after a separator is never one itself.
  EXPECT_EQ(Parse(u"{a,,b}"), (V{u"a", u",b"}));
}

TEST(SqlServerBrowseTest, WithoutTheDriverTheBrowseFailsAndListsNothing) {
  // A driver manager configuration that names no driver at all.
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir / "odbcinst.ini", "");
  testing_support::WriteBytes(dir / "odbc.ini", "");
  testing_support::ScopedEnv env;
  env.Set("ODBCSYSINI", dir.path().string());
  env.Set("ODBCINSTINI", "odbcinst.ini");
  env.Set("ODBCINI", (dir / "odbc.ini").string());
  env.Set("HOME", dir.path().string());
  CStringArray servers;
  servers.Add(u"earlier");
  EXPECT_FALSE(ListSqlServers(servers));
  ASSERT_EQ(servers.GetSize(), 1);
  EXPECT_EQ(servers[0], u"earlier");
}

TEST(SqlServerBrowseTest, TableKinds) {
  EXPECT_EQ(TableTypeFromText(u"TABLE"), 0);
  EXPECT_EQ(TableTypeFromText(u"VIEW"), 1);
  EXPECT_EQ(TableTypeFromText(u"SYSTEM TABLE"), 2);
  EXPECT_EQ(TableTypeFromText(u"SYSTEM VIEW"), 2);
  EXPECT_EQ(TableTypeFromText(u"system table"), -1);
  EXPECT_EQ(TableTypeFromText(u""), -1);
  EXPECT_EQ(TableTypeText(0), u"TABLE");
  EXPECT_EQ(TableTypeText(1), u"VIEW");
  EXPECT_EQ(TableTypeText(2), u"SYSTEM TABLE");
  EXPECT_EQ(TableTypeText(7), u"TABLE");
  EXPECT_EQ(TableTypeText(-1), u"TABLE");
  for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(TableKindImage(kind), kind);
  EXPECT_EQ(TableKindImage(6), -1);
  EXPECT_EQ(TableKindImage(-1), -1);
}

}  // namespace
