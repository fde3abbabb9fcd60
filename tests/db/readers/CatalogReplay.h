// A recorded-answer transport that also answers the catalogue questions the
// generic readers pass on (tables, columns, schemas) and logs transaction
// brackets in line with the statements, for the file-database readers' tests.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tests/db/support/ReplayTransport.h"

namespace db_testing {

class CatalogReplayTransport : public ReplayTransport {
 public:
  std::vector<CString> tables;
  std::vector<CString> tableTypes;
  std::vector<CString> schemas;
  // The structure ListColumns gives, by "schema|table".
  std::map<CString, DBTableInfo> structures;
  // Statements and "BEGIN", "COMMIT", "ROLLBACK", "COLUMNS schema|table" in order.
  std::vector<CString> log;

  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override {
    names = tables;
    if (types) *types = tableTypes;
  }
  void ListColumns(const CString& table, const CString& schema, DBTableInfo& info) override {
    CString key = schema + u"|" + table;
    log.push_back(u"COLUMNS " + key);
    auto found = structures.find(key);
    if (found == structures.end()) throw DBException(u"No such table: " + key, -1);
    info = found->second;
  }
  void ListSchemas(std::vector<CString>& names) override { names = schemas; }
  void Execute(const CString& sql) override {
    log.push_back(sql);
    ReplayTransport::Execute(sql);
  }
  void BeginTransaction() override { log.push_back(u"BEGIN"); }
  void CommitTransaction() override { log.push_back(u"COMMIT"); }
  void RollbackTransaction() override { log.push_back(u"ROLLBACK"); }
};

// A reader whose transport is a CatalogReplayTransport from the start.
template <class Reader>
class CatalogReplayReader : public Reader {
 public:
  CatalogReplayReader() {
    auto transport = std::make_unique<CatalogReplayTransport>();
    m_pCatalog = transport.get();
    // Connected from the start, for tests that send statements without a Connect.
    m_pCatalog->ConnectNative(CString());
    this->m_pTransport = std::move(transport);
  }
  CatalogReplayTransport& Catalog() { return *m_pCatalog; }

 private:
  CatalogReplayTransport* m_pCatalog = nullptr;
};

}  // namespace db_testing
