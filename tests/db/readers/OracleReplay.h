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

}  // namespace db_testing
