// A transport that counts the statements a reader sends and hands them on to
// the real transport of the connection, for the tests and benchmarks that a
// catalogue read costs a fixed number of statements.
#pragma once

#include <memory>
#include <utility>

#include "db/transports/DBTransportLayer.h"

namespace db_testing {

class CountingTransport : public DBTransportLayer {
 public:
  explicit CountingTransport(std::unique_ptr<DBTransportLayer> inner) : m_inner(std::move(inner)) {}

  bool IsConnected() override { return m_inner->IsConnected(); }
  void Close() override { m_inner->Close(); }
  void Execute(const CString& sql) override {
    ++statements;
    m_inner->Execute(sql);
  }
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override {
    ++statements;
    m_inner->Query(sql, result, maxRows, skip, maxBinaryBytes, blobsAsChars);
  }
  bool Open(const CString& connectionString) override { return m_inner->Open(connectionString); }
  bool AcceptsConnectionString(const CString& connectionString) override {
    return m_inner->AcceptsConnectionString(connectionString);
  }
  CString GetConnectionString() override { return m_inner->GetConnectionString(); }
  void ConnectNative(const CString& connectionString) override { m_inner->Connect(connectionString); }

  int statements = 0;

 private:
  std::unique_ptr<DBTransportLayer> m_inner;
};

// A reader whose transport counts; the connection's own transport does the
// work underneath (none when the factory has none for the string).
template <class Reader>
class CountingReader : public Reader {
 public:
  explicit CountingReader(const CString& connectionString) {
    if (auto inner = CreateTransport(connectionString)) {
      auto counting = std::make_unique<CountingTransport>(std::move(inner));
      m_pCounter = counting.get();
      this->m_pTransport = std::move(counting);
    }
  }
  int Statements() const { return m_pCounter ? m_pCounter->statements : -1; }
  void ResetCount() {
    if (m_pCounter) m_pCounter->statements = 0;
  }

 private:
  CountingTransport* m_pCounter = nullptr;
};

}  // namespace db_testing
