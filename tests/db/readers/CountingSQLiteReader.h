// The SQLite reader over a transport that counts the statements it is given,
// for the tests and benchmarks that a catalogue read stays one pass per table.
#pragma once

#include <memory>

#include "db/readers/DBIFSQLite.h"
#include "db/transports/DBTLSQLite.h"

namespace db_testing {

class CountingSQLiteTransport : public DBTLSQLite {
 public:
  void Execute(const CString& sql) override {
    ++statements;
    DBTLSQLite::Execute(sql);
  }
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override {
    ++statements;
    DBTLSQLite::Query(sql, result, maxRows, skip, maxBinaryBytes, blobsAsChars);
  }
  int statements = 0;
};

// Connect keeps a transport that accepts the connection, so the counting one
// handed over first is the one the reader uses.
class CountingSQLiteReader : public DBIFSQLite {
 public:
  CountingSQLiteReader() {
    auto transport = std::make_unique<CountingSQLiteTransport>();
    m_pCounter = transport.get();
    m_pTransport = std::move(transport);
  }
  int Statements() const { return m_pCounter->statements; }
  void ResetCount() { m_pCounter->statements = 0; }

 private:
  CountingSQLiteTransport* m_pCounter = nullptr;
};

}  // namespace db_testing
