// The Oracle reader on recorded answers, with the large-object inserts it
// hands the transport kept for the tests, and a driver list of the test's
// choosing in place of the machine's.
#pragma once

#include <utility>
#include <vector>

#include "db/readers/DBIFOracle.h"
#include "tests/db/support/ReplayTransport.h"

namespace db_testing {

class LobReplayTransport : public ReplayTransport {
 public:
  struct LobInsert {
    CString sql;
    std::vector<DBLobFieldInfo> lobs;
  };
  // The statement must have a recorded answer like any other.
  void ExecuteInsertWithLobs(const CString& sql, const std::vector<DBLobFieldInfo>& lobs) override {
    Execute(sql);
    m_lobInserts.push_back({sql, lobs});
  }
  const std::vector<LobInsert>& LobInserts() const { return m_lobInserts; }

 private:
  std::vector<LobInsert> m_lobInserts;
};

class OracleReplayReader : public DBIFOracle {
 public:
  // Connected at once unless the test wants to see Connect itself.
  explicit OracleReplayReader(bool connected = true) {
    auto transport = std::make_unique<LobReplayTransport>();
    m_pReplay = transport.get();
    m_pTransport = std::move(transport);
    if (connected) m_pReplay->ConnectNative(CString());
  }
  LobReplayTransport& Replay() { return *m_pReplay; }
  std::vector<CString> drivers;
  // The default schema as a connect would have found it.
  void SetSessionSchema(const CString& schema) { m_strDefaultSchema = schema; }

 protected:
  std::vector<CString> InstalledOdbcDrivers() override { return drivers; }

 private:
  LobReplayTransport* m_pReplay = nullptr;
};

// The three catalogue queries of reading owner.table, as the server gets them.
inline CString ColumnsSql(const char16_t* table, const char16_t* owner) {
  return FormatString(
      u"SELECT T.column_name, T.data_type, NVL(T.char_col_decl_length, T.data_length) DATA_LENGTH, T.data_scale, "
      u"T.data_default, DECODE(T.Nullable, 'N' , 0 , 'Y', 1) Nullable, T.data_default FROM ALL_TAB_COLUMNS T WHERE "
      u"T.table_name='%s' AND T.owner=upper('%s') ORDER BY t.column_id",
      CString(table), CString(owner));
}
inline CString PrimaryKeySql(const char16_t* table, const char16_t* owner) {
  return FormatString(
      u"SELECT column_name FROM all_cons_columns WHERE owner='%s' AND constraint_name IN (SELECT constraint_name FROM "
      u"all_constraints WHERE  owner=all_cons_columns.owner AND table_name='%s' AND constraint_type='P')ORDER BY "
      u"position",
      CString(owner), CString(table));
}
inline CString ForeignKeysSql(const char16_t* table, const char16_t* owner) {
  return FormatString(
      u"SELECT UNIQUE a.constraint_name, c.column_name, b.table_name, b.column_name, a.delete_rule , a.r_owner FROM "
      u"all_constraints a, all_cons_columns b, all_cons_columns c WHERE a.r_constraint_name=b.constraint_name AND "
      u"a.constraint_name=c.constraint_name AND a.table_name=c.table_name AND b.position=c.position AND "
      u"a.table_name='%s'AND a.r_owner='%s'",
      CString(table), CString(owner));
}

}  // namespace db_testing
